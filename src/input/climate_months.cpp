// The monthly statistics lines shared by the weather-generator and forecast statistics files,
// read and checked against their meaning.
#include <string>

#include "input/reader_util.h"

namespace kavo::reader {

void read_climate_months(int unit, ClimateMonths& c) {
  // -- temperatures [deg C]: the minimum never above the maximum, deviations not negative
  read_months(unit, c.tmpmx);
  read_months(unit, c.tmpmn);
  for (int m = 1; m <= 12; ++m)
    if (c.tmpmx[m - 1] < c.tmpmn[m - 1])
      reject(unit, c.tmpmn[m - 1],
             "a mean minimum temperature not above the mean maximum " + shown(c.tmpmx[m - 1]) +
                 " (month " + std::to_string(m) + ")");
  read_months(unit, c.tmpstdmx);
  check_months(unit, c.tmpstdmx, 0.0f, 1.0e30f, "a standard deviation of the maximum temperature");
  read_months(unit, c.tmpstdmn);
  check_months(unit, c.tmpstdmn, 0.0f, 1.0e30f, "a standard deviation of the minimum temperature");

  // -- precipitation [mm]; the skew has no bound (0.2 at least is taken)
  read_months(unit, c.pmo);
  check_months(unit, c.pmo, 0.0f, 1.0e30f, "a mean monthly precipitation [mm]");
  read_months(unit, c.pcpstd);
  check_months(unit, c.pcpstd, 0.0f, 1.0e30f, "a standard deviation of daily precipitation");
  read_months(unit, c.skew);

  // -- wet-day chain: a probability of 0 or below, or two out of order, has the month's chain
  //    rebuilt from its wet days; fewer than 0.1 wet days are then taken as 0.1
  read_months(unit, c.pr_wd);
  check_months(unit, c.pr_wd, -1.0e30f, 1.0f, "a probability of a wet day after a dry day");
  warn_negative_months(unit, c.pr_wd, "the probability of a wet day after a dry day",
                       "the month's wet-day chain is rebuilt from its wet days");
  read_months(unit, c.pr_ww);
  check_months(unit, c.pr_ww, -1.0e30f, 1.0f, "a probability of a wet day after a wet day");
  warn_negative_months(unit, c.pr_ww, "the probability of a wet day after a wet day",
                       "the month's wet-day chain is rebuilt from its wet days");
  read_months(unit, c.pcpd);
  check_months(unit, c.pcpd, -1.0e30f, 31.0f, "a mean number of wet days");
  warn_negative_months(unit, c.pcpd, "the mean number of wet days",
                       "taken as 0.1 where the month's chain is rebuilt");
}

}  // namespace kavo::reader
