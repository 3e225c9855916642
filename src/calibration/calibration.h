// What the rest of the program may call of the calibration, sensitivity and uncertainty tools.
#pragma once

#include <cstdint>

namespace kavo {

// Runs the calibration, sensitivity or uncertainty tool chosen by iclb.
void automet();
}  // namespace kavo
