// Re-run of the two uncertainty steps of the Dorventila method (the Melquor step, then the
// selection by the bias targets) on the runs that an earlier Dorventila search stored, with the
// settings of "dorventila.in" and the targets of "dorventmet.in" as they stand now.
#include <vector>

#include "calibration/calibration.h"
#include "calibration/control_files.h"
#include "calibration/dorventila.h"
#include "calibration/melquor.h"
#include "calibration/melquorin.h"
#include "common/units.h"
#include "helpers/units.h"

namespace kavo {

void dorventrerun(int32_t& npar, int32_t& nobj, int32_t& nresp) {
  // 1., 2. the files ("changepar.dat" is open from the dispatch), the tables, the settings
  open_dorventila_files(false);
  CalTables t;
  MelquorSettings s;
  int32_t seed = 0;
  dorventila_tables(npar, nobj, nresp, t, s, seed, false);

  // 3. the observations
  std::vector<int32_t> nobs;
  std::vector<double> mean, var;
  observations(t, nobs, mean, var, false);
  autocalibration_ended();

  // 4., 5. the stored runs and the Melquor step
  std::vector<double> ofmin;
  const int32_t nrun = stored_runs(nobj, ofmin);
  int32_t totobs = 0;
  melquorunc(s, t, nrun, ofmin, nobs, totobs);

  // 6., 7., 8. the selection by the bias targets
  dorventila_selection(t, nrun, ofmin, nobs);
}

}  // namespace kavo
