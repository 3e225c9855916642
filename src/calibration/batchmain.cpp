// Batch re-runs of the good parameter sets that an uncertainty analysis left in "goodpar.out":
// one re-run per set with its objective and response records, the envelopes of every
// objective's series kept over the runs, and their merge into the uncertainty band
// "minval.out" and "maxval.out".
#include <vector>

#include "calibration/calibration.h"
#include "calibration/control_files.h"
#include "calibration/envelopes.h"
#include "calibration/run_records.h"
#include "calibration/tables.h"
#include "common/units.h"
#include "helpers/units.h"

namespace kavo {

void batchmain(int32_t& npar) {
  // 1. the tool's files (the three control files stay where the dispatch left them)
  units().open(kChangeparUnit, kChangeparFile, FileMode::read);
  units().open(kObjmetUnit, kObjmetFile, FileMode::read);
  units().open(kResponsmetUnit, kResponsmetFile, FileMode::read);
  units().open(kCalSetsUnit, "goodpar.out", FileMode::read);
  units().open(kCalObjUnit, "batchobjf.out", FileMode::write);
  units().open(kCalRespUnit, "batchrespons.out", FileMode::write);
  units().open(kCalParUnit, "batchpar.out", FileMode::write);
  units().open(kMinvalUnit, "minval.out", FileMode::write);
  units().open(kMaxvalUnit, "maxval.out", FileMode::write);

  // 2. the control files, at most 40 objectives (one envelope file each) and 40 responses
  CalTables t;
  int32_t nobj = 0, nresp = 0;
  batchin(t, npar, nobj, nresp, kMaxBatchResponses);

  // 3. one re-run per stored set, numbered 1, 2, ...: the objective values with the envelopes
  //    (mode 2) and the responses; before the first run every objective's observed series must
  //    hold a record
  std::vector<int32_t> ints(1, 0);
  std::vector<double> values(t.par.size(), 0.0), of;
  int32_t run = 0;
  while (read_record(kCalSetsUnit, kRunValues, ints, values)) {
    if (++run == 1) check_objectives(t.obj, 2);
    rerun(values, t.par, run, 0);
    objfunctn(of, t.obj, run, 2);
    response(t.resp, run);
  }

  // 4. the band: line k holds the k-th record of every objective's envelope
  if (nobj > 0) merge_envelopes(nobj, kBatchEnvelopeRange);

  // 5. the tool's units
  for (int u = kChangeparUnit; u <= kResponsmetUnit; ++u) units().close(u);
  units().close(kMinvalUnit);
  units().close(kMaxvalUnit);
}

}  // namespace kavo
