#include "routing/routing.h"

namespace kavo {

// Constant record command (still to come).
void reccnst() {}

}  // namespace kavo
