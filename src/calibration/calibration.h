// What the rest of the program may call of the calibration, sensitivity and uncertainty tools.
#pragma once

#include <cstdint>

namespace kavo {

// Runs the calibration, sensitivity or uncertainty tool chosen by iclb.
void automet();

// Start-up check, before the plain run, when iclb selects a tool: "changepar.dat" must exist
// with its title line, and a search or sensitivity analysis (iclb 1, 2, 3, 8) needs at least one
// parameter line. Ends the run with the input error naming the file otherwise.
void check_changepar();

// The tools of the dispatch, each with the counts of the three control files (parameters,
// objective functions, response functions); a tool may change the counts it receives.
// Sensitivity analysis (iclb 1).
void sensmain(int32_t& npar, int32_t& nobj, int32_t& nresp);
// Melquor method: search and uncertainty selection (iclb 2), then re-runs of the good sets (3).
void melquor(int32_t& npar, int32_t& nobj, int32_t& nresp);
// Re-runs of the best parameter sets of "bestpar.out" with full output (iclb 4).
void rerunfile(int32_t& npar, int32_t& nobj, int32_t& nresp);
// Batch re-runs of the good parameter sets of "goodpar.out" (iclb 5).
void batchmain(int32_t& npar);
// Re-run of the Melquor uncertainty step (iclb 6).
void rerunps(int32_t& npar, int32_t& nobj, int32_t& nresp);
// Dorventila method (iclb 8).
void dorventila(int32_t& npar, int32_t& nobj, int32_t& nresp);
// Re-run of the Dorventila selection (iclb 9).
void dorventrerun(int32_t& npar, int32_t& nobj, int32_t& nresp);

}  // namespace kavo
