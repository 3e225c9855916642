#include "input/input.h"

namespace kavo {

// Drainage areas and area fractions along the command list (still to come).
void rteinit() {}

}  // namespace kavo
