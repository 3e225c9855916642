#include "input/input.h"

namespace kavo {

// Weather-generator file of subbasin i (still to come).
void readwgn() {}

}  // namespace kavo
