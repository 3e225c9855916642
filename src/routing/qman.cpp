#include "routing/routing.h"

namespace kavo {

// Manning flow (still to come).
float qman(float x1, float x2, float x3, float x4) { (void)x1; (void)x2; (void)x3; (void)x4; return 0.0f; }

}  // namespace kavo
