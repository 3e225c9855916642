#include "scenario/scenario.h"

namespace kavo {

// Snapshot of the initial state (still to come).
void storeinitial() {}

}  // namespace kavo
