// Internal to the routing phase: the step of the routed pesticide in a reach that the daily and
// the hourly routing share.
#pragma once

#include <cstdint>

#include "state/parm.h"

namespace kavo {

// Process amounts of one step [mg] and the dissolved and sorbed fractions of the water column.
struct PesticideStep {
  float reactw = 0.0f, volat = 0.0f, setl = 0.0f, resus = 0.0f, difus = 0.0f, bury = 0.0f;
  float reactb = 0.0f;
  float fd = 0.0f, fp = 0.0f;
};

// The pesticide properties of reach j for steps of a day (steps = 1) or an hour (steps = 24,
// whose rates are the daily rates divided by 24), and the terms that depend on them alone,
// worked out once a reach-day.
struct PesticideRates {
  float steps;        // steps a day
  float still;        // outflow a step [m3] of 1 m3/s
  float koc;          // sorption coefficient
  float fb;           // dissolved share in the bed
  float react_water;  // reaction rate of the water column a step
  float volat;        // volatilisation velocity
  float settle;       // settling velocity
  float resus;        // resuspension velocity
  float mix;          // diffusion (mixing) velocity
  float bury;         // burial velocity
  float steps_act;    // steps times the depth of the active bed [m]
  float react_bed;    // reaction rate of the bed a step
  float solubility;   // solubility [mg/m3]
};

inline PesticideRates pesticide_rates(int32_t j, float steps) {
  PesticideRates r;
  r.steps = steps;
  r.still = 86400.0f / steps;
  r.koc = parm.chpst_koc(j);
  r.fb = 1.0f / (0.5f + 1300000.0f * r.koc);
  r.react_water = parm.chpst_rea(j) / steps;
  r.volat = parm.chpst_vol(j);
  r.settle = parm.chpst_stl(j);
  r.resus = parm.chpst_rsp(j);
  r.mix = parm.chpst_mix(j);
  r.bury = parm.sedpst_bry(j);
  r.steps_act = steps * parm.sedpst_act(j);
  r.react_bed = parm.sedpst_rea(j) / steps;
  r.solubility = parm.pest_sol;
  return r;
}

namespace pesticide_detail {
// A loss x [mg] taken from a store m [mg]: at most the whole store.
inline float limited(float x, float m) {
  return x > m ? m : x;
}
}  // namespace pesticide_detail

// One step of the routed pesticide of a reach with its rates r: w and b are the pesticide in the
// water column and in the active bed [mg], p the pesticide that entered, v the water in the
// reach, out the outflow [m3] and sed its suspended sediment [t], dep the depth of the
// depth-scaled rates [m]. Still water (an outflow rate of 0.01 m3/s or less) settles the whole
// water column to the bed; else the water column reacts, volatilises and settles, the bed
// resuspends, exchanges by diffusion and is buried, and dissolved mass beyond the solubility goes
// to the bed; last the bed reacts. Each loss is limited to the mass left, so no store becomes
// negative.
inline PesticideStep pesticide_step(const PesticideRates& r, float& w, float& b, float p, float v,
                                    float out, float sed, float dep) {
  PesticideStep s;
  const float steps = r.steps;
  if (out / r.still <= 0.01f) {
    // 4. (almost) still water: the whole water column settles to the bed
    b = w + b;
    w = 0.0f;
  } else {
    // 5. partition by the suspended sediment [g/m3]; without inflow all counts as dissolved
    if (p > 0.000001f) {
      s.fd = 1.0f / (1.0f + r.koc * sed / out * 1000000.0f);
      s.fp = 1.0f - s.fd;
    } else {
      s.fd = 1.0f;
      s.fp = 0.0f;
    }
    const float fb = r.fb;  // dissolved in the bed

    // 6. reaction in the water
    s.reactw = pesticide_detail::limited(r.react_water * w, w);
    w -= s.reactw;

    // 7. volatilisation of the dissolved part
    s.volat = pesticide_detail::limited(s.fd * r.volat * w / (steps * dep), w);
    w -= s.volat;

    // 8. settling of the sorbed part to the bed
    s.setl = pesticide_detail::limited(s.fp * r.settle * w / (steps * dep), w);
    w -= s.setl;
    b += s.setl;

    // 9. resuspension from the bed
    s.resus = pesticide_detail::limited(r.resus * b / (steps * dep), b);
    b -= s.resus;
    w += s.resus;

    // 10. diffusion, positive from the bed to the water
    float x = (fb * b - s.fd * w) * r.mix / (steps * dep);
    if (x > 0.0f)
      x = pesticide_detail::limited(x, b);
    else
      x = -pesticide_detail::limited(-x, w);
    s.difus = x;
    b -= x;
    w += x;

    // 11. burial below the active layer
    s.bury = pesticide_detail::limited(r.bury * b / r.steps_act, b);
    b -= s.bury;

    // 12. dissolved mass beyond the solubility [mg/m3] goes to the bed
    const float excess = s.fd * w - r.solubility * v;
    if (excess > 0.0f) {
      w -= excess;
      b += excess;
    }
  }

  // 13. reaction in the bed
  s.reactb = pesticide_detail::limited(r.react_bed * b, b);
  b -= s.reactb;
  return s;
}

}  // namespace kavo
