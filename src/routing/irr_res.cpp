// Irrigation diversions from the reservoir of the current reservoir command: the whole volume
// is on offer.
#include <algorithm>

#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

void irr_res() {
  const int32_t j = parm.inum1;

  // -- 1. every HRU drawing on the reservoir, each on what the ones before it left
  for (int32_t i = parm.irr_first_res(j); i != 0; i = parm.irr_next(i)) {
    const int32_t kind = irrigation_kind(i);
    if (kind == 0) continue;
    const float per_mm = 10.0f * parm.hru_ha(i);  //[m3/mm]
    const float d = std::min(parm.res_vol(j) / per_mm, irrigation_request(i, kind));
    if (!(d > 0.0f)) continue;  // also a depth that is not a number (an HRU without area)
    const float u = irrigation_apply(i, d);  //[m3]
    parm.res_vol(j) = std::max(0.0f, parm.res_vol(j) - u);
    if (kind == 1) parm.nirr(i) += 1;
  }
}

}  // namespace kavo
