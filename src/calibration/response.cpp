#include "calibration/tables.h"

namespace kavo {

// Response functions of a calibration run (still to come).
void response(std::vector<MetDef>& resp, int32_t run) {
  (void)resp;
  (void)run;
}

}  // namespace kavo
