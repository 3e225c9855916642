#include "routing/routing.h"

namespace kavo {

// Daily in-stream water quality, alternative kinetics (still to come).
void watqual2() {}

}  // namespace kavo
