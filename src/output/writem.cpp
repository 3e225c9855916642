// Monthly closing: when the day just simulated ends its month or the run, the month's basin,
// pesticide and reservoir lines and the monthly lines of the HRU, impoundment, subbasin and
// reach tables; the month moves into the year's sums and the monthly climatology and is cleared.
#include <cstdint>
#include <string_view>

#include "output/output.h"
#include "output/periods.h"
#include "state/parm.h"

namespace kavo {

namespace {

constexpr std::string_view kBasinLine = "(I5,15F7.2,1X,4F8.2)";

// First and last day of the year of month m, by the driver's month calendar.
int32_t first_day(int32_t m) {
  if (m == 1) return 1;
  if (m == 2) return parm.ndays(2) + 1;
  return parm.ndays(m) + 1 - parm.leapyr;
}
int32_t last_day(int32_t m) {
  if (m == 1) return parm.ndays(2);
  return parm.ndays(m + 1) - parm.leapyr;
}

// The day just simulated is the last of the run.
bool run_ends() {
  return parm.curyr == parm.nbyr && parm.i == parm.idal;
}

// Reservoir j operates in month mo_chk of year iyr.
bool operates(int32_t j) {
  return parm.iyres(j) < parm.iyr || (parm.iyres(j) == parm.iyr && parm.mo_chk >= parm.mores(j));
}

}  // namespace

// Closes the month mo_chk when the next day i_mo starts another month or the run ends; then
// hands over to the yearly closing.
void writem() {
  // -- 1: month-end test
  if (parm.mo_chk == parm.i_mo && !run_ends()) return;

  // -- 2, 3: months closed and simulated days of this month: from idaf in the run's first month
  //    (no skipped years), to the day just simulated on the last day of the run
  parm.immo += 1;
  const int32_t m = parm.mo_chk;
  const int32_t first =
      parm.immo == 1 && parm.idaf > 0 && parm.nyskip == 0 ? parm.idaf : first_day(m);
  const int32_t last = run_ends() ? parm.i : last_day(m);
  parm.idlast = last - first + 1;

  // -- 4: mean maximum and minimum temperature of the month [deg C]
  if (parm.idlast > 0) {
    const float d = static_cast<float>(parm.idlast);
    parm.wshdmono(8) = parm.wshdmono(8) / d;
    parm.wshdmono(9) = parm.wshdmono(9) / d;
  } else {
    parm.wshdmono(8) = 0.0f;
    parm.wshdmono(9) = 0.0f;
  }

  // -- 5: monthly output
  if (parm.iprint != 2 && parm.curyr > parm.nyskip) {
    // -- 5.1: basin line, soil water of the month's last day
    if (const int unit = periods::std_unit(); unit != 0)
      periods::basin_line(unit, kBasinLine, m, parm.wshdmono);
    if (parm.iprint == 0) {
      // -- 5.2.1: HRU pesticide lines
      periods::hru_pest_lines(parm.hrupstm, m);
      // -- 5.2.2: reservoir lines, flows and concentrations as means over the month's days
      if (const int unit = periods::rsv_unit(); unit != 0) {
        const float d = static_cast<float>(parm.idlast);
        for (int32_t j = 1; j <= parm.nres; ++j)
          if (operates(j)) periods::reservoir_line(unit, j, m, parm.resoutm, d);
      }
      // -- 5.2.3: monthly lines of the tables
      hrumon();
      impndmon();
      submon();
      if (parm.idlast > 0) rchmon(parm.idlast);
    }
  }

  // -- 6: the month into the monthly climatology and the year's sums
  if (parm.curyr > parm.nyskip) {
    const int32_t items[8] = {1, 39, 3, 4, 6, 7, 12, 108};
    for (int32_t c = 1; c <= 8; ++c) parm.wshd_aamon(m, c) += parm.wshdmono(items[c - 1]);
    periods::add_sums(periods::year_sums(), periods::month_sums());
  }

  // -- 7: the month's sums start empty
  periods::clear_sums(periods::month_sums());

  // -- 8: yearly closing
  writea();
}

}  // namespace kavo
