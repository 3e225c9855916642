#include "land/impoundments.h"

namespace kavo {

// Wetland of the HRU (still to come).
void wetlan() {}

}  // namespace kavo
