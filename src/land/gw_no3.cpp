#include "land/hydrology.h"

namespace kavo {

// Nitrate of the shallow aquifer (still to come).
void gw_no3() {}

}  // namespace kavo
