// Daily in-stream pesticide of a reach: the routed pesticide in the water column and in the
// active bed-sediment layer. The day's inflow joins the water column, which then reacts,
// volatilises and settles with the suspended sediment; the bed resuspends, exchanges by
// diffusion, is buried and reacts; dissolved mass beyond the solubility goes to the bed. Each
// loss is taken in this order and limited to the mass left, so no store becomes negative.
#include <algorithm>

#include "routing/pesticide_step.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

void rtpest() {
  const int32_t j = parm.inum1;
  const int32_t in = parm.inum2;
  const float g = 1.0f - parm.rnum1;              // share of the inflow kept in the channel
  const float dep = std::max(0.1f, parm.rchdep);  // depth of the depth-scaled rates [m]
  const float vb =
      parm.ch_w(2, j) * parm.ch_l2(j) * 1000.0f * parm.sedpst_act(j);  // bed volume [m3]

  // 1. pesticide entering, in the water column and in the bed [mg]
  const float p = (parm.varoute(11, in) + parm.varoute(12, in)) * g;
  float w = parm.chpst_conc(j) * parm.rchwtr + p;
  float b = parm.sedpst_conc(j) * vb;

  // 2. no pesticide in the reach
  if (w + b < 0.000001f) {
    parm.chpst_conc(j) = 0.0f;
    parm.sedpst_conc(j) = 0.0f;
    return;
  }

  // 3. water in the reach today [m3]
  const float v = parm.rchwtr + parm.varoute(2, in) * g;

  // 4 to 13. the water column and the bed react, exchange and settle
  const PesticideStep st =
      pesticide_step(pesticide_rates(j, 1.0f), w, b, p, v, parm.rtwtr, parm.sedrch, dep);
  parm.reactw = st.reactw;
  parm.volatpst = st.volat;
  parm.setlpst = st.setl;
  parm.resuspst = st.resus;
  parm.difus = st.difus;
  parm.bury = st.bury;
  parm.reactb = st.reactb;

  // 14. concentrations of the water column and the bed [mg/m3]; a reach without water leaves
  // its water-column pesticide in the bed
  if (v > 0.000001f) {
    parm.chpst_conc(j) = w / v;
  } else {
    parm.chpst_conc(j) = 0.0f;
    b += w;
  }
  parm.sedpst_conc(j) = b / vb;

  // 15. dissolved and sorbed concentrations of the outflow [mg/m3]
  if (parm.rtwtr > 0.001f) {
    parm.solpesto = st.fd * parm.chpst_conc(j);
    parm.sorpesto = st.fp * parm.chpst_conc(j);
  } else {
    parm.solpesto = 0.0f;
    parm.sorpesto = 0.0f;
  }
}

}  // namespace kavo
