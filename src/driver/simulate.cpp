#include "driver/driver.h"

namespace kavo {

// Year and day loops (still to come).
void simulate() {}

}  // namespace kavo
