#include "routing/routing.h"

namespace kavo {

// Add command (still to come).
void addh() {}

}  // namespace kavo
