#include "routing/routing.h"

namespace kavo {

// Hourly channel sediment routing (still to come).
void rthsed() {}

}  // namespace kavo
