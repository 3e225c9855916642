// Hourly in-stream pesticide of a reach: the day's steps of the water column and the active
// bed layer repeated for each hour with hourly rates, the hour's stored water, inflow, outflow,
// suspended sediment and depth; the reach concentrations carry from hour to hour and the
// day's process amounts are the sums of the hours.
#include <algorithm>

#include "routing/pesticide_step.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

void rthpest() {
  const int32_t j = parm.inum1;
  const int32_t in = parm.inum2;
  const float g = 1.0f - parm.rnum1;  // share of the inflow kept in the channel
  const float vb =
      parm.ch_w(2, j) * parm.ch_l2(j) * 1000.0f * parm.sedpst_act(j);  // bed volume [m3]
  const PesticideRates rates = pesticide_rates(j, 24.0f);

  // the concentrations carried from hour to hour and the day's process sums, kept here and
  // stored after the last hour (nothing else reads them within the hours)
  float conc_w = parm.chpst_conc(j);
  float conc_b = parm.sedpst_conc(j);
  float reactw = parm.reactw, volat = parm.volatpst, setl = parm.setlpst, resus = parm.resuspst;
  float difus = parm.difus, bury = parm.bury, reactb = parm.reactb;

  for (int32_t h = 1; h <= 24; ++h) {
    const float dep = std::max(0.1f, parm.hdepth(h));  // depth of the depth-scaled rates [m]
    const float vs = parm.hrchwtr(h);                  // stored water [m3]
    const float out = parm.hrtwtr(h);                  // outflow of the hour [m3]

    // 1. pesticide entering, in the water column and in the bed [mg]
    const float p = (parm.hhvaroute(11, in, h) + parm.hhvaroute(12, in, h)) * g;
    float w = conc_w * vs + p;
    float b = conc_b * vb;

    // 2. no pesticide in the reach this hour: nothing to route or report; a later hour's
    // inflow is still routed, so pesticide arriving later in the day is not lost
    if (w + b < 0.000001f) {
      conc_w = 0.0f;
      conc_b = 0.0f;
      continue;
    }

    // 3. water in the reach in the hour [m3]
    const float v = vs + parm.hhvaroute(2, in, h) * g;

    // 4 to 13. the water column and the bed react, exchange and settle with hourly rates
    const PesticideStep st = pesticide_step(rates, w, b, p, v, out, parm.hsedyld(h), dep);
    reactw += st.reactw;
    volat += st.volat;
    setl += st.setl;
    resus += st.resus;
    difus += st.difus;
    bury += st.bury;
    reactb += st.reactb;

    // 14. concentrations of the water column and the bed [mg/m3], carried into the next hour
    if (v > 0.000001f) {
      conc_w = w / v;
    } else {
      conc_w = 0.0f;
      b += w;
    }
    conc_b = b / vb;

    // 15. dissolved and sorbed concentrations of the hour's outflow [mg/m3]
    if (out > 0.001f) {
      parm.hsolpst(h) = st.fd * conc_w;
      parm.hsorpst(h) = st.fp * conc_w;
    }
  }

  parm.chpst_conc(j) = conc_w;
  parm.sedpst_conc(j) = conc_b;
  parm.reactw = reactw;
  parm.volatpst = volat;
  parm.setlpst = setl;
  parm.resuspst = resus;
  parm.difus = difus;
  parm.bury = bury;
  parm.reactb = reactb;
}

}  // namespace kavo
