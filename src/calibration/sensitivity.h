// The sensitivity analysis of the parameters of "changepar.dat": the Latin-hypercube
// one-factor-at-a-time design (points, trajectories, run list), its runs and the effects,
// maxima, means, variances and ranks of every parameter on every objective and response
// function.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calibration/tables.h"
#include "helpers/units.h"

namespace kavo {

inline constexpr const char* kSensinFile = "sensin.dat";
// The sensitivity tool's files on the fixed units of the tools.
inline constexpr int kSensResultUnit = kCalSetsUnit;  // "sensresult.out", the ranks
inline constexpr int kLathypparUnit =
    kCalParObjUnit;                              // "lathyppar.out", the Latin-hypercube points
inline constexpr int kOatparUnit = kCalGocUnit;  // "oatpar.out", the trajectories

// The tool's uniform draw: seed = seed x 69069 + 1 modulo 2^32 in place, the draw being the
// top 24 bits of the new seed divided by 2^24 (a 4-byte real in [0, 1)).
float sens_draw(int32_t& seed);

// A random permutation of 1..n (n draws): the i-th element is the m-th still free position,
// m = trunc(u x free count) + 1.
void sample1(std::vector<int32_t>& perm, int32_t n, int32_t& seed);

// Ranks of n values, largest first (rank 1): an exchange sort that swaps two neighbours only
// when the first is strictly smaller, so equal values rank in their order.
void sorteer3(const std::vector<double>& values, std::vector<int32_t>& rank);

// The control values of "sensin.dat".
struct SensControl {
  int32_t n = 0;     // intervals of the Latin hypercube and number of trajectories
  double f = 0.0;    // one-at-a-time change as a fraction of the parameter range
  int32_t seed = 0;  // seed of the tool's draws
};

// Reads "sensin.dat" (unit 18009, three free-format lines) with its replacements (f outside
// (0, 0.5] becomes 0.5 / N, a seed of 0 becomes 1969) and echoes it to the report unit 18011.
// An interval count below 1 ends the run with the error naming the file and the line.
SensControl sensin();

// Draws the Latin-hypercube points x(i, j) (point i, parameter j) in the unit cube, writes
// "lathyppar.out" and then builds the trajectories and the run list (oat).
void sample(const std::vector<ParDef>& par, SensControl& c);

// From every point a trajectory that changes each parameter once, in a random order, by f
// (back by f where the step would leave the unit cube): "oatpar.out" and the run list
// "senspar.out" of N x (npar + 1) parameter sets.
void oat(const std::vector<std::vector<double>>& x, const std::vector<ParDef>& par, SensControl& c);

// Reads the stored outputs back along the trajectories and writes the effects, maxima,
// variances, means and ranks to the report and the ranks to "sensresult.out".
void analyse(int32_t n, const std::vector<ParDef>& par, int32_t nobj, int32_t nresp);

// The whole tool on an evaluator: files opened, control files read, design written, every run
// of the run list evaluated (the evaluator writes the objective record and, when there are
// responses, the response record of each run), the analysis and the files closed. `t` receives
// the tables read; the evaluator may hold a reference to it.
void sensitivity(int32_t npar, int32_t nobj, int32_t nresp, CalTables& t, Evaluator& ev);

}  // namespace kavo
