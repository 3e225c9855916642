#include "calibration/tables.h"

namespace kavo {

// Objective functions of a calibration run (still to come).
void objfunctn(std::vector<double>& of, const std::vector<MetDef>& obj, int32_t run, int32_t mode) {
  of.assign(obj.size(), 0.0);
  (void)run;
  (void)mode;
}

// Observation statistics of the objective functions (still to come).
void countobs(const std::vector<MetDef>& obj, std::vector<int32_t>& nobs, std::vector<double>& mean,
              std::vector<double>& var) {
  nobs.assign(obj.size(), 0);
  mean.assign(obj.size(), 0.0);
  var.assign(obj.size(), 0.0);
}

}  // namespace kavo
