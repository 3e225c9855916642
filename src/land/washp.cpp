#include "land/pesticides.h"

namespace kavo {

// Pesticide washed off the foliage (still to come).
void washp() {}

}  // namespace kavo
