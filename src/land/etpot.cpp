#include "land/hydrology.h"

namespace kavo {

// Potential evapotranspiration of the HRU by the basin's method (still to come).
void etpot() {}

}  // namespace kavo
