// Initial-state snapshot: taken once, before the first of several scenario or forecast runs,
// so that every further run can start from the state in which the first one started.
#include "scenario/scenario.h"
#include "scenario/snapshot.h"
#include "state/parm.h"

namespace kavo {

// Saves the calendar year, the weather sources, the cycling code, the watershed start totals,
// the generator statistics and the land, reach-bed and reservoir stores (whole extents).
void storeinitial() {
  // -- calendar year and weather sources (1 measured, 2 generated)
  parm.ivar_orig(1) = parm.iyr;
  parm.ivar_orig(2) = parm.pcpsim;
  parm.ivar_orig(3) = parm.tmpsim;
  parm.ivar_orig(4) = parm.rhsim;
  parm.ivar_orig(5) = parm.slrsim;
  parm.ivar_orig(6) = parm.wndsim;

  // -- random-number cycling code
  parm.ogen = parm.igen;

  // -- watershed soil water [mm], pond volume [m3], reservoir volume [m3] and sediment [t]
  parm.rvar_orig(1) = parm.wshd_sw;
  parm.rvar_orig(2) = parm.wshd_pndv;
  parm.rvar_orig(3) = parm.wshd_resv;
  parm.rvar_orig(4) = parm.wshd_ressed;

  // -- generator statistics and stores, every element of every dimension (the copies are
  // independent of one another and of the slots above, so their order has no effect)
  for_each_snapshot_pair(
      [](auto& copy, const auto& var, const char* name) { copy_whole(copy, var, name); });
}

}  // namespace kavo
