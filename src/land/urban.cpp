#include "land/urban.h"

namespace kavo {

// Urban build-up and wash-off, or the regression loads (still to come).
void urban() {}

}  // namespace kavo
