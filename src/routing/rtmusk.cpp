#include "routing/routing.h"

namespace kavo {

// Daily Muskingum channel routing (still to come).
void rtmusk() {}

}  // namespace kavo
