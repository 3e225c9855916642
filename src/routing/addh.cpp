// Add command: two hydrographs joined into one, amounts summed and the concentration rows
// (temperature, persistent and less-persistent bacteria) mixed by volume.
#include <algorithm>
#include <array>

#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

namespace {

// The largest routing record column (mvaro is fixed at 33).
constexpr int32_t kMaxRows = 33;

// One column of the routing record joined from two input columns a and b, each read through
// get(row); the result goes to joined(1..rows). Volumes of 0.1 m3 or less together carry no
// temperature or bacteria.
template <class GetA, class GetB>
void join(int32_t rows, GetA get_a, GetB get_b, std::array<float, kMaxRows + 1>& joined) {
  const float q1 = get_a(2);
  const float q2 = get_b(2);
  // -- amounts summed (one pass over every row; the three mixed rows are set after it)
  for (int32_t k = 2; k <= rows; ++k) joined[k] = get_a(k) + get_b(k);
  const bool carries = q1 + q2 > 0.1f;
  for (int32_t k : {1, 18, 19})
    joined[k] = carries ? (get_a(k) * q1 + get_b(k) * q2) / (q1 + q2) : 0.0f;
}

}  // namespace

// The joined column is formed apart and stored afterwards, so an output slot that is also one
// of the input slots keeps that input in the sum.
void addh() {
  const int32_t out = parm.ihout;
  const int32_t a = parm.inum1;
  const int32_t b = parm.inum2;
  const int32_t rows = std::min(parm.mvaro, kMaxRows);
  std::array<float, kMaxRows + 1> joined{};

  // -- daily record; the water volume is kept at 0 or above
  join(
      rows, [a](int32_t k) { return parm.varoute(k, a); },
      [b](int32_t k) { return parm.varoute(k, b); }, joined);
  joined[2] = std::max(0.0f, joined[2]);
  for (int32_t k = 1; k <= rows; ++k) parm.varoute(k, out) = joined[k];

  // -- hourly record
  if (parm.ievent > 2) {
    for (int32_t h = 1; h <= 24; ++h) {
      join(
          rows, [a, h](int32_t k) { return parm.hhvaroute(k, a, h); },
          [b, h](int32_t k) { return parm.hhvaroute(k, b, h); }, joined);
      for (int32_t k = 1; k <= rows; ++k) parm.hhvaroute(k, out, h) = joined[k];
    }
  }
}

}  // namespace kavo
