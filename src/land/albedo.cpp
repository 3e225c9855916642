#include "land/hydrology.h"

namespace kavo {

// Albedo of the HRU surface for the day (still to come).
void albedo() {}

}  // namespace kavo
