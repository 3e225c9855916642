#include <string>

#include "calibration/calibration.h"
#include "common/error.h"
#include "state/parm.h"

namespace kavo {

// Batch re-runs of the good parameter sets (still to come): until it is built, the run ends with
// the one error saying so.
void batchmain(int32_t& npar) {
  (void)npar;
  throw InputError("the batch re-runs of the good parameter sets (calibration switch ICLB " +
                   std::to_string(parm.iclb) + "): not built yet");
}

}  // namespace kavo
