// Daily channel sediment routing of one reach (simplified Bagnold stream power): the water can
// carry a concentration that grows with the peak velocity; sediment above that capacity is
// deposited, a deficit re-entrained from the bed as far as the channel's erodibility and cover
// allow, and the sediment leaves with the share of the reach's water that leaves. With channel
// degradation on, large flows cut the channel deeper and wider and lower its slope.
#include <algorithm>

#include "routing/channel_sediment.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

// On a day without outflow or without flow depth nothing is routed: the store keeps its value
// and the day's inflow sediment settles out of the account.
void rtsed() {
  const int32_t j = parm.inum1;

  // 1. only a reach with water leaving, a flow depth and more than 0.01 m3 of water [m3]
  if (!(parm.rtwtr > 0.0f && parm.rchdep > 0.0f)) return;
  const float vol = parm.rchstor(j) + parm.rtwtr;
  if (!(vol > 0.01f)) return;

  // 2. peak flow rate [m3/s]
  parm.peakr = parm.prf * parm.sdti;

  // 3. sediment in the water: the inflow share and the reach's store [t]
  const float sin = (1.0f - parm.rnum1) * parm.varoute(3, parm.inum2) + parm.sedst(j);

  // 4. peak velocity [m/s]
  float vp = 0.0f;
  if (parm.rchdep < 0.01f)
    vp = 0.01f;
  else
    vp = parm.peakr / parm.rcharea;

  // 5, 6. what the water can carry, with re-entrainment from the bed or deposition [t]
  const float sed = carried_sediment(j, vp, vol, sin);

  // 7. the sediment leaves with the leaving share of the water [t]; the rest stays
  parm.sedrch = std::max(0.0f, parm.rtwtr * sed / vol);
  parm.sedst(j) = std::max(0.0f, sed - parm.sedrch);

  // 8. downcutting of the bed by a large flow
  channel_downcut(j, vol);
}

}  // namespace kavo
