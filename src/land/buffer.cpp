#include "land/urban.h"

namespace kavo {

// Riparian buffer trapping of the subsurface loads (still to come).
void buffer() {}

}  // namespace kavo
