// Pieces shared by the daily output and the monthly, yearly and average-annual closings: the
// unit of the standard-report and reservoir lines of this run, the basin and HRU pesticide
// lines and the moves of one period's sums into the next.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/array.h"

namespace kavo::periods {

// Rows of the reach period sums that hold day means once a year closes: inflow, outflow,
// sediment concentration, evaporation, transmission loss and the two bacteria. Their
// average-annual values are means of the yearly means, so they are divided by the number of
// years closed, not by the fractional year count.
inline constexpr int32_t kRchMeanRows[] = {1, 2, 5, 10, 11, 40, 41};

// Unit of the basin lines of the standard report: "output.std" in the first run,
// "output2.std" in the second scenario of a project run, none in later forecast cycles (0).
int std_unit();
// Unit of the reservoir lines: "output.rsv", "output2.rsv" or none (0), as std_unit.
int rsv_unit();

// HRU pesticide lines of a day or month to "output.pst" when iprp is 1: one line per HRU with
// pesticides whose dissolved and sorbed loads of the period add up to more than 0, with the
// HRU, the year iyr, `mon` (day or month) and the pairs of every pesticide in use.
void hru_pest_lines(const Array<float, 3>& loads, int32_t mon);
// The same for the year iyr: HRU, year and the pairs, no day or month field.
void hru_pest_lines_year(const Array<float, 3>& loads);

// Monthly or yearly line of reservoir j to `unit`: the volume at the closing, then 40 values
// from the reservoir's period sums `sums`, the flow and concentration rows divided by `d`
// (the month's days; 1 for the yearly sums, already means).
void reservoir_line(int unit, int32_t j, int32_t mon, const Array<float, 2>& sums, float d);

// Basin line of a month or year to `unit` in `format`: `label` (month or year), items 1, 3, 4,
// 104, 5 and 109 of the period's basin sums `sums`, the soil water of the period's last day,
// then items 7, 108, 6, 12, 42, 45, 46, 44, 40, 43 and 41.
void basin_line(int unit, std::string_view format, int32_t label, const Array<float, 1>& sums);

// The sums of one closing period, table by table.
struct Sums {
  Array<float, 1>& basin;
  Array<float, 2>& basin_pest;
  Array<float, 2>& hru;
  Array<float, 2>& impnd;
  Array<float, 2>& sub;
  Array<float, 2>& rch;
  Array<float, 2>& res;
  Array<float, 3>& hru_pest;
};
// Monthly sums (wshdmono, wpstmono, hrumono, wtrmon, submono, rchmono, resoutm, hrupstm).
Sums month_sums();
// Yearly sums (wshdyro, wpstyro, hruyro, wtryr, subyro, rchyro, resouty, hrupsty).
Sums year_sums();
// Average-annual sums (wshdaao, wpstaao, hruaao, wtraa, subaao, rchaao, resouta, hrupsta).
Sums average_sums();
// Every table of `from` into the same table of `to`: to += from.
void add_sums(const Sums& to, const Sums& from);
// Every table of `s` set to 0.
void clear_sums(const Sums& s);

// to += from, element by element (the two arrays have the same extents).
template <class T, int R>
void add_into(Array<T, R>& to, const Array<T, R>& from) {
  T* t = to.data();
  const T* f = from.data();
  for (int64_t k = 0, n = to.size(); k < n; ++k) t[k] += f[k];
}

// a /= y, element by element.
template <int R>
void divide(Array<float, R>& a, float y) {
  for (float& v : a) v = v / y;
}

}  // namespace kavo::periods
