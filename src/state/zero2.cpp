#include "state/state.h"

namespace kavo {

// Reset routine zero2: start values of the variables it owns (still to come).
void zero2() {}

}  // namespace kavo
