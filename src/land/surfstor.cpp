#include "land/hydrology.h"

namespace kavo {

// Lag of surface runoff and its loads (still to come).
void surfstor() {}

}  // namespace kavo
