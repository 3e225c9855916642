#include "routing/routing.h"

namespace kavo {

// Save command (still to come).
void save() {}

}  // namespace kavo
