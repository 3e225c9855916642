#include "land/impoundments.h"

namespace kavo {

// Pothole of the HRU (still to come).
void pothole() {}

}  // namespace kavo
