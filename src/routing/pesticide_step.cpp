#include "routing/pesticide_step.h"

#include "state/parm.h"

namespace kavo {

namespace {

// A loss x [mg] taken from a store m [mg]: at most the whole store.
float limited(float x, float m) {
  return x > m ? m : x;
}

}  // namespace

PesticideStep pesticide_step(int32_t j, float& w, float& b, float p, float v, float out, float sed,
                             float dep, float steps) {
  PesticideStep s;
  if (out / (86400.0f / steps) <= 0.01f) {
    // 4. (almost) still water: the whole water column settles to the bed
    b = w + b;
    w = 0.0f;
  } else {
    // 5. partition by the suspended sediment [g/m3]; without inflow all counts as dissolved
    if (p > 0.000001f) {
      s.fd = 1.0f / (1.0f + parm.chpst_koc(j) * sed / out * 1000000.0f);
      s.fp = 1.0f - s.fd;
    } else {
      s.fd = 1.0f;
      s.fp = 0.0f;
    }
    const float fb = 1.0f / (0.5f + 1300000.0f * parm.chpst_koc(j));  // dissolved in the bed

    // 6. reaction in the water
    s.reactw = limited(parm.chpst_rea(j) / steps * w, w);
    w -= s.reactw;

    // 7. volatilisation of the dissolved part
    s.volat = limited(s.fd * parm.chpst_vol(j) * w / (steps * dep), w);
    w -= s.volat;

    // 8. settling of the sorbed part to the bed
    s.setl = limited(s.fp * parm.chpst_stl(j) * w / (steps * dep), w);
    w -= s.setl;
    b += s.setl;

    // 9. resuspension from the bed
    s.resus = limited(parm.chpst_rsp(j) * b / (steps * dep), b);
    b -= s.resus;
    w += s.resus;

    // 10. diffusion, positive from the bed to the water
    float x = (fb * b - s.fd * w) * parm.chpst_mix(j) / (steps * dep);
    if (x > 0.0f)
      x = limited(x, b);
    else
      x = -limited(-x, w);
    s.difus = x;
    b -= x;
    w += x;

    // 11. burial below the active layer
    s.bury = limited(parm.sedpst_bry(j) * b / (steps * parm.sedpst_act(j)), b);
    b -= s.bury;

    // 12. dissolved mass beyond the solubility [mg/m3] goes to the bed
    const float excess = s.fd * w - parm.pest_sol * v;
    if (excess > 0.0f) {
      w -= excess;
      b += excess;
    }
  }

  // 13. reaction in the bed
  s.reactb = limited(parm.sedpst_rea(j) / steps * b, b);
  b -= s.reactb;
  return s;
}

}  // namespace kavo
