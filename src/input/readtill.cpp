#include "input/input.h"

namespace kavo {

// Tillage database (still to come).
void readtill() {}

}  // namespace kavo
