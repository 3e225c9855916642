// Internal to the routing phase: the step of the routed pesticide in a reach that the daily and
// the hourly routing share.
#pragma once

#include <cstdint>

namespace kavo {

// Process amounts of one step [mg] and the dissolved and sorbed fractions of the water column.
struct PesticideStep {
  float reactw = 0.0f, volat = 0.0f, setl = 0.0f, resus = 0.0f, difus = 0.0f, bury = 0.0f;
  float reactb = 0.0f;
  float fd = 0.0f, fp = 0.0f;
};

// One step (a day, steps = 1, or an hour, steps = 24, whose rates are the daily rates divided
// by 24) of the routed pesticide of reach j: w and b are the pesticide in the water column and
// in the active bed [mg], p the pesticide that entered, v the water in the reach, out the
// outflow [m3] and sed its suspended sediment [t], dep the depth of the depth-scaled rates [m].
// Still water (an outflow rate of 0.01 m3/s or less) settles the whole water column to the bed;
// else the water column reacts, volatilises and settles, the bed resuspends, exchanges by
// diffusion and is buried, and dissolved mass beyond the solubility goes to the bed; last the
// bed reacts. Each loss is limited to the mass left, so no store becomes negative.
PesticideStep pesticide_step(int32_t j, float& w, float& b, float p, float v, float out, float sed,
                             float dep, float steps);

}  // namespace kavo
