#include "routing/routing.h"

namespace kavo {

// Hourly in-stream water quality, full kinetics (still to come).
void hhwatqual() {}

}  // namespace kavo
