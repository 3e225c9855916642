// The Melquor calibration and uncertainty method: the shuffled-complex-evolution search of the
// parameter box (SCE-UA with the method's own changes) and the uncertainty step that selects
// the good parameter sets of all runs made by the chi-square or the Bayesian limit. Both talk
// to the model through the evaluation interface only; the control reader and the driver give
// them the settings and tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calibration/tables.h"

namespace kavo {

// Settings of the search and of the uncertainty step, as the method's control file gives them
// (lines 1 to 12 of "melquorin.dat", or of "dorventila.in" for the Dorventila method), with the
// complex sizes derived from the parameter count.
struct MelquorSettings {
  int32_t maxtrials = 0;   // most trial runs of the search (line 1)
  int32_t kstop = 5;       // shuffling loops over which the criterion must change, 0..19 (line 2)
  double tolchange = 0.0;  // required relative change over kstop loops, 0.01 is 1 % (line 3)
  int32_t ngs = 1;         // number of complexes (line 4)
  int32_t ustat = 1;       // uncertainty statistic: 1 chi-square, 2 Bayesian (line 9)
  int32_t plevel = 1;      // probability level code of the uncertainty step (line 10)
  int32_t ngof = 1;        // objectives in the global criterion: the first ngof (line 11)
  int32_t nclass = 1;      // classes per parameter of the Bayesian statistic (line 12)
  int32_t npg = 0;         // points per complex, 2 min(npar, 16) + 1
  int32_t nps = 0;         // points per sub-complex, min(npar, 16) + 1
  int32_t nspl = 0;        // evolution steps per complex and shuffling loop (npg)
  int32_t npop = 0;        // points of the population, ngs x npg
  std::string control_file = "melquorin.dat";  // named in the messages on bad settings
};

// Sets npg, nps, nspl and npop from the parameter count and ngs.
void set_complex_sizes(MelquorSettings& s, int32_t npar);

// The checks the uncertainty step makes before it reads a record: bounds in order, a parameter
// to vary, ngof within 1..nobj, observations for every objective of the criterion, a known
// statistic, more observations than parameters for the chi-square statistic and at least one
// class for the Bayesian one. Raises InputError naming the file, the line and the values.
void check_selection_inputs(const MelquorSettings& s, const CalTables& t,
                            const std::vector<int32_t>& nobs);
// The same checks and, for the search before its first trial, kstop within 0..19, a valid
// number of complexes and the complex sizes of the parameter count.
void check_search_inputs(const MelquorSettings& s, const CalTables& t,
                         const std::vector<int32_t>& nobs);

// ---- The search

// One point of the population: parameter set, objective values (one per objective of the
// table), global criterion and the run that made it.
struct ScePoint {
  std::vector<double> x;
  std::vector<double> f;
  double g = 0.0;
  int32_t run = 0;
};

// What every trial of the search uses and changes: the evaluator, the scale of the criterion of
// the current loop, the run counter and the lowest objective values found.
struct SceTrials {
  Evaluator* ev = nullptr;
  int32_t ngof = 0;
  int32_t maxtrials = 0;
  std::vector<double> scale;  // s_k = ofmin(k) / n_k, k = 1..ngof (criterion_scale)
  double total = 0.0;         // S, the sum of the s_k
  int32_t nrun = 0;           // trial runs made so far
  std::vector<double> ofmin;  // lowest value of every objective over the trials (and plain run)
  std::vector<int32_t> nobs;  // observations per objective
  std::vector<double> terms;  // the criterion terms of the latest point
};

// Scale s_k of an objective in the criterion where its lowest value is at or below 0 (a
// perfect fit, or an objective that can be negative) [objective units per observation]: the
// criterion would divide by zero or change sign.
inline constexpr double kScaleFloor = 1.0e-10;

// Scale s_k = ofmin(k) / n_k of an objective in the criterion; a lowest value at or below 0
// gives kScaleFloor, any positive lowest value its own scale, however small.
inline double criterion_scale(double lowest, int32_t n) {
  const double s = lowest / static_cast<double>(n);
  return s > 0.0 ? s : kScaleFloor;
}

// Searches the box of the parameter bounds for the lowest global criterion, every trial one
// evaluation; ends by the trial limit, the criterion test or convergence. seed is the caller's
// seed (not changed: the search restarts the generator with -|seed|). Gives back npop (in s),
// the runs made, the best criterion and the lowest objective values.
void melquoropt(MelquorSettings& s, const CalTables& t, const std::vector<int32_t>& nobs,
                const std::vector<double>& var, int32_t seed, Evaluator& ev, int32_t& nrun,
                double& bestf, std::vector<double>& ofmin);

// One evolution step of a sub-complex ranked best first: reflection, half reflection,
// contraction, and the contraction point again when all three fail.
void melquorcce(std::vector<ScePoint>& sub, const std::vector<double>& bl,
                const std::vector<double>& bu, SceTrials& tr);

// A point drawn uniformly in the box, one deviate per parameter.
void getpnt(int32_t& seed, const std::vector<double>& bl, const std::vector<double>& bu,
            std::vector<double>& x);

// Spread of the first n points relative to the bound widths (the geometric mean over the
// parameters of non-zero width) and the converged flag (spread at most 0.001).
void parstt2(const std::vector<ScePoint>& pop, int32_t n, const std::vector<double>& bl,
             const std::vector<double>& bu, double& parrng, bool& converged);

// Ranks the first n points by ascending criterion (index heapsort).
void sort3(std::vector<ScePoint>& pts, int32_t n);

// Sorts the sub-complex positions ascending (heapsort).
void sort1(std::vector<int32_t>& lcs);

// ---- The uncertainty step

// Selects the good parameter sets of runs 1..nrun from the per-run records by the statistic of
// the settings, writes the selection files, "sceparobj.dat" and "bestpar.out", and reports the
// ranges; ofmin comes in as the lowest objective values of the caller and goes out as those of
// runs 1..nrun. totobs gets the observations of all objectives.
void melquorunc(const MelquorSettings& s, const CalTables& t, int32_t nrun,
                std::vector<double>& ofmin, const std::vector<int32_t>& nobs, int32_t& totobs);

// The responses of run `run` from the next record of the response file (unit 18014), for the
// selection passes. At the end of the file the responses last read stand (false) and `ended`
// is set; the first run without a record is named on one warning line on standard output.
bool next_responses(int32_t run, std::vector<double>& resp, bool& ended);

// Upper critical value of the chi-square distribution with df degrees of freedom at the
// cumulative probability of level 1 to 5 (0.90, 0.95, 0.975, 0.99, 0.999); df above 99 uses
// (and is set to) 100; df below 1 or another level gives 0.
float xisquare(int32_t level, int32_t& df);

}  // namespace kavo
