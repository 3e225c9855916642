#include "input/input.h"

namespace kavo {

// Lake water-quality file of reservoir i (still to come).
void readlwq() {}

// Lake water-quality defaults of reservoir i (still to come).
void lwqdef() {}

}  // namespace kavo
