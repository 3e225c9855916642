#include "input/input.h"

namespace kavo {

// Basin water-quality file (still to come).
void readwwq() {}

}  // namespace kavo
