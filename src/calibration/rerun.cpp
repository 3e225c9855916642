#include "calibration/tables.h"

namespace kavo {

// Model re-run for one parameter set (still to come).
void rerun(const std::vector<double>& values, const std::vector<ParDef>& par, int32_t run,
           int32_t print) {
  (void)values;
  (void)par;
  (void)run;
  (void)print;
}

}  // namespace kavo
