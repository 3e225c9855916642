#include "input/input.h"

namespace kavo {

// Management file of HRU ihru: header and general HRU settings, then the schedule (still to come).
void readmgt() {}

}  // namespace kavo
