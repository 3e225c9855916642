#include "input/input.h"

namespace kavo {

// Reservoir file of reservoir i (still to come).
void readres() {}

}  // namespace kavo
