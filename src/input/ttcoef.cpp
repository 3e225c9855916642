#include "input/input.h"

namespace kavo {

// Channel travel-time coefficients (still to come).
void ttcoef(int32_t k) { (void)k; }

}  // namespace kavo
