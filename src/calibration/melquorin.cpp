// The control file of the Melquor and Dorventila methods ("melquorin.dat", "dorventila.in")
// with its echo, and what the drivers of the methods and of their re-runs share: the checks
// before the first trial, the observation table, the count of the stored runs, the evaluator.
#include "calibration/melquorin.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "calibration/control_files.h"
#include "calibration/run_records.h"
#include "calibration/tool_lines.h"
#include "common/error.h"
#include "common/read.h"
#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Seeds whose magnitude the search can take as its negative start: the generator is built for
// starts down to 54773 - (2^31 - 1).
constexpr int64_t kLargestSeed = 2147483647LL - 54773LL;

// Objectives for which envelope files exist ("mn01" .. "mn40").
constexpr int32_t kMaxEnvelopeObjectives = 40;

// One value of the control file; the line it stood on goes to `line`.
template <class T>
void read_value(T& v, int32_t& line) {
  FreeRead r(kCalControlUnit, ReadMode::mandatory);
  r >> v;
  // Asked for after the read, so that the number belongs to the value just taken.
  line = units().line_number(kCalControlUnit);
}

}  // namespace

void melquorin(MelquorSettings& s, int32_t& seed, int32_t npar, int32_t nobj, ControlLines& lines) {
  // 1.
  console_line(" ENTER THE SCEIN SUBROUTINE --- ");
  list_line(kCalReportUnit, " sce control parameters ");

  // 2. the twelve lines; lines 6 and 7 passed over whatever they hold
  int32_t at = 0;
  // `at` is overwritten by several reads and then dropped: it takes the line numbers that no later
  // check reports. The order of these reads is the order of the lines in the file, so a new
  // setting can only go where its line stands.
  read_value(s.maxtrials, at);
  read_value(s.kstop, lines.kstop);
  read_value(s.tolchange, at);
  read_value(s.ngs, lines.ngs);
  read_value(seed, lines.seed);
  std::string skipped;
  read_text(kCalControlUnit, skipped);
  read_text(kCalControlUnit, skipped);
  read_value(s.nspl, at);
  read_value(s.ustat, lines.ustat);
  read_value(s.plevel, at);
  read_value(s.ngof, lines.ngof);
  read_value(s.nclass, lines.nclass);
  // Replaced before the echo, so the control block of the report shows the seed the search gets.
  if (seed == 0) seed = 1969;

  // 3. sizes of the complexes (the evolution steps always npg)
  set_complex_sizes(s, npar);
  // Has to happen before check_tool_settings, which refuses anything below 1. A negative ngof is
  // left as it is and fails there.
  if (s.ngof == 0) s.ngof = nobj;

  // 4., 5. the number of complexes, the shuffling loops
  int32_t errors = 0, warnings = 0;
  // Only reported here, and the echo goes on to its end. The run is stopped later by
  // check_tool_settings, and only for a search; the re-run of a selection does not use the
  // complexes and continues.
  if (s.ngs < 1 || s.ngs > 1319) {
    write_fmt(
        kCalReportUnit,
        R"f((/,/,1X,"**ERROR** NUMBER OF COMPLEXES IN INITIAL "," POPULATION ",I5," IS NOT A VALID CHOICE"))f",
        s.ngs);
    errors = 1;
  }
  // Unlike the complexes, a bad kstop is repaired. The warning is written before the reset so that
  // it shows the value of the file: 25 is reported, then 5 is used, and the later range check in
  // check_search_inputs sees 5.
  if (s.kstop < 0 || s.kstop > 19) {
    write_fmt(
        kCalReportUnit,
        R"f((/,/,1X,"**WARNING** THE NUMBER OF SHUFFLING LOOPS IN"," WHICH THE CRITERION VALUE MUST CHANGE ",/,13X,"SHOULD BE"," GREATER THAN 0 AND LESS THAN 10.  ","kstop = ",I2," WAS SPECIFIED.",/,13X,"BUT kstop = 5 WILL BE USED INSTEAD."))f",
        s.kstop);
    s.kstop = 5;
    warnings = 1;
  }

  // 6.
  s.npop = s.ngs * s.npg;

  // 7. totals
  if (errors > 0)
    write_fmt(kCalReportUnit, R"f((/,/,1X,"*** TOTAL NUMBER OF ERROR MESSAGES IS ",I2))f", errors);
  if (warnings > 0)
    write_fmt(kCalReportUnit, R"f((/,/,1X,"*** TOTAL NUMBER OF WARNING MESSAGES IS ",I2))f",
              warnings);

  // 8. the control block (the label of its first column is blank)
  write_fmt(
      kCalReportUnit,
      R"f((/,/,2X,"SCE CONTROL",5X,"MAX TRIALS",5X,"REQUIRED IMPROVEMENT",5X,"RANDOM",/,3X,"PARAMETER",8X,"ALLOWED",6X,"PERCENT",4X,"NO. LOOPS",6X,"SEED",/,2X,11("-"),5X,10("-"),5X,7("-"),4X,9("-"),5X,6("-")))f");
  // The tolerance is a fraction in the settings and a percentage in the report: 0.01 is printed as
  // 1.0.
  write_fmt(kCalReportUnit, "(3X,A10,7X,I5,10X,F3.1,9X,I2,9X,I5)", std::string(10, ' '),
            s.maxtrials, 100.0 * s.tolchange, s.kstop, seed);

  // 9. the algorithm block
  write_fmt(
      kCalReportUnit,
      R"f((/,/,18X,"SCE ALGORITHM CONTROL PARAMETERS",/,18X,32("="),/,/,2X,"NUMBER OF",5X,"POINTS PER",5X,"POINTS IN",6X,"POINTS PER",4X,"EVOL. STEPS",/,2X,"COMPLEXES",6X,"COMPLEX",6X,"INI. POPUL.",5X,"SUB-COMPLX",4X,"PER COMPLEX",/,2X,9("-"),5X,10("-"),4X,11("-"),5X,10("-"),4X,11("-"),5X,/,2X,5(I5,10X)))f",
      s.ngs, s.npg, s.npop, s.nps, s.nspl);

  // 10. the heading of the parameter table (its rows are in the parameter echo)
  write_fmt(
      kCalReportUnit,
      R"f((/,/,8X,"INITIAL PARAMETER VALUES AND PARAMETER BOUNDS",/,8X,45("="),/,/,2X,"PARAMETER",5X,"INITIAL VALUE",5X,"LOWER BOUND",5X,"UPPER BOUND",/,2X,9("-"),5X,13("-"),5X,11("-"),5X,11("-")))f");

  // 11.
  if (errors > 0)
    write_fmt(
        kCalReportUnit,
        R"f((/,/,"*** THE OPTIMIZATION SEARCH IS NOT CONDUCTED BECAUSE"," OF INPUT DATA ERROR ***"))f");
}

// Runs after melquorin, so ngof 0 and seed 0 have already been replaced. The conditions without
// `search` also hold for re-runs, because the selection depends on them.
void check_tool_settings(const MelquorSettings& s, int32_t seed, const ControlLines& lines,
                         const CalTables& t, bool search) {
  const std::string& file = s.control_file;
  const int32_t npar = static_cast<int32_t>(t.par.size());
  const int32_t nobj = static_cast<int32_t>(t.obj.size());
  // Indices start at 0, so t.par[kMaxToolParameters] is the first line too many, the 101st; it
  // exists because npar is above the limit.
  if (npar > kMaxToolParameters)
    throw InputError("changepar.dat", t.par[kMaxToolParameters].line,
                     "parameter line " + std::to_string(kMaxToolParameters + 1),
                     "at most " + std::to_string(kMaxToolParameters) +
                         " parameter lines (the run records and the search hold no more)");
  if (search && (s.ngs < 1 || s.ngs > 1319))
    throw InputError(file, lines.ngs, std::to_string(s.ngs),
                     "a number of complexes from 1 to 1319");
  // Widened to 64 bits before the magnitude is taken, since that of the lowest 32-bit integer does
  // not fit into 32 bits. The largest magnitude accepted is 2147483647 - 54773 = 2147428874.
  if (search && std::llabs(static_cast<int64_t>(seed)) > kLargestSeed)
    throw InputError(file, lines.seed, std::to_string(seed),
                     "a random seed from -" + std::to_string(kLargestSeed) + " to " +
                         std::to_string(kLargestSeed));
  if (s.ustat != 1 && s.ustat != 2)
    throw InputError(file, lines.ustat, std::to_string(s.ustat),
                     "an uncertainty statistic of 1 (chi-square) or 2 (Bayesian)");
  if (s.ngof < 1 || s.ngof > nobj)
    throw InputError(file, lines.ngof, std::to_string(s.ngof),
                     "a number of objective functions in the global criterion from 1 to the " +
                         std::to_string(nobj) + " of objmet.dat (0 takes them all)");
  // The limit matters only where envelopes are kept, so a search with another ICLB may have more
  // objectives. As above, the index equal to the limit names the first line too many, here the
  // 41st.
  if (search && parm.iclb == 3 && nobj > kMaxEnvelopeObjectives)
    throw InputError("objmet.dat", t.obj[kMaxEnvelopeObjectives].line,
                     "objective function " + std::to_string(kMaxEnvelopeObjectives + 1),
                     "at most " + std::to_string(kMaxEnvelopeObjectives) +
                         " objective functions (calibration switch ICLB 3 keeps the envelopes "
                         "of every objective series)");
}

void read_tool_tables(int32_t npar, int32_t nobj, int32_t nresp, const char* control_file,
                      CalTables& t, MelquorSettings& s, int32_t& seed, bool search) {
  parm.iopar(2) = kCalReportUnit;
  readchangepar(t.par, npar);
  readmetfiles(nobj, t.obj, t.resp, nresp);
  // Set before the checks, which take the file name of their messages from the settings.
  s.control_file = control_file;
  ControlLines lines;
  melquorin(s, seed, npar, nobj, lines);
  // Last, so that a refused setting can still be looked up in the echo melquorin has written to
  // the report.
  check_tool_settings(s, seed, lines, t, search);
}

void observations(CalTables& t, std::vector<int32_t>& nobs, std::vector<double>& mean,
                  std::vector<double>& var, bool melquor_layout) {
  // Fills the three vectors the caller gets back; the layout flag changes only how the table is
  // printed.
  countobs(t.obj, nobs, mean, var);
  if (melquor_layout) {
    list_line(kCalReportUnit, "OF   # obs| average |variance    ");
    for (size_t k = 0; k < nobs.size(); ++k)
      write_fmt(kCalReportUnit, "(I5,I5,2E11.3)", static_cast<int32_t>(k + 1), nobs[k], mean[k],
                var[k]);
    return;
  }
  list_line(kCalReportUnit, "# observations |average   |variance    ");
  for (size_t k = 0; k < nobs.size(); ++k)
    list_line(kCalReportUnit, static_cast<int32_t>(k + 1), nobs[k], mean[k], var[k]);
}

void autocalibration_ended() {
  list_line(kCalReportUnit);
  list_line(kCalReportUnit, "*** AUTOCALIBRATION SUCCESSFULLY ENDED ***");
  list_line(kCalReportUnit);
}

int32_t stored_runs(int32_t nobj, std::vector<double>& ofmin) {
  // This start value is seen by the caller only when no run is stored; the first stored run
  // replaces it outright.
  ofmin.assign(static_cast<size_t>(nobj), static_cast<double>(1.0e10f));
  // The count must start at the first record, wherever earlier reads or writes left the unit.
  units().rewind(kCalObjUnit);
  std::vector<int32_t> ints;
  std::vector<double> of(static_cast<size_t>(nobj));
  // Takes the plain run's record out of the way: it is neither counted nor compared. If even this
  // one is missing, the message tells an absent file from an empty one.
  if (!read_record(kCalObjUnit, kRunValues, ints, of))
    throw InputError(file_of(kCalObjUnit), 1,
                     units().missing(kCalObjUnit) ? "no such file" : "end of file",
                     "the objective record of the plain run and of every stored run");
  int32_t nrun = 0;
  while (read_record(kCalObjUnit, kRunValues, ints, of)) {
    // The first stored run sets the minima directly, so values above 1e10 are kept too. With a
    // plain run of 5 and stored runs of 8, 6 and 7, nrun ends at 3 and the lowest value is 6, not
    // 5.
    for (size_t k = 0; k < of.size(); ++k) ofmin[k] = nrun == 0 ? of[k] : std::min(ofmin[k], of[k]);
    ++nrun;
  }
  return nrun;
}

void FlushedEvaluator::evaluate(int32_t run, const std::vector<double>& x,
                                std::vector<double>& of) {
  // Done before the trial, not after it, so that everything written so far is visible while the
  // model runs, and stays on disk if the trial ends the program.
  units().flush_all();
  std::cout << std::flush;
  ev_.evaluate(run, x, of);
}

void FlushedEvaluator::plain_run(std::vector<double>& of) {
  // Passed on without flushing, which is done for trials only.
  ev_.plain_run(of);
}

}  // namespace kavo
