#include "input/input.h"

namespace kavo {

// Opening of the measured-weather files and reading of their headings (still to come).
void openwth() {}

}  // namespace kavo
