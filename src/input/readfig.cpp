#include "input/input.h"

namespace kavo {

// Watershed configuration: the routing-command list and the files its commands name (still to come).
void readfig() {}

}  // namespace kavo
