#include "input/input.h"

namespace kavo {

// Water-use file of subbasin i (still to come).
void readwus() {}

// Withdrawal set-up of subbasin i (still to come).
void h2omgt_init() {}

}  // namespace kavo
