#include "routing/routing.h"

namespace kavo {

// Irrigation diversions from the reservoir (still to come).
void irr_res() {}

}  // namespace kavo
