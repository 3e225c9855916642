#include <string>

#include "calibration/calibration.h"
#include "common/error.h"
#include "state/parm.h"

namespace kavo {

// Re-runs of the best parameter sets (still to come): until it is built, the run ends with the one
// error saying so.
void rerunfile(int32_t& npar, int32_t& nobj, int32_t& nresp) {
  (void)npar;
  (void)nobj;
  (void)nresp;
  throw InputError("the re-run of the best parameter sets (calibration switch ICLB " +
                   std::to_string(parm.iclb) + "): not built yet");
}

}  // namespace kavo
