// Add command: two hydrographs joined into one, amounts summed and the concentration rows
// (temperature, persistent and less-persistent bacteria) mixed by volume.
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

namespace {

// The largest routing record column (mvaro is fixed at 33).
constexpr int32_t kMaxRows = 33;

// The rows mixed by volume: temperature and the two bacteria concentrations.
constexpr int32_t kMixedRows[3] = {1, 18, 19};

// The summed rows 2..rows of the columns a and b into out (from index 0), which is neither.
template <class Rows>
void sum_rows(Rows rows, const float* __restrict a, const float* __restrict b,
              float* __restrict out) {
  for (int32_t k = 1; k < rows; ++k) out[k] = a[k] + b[k];
}

// One column of the routing record (rows 1..rows from index 0) joined from the columns a and b
// into out. Volumes of 0.1 m3 or less together carry no temperature or bacteria. The volumes and
// the mixed rows are taken from the inputs first; an output column that is one of the inputs
// gets its sums formed apart and copied, so that input stays in every sum. Rows is the count as
// a number or as a constant of the build (the full column, whose sums the compiler lays out in
// place).
template <class Rows>
void join(Rows rows, const float* a, const float* b, float* out) {
  const float q1 = a[1];
  const float q2 = b[1];
  const bool carries = q1 + q2 > 0.1f;
  float mixed[3] = {};
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t k = kMixedRows[i] - 1;
    if (k < rows) mixed[i] = carries ? (a[k] * q1 + b[k] * q2) / (q1 + q2) : 0.0f;
  }
  // -- amounts summed (one pass over every row; the three mixed rows are set after it)
  if (out != a && out != b) {
    sum_rows(rows, a, b, out);
  } else {
    float joined[kMaxRows];
    sum_rows(rows, a, b, joined);
    std::copy_n(joined + 1, static_cast<int32_t>(rows) - 1, out + 1);
  }
  for (int32_t i = 0; i < 3; ++i)
    if (kMixedRows[i] - 1 < rows) out[kMixedRows[i] - 1] = mixed[i];
}

// Joins the columns a and b into out, the full column by the constant count.
void join_column(int32_t rows, const float* a, const float* b, float* out) {
  if (rows == kMaxRows)
    join(std::integral_constant<int32_t, kMaxRows>{}, a, b, out);
  else
    join(rows, a, b, out);
}

}  // namespace

// The joined column is formed apart and stored afterwards, so an output slot that is also one
// of the input slots keeps that input in the sum.
void addh() {
  const int32_t out = parm.ihout;
  const int32_t a = parm.inum1;
  const int32_t b = parm.inum2;
  const int32_t rows = std::min(parm.mvaro, kMaxRows);

  // -- daily record; the water volume is kept at 0 or above
  join_column(rows, &parm.varoute(1, a), &parm.varoute(1, b), &parm.varoute(1, out));
  if (rows >= 2) parm.varoute(2, out) = std::max(0.0f, parm.varoute(2, out));

  // -- hourly record
  if (parm.ievent > 2)
    for (int32_t h = 1; h <= 24; ++h)
      join_column(rows, &parm.hhvaroute(1, a, h), &parm.hhvaroute(1, b, h),
                  &parm.hhvaroute(1, out, h));
}

}  // namespace kavo
