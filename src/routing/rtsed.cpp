#include "routing/routing.h"

namespace kavo {

// Daily channel sediment routing and degradation (still to come).
void rtsed() {}

}  // namespace kavo
