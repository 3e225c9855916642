#include "land/management.h"

namespace kavo {

// Planting of the crop of the next crop slot (still to come).
void plantop() {}

}  // namespace kavo
