#include "input/input.h"

namespace kavo {

// Hydrologic initialisation and unit hydrograph (still to come).
void hydroinit() {}

}  // namespace kavo
