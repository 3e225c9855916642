// Calendar helpers of the day loop: month of a day of the year, day of the year of a date.
#include <string>

#include "common/error.h"
#include "common/units.h"
#include "helpers/helpers.h"
#include "state/parm.h"

namespace kavo {

// Month i_mo of day iida from the leap-year day table ndays; in a non-leap year (leapyr 1)
// every month from March on starts one day earlier. A day past the year's end gives month 1.
void xmon() {
  if (parm.iida <= parm.ndays(2)) {
    parm.i_mo = 1;
    return;
  }
  for (int32_t m = 2; m <= 12; ++m) {
    if (parm.iida <= parm.ndays(m + 1) - parm.leapyr) {
      parm.i_mo = m;
      return;
    }
  }
  parm.i_mo = 1;
}

// Day of the year of day `day` of month `mon` in a 365-day year (1 March is day 60 and so is
// 29 February); 0 for month 0.
int32_t jdt(const Array<int32_t, 1>& numdays, int32_t day, int32_t mon) {
  if (mon == 0) return 0;
  if (mon <= 2) return day + numdays(mon);
  return day + numdays(mon) - 1;
}

void check_daily_date(int unit, int32_t year, int32_t day, int32_t per_day) {
  if (int64_t{year} + day <= 0 || (year == parm.iyr && day == parm.i)) return;
  const std::string records = per_day == 1 ? "one record" : std::to_string(per_day) + " records";
  throw InputError(file_of(unit), units().line_number(unit),
                   "year " + std::to_string(year) + " day " + std::to_string(day),
                   "the record of year " + std::to_string(parm.iyr) + " day " +
                       std::to_string(parm.i) + " (" + records +
                       " per simulated day: a line is missing or added before it)");
}

}  // namespace kavo
