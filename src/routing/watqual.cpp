#include "routing/routing.h"

namespace kavo {

// Daily in-stream water quality, full kinetics (still to come).
void watqual() {}

}  // namespace kavo
