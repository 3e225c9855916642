// Daily record command: one record a day of daily record file inum1 (a measured inflow, a
// point source or a hydrograph saved by the save command) into output slot ihout.
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "routing/records.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

void recday() {
  const int32_t n = parm.inum1;
  const int32_t slot = parm.ihout;
  const int unit = recday_unit(n);
  clear_record_slot(slot);

  // 1. first call of the run: forward to the record of the first simulated day
  // 2. every later call: the next record, its date not looked at
  RecordLoads loads{};
  if (parm.ifirstr(n) == 1) {
    parm.ifirstr(n) = 0;
    find_first_record(unit, "a daily", 2, loads);
  } else {
    int32_t date[2];  // day, year
    read_record_line(unit, ReadMode::mandatory, 2, date, loads);
    check_daily_date(unit, date[1], date[0]);
  }

  // 3. the loads into the daily record (and, hourly routing, into its hours)
  store_record_loads(slot, loads);
  if (parm.ievent > 2) spread_record_hours(slot);
}

}  // namespace kavo
