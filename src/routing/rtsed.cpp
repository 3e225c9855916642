// Daily channel sediment routing of one reach (simplified Bagnold stream power): the water can
// carry a concentration that grows with the peak velocity; sediment above that capacity is
// deposited, a deficit re-entrained from the bed as far as the channel's erodibility and cover
// allow, and the sediment leaves with the share of the reach's water that leaves. With channel
// degradation on, large flows cut the channel deeper and wider and lower its slope.
#include <algorithm>
#include <cmath>

#include "input/input.h"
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

  // 5. concentration the water can carry [t/m3], at most that of 5 m/s
  const float cap = parm.spcon * std::pow(std::min(vp, 5.0f), parm.spexp);

  // 6. re-entrainment from the bed of what the water can still carry, or deposition of the
  // surplus [t]
  const float net = cap * vol - sin;
  float deg = 0.0f;
  float dep = 0.0f;
  if (net > 0.0f)
    deg = net * parm.ch_erod(j) * parm.ch_cov(j);
  else
    dep = -net;

  // 7. the sediment leaves with the leaving share of the water [t]; the rest stays
  const float sed = sin + deg - dep;
  parm.sedrch = std::max(0.0f, parm.rtwtr * sed / vol);
  parm.sedst(j) = std::max(0.0f, sed - parm.sedrch);

  // 8. downcutting of the bed by a large flow, until the channel has been deepened by its
  // initial drop (slope x length [m]); the width keeps the width/depth ratio and the new
  // section gets new travel-time coefficients
  if (parm.ideg == 1 && vol > 1400000.0f &&
      parm.ch_si(j) * parm.ch_li(j) * 1000.0f > parm.ch_d(j) - parm.ch_di(j)) {
    const float cut = parm.rchdep * 358.6f * parm.ch_s(2, j) * parm.ch_erod(j);  // [m]
    parm.ch_d(j) = parm.ch_d(j) + cut;
    parm.ch_w(2, j) = parm.ch_wdr(j) * parm.ch_d(j);
    parm.ch_s(2, j) = std::max(0.0001f, parm.ch_s(2, j) - cut / (1000.0f * parm.ch_l2(j)));
    ttcoef(j);
  }
}

}  // namespace kavo
