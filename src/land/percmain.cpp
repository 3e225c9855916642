#include "land/hydrology.h"

namespace kavo {

// Percolation, lateral flow, crack bypass and tile drainage through the soil profile (still to come).
void percmain() {}

}  // namespace kavo
