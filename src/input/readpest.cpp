#include "input/input.h"

namespace kavo {

// Pesticide database (still to come).
void readpest() {}

}  // namespace kavo
