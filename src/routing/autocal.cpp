#include "routing/routing.h"

namespace kavo {

// Calibration-record command (still to come).
void autocal() {}

}  // namespace kavo
