#include "input/input.h"

namespace kavo {

// Subbasin file of subbasin i and its HRUs (still to come).
void readsub() {}

}  // namespace kavo
