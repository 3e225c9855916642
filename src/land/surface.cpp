#include "land/hydrology.h"

namespace kavo {

// Surface processes of the HRU day: canopy, snow, runoff, peak rate, tributary losses (still to come).
void surface() {}

}  // namespace kavo
