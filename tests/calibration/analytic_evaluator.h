// An evaluator of analytic functions for the tests of the search and the uncertainty step: it
// writes the parameter, objective and response records of every trial through the run-record
// writer, as the watershed evaluator does, and remembers every trial point.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "calibration/melquor.h"
#include "calibration/run_records.h"
#include "calibration/tables.h"
#include "common/units.h"
#include "helpers/units.h"
#include "support/test_support.h"

namespace kavo::test {

using Function = std::function<double(const std::vector<double>&)>;

// Goldstein-Price function on [-2, 2]^2: minimum 3 at (0, -1).
inline double goldstein_price(const std::vector<double>& v) {
  const double x = v[0], y = v[1];
  const double a = 1.0 + (x + y + 1.0) * (x + y + 1.0) *
                             (19.0 - 14.0 * x + 3.0 * x * x - 14.0 * y + 6.0 * x * y + 3.0 * y * y);
  const double b =
      30.0 + (2.0 * x - 3.0 * y) * (2.0 * x - 3.0 * y) *
                 (18.0 - 32.0 * x + 12.0 * x * x + 48.0 * y - 36.0 * x * y + 27.0 * y * y);
  return a * b;
}

// Rosenbrock function plus 1 on [-2, 2]^2: minimum 1 at (1, 1).
inline double rosenbrock1(const std::vector<double>& v) {
  const double x = v[0], y = v[1];
  return 100.0 * (y - x * x) * (y - x * x) + (1.0 - x) * (1.0 - x) + 1.0;
}

class AnalyticEvaluator : public Evaluator {
 public:
  // objectives and responses are functions of the parameter set; the plain run is the point
  // `plain` (the model's own parameter values).
  AnalyticEvaluator(std::vector<Function> objectives, std::vector<Function> responses,
                    std::vector<double> plain)
      : obj_(std::move(objectives)), resp_(std::move(responses)), plain_(std::move(plain)) {}

  void evaluate(int32_t run, const std::vector<double>& x, std::vector<double>& of) override {
    write_record(kCalParUnit, kRunValues, {run}, x);
    of.assign(obj_.size(), 0.0);
    for (size_t k = 0; k < obj_.size(); ++k) of[k] = obj_[k](x);
    write_record(kCalObjUnit, kRunValues, {run}, of);
    std::vector<double> r(resp_.size());
    for (size_t k = 0; k < resp_.size(); ++k) r[k] = resp_[k](x);
    write_record(kCalRespUnit, kRunResponses, {run}, r);
    trials.push_back(x);
    runs.push_back(run);
  }

  void plain_run(std::vector<double>& of) override {
    of.assign(obj_.size(), 0.0);
    for (size_t k = 0; k < obj_.size(); ++k) of[k] = obj_[k](plain_);
    write_record(kCalObjUnit, kRunValues, {0}, of);
  }

  std::vector<std::vector<double>> trials;  // every trial point, in run order
  std::vector<int32_t> runs;                // every trial's run number

 private:
  std::vector<Function> obj_;
  std::vector<Function> resp_;
  std::vector<double> plain_;
};

// The files of the search as the Melquor driver opens them.
inline void open_search_files() {
  units().open(kCalReportUnit, "melquorout.out", FileMode::write);
  units().open(kCalObjUnit, "sceobjf.out", FileMode::write);
  units().open(kCalRespUnit, "sceresponse.out", FileMode::write);
  units().open(kCalParUnit, "scepar.out", FileMode::write);
  units().open(kCalParObjUnit, "sceparobj.dat", FileMode::write);
  units().open(kCalGocUnit, "scegoc.out", FileMode::write);
  units().open(kUncRespUnit, "uncresponse.out", FileMode::write);
  units().open(kGoodparUnit, "goodpar.out", FileMode::write);
  units().open(kUncObjUnit, "uncobjf.out", FileMode::write);
  units().open(kBestparUnit, "bestpar.out", FileMode::write);
}

// A parameter line of "changepar.dat" with its bounds.
inline ParDef par(double lower, double upper, int32_t line) {
  ParDef p;
  p.lower = lower;
  p.upper = upper;
  p.code = 1;
  p.method = 1;
  p.line = line;
  return p;
}

// An objective line of "objmet.dat" of the given type.
inline MetDef met(int32_t type, int32_t line) {
  MetDef m;
  m.var = 1;
  m.type = type;
  m.loc = 1;
  m.value = 1.0;
  m.line = line;
  return m;
}

}  // namespace kavo::test
