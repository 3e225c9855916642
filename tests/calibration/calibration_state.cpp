/*
 * Builds a fresh state whose first n configuration commands have code 16 and record numbers 1 to
 * n, followed by code 0.
 */
#include "calibration/calibration_state.h"

#include "state/parm.h"
#include "support/test_support.h"

namespace kavo::test {

void state_with_calibration_records(int32_t n) {
  Counts c;
  c.mhyd = n + 3;
  fresh_parm(c);
  for (int32_t k = 1; k <= n; ++k) {
    parm.icodes(k) = 16;
    parm.inum1s(k) = k;
  }
  parm.icodes(n + 1) = 0;
}

}  // namespace kavo::test
