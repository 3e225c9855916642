#include "routing/routing.h"

namespace kavo {

// Hourly variable-storage channel routing (still to come).
void rthourly() {}

}  // namespace kavo
