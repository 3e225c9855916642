#include "input/input.h"

namespace kavo {

// Soil-chemistry file of HRU ihru (still to come).
void readchm() {}

}  // namespace kavo
