#include "routing/routing.h"

namespace kavo {

// Hourly Muskingum channel routing (still to come).
void rthmusk() {}

}  // namespace kavo
