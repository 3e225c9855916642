#include "land/management.h"

namespace kavo {

// Harvest of the yield and kill of the plant (still to come).
void harvkillop() {}

}  // namespace kavo
