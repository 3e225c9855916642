#include "routing/routing.h"

namespace kavo {

// Structure command (still to come).
void structure() {}

}  // namespace kavo
