// Hourly channel sediment routing of one reach (simplified Bagnold stream power), hour by
// hour as the daily routine does for the day, with the store carried from hour to hour; the
// day's mean depth and totals drive the downcutting of the bed.
#include <algorithm>

#include "routing/channel_sediment.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

// An hour without outflow, without depth or with hardly any water routes nothing: its store
// carries on unchanged into the next hour and its inflow sediment settles out of the account,
// as on such a day of the daily routine.
void rthsed() {
  const int32_t j = parm.inum1;
  for (int32_t h = 1; h <= 24; ++h) {
    const float store = h == 1 ? parm.sedst(j) : parm.hsedst(h - 1);  // [t]

    // 1. only an hour with water leaving, a flow depth and more than 0.01 m3 of water
    const float vol = parm.hhstor(h) + parm.hrtwtr(h);
    if (!(parm.hrtwtr(h) > 0.0f && parm.hdepth(h) > 0.0f && vol > 0.01f)) {
      parm.hsedst(h) = store;
      continue;
    }

    // 2. sediment in the water: the inflow share and the store [t]
    const float sin = (1.0f - parm.rnum1) * parm.hhvaroute(3, parm.inum2, h) + store;

    // 3. peak flow rate [m3/s] and peak velocity [m/s]
    parm.peakr = parm.prf * parm.hsdti(h);
    float vp = 0.0f;
    if (parm.hharea(h) < 0.01f)
      vp = 0.01f;
    else
      vp = parm.peakr / parm.hharea(h);

    // 4. what the water can carry, with re-entrainment from the bed or deposition [t]
    const float sed = carried_sediment(j, vp, vol, sin);

    // 5. the sediment leaves with the leaving share of the hour's water [t]
    parm.hsedyld(h) = std::max(0.0f, parm.hrtwtr(h) * sed / vol);
    parm.sedrch += parm.hsedyld(h);
    parm.hsedst(h) = std::max(0.0f, sed - parm.hsedyld(h));
  }
  parm.sedst(j) = parm.hsedst(24);

  // downcutting by the day's totals [m3] and mean depth [m], as in the daily routine
  channel_downcut(j, parm.rtwtr + parm.rchstor(j));
}

}  // namespace kavo
