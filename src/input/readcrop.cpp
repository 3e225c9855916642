#include "input/input.h"

namespace kavo {

// Plant database (still to come).
void readcrop() {}

}  // namespace kavo
