#include "land/nutrients.h"

namespace kavo {

// Sediment in lateral and groundwater flow (still to come).
void latsed() {}

}  // namespace kavo
