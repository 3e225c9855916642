#include "driver/driver.h"

namespace kavo {

// The main program (still to come).
int run_program() { return 0; }

}  // namespace kavo
