#include "routing/routing.h"

namespace kavo {

// Daily in-stream pesticide (still to come).
void rtpest() {}

}  // namespace kavo
