// Re-runs of the best parameter sets (calibration switch 4): the model re-run with full output
// for every parameter set of "bestpar.out" that an earlier search left, with the objective and
// response values of every run.
#include <vector>

#include "calibration/calibration.h"
#include "calibration/control_files.h"
#include "calibration/run_records.h"
#include "calibration/tables.h"
#include "common/units.h"
#include "helpers/units.h"
#include "state/parm.h"

namespace kavo {

void rerunfile(int32_t& npar, int32_t& nobj, int32_t& nresp) {
  // -- 1. the readers' units: the control file and the report unit
  parm.iopar(1) = kChangeparUnit;
  parm.iopar(2) = kCalReportUnit;

  // -- 2. the tool's files
  units().open(kChangeparUnit, kChangeparFile, FileMode::read);
  units().open(kCalObjUnit, "objf.out", FileMode::write);
  units().open(kCalSetsUnit, "bestpar.out", FileMode::read);
  units().open(kCalRespUnit, "respons.out", FileMode::write);

  // -- 3. the three control files, by the batch reader; its echo goes to the report unit, which
  //    this tool opens under no name of its own
  CalTables t;
  batchin(t, npar, nobj, nresp);
  check_objectives(t.obj, 0);

  // -- 4. one re-run with full output per line of "bestpar.out", numbered as the line says
  std::vector<int32_t> run(1);
  std::vector<double> values(static_cast<size_t>(npar));
  std::vector<double> of;
  while (read_record(kCalSetsUnit, kRunValues, run, values)) {
    rerun(values, t.par, run[0], 1);
    objfunctn(of, t.obj, run[0], 0);
    response(t.resp, run[0]);
  }

  // -- 5.
  for (int unit :
       {kChangeparUnit, kCalReportUnit, kCalRespUnit, kCalSetsUnit, kObjmetUnit, kResponsmetUnit})
    units().close(unit);
}

}  // namespace kavo
