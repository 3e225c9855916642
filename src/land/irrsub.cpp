// Scheduled irrigation of HRU ihru from the aquifers of a subbasin or from outside the basin.
#include <algorithm>

#include "land/management.h"
#include "state/parm.h"

namespace kavo {

void irrsub() {
  const int32_t j = parm.ihru;
  const int32_t y = parm.nro(j);
  const int32_t n = parm.nirr(j);

  // -- 1. depth the source can give [mm]; a dry source keeps the operation due
  const float av = irrigation_available(j, 0.01f);
  if (av <= 0.0f) return;

  // -- 2. depth asked for: the operation's, or the profile's field-capacity water [mm]
  float asked = parm.irr_amt(y, n, j);
  if (asked < 1.0e-6f) asked = parm.sol_sumfc(j);
  float d = std::min(asked, av);

  // -- 3. a pothole HRU takes the whole depth into its pothole, any other HRU what its
  // profile takes in; that volume leaves the source [m3]
  const float per_mm = 10.0f * parm.hru_ha(j);  //[m3/mm]
  float c = 0.0f;                               //[m3]
  if (parm.ipot(j) == j) {
    parm.pot_vol(j) += per_mm * d;
    c = per_mm * d;
  } else {
    irrigate(j, d);
    c = per_mm * parm.aird(j);
  }

  // -- 4. withdrawal from the source
  irrigation_withdraw(j, c, 0.01f);

  // -- 5. the next scheduled irrigation
  parm.nirr(j) += 1;
}

}  // namespace kavo
