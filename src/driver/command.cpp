#include "driver/driver.h"

namespace kavo {

// Routing-command loop (still to come).
void command() {}

}  // namespace kavo
