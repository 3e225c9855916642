#include "state/state.h"

namespace kavo {

// Reset routine zero1: start values of the variables it owns (still to come).
void zero1() {}

}  // namespace kavo
