// Manning flow of a channel section, shared by the channel routers and the channel coefficients.
#include <cmath>

#include "helpers/helpers.h"

namespace kavo {

// Manning's equation: flow [m3/s] through a section of area x1 [m2] with hydraulic radius
// x2 [m], roughness x3 and slope x4 [m/m]; with an area of 1 it gives the velocity [m/s].
// The exponent is the model's literal 0.6666, not 2/3.
float qman(float x1, float x2, float x3, float x4) {
  return x1 * std::pow(x2, 0.6666f) * std::sqrt(x4) / x3;
}

}  // namespace kavo
