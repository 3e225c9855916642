// Constant record command: the same daily loads of record set inum1 on every day, from the
// constant record loaded at start-up.
#include "routing/records.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

void reccnst() {
  const int32_t n = parm.inum1;
  const int32_t slot = parm.ihout;
  clear_record_slot(slot);

  // 1. the constant loads of set n
  const RecordLoads loads = {parm.flocnst(n),    parm.sedcnst(n),   parm.orgncnst(n),
                             parm.orgpcnst(n),   parm.no3cnst(n),   parm.nh3cnst(n),
                             parm.no2cnst(n),    parm.minpcnst(n),  parm.cbodcnst(n),
                             parm.disoxcnst(n),  parm.chlacnst(n),  parm.solpstcnst(n),
                             parm.srbpstcnst(n), parm.bactpcnst(n), parm.bactlpcnst(n),
                             parm.cmtl1cnst(n),  parm.cmtl2cnst(n), parm.cmtl3cnst(n)};
  store_record_loads(slot, loads);

  // 2. hourly routing
  if (parm.ievent > 2) spread_record_hours(slot);
}

}  // namespace kavo
