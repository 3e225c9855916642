#include "helpers/helpers.h"

namespace kavo {

// Input-error sample of the uncertainty run (iclb 9): the sample of mode 0, the only mode the
// model state holds, is 0, so every input-error hook leaves its input as it is but for its
// clamps.
void pinuesamp(double& psamp, int32_t& type) {
  (void)type;
  psamp = 0.0;
}

}  // namespace kavo
