/*
 * Turns a reach's pesticide parameters into the per-step terms pesticide_step reads.
 */
#include "routing/pesticide_step.h"

#include "state/parm.h"

namespace kavo {

PesticideRates pesticide_rates(int32_t j, float steps) {
  PesticideRates r;
  r.steps = steps;
  // 24 steps give 3600 m3.
  r.still = 86400.0f / steps;
  r.koc = parm.chpst_koc(j);
  r.fb = 1.0f / (0.5f + 1300000.0f * r.koc);
  r.react_water = parm.chpst_rea(j) / steps;
  // The velocities stay undivided: pesticide_step divides them by steps times dep, burial by
  // steps_act.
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

}  // namespace kavo
