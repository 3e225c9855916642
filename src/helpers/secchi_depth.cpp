// Secchi depth of pond, wetland and reservoir water from its chlorophyll-a concentration.
#include <cmath>

#include "helpers/helpers.h"

namespace kavo {

float secchi_depth(float clarity, float chl) {
  return chl > 1.0e-4f ? clarity * 6.35f * std::pow(chl, -0.473f) : 0.0f;
}

}  // namespace kavo
