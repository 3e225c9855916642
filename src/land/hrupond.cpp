#include "land/impoundments.h"

namespace kavo {

// Pond of the HRU (still to come).
void hrupond() {}

}  // namespace kavo
