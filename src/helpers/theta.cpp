#include "helpers/helpers.h"

namespace kavo {

// Temperature correction of a rate (still to come).
float theta(float r20, float thk, float tmp) { (void)r20; (void)thk; (void)tmp; return 0.0f; }

}  // namespace kavo
