#include "driver/driver.h"

namespace kavo {

// Yearly reset (still to come).
void sim_inityr() {}

// Daily reset (still to come).
void sim_initday() {}

}  // namespace kavo
