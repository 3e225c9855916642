#include "climate/climate.h"

namespace kavo {

// Saturation vapour pressure (still to come).
float ee(float& tk) { (void)tk; return 0.0f; }

// Clamped exponential (still to come).
float expo(float& xx) { (void)xx; return 0.0f; }

// Hourly air temperature (still to come).
float tair(int32_t& hr, int32_t& jj) { (void)hr; (void)jj; return 0.0f; }

}  // namespace kavo
