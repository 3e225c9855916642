// Re-run of the Melquor uncertainty step on the runs that an earlier Melquor search stored:
// a new selection of good parameter sets by the statistic, level, criterion objectives or
// classes of "melquorin.dat" as they stand now, without a trial.
#include <vector>

#include "calibration/calibration.h"
#include "calibration/control_files.h"
#include "calibration/melquor.h"
#include "calibration/melquorin.h"
#include "common/units.h"
#include "helpers/units.h"
#include "state/parm.h"

namespace kavo {

void rerunps(int32_t& npar, int32_t& nobj, int32_t& nresp) {
  // 1. the files of the tool
  units().open(kCalControlUnit, "melquorin.dat", FileMode::read);
  units().open(kCalReportUnit, "melquorout2.out", FileMode::write);
  units().open(kCalObjUnit, "sceobjf.out", FileMode::read);
  units().open(kCalRespUnit, "sceresponse.out", FileMode::read);
  units().open(kCalParUnit, "scepar.out", FileMode::read);
  units().open(kCalParObjUnit, "sceparobj.dat", FileMode::write);
  units().open(kCalGocUnit, "scegoc.out", FileMode::read);
  units().open(kUncRespUnit, "uncresponse.out", FileMode::write);
  units().open(kGoodparUnit, "goodpar.out", FileMode::write);
  units().open(kUncObjUnit, "uncobjf.out", FileMode::write);
  units().open(kBestparUnit, "bestpar.out", FileMode::write);

  // 2., 3. the tables and the control file
  CalTables t;
  MelquorSettings s;
  int32_t seed = parm.iseed;
  read_tool_tables(npar, nobj, nresp, "melquorin.dat", t, s, seed, false);

  // 4., 5. the observations
  std::vector<int32_t> nobs;
  std::vector<double> mean, var;
  observations(t, nobs, mean, var, true);

  // 6., 7. the stored runs and their selection
  std::vector<double> ofmin;
  const int32_t nrun = stored_runs(nobj, ofmin);
  int32_t totobs = 0;
  melquorunc(s, t, nrun, ofmin, nobs, totobs);

  // 8.
  for (int unit : {kChangeparUnit, kCalReportUnit, kCalObjUnit, kCalParUnit, kCalRespUnit,
                   kObjmetUnit, kResponsmetUnit, kCalParObjUnit, kCalGocUnit, kBestparUnit,
                   kUncObjUnit, kGoodparUnit, kUncRespUnit})
    units().close(unit);
}

}  // namespace kavo
