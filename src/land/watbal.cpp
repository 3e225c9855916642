#include "land/hydrology.h"

namespace kavo {

// Daily water balance of the HRU (still to come).
void watbal() {}

}  // namespace kavo
