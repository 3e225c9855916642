#include "input/input.h"

namespace kavo {

// Fertiliser database (still to come).
void readfert() {}

}  // namespace kavo
