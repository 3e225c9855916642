// The Melquor method: the search of the parameter space, the selection of the good parameter
// sets of all runs made, with switch 3 the re-runs of every good set for the band of every
// objective series, and last the re-run of the best set with full output.
#include "calibration/melquor.h"

#include <filesystem>
#include <string>
#include <vector>

#include "calibration/calibration.h"
#include "calibration/control_files.h"
#include "calibration/envelopes.h"
#include "calibration/melquorin.h"
#include "calibration/run_records.h"
#include "calibration/tool_lines.h"
#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "state/parm.h"

namespace kavo {

namespace {

constexpr const char* kBatchinFile = "batchin.dat";
constexpr const char* kGoodparFile = "goodpar.out";

// The good sets of "goodpar.out" re-run one by one, their objective values (with the envelopes
// of every objective series) and responses recorded, and the envelopes merged into the band of
// "minval.out" and "maxval.out".
void rerun_good_sets(CalTables& t) {
  // 1., 2.
  console_line("start rerunning goodpar.out parameter sets....");
  units().open(kChangeparUnit, kBatchinFile, FileMode::read);
  units().open(kCalReportUnit, "batchout.dat", FileMode::write);
  units().open(kCalObjUnit, "batchobjf.out", FileMode::write);
  units().open(kCalParUnit, "batchpar.out", FileMode::write);
  units().open(kCalSetsUnit, kGoodparFile, FileMode::read);
  units().open(kCalRespUnit, "batchrespons.out", FileMode::write);
  units().open(kMinvalUnit, "minval.out", FileMode::write);
  units().open(kMaxvalUnit, "maxval.out", FileMode::write);

  // 3. every good set
  const size_t npar = t.par.size();
  std::vector<int32_t> ints;
  std::vector<double> x(npar), of;
  int32_t r = 0;
  while (read_record(kCalSetsUnit, kRunValues, ints, x)) {
    ++r;
    rerun(x, t.par, r, 0);
    objfunctn(of, t.obj, r, 2);
    response(t.resp, r);
  }

  // 4., 5., 6. the band; with no good set re-run it stays empty (envelope files that an
  // earlier tool left are not this search's)
  if (r > 0) merge_envelopes(static_cast<int32_t>(t.obj.size()), kMelquorEnvelopeRange);
  for (int unit : {kChangeparUnit, kCalReportUnit, kCalObjUnit, kCalParUnit, kCalRespUnit,
                   kCalSetsUnit, kMinvalUnit, kMaxvalUnit})
    units().close(unit);
}

// The best set of "bestpar.out" run once more with the end-of-run reports.
void rerun_best_set(const CalTables& t) {
  console_line("Melquor is rerunning the best parameter set");
  units().open(kBestparUnit, "bestpar.out", FileMode::read);
  std::vector<int32_t> ints;
  std::vector<double> x(t.par.size());
  if (!read_record(kBestparUnit, kRunValues, ints, x))
    throw InputError("bestpar.out", 1, "end of file", "the best parameter set of the search");
  rerun(x, t.par, ints[0], 1);
  units().close(kBestparUnit);
}

}  // namespace

void melquor(int32_t& npar, int32_t& nobj, int32_t& nresp) {
  // 1. the files of the method
  units().open(kCalControlUnit, "melquorin.dat", FileMode::read);
  units().open(kCalReportUnit, "melquorout.out", FileMode::write);
  units().open(kCalObjUnit, "sceobjf.out", FileMode::write);
  units().open(kCalRespUnit, "sceresponse.out", FileMode::write);
  units().open(kCalParUnit, "scepar.out", FileMode::write);
  units().open(kCalParObjUnit, "sceparobj.dat", FileMode::write);
  units().open(kCalGocUnit, "scegoc.out", FileMode::write);
  units().open(kUncRespUnit, "uncresponse.out", FileMode::write);
  units().open(kGoodparUnit, kGoodparFile, FileMode::write);
  units().open(kUncObjUnit, "uncobjf.out", FileMode::write);
  units().open(kBestparUnit, "bestpar.out", FileMode::write);
  units().open(kTestOutUnit, "test.out", FileMode::write);

  // 2., 3., 4. the tables and the control file, echoed to the report, and before the first
  // trial the checks of the settings, the tables, the observed series and, for the good-set
  // re-runs, of their control file
  CalTables t;
  MelquorSettings s;
  read_tool_tables(npar, nobj, nresp, "melquorin.dat", t, s, parm.iseed, true);
  check_objectives(t.obj, parm.iclb == 3 ? 2 : 0);
  if (parm.iclb == 3 && !std::filesystem::exists(kBatchinFile))
    throw InputError(kBatchinFile, 1, "end of file",
                     "the batch control file (calibration switch ICLB 3 re-runs the good sets)");

  // 5., 6. the observations
  std::vector<int32_t> nobs;
  std::vector<double> mean, var;
  observations(t, nobs, mean, var, true);

  // 7. the search
  FlushedEvaluator ev(t, 0);
  int32_t nrun = 0;
  double bestf = 0.0;
  std::vector<double> ofmin;
  melquoropt(s, t, nobs, var, parm.iseed, ev, nrun, bestf, ofmin);

  // 8.
  autocalibration_ended();

  // 9. the uncertainty step over every run
  int32_t totobs = 0;
  melquorunc(s, t, nrun, ofmin, nobs, totobs);

  // 10.
  for (int unit :
       {kCalReportUnit, kCalObjUnit, kCalParUnit, kCalRespUnit, kObjmetUnit, kResponsmetUnit,
        kCalParObjUnit, kCalGocUnit, kBestparUnit, kUncObjUnit, kGoodparUnit, kUncRespUnit})
    units().close(unit);

  // 11., 12.
  if (parm.iclb == 3) rerun_good_sets(t);
  rerun_best_set(t);
}

}  // namespace kavo
