#include "routing/routing.h"

namespace kavo {

// Reach routing command (still to come).
void route() {}

}  // namespace kavo
