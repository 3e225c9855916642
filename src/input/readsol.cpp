#include "input/input.h"

namespace kavo {

// Soil file of HRU ihru (still to come).
void readsol() {}

}  // namespace kavo
