#include "land/land.h"

namespace kavo {

// Land phase of a subbasin (still to come).
void subbasin() {}

}  // namespace kavo
