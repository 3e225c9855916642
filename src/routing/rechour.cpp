#include "routing/routing.h"

namespace kavo {

// Hourly record command (still to come).
void rechour() {}

}  // namespace kavo
