#include "input/input.h"

namespace kavo {

// Reach file of reach i (still to come).
void readrte() {}

}  // namespace kavo
