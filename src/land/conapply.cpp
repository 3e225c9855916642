#include "land/management.h"

namespace kavo {

// Continuous pesticide application (still to come).
void conapply() {}

}  // namespace kavo
