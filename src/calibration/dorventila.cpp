// The Dorventila method: the search of the Melquor method with the percentage bias of every
// objective series recorded for every run, then the selection of the good parameter sets by
// the bias targets of "dorventmet.in".
#include "calibration/dorventila.h"

#include <vector>

#include "calibration/calibration.h"
#include "calibration/control_files.h"
#include "calibration/melquor.h"
#include "calibration/melquorin.h"
#include "common/units.h"
#include "helpers/units.h"
#include "state/parm.h"

namespace kavo {

void open_dorventila_files(bool search) {
  if (search) units().open(kChangeparUnit, "changepar.dat", FileMode::read);
  const FileMode stored = search ? FileMode::write : FileMode::read;
  units().open(kCalControlUnit, "dorventila.in", FileMode::read);
  units().open(kCalReportUnit, "dorventila.out", FileMode::write);
  units().open(kCalObjUnit, "sceobjf.out", stored);
  units().open(kCalRespUnit, "respons.out", stored);
  units().open(kCalParUnit, "scepar.out", stored);
  units().open(kCalParObjUnit, "sceparobj.dat", FileMode::write);
  units().open(kCalGocUnit, "scegoc.out", stored);
  units().open(kBestparUnit, "bestpar.out", FileMode::write);
  units().open(kUncRespUnit, "paruncbias.out", FileMode::write);
  units().open(kGoodparUnit, "pargoodpar.out", FileMode::write);
  units().open(kUncObjUnit, "paruncobjf.out", FileMode::write);
  units().open(kCalBiasUnit, "dorventbias.out", stored);
  units().open(kUncBiasUnit, "dorventuncbias.out", FileMode::write);
  units().open(kDvUncObjUnit, "dorventuncobjf.out", FileMode::write);
  units().open(kDorventmetUnit, kDorventmetFile, FileMode::read);
}

void dorventila_tables(int32_t npar, int32_t nobj, int32_t nresp, CalTables& t, MelquorSettings& s,
                       int32_t& seed, bool search) {
  read_tool_tables(npar, nobj, nresp, "dorventila.in", t, s, seed, search);
  read_bias_targets(nobj);
}

void dorventila_selection(const CalTables& t, int32_t nrun, std::vector<double>& ofmin,
                          const std::vector<int32_t>& nobs) {
  units().close(kGoodparUnit);
  units().open(kGoodparUnit, "DVgoodpar.out", FileMode::write);
  dorventunc(t, nrun, ofmin, nobs);
  for (int unit : {kCalReportUnit, kCalObjUnit, kCalParUnit, kCalRespUnit, kObjmetUnit,
                   kResponsmetUnit, kCalParObjUnit, kCalGocUnit, kBestparUnit, kUncObjUnit,
                   kGoodparUnit, kUncRespUnit, kDorventmetUnit, kDvUncObjUnit})
    units().close(unit);
}

void dorventila(int32_t& npar, int32_t& nobj, int32_t& nresp) {
  // 1., 2. the files, the tables, the control file and the targets
  open_dorventila_files(true);
  CalTables t;
  MelquorSettings s;
  int32_t seed = 0;
  dorventila_tables(npar, nobj, nresp, t, s, seed, true);
  check_objectives(t.obj, 3);

  // 3., 4. the observations
  std::vector<int32_t> nobs;
  std::vector<double> mean, var;
  observations(t, nobs, mean, var, false);
  autocalibration_ended();

  // 5. the search, every run with its biases
  FlushedEvaluator ev(t, 3);
  int32_t nrun = 0;
  double bestf = 0.0;
  std::vector<double> ofmin;
  melquoropt(s, t, nobs, var, seed, ev, nrun, bestf, ofmin);

  // 6., 7., 8. the selection by the bias targets
  dorventila_selection(t, nrun, ofmin, nobs);
}

}  // namespace kavo
