#include "calibration/tables.h"

namespace kavo {

// Parameter changes of a calibration run (still to come).
void changepar(const std::vector<double>& values, const std::vector<ParDef>& par) {
  (void)values;
  (void)par;
}

}  // namespace kavo
