#include "routing/routing.h"

namespace kavo {

// Hourly in-stream pesticide (still to come).
void rthpest() {}

}  // namespace kavo
