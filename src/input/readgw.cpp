#include "input/input.h"

namespace kavo {

// Groundwater file of HRU ihru (still to come).
void readgw() {}

}  // namespace kavo
