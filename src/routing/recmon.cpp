// Monthly record command: the daily loads of record set inum1 for the current month and year
// of the simulation, from the table loaded at start-up.
#include "routing/records.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

void recmon() {
  const int32_t n = parm.inum1;
  const int32_t slot = parm.ihout;
  const int32_t y = parm.curyr;
  const int32_t m = parm.i_mo;
  clear_record_slot(slot);

  // 1. the table values of set n for (curyr, i_mo), daily amounts used unchanged
  const RecordLoads loads = {
      parm.flomon(n, y, m),    parm.sedmon(n, y, m),   parm.orgnmon(n, y, m),
      parm.orgpmon(n, y, m),   parm.no3mon(n, y, m),   parm.nh3mon(n, y, m),
      parm.no2mon(n, y, m),    parm.minpmon(n, y, m),  parm.cbodmon(n, y, m),
      parm.disoxmon(n, y, m),  parm.chlamon(n, y, m),  parm.solpstmon(n, y, m),
      parm.srbpstmon(n, y, m), parm.bactpmon(n, y, m), parm.bactlpmon(n, y, m),
      parm.cmtl1mon(n, y, m),  parm.cmtl2mon(n, y, m), parm.cmtl3mon(n, y, m)};
  store_record_loads(slot, loads);

  // 2. hourly routing
  if (parm.ievent > 2) spread_record_hours(slot);
}

}  // namespace kavo
