#include "input/input.h"

namespace kavo {

// Pond and wetland file of subbasin i (still to come).
void readpnd() {}

}  // namespace kavo
