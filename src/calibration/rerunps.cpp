#include <string>

#include "calibration/calibration.h"
#include "common/error.h"
#include "state/parm.h"

namespace kavo {

// Re-run of the Melquor uncertainty step (still to come): until it is built, the run ends with the
// one error saying so.
void rerunps(int32_t& npar, int32_t& nobj, int32_t& nresp) {
  (void)npar;
  (void)nobj;
  (void)nresp;
  throw InputError("the re-run of the Melquor uncertainty step (calibration switch ICLB " +
                   std::to_string(parm.iclb) + "): not built yet");
}

}  // namespace kavo
