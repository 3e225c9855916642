// Hourly in-stream pesticide of a reach: the day's steps of the water column and the active
// bed layer repeated for each hour with hourly rates, the hour's stored water, inflow, outflow,
// suspended sediment and depth; the reach concentrations carry from hour to hour and the
// day's process amounts are the sums of the hours.
#include <algorithm>

#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

namespace {

// A loss x [mg] taken from a store m [mg]: at most the whole store.
float limited(float x, float m) {
  return x > m ? m : x;
}

}  // namespace

void rthpest() {
  const int32_t j = parm.inum1;
  const int32_t in = parm.inum2;
  const float g = 1.0f - parm.rnum1;  // share of the inflow kept in the channel
  const float vb =
      parm.ch_w(2, j) * parm.ch_l2(j) * 1000.0f * parm.sedpst_act(j);  // bed volume [m3]

  for (int32_t h = 1; h <= 24; ++h) {
    const float dep = std::max(0.1f, parm.hdepth(h));  // depth of the depth-scaled rates [m]
    const float vs = parm.hrchwtr(h);                  // stored water [m3]
    const float out = parm.hrtwtr(h);                  // outflow of the hour [m3]

    // 1. pesticide entering, in the water column and in the bed [mg]
    const float p = (parm.hhvaroute(11, in, h) + parm.hhvaroute(12, in, h)) * g;
    float w = parm.chpst_conc(j) * vs + p;
    float b = parm.sedpst_conc(j) * vb;

    // 2. no pesticide in the reach this hour: nothing to route or report; a later hour's
    // inflow is still routed, so pesticide arriving later in the day is not lost
    if (w + b < 0.000001f) {
      parm.chpst_conc(j) = 0.0f;
      parm.sedpst_conc(j) = 0.0f;
      continue;
    }

    // 3. water in the reach in the hour [m3]
    const float v = vs + parm.hhvaroute(2, in, h) * g;

    float fd = 0.0f;  // dissolved fraction in the water column
    float fp = 0.0f;  // sorbed fraction in the water column
    if (out / 3600.0f <= 0.01f) {
      // 4. (almost) still water: the whole water column settles to the bed
      b = w + b;
      w = 0.0f;
    } else {
      // 5. partition by the hour's suspended sediment [g/m3]; without inflow all dissolved
      if (p > 0.000001f) {
        fd = 1.0f / (1.0f + parm.chpst_koc(j) * parm.hsedyld(h) / out * 1000000.0f);
        fp = 1.0f - fd;
      } else {
        fd = 1.0f;
        fp = 0.0f;
      }
      const float fb = 1.0f / (0.5f + 1300000.0f * parm.chpst_koc(j));  // dissolved in the bed

      // 6. reaction in the water
      const float reactw = limited(parm.chpst_rea(j) / 24.0f * w, w);
      w -= reactw;
      parm.reactw += reactw;

      // 7. volatilisation of the dissolved part
      const float volat = limited(fd * parm.chpst_vol(j) * w / (24.0f * dep), w);
      w -= volat;
      parm.volatpst += volat;

      // 8. settling of the sorbed part to the bed
      const float setl = limited(fp * parm.chpst_stl(j) * w / (24.0f * dep), w);
      w -= setl;
      b += setl;
      parm.setlpst += setl;

      // 9. resuspension from the bed
      const float resus = limited(parm.chpst_rsp(j) * b / (24.0f * dep), b);
      b -= resus;
      w += resus;
      parm.resuspst += resus;

      // 10. diffusion, positive from the bed to the water
      float x = (fb * b - fd * w) * parm.chpst_mix(j) / (24.0f * dep);
      if (x > 0.0f)
        x = limited(x, b);
      else
        x = -limited(-x, w);
      b -= x;
      w += x;
      parm.difus += x;

      // 11. burial below the active layer
      const float bury = limited(parm.sedpst_bry(j) * b / (24.0f * parm.sedpst_act(j)), b);
      b -= bury;
      parm.bury += bury;

      // 12. dissolved mass beyond the solubility [mg/m3] goes to the bed
      const float excess = fd * w - parm.pest_sol * v;
      if (excess > 0.0f) {
        w -= excess;
        b += excess;
      }
    }

    // 13. reaction in the bed
    const float reactb = limited(parm.sedpst_rea(j) / 24.0f * b, b);
    b -= reactb;
    parm.reactb += reactb;

    // 14. concentrations of the water column and the bed [mg/m3], carried into the next hour
    if (v > 0.000001f) {
      parm.chpst_conc(j) = w / v;
    } else {
      parm.chpst_conc(j) = 0.0f;
      b += w;
    }
    parm.sedpst_conc(j) = b / vb;

    // 15. dissolved and sorbed concentrations of the hour's outflow [mg/m3]
    if (out > 0.001f) {
      parm.hsolpst(h) = fd * parm.chpst_conc(j);
      parm.hsorpst(h) = fp * parm.chpst_conc(j);
    }
  }
}

}  // namespace kavo
