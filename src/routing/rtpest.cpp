// Daily in-stream pesticide of a reach: the routed pesticide in the water column and in the
// active bed-sediment layer. The day's inflow joins the water column, which then reacts,
// volatilises and settles with the suspended sediment; the bed resuspends, exchanges by
// diffusion, is buried and reacts; dissolved mass beyond the solubility goes to the bed. Each
// loss is taken in this order and limited to the mass left, so no store becomes negative.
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

  float fd = 0.0f;  // dissolved fraction in the water column
  float fp = 0.0f;  // sorbed fraction in the water column
  if (parm.rtwtr / 86400.0f <= 0.01f) {
    // 4. (almost) still water: the whole water column settles to the bed
    b = w + b;
    w = 0.0f;
  } else {
    // 5. partition by the suspended sediment [g/m3]; without inflow all counts as dissolved
    if (p > 0.000001f) {
      fd = 1.0f / (1.0f + parm.chpst_koc(j) * parm.sedrch / parm.rtwtr * 1000000.0f);
      fp = 1.0f - fd;
    } else {
      fd = 1.0f;
      fp = 0.0f;
    }
    const float fb = 1.0f / (0.5f + 1300000.0f * parm.chpst_koc(j));  // dissolved in the bed

    // 6. reaction in the water
    parm.reactw = limited(parm.chpst_rea(j) * w, w);
    w -= parm.reactw;

    // 7. volatilisation of the dissolved part
    parm.volatpst = limited(fd * parm.chpst_vol(j) * w / dep, w);
    w -= parm.volatpst;

    // 8. settling of the sorbed part to the bed
    parm.setlpst = limited(fp * parm.chpst_stl(j) * w / dep, w);
    w -= parm.setlpst;
    b += parm.setlpst;

    // 9. resuspension from the bed
    parm.resuspst = limited(parm.chpst_rsp(j) * b / dep, b);
    b -= parm.resuspst;
    w += parm.resuspst;

    // 10. diffusion, positive from the bed to the water
    float x = (fb * b - fd * w) * parm.chpst_mix(j) / dep;
    if (x > 0.0f)
      x = limited(x, b);
    else
      x = -limited(-x, w);
    parm.difus = x;
    b -= x;
    w += x;

    // 11. burial below the active layer
    parm.bury = limited(parm.sedpst_bry(j) * b / parm.sedpst_act(j), b);
    b -= parm.bury;

    // 12. dissolved mass beyond the solubility [mg/m3] goes to the bed
    const float excess = fd * w - parm.pest_sol * v;
    if (excess > 0.0f) {
      w -= excess;
      b += excess;
    }
  }

  // 13. reaction in the bed
  parm.reactb = limited(parm.sedpst_rea(j) * b, b);
  b -= parm.reactb;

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
    parm.solpesto = fd * parm.chpst_conc(j);
    parm.sorpesto = fp * parm.chpst_conc(j);
  } else {
    parm.solpesto = 0.0f;
    parm.sorpesto = 0.0f;
  }
}

}  // namespace kavo
