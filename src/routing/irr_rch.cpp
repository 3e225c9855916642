#include "routing/routing.h"

namespace kavo {

// Irrigation diversions from the reach (still to come).
void irr_rch() {}

}  // namespace kavo
