#include "land/management.h"

namespace kavo {

// Harvest of part of the biomass (still to come).
void harvestop() {}

}  // namespace kavo
