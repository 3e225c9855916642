// Yearly record command: the daily loads of record set inum1 for the current year of the
// simulation, from the table loaded at start-up.
#include "routing/records.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

void recyear() {
  const int32_t n = parm.inum1;
  const int32_t slot = parm.ihout;
  const int32_t y = parm.curyr;
  clear_record_slot(slot);

  // 1. the table values of set n for curyr, daily amounts used unchanged
  const RecordLoads loads = {parm.floyr(n, y),    parm.sedyr(n, y),   parm.orgnyr(n, y),
                             parm.orgpyr(n, y),   parm.no3yr(n, y),   parm.nh3yr(n, y),
                             parm.no2yr(n, y),    parm.minpyr(n, y),  parm.cbodyr(n, y),
                             parm.disoxyr(n, y),  parm.chlayr(n, y),  parm.solpstyr(n, y),
                             parm.srbpstyr(n, y), parm.bactpyr(n, y), parm.bactlpyr(n, y),
                             parm.cmtl1yr(n, y),  parm.cmtl2yr(n, y), parm.cmtl3yr(n, y)};
  store_record_loads(slot, loads);

  // 2. hourly routing
  if (parm.ievent > 2) spread_record_hours(slot);
}

}  // namespace kavo
