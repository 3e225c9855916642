#include "land/hydrology.h"

namespace kavo {

// Actual evapotranspiration: canopy, sublimation, soil evaporation (still to come).
void etact() {}

}  // namespace kavo
