#include "scenario/scenario.h"

namespace kavo {

// Rewind to the initial state (still to come).
void rewind_init() {}

}  // namespace kavo
