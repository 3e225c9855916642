// Merge of the per-objective envelope files into the uncertainty band of the re-runs.
#include "calibration/envelopes.h"

#include <string>
#include <vector>

#include "calibration/control_files.h"
#include "common/units.h"
#include "helpers/units.h"

namespace kavo {

namespace {

// Two-digit names of envelope e: "mn01" .. "mn40", "mx01" .. "mx40".
std::string envelope_file(const char* prefix, int32_t e) {
  // Pads to two digits: with prefix "mn", 7 gives "mn07" and 12 gives "mn12".
  return prefix + std::string(e < 10 ? "0" : "") + std::to_string(e);
}

}  // namespace

void merge_envelopes(int32_t nobj, const RecordLayout& layout) {
  // Without this return the merge loop would never end, since with no file to read nothing could
  // set `ended`.
  if (nobj < 1) {
    console("no objective function: minval.out and maxval.out are left empty");
    return;
  }
  for (int32_t k = 1; k <= nobj; ++k) {
    units().open(min_envelope_unit(k), envelope_file("mn", k), FileMode::read);
    units().open(max_envelope_unit(k), envelope_file("mx", k), FileMode::read);
  }

  std::vector<int32_t> date(3, 0);
  std::vector<double> value(1, 0.0);
  std::vector<double> lows(static_cast<size_t>(nobj)), highs(static_cast<size_t>(nobj));
  // Each round takes one record from every file; records are paired by position alone, and their
  // dates are not compared.
  for (;;) {
    bool ended = false;
    for (int32_t k = 1; k <= nobj && !ended; ++k) {
      ended = !read_record(min_envelope_unit(k), kEnvelope, date, value);
      if (ended) break;
      lows[static_cast<size_t>(k - 1)] = value[0];
      ended = !read_record(max_envelope_unit(k), kEnvelope, date, value);
      if (!ended) highs[static_cast<size_t>(k - 1)] = value[0];
    }
    // A round cut short by any file is dropped whole, so partly refreshed lows and highs are never
    // written and both outputs get equally many records.
    if (ended) break;
    write_record(kMinvalUnit, layout, date, lows);
    write_record(kMaxvalUnit, layout, date, highs);
  }

  // The two merged outputs stay open for the caller to close.
  for (int32_t k = 1; k <= nobj; ++k) {
    units().close(min_envelope_unit(k));
    units().close(max_envelope_unit(k));
  }
}

}  // namespace kavo
