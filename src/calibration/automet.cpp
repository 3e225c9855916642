#include "calibration/calibration.h"

namespace kavo {

// Calibration tool dispatch (still to come).
void automet() {}

}  // namespace kavo
