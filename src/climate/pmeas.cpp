#include "climate/climate.h"

namespace kavo {

// Measured precipitation (still to come).
void pmeas() {}

}  // namespace kavo
