#include "routing/routing.h"

namespace kavo {

// Reservoir routing command (still to come).
void routres() {}

}  // namespace kavo
