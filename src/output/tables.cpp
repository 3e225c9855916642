#include "output/tables.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "state/parm.h"

namespace kavo::tables {

float period_days(Period p) {
  switch (p) {
    case Period::month:
      switch (parm.mo_chk) {
        case 2:
          return static_cast<float>(29 - parm.leapyr);
        case 4:
        case 6:
        case 9:
        case 11:
          return 30.0f;
        default:
          return 31.0f;
      }
    case Period::year:
      return static_cast<float>(366 - parm.leapyr);
    case Period::average:
      return 365.4f;
    case Period::day:
      break;
  }
  return 1.0f;
}

const Array<float, 2>& period_sums(Period p, const Array<float, 2>& month,
                                   const Array<float, 2>& year, const Array<float, 2>& average) {
  return p == Period::month ? month : p == Period::year ? year : average;
}

void period_columns(FormatWrite& w, Period p, int32_t mon, float years, float area) {
  if (p == Period::average)
    w << years;
  else
    w << mon;
  w << area;
}

void hru_key(FormatWrite& w, Period p, int32_t j, int32_t sub, int32_t mon, float years) {
  if (p == Period::day) {
    // the same from day to day until the crop or the schedule changes: kept per HRU
    const int32_t v[4] = {j, parm.hrugis(j), sub, parm.nmgt(j)};
    w.leading(j, parm.mhru, lulc(j), v, 4);
  } else {
    w << lulc(j) << j << parm.hrugis(j) << sub << parm.nmgt(j);
  }
  period_columns(w, p, mon, years, parm.hru_km(j));
}

namespace {

// 1, 2, ..., kInOrder.size(): a print list of every column in order, as the default list is.
constexpr std::array<int32_t, 128> make_in_order() {
  std::array<int32_t, 128> t{};
  for (size_t k = 0; k < t.size(); ++k) t[k] = static_cast<int32_t>(k + 1);
  return t;
}
constexpr std::array<int32_t, 128> kInOrder = make_in_order();

}  // namespace

void selected_values(FormatWrite& w, const float* v, const Array<int32_t, 1>& list, int32_t n) {
  // a list of the first n columns in order: the values as they stand
  if (n >= 1 && n <= list.extent() && static_cast<size_t>(n) <= kInOrder.size() &&
      std::memcmp(list.data(), kInOrder.data(), static_cast<size_t>(n) * sizeof(int32_t)) == 0) {
    w.reals(v + 1, static_cast<size_t>(n));
    return;
  }
  // gathered in list order, a block at a time, for the writer's one pass over each run
  float picked[64];
  for (int32_t k = 1; k <= n;) {
    const int32_t m = std::min(64, n - k + 1);
    for (int32_t i = 0; i < m; ++i) picked[i] = v[list(k + i)];
    w.reals(picked, static_cast<size_t>(m));
    k += m;
  }
}

std::string_view lulc(int32_t j) {
  const int32_t plant = parm.idplt(parm.nro(j), parm.icr(j), j);
  return plant < 1 ? std::string_view("NOCR") : std::string_view(parm.cpnm(plant));
}

}  // namespace kavo::tables
