// Consumptive water use of a land HRU: the month's withdrawals from its pond and aquifers.
#include <algorithm>
#include <cstdint>

#include "land/hydrology.h"
#include "state/parm.h"

namespace kavo {

// Withdrawals of the month [10^4 m3/day] from the pond [m3] and the shallow and deep aquifers
// [mm] of HRU ihru; a store gives at most what it holds and the shortfall is not recorded.
void watuse() {
  const int32_t j = parm.ihru;
  const int32_t m = parm.i_mo;

  parm.pnd_vol(j) = std::max(0.0f, parm.pnd_vol(j) - 10000.0f * parm.wupnd(m, j));
  parm.shallst(j) =
      std::max(0.0f, parm.shallst(j) - 10000.0f * parm.wushal(m, j) / (10.0f * parm.hru_ha(j)));
  parm.deepst(j) =
      std::max(0.0f, parm.deepst(j) - 10000.0f * parm.wudeep(m, j) / (10.0f * parm.hru_ha(j)));
}

}  // namespace kavo
