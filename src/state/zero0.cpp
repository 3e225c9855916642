#include "state/state.h"

namespace kavo {

// Reset routine zero0: start values of the variables it owns (still to come).
void zero0() {}

}  // namespace kavo
