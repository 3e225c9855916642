#include "input/input.h"

namespace kavo {

// Atmospheric deposition file (still to come).
void readatmodep() {}

}  // namespace kavo
