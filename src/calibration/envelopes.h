// The uncertainty band of a set of re-runs: the envelope files that the objective functions keep
// per objective ("mn01".., "mx01"..) merged into one line per time step of "minval.out" and
// "maxval.out".
#pragma once

#include <cstdint>

#include "calibration/run_records.h"

namespace kavo {

// Merges the lowest-value and highest-value envelope files of objectives 1..nobj, record by
// record, into "minval.out" (unit 18118) and "maxval.out" (unit 18119), both open, in `layout`:
// the date of the last record read (the highest-value file of objective nobj) and the nobj
// values. The merge stops at the end of the shortest envelope file. The envelope files are
// opened and closed here. With no objective nothing is read or written and one console line
// says so.
void merge_envelopes(int32_t nobj, const RecordLayout& layout);

}  // namespace kavo
