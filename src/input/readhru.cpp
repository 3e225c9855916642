#include "input/input.h"

namespace kavo {

// HRU file of HRU ihru (still to come).
void readhru() {}

}  // namespace kavo
