// Temperature correction of a first-order rate, shared by the land bacteria and the in-stream
// water-quality steps.
#include <cmath>

#include "helpers/helpers.h"

namespace kavo {

// Rate r20 [1/day] given at 20 deg C, corrected to temperature tmp [deg C] with the
// temperature coefficient thk: r20 x thk^(tmp - 20).
float theta(float r20, float thk, float tmp) {
  return r20 * theta_factor(thk, tmp);
}

float theta_factor(float thk, float tmp) {
  return std::pow(thk, tmp - 20.0f);
}

}  // namespace kavo
