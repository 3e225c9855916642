#include "climate/climate.h"

namespace kavo {

// Daily climate driver (still to come).
void clicon() {}

}  // namespace kavo
