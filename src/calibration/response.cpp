// Response functions: summary values of the simulated series of one run that need no
// observations (the mean of a variable, the share of records below a threshold).
#include <cstdint>
#include <vector>

#include "calibration/run_records.h"
#include "calibration/series.h"
#include "calibration/tables.h"
#include "common/units.h"
#include "helpers/units.h"

namespace kavo {

// For each response: type 1 the mean of the variable over the records of the series, type 2
// the percentage of the records whose value lies strictly below the threshold, any other type
// 0; in load form the value times the record's flow times 0.0864 [t/day for mg/L]. Monthly
// records are taken as written (their values are loads already), and a record that does not
// hold the variable does not count. A series without records gives 0. One record of the run
// goes to the response file.
void response(std::vector<MetDef>& resp, int32_t run) {
  std::vector<double> values(resp.size(), 0.0);
  for (size_t k = 0; k < resp.size(); ++k) {
    MetDef& m = resp[k];
    // -- 1. the threshold, corrected in the caller's table
    if (m.value < 0.000001) m.value = 0.0;
    const float threshold = static_cast<float>(m.value);

    // -- 2., 3. every record of the series
    const int unit = autocal_unit(m.loc);
    units().rewind(unit);
    series::SimRecord r;
    int32_t count = 0, below = 0;
    double sum = 0.0;
    while (series::read_sim(unit, r)) {
      float x = 0.0f;
      if (!r.value(m.var, x)) continue;
      ++count;
      if (r.load_form(m.load, m.var)) x = x * r.flow() * 0.0864f;
      if (m.type == 1) sum += x;
      if (m.type == 2 && x < threshold) ++below;
    }

    // -- 4.
    if (count == 0) continue;
    if (m.type == 1) values[k] = sum / count;
    if (m.type == 2) values[k] = 100.0f * static_cast<float>(below) / static_cast<float>(count);
  }
  write_record(kCalRespUnit, kRunResponses, {run}, values);
}

}  // namespace kavo
