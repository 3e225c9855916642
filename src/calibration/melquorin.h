// What the drivers of the Melquor and Dorventila methods and of their re-runs share: the
// control-file reader melquorin with its echo, the checks of the settings and tables before the
// first trial or stored record, the observation table of the report, the count of the stored
// runs and the evaluator of the trials.
#pragma once

#include <cstdint>
#include <vector>

#include "calibration/melquor.h"
#include "calibration/tables.h"

namespace kavo {

// Line numbers of the control file from which the settings came, for messages.
struct ControlLines {
  int32_t kstop = 2, ngs = 4, seed = 5, ustat = 9, ngof = 11, nclass = 12;
};

// Reads the twelve lines of the control file open on unit 18009 (its name in s.control_file)
// into s and seed (0 becomes 1969), derives the complex sizes (ngof 0 becomes nobj), replaces a
// kstop outside 0..19 by 5 with the warning, and writes the console line and the control echo
// to the report unit 18011 (the error block of a number of complexes outside 1..1319
// included). The lines of the values read go to `lines`.
void melquorin(MelquorSettings& s, int32_t& seed, int32_t npar, int32_t nobj, ControlLines& lines);

// The most parameters the search and the uncertainty step take.
inline constexpr int32_t kMaxToolParameters = 100;

// What a tool checks before its first trial or record; each failure ends the run with the input
// error naming the file and its line. search: the number of complexes and the seed as well.
// The table sizes, a statistic code of 1 or 2 and ngof within 1..nobj are always checked.
void check_tool_settings(const MelquorSettings& s, int32_t seed, const ControlLines& lines,
                         const CalTables& t, bool search);

// The tables of a tool and its control file (open on unit 18009, named control_file), echoed to
// the report unit 18011, with the checks of check_tool_settings.
void read_tool_tables(int32_t npar, int32_t nobj, int32_t nresp, const char* control_file,
                      CalTables& t, MelquorSettings& s, int32_t& seed, bool search);

// The observations of every objective (count, mean, variance) and their table in the report: a
// heading and one line per objective, in the layout of the tool (the Melquor layout
// (I5,I5,2E11.3) or free format).
void observations(CalTables& t, std::vector<int32_t>& nobs, std::vector<double>& mean,
                  std::vector<double>& var, bool melquor_layout);

// The three lines that close the calibration part of a report.
void autocalibration_ended();

// The runs stored in "sceobjf.out" (unit 18012) after the plain run's record, and the lowest
// value of each objective over them (the first record's values start it; with no run ofmin
// holds 1e10). An empty file ends the run naming it.
int32_t stored_runs(int32_t nobj, std::vector<double>& ofmin);

// The watershed evaluator of the search whose files are written out before every trial, so
// that a user following a long search sees the report of every loop finished so far.
class FlushedEvaluator : public Evaluator {
 public:
  FlushedEvaluator(CalTables& tables, int32_t mode) : ev_(tables, mode) {}
  void evaluate(int32_t run, const std::vector<double>& x, std::vector<double>& of) override;
  void plain_run(std::vector<double>& of) override;

 private:
  RerunEvaluator ev_;
};

}  // namespace kavo

namespace kavo {

// The Dorventila method's files, on their units: written afresh, or, for the re-run of its
// selection (search false), the stored per-run records opened for reading ("changepar.dat" is
// then open from the dispatch).
void open_dorventila_files(bool search);
// Its tables, settings (with their checks) and bias targets, echoed to "dorventila.out".
void dorventila_tables(int32_t npar, int32_t nobj, int32_t nresp, CalTables& t, MelquorSettings& s,
                       int32_t& seed, bool search);
// The selection by the bias targets after the Melquor step, into "DVgoodpar.out", and the
// closing of the method's files.
void dorventila_selection(const CalTables& t, int32_t nrun, std::vector<double>& ofmin,
                          const std::vector<int32_t>& nobs);

}  // namespace kavo
