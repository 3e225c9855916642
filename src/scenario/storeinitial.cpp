// Initial-state snapshot: taken once, before the first of several scenario or forecast runs,
// so that every further run can start from the state in which the first one started.
#include "scenario/scenario.h"
#include "scenario/snapshot.h"
#include "state/parm.h"

namespace kavo {

// Saves the calendar year, the weather sources, the cycling code, the watershed start totals,
// the generator statistics and the land, reach-bed and reservoir stores (whole extents).
void storeinitial() {
  // Every array copy takes every element of every dimension, beyond the HRUs, layers,
  // reaches and reservoirs in use too; nothing is converted, clamped or summed.
  const auto copy = [](auto& saved, const auto& var, const char* name) {
    copy_whole(saved, var, name);
  };

  // 1. calendar year and weather sources (1 measured, 2 generated)
  parm.ivar_orig(1) = parm.iyr;
  parm.ivar_orig(2) = parm.pcpsim;
  parm.ivar_orig(3) = parm.tmpsim;
  parm.ivar_orig(4) = parm.rhsim;
  parm.ivar_orig(5) = parm.slrsim;
  parm.ivar_orig(6) = parm.wndsim;

  // 2. weather-generator statistics
  for_each_generator_pair(copy);

  // 3. random-number cycling code
  parm.ogen = parm.igen;

  // 4. watershed soil water [mm], pond volume [m3], reservoir volume [m3] and sediment [t]
  parm.rvar_orig(1) = parm.wshd_sw;
  parm.rvar_orig(2) = parm.wshd_pndv;
  parm.rvar_orig(3) = parm.wshd_resv;
  parm.rvar_orig(4) = parm.wshd_ressed;

  // 5. the stores of the land and routing phases
  for_each_store_pair(copy);
}

}  // namespace kavo
