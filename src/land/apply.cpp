#include "land/management.h"

namespace kavo {

// Scheduled pesticide application at the current pesticide slot (still to come).
void apply() {}

}  // namespace kavo
