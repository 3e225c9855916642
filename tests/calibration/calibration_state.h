// Shared set-up of the calibration tools' tests run in process.
#pragma once

#include <cstdint>

namespace kavo::test {

// A fresh small model state whose watershed configuration writes calibration records 1..n (one
// calibration-record command each), the locations the control-file readers accept.
void state_with_calibration_records(int32_t n);

}  // namespace kavo::test
