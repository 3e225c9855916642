#include "helpers/helpers.h"

namespace kavo {

// Input-error sampling (still to come).
void pinuesamp(double& psamp, int32_t& type) { (void)type; psamp = 0.0; }

}  // namespace kavo
