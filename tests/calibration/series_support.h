// Hand-written simulated and observed series of the objective and response tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calibration/tables.h"
#include "support/test_support.h"

namespace kavo::test {

// One record of a series: the date and the values of the first variables (the rest 0).
struct Rec {
  int32_t year, day, hour;
  std::vector<float> v;
};

// A simulated series as the calibration-record command writes it: daily or hourly records
// ("(1X,I4,2X,I3,1X,I2,22E11.3)"), or monthly ones with the flag "m" and 16 values.
std::string sim_text(const std::vector<Rec>& recs, bool monthly = false);
// An observed series: "(1X,I4,2X,I3,1X,I2,22E11.3)".
std::string obs_text(const std::vector<Rec>& recs);

// An objective or response row: variable, type, load flag, location, weight or threshold and
// the line of its control file.
MetDef met_row(int32_t var, int32_t type, int32_t load = 0, int32_t loc = 1, double value = 1.0,
               int32_t line = 1);

// Writes "autocal<n>.out" and "obs<n>.dat" of calibration point n into the folder and opens
// them on the point's units, as the configuration reader does (the simulated series as it
// stands after a run).
void calibration_point(const ScratchDir& dir, int32_t n, const std::string& sim,
                       const std::string& obs);

}  // namespace kavo::test
