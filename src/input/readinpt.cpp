#include "input/input.h"

namespace kavo {

// Initialisation after reading (still to come).
void readinpt() {}

}  // namespace kavo
