// Automatic irrigation of HRU ihru on water stress or soil water deficit, from the aquifers of
// a subbasin or from outside the basin.
#include "land/management.h"
#include "state/parm.h"

namespace kavo {

void autoirr() {
  const int32_t j = parm.ihru;
  const int32_t y = parm.nro(j);
  const int32_t n = parm.nair(j);

  // -- 1. trigger: plant water stress below the threshold (1), or a profile deficit [mm]
  // above it (2); any other kind never fires
  const float threshold = parm.auto_wstr(y, n, j);
  const int32_t kind = parm.wstrs_id(y, n, j);
  bool fire = false;
  if (kind == 1)
    fire = threshold > parm.strsw(j);
  else if (kind == 2)
    fire = threshold < parm.sol_sumfc(j) - parm.sol_sw(j);
  if (!fire) return;

  // -- 2. the profile takes what fits of the depth the source can give; what it took in
  // leaves the source [m3]
  float av = irrigation_available(j, 1.0e-4f);
  if (av > 0.0f) {
    irrigate(j, av);
    irrigation_withdraw(j, 10.0f * parm.hru_ha(j) * parm.aird(j), 1.0e-4f);
  }
}

}  // namespace kavo
