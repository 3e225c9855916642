#include "state/state.h"

namespace kavo {

// Reset routine zeroini: start values of the variables it owns (still to come).
void zeroini() {}

}  // namespace kavo
