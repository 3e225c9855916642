// The reach table ("output.rch", "output2.rch"): daily, monthly, yearly and average-annual lines
// of every reach with the selected columns of the 42 reach output variables.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "common/write.h"
#include "helpers/units.h"
#include "output/output.h"
#include "output/periods.h"
#include "output/tables.h"
#include "state/parm.h"

namespace kavo {

namespace {

constexpr std::string_view kLine = "('REACH ',I4,1X,I8,1X,I5,46E12.4)";
constexpr std::string_view kLineAa = "('REACH ',I4,1X,I8,1X,F5.1,46E12.4)";

using tables::Period;

// Row of the period sums (rchmono, rchyro, rchaao) that each output variable is taken from;
// 0 for the pesticide in the bed sediment, printed as the last day's value in every period.
constexpr int32_t kRow[43] = {0,                                       // (unused)
                              1,  2,  10, 11, 3,  4,  5,  6,  7,  8,   // 1-10
                              9,  15, 16, 32, 33, 34, 35, 17, 18, 30,  // 11-20
                              31, 36, 37, 38, 39, 19, 20, 21, 22, 23,  // 21-30
                              24, 25, 26, 27, 28, 29, 0,  40, 41, 12,  // 31-40
                              13, 14};                                 // 41-42

// Output variables that are day means over the period: the flows (1 to 4), the sediment
// concentration (7) and the bacteria (38, 39). The bacteria are counts per volume, so their
// period sums are turned into means over the period's days as the flows are.
constexpr bool day_mean(int32_t k) {
  return k <= 4 || k == 7 || k == 38 || k == 39;
}

// Unit of the reach lines of this run: "output.rch" in the first run, "output2.rch" in the
// second scenario of a project run, none in later forecast cycles (0).
int rch_unit() {
  if (parm.iscen == 1) return kOutputRchUnit;
  if (parm.isproj == 1) return kOutput2RchUnit;
  return 0;
}

// Log option: a flow above 1 [m3/s] as its decimal logarithm, anything else as 0.
float log_flow(float f) {
  if (parm.ilog <= 0) return f;
  return f > 1.0f ? std::log10(f) : 0.0f;
}

// Writes the line of reach j: key columns, then the selected values in list order. `mon` is
// the day, month or year; `days` the simulated days of a month; `years` the number of years of
// an average-annual line.
void rch_line(int unit, Period p, int32_t j, int32_t mon, int32_t days, float years) {
  // -- 1 to 3: all 42 values
  float v[43] = {};
  if (p == Period::day) {
    for (int32_t k = 1; k <= 42; ++k) v[k] = parm.rchdy(k, j);
  } else {
    const Array<float, 2>& sums = tables::period_sums(p, parm.rchmono, parm.rchyro, parm.rchaao);
    const float d = static_cast<float>(days);
    for (int32_t k = 1; k <= 42; ++k) {
      if (kRow[k] == 0) continue;
      v[k] = p == Period::month && day_mean(k) ? sums(kRow[k], j) / d : sums(kRow[k], j);
    }
    v[37] = parm.rchdy(37, j);
  }
  v[1] = log_flow(v[1]);
  v[2] = log_flow(v[2]);

  // -- 4, 5: key columns and the selected values
  FormatWrite w(unit, p == Period::average ? kLineAa : kLine);
  w << j << parm.subgis(j);
  tables::period_columns(w, p, mon, years, parm.rch_dakm(j));
  tables::selected_values(w, v, parm.ipdvar, parm.itotr);
  w.close();
}

// Lines of reaches 1..subtot for one period.
void rch_period(Period p, int32_t mon, int32_t days, float years) {
  const int unit = rch_unit();
  if (unit == 0) return;
  for (int32_t j = 1; j <= parm.subtot; ++j) rch_line(unit, p, j, mon, days, years);
}

}  // namespace

// Day's lines of reaches 1..subtot, day iida.
void rchday() {
  rch_period(Period::day, parm.iida, 0, 0.0f);
}

// Lines of the month mo_chk; the flows, the sediment concentration and the bacteria are means
// over the month's `days` simulated days.
void rchmon(int32_t days) {
  rch_period(Period::month, parm.mo_chk, days, 0.0f);
}

// Lines of the year iyr. First the day-mean rows of every reach's yearly sums become means
// over the year's simulated days idlast, whether or not this run writes reach lines.
void rchyr() {
  parm.idlast = parm.i - parm.id1 + 1;
  const float d = static_cast<float>(parm.idlast);
  for (int32_t j = 1; j <= parm.rchyro.extent(2); ++j)
    for (int32_t r : periods::kRchMeanRows) parm.rchyro(r, j) = parm.rchyro(r, j) / d;
  rch_period(Period::year, parm.iyr, 0, 0.0f);
}

// Average-annual lines over `years` years (the averages were formed by the closing).
void rchaa(float years) {
  rch_period(Period::average, 0, 0, years);
}

}  // namespace kavo
