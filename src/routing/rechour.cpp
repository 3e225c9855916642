// Hourly record command: 24 records a day of hourly record file inum1 into the hours of output
// slot ihout, and their sum into its daily record, whatever the routing time step.
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "routing/records.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

void rechour() {
  const int32_t n = parm.inum1;
  const int32_t slot = parm.ihout;
  const int unit = rechour_unit(n);
  for (int32_t k = 1; k <= parm.mvaro; ++k) parm.varoute(k, slot) = 0.0f;
  clear_hourly_record(slot);

  RecordLoads loads{};
  for (int32_t h = 1; h <= 24; ++h) {
    // 1. first call of the run: forward to the record of the first simulated day, which is
    //    hour 1; otherwise one record per hour (its hour field read and ignored), which must
    //    carry the simulated day: a line missing or added would shift every later hour
    if (h == 1 && parm.ifirsthr(n) == 1) {
      parm.ifirsthr(n) = 0;
      find_first_record(unit, "an hourly", 3, loads);
    } else {
      int32_t date[3];  // day, year, hour
      read_record_line(unit, ReadMode::mandatory, 3, date, loads);
      check_daily_date(unit, date[1], date[0], 24);
    }
    // 2. the hour's loads, and their sum over the day
    for (int p = 0; p < kRecordLoads; ++p) {
      parm.hhvaroute(kLoadRows[p], slot, h) = loads[p];
      parm.varoute(kLoadRows[p], slot) += loads[p];
    }
  }

  // 3. the bacteria rows are concentrations: the day takes the volume-weighted mean of the
  //    hours (0 for a day of 0.1 m3 of water or less), not their sum
  for (int32_t k : {18, 19}) parm.varoute(k, slot) = hours_mean(slot, k, parm.varoute(2, slot));
}

}  // namespace kavo
