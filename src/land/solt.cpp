#include "land/hydrology.h"

namespace kavo {

// Soil temperature of every layer of the HRU (still to come).
void solt() {}

}  // namespace kavo
