// The calibration tools' own tables, read from the three control files that every tool shares
// ("changepar.dat", "objmet.dat", "responsmet.dat"), and the evaluation interface through which
// the search, the uncertainty step and the sensitivity design run the model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kavo {

// One parameter line of "changepar.dat" with its unit list.
struct ParDef {
  double lower = 0.0;  // lower bound of the value the tools choose
  double upper = 0.0;  // upper bound of the value the tools choose
  int32_t code = 0;    // parameter code: the variable changed
  int32_t method = 0;  // 1 replace, 2 add, 3 multiply by 1 + value/100
  int32_t count = 0;   // 0 basin-wide, 1 to 2000 listed units, above 2000 all units, below 0 none
  std::vector<int32_t> units;  // the listed units (when count is 1 to 2000)
  std::string name;            // 10 characters, used only in echoes
  int32_t line = 0;            // line of "changepar.dat" holding the parameter, for messages
  // Set once changepar has reported the units of this line that it skips (listed units outside
  // their kind's range, layers the HRU does not have): one warning per line and process.
  mutable bool warned = false;
};

// One row of "objmet.dat" (an objective function) or of "responsmet.dat" (a response function).
struct MetDef {
  int32_t var = 0;     // calibration-record variable, 1 to 22
  int32_t type = 0;    // objective or response function type
  int32_t load = 0;    // 1 compares loads (value times flow)
  int32_t loc = 0;     // calibration-record number n, 1 to 70
  double value = 0.0;  // objective weight or response threshold
  int32_t line = 0;    // line of its control file, for messages
  // Set once the objective's bias (types 8 and 9, mode 3) or observed variance has been
  // reported as 0 for want of pairs, so that the warning is written once per process.
  bool warned_bias = false;
  bool warned_variance = false;
};

// The three tables of one tool.
struct CalTables {
  std::vector<ParDef> par;
  std::vector<MetDef> obj;
  std::vector<MetDef> resp;
};

// One trial of a search or design: a run number and a parameter set in, the objective values
// out (one per objective). The evaluator writes the run's records (parameters, objective
// values, responses and, where its mode asks, biases) through the one writer of run records.
// The watershed re-run is the production evaluator; tests plug in analytic functions.
class Evaluator {
 public:
  virtual ~Evaluator() = default;
  virtual void evaluate(int32_t run, const std::vector<double>& x, std::vector<double>& of) = 0;
  // The objective values of the plain run that precedes the tool (run 0), from the series that
  // run left; writes only the objective record of run 0 (no parameter or response record). The
  // search needs it; an evaluator of a tool that makes no plain-run evaluation (the sensitivity
  // design) need not give it, and asking it ends the run.
  virtual void plain_run(std::vector<double>& of);
};

// Writes the parameter values of one run into the model state: basin constants and HRU, soil,
// groundwater, channel, plant and pesticide parameters by code, method and unit list, within the
// built-in limits of each code, with the values derived from them.
void changepar(const std::vector<double>& values, const std::vector<ParDef>& par);

// The limits within which a parameter change leaves its variable (8-byte reals).
struct ParLimits {
  double lower = 0.001;
  double upper = 1.0;
};

// Changes one 4-byte variable in place by the method (1 replace by value, 2 add value,
// 3 multiply by 1 + value/100, any other keeps it) in 8-byte arithmetic, then clamps it to the
// upper and then to the lower limit, each result stored as a 4-byte real: the lower limit wins.
void chngp(float& variable, double value, int32_t method, const ParLimits& limits);

// One complete model run with the parameter set applied; print 1 also writes the end-of-run
// reports.
void rerun(const std::vector<double>& values, const std::vector<ParDef>& par, int32_t run,
           int32_t print);

// The re-run up to its simulation: title, console line, files rewound, counts and state reset,
// the inputs read again with the parameter changes, the input summary and the headings. The
// state it leaves is the state the start-up leaves before the first simulation.
void rerun_start(const std::vector<double>& values, const std::vector<ParDef>& par, int32_t run);

// One trial of a search on the watershed: the parameter record of the trial (run number and
// values) on the tool's parameter file, a re-run without the end-of-run reports, the objective
// values (returned in `of` and written, with the envelopes of mode 2 and the biases of mode 3)
// and the response record. The response thresholds are corrected in the table.
void functn(const std::vector<double>& x, int32_t run, CalTables& t, int32_t mode,
            std::vector<double>& of);

// The production evaluator: functn on the tool's tables with its objective mode (0 plain,
// 2 with envelopes, 3 with biases).
class RerunEvaluator : public Evaluator {
 public:
  RerunEvaluator(CalTables& tables, int32_t mode);
  void evaluate(int32_t run, const std::vector<double>& x, std::vector<double>& of) override;
  void plain_run(std::vector<double>& of) override;

 private:
  CalTables& t_;
  int32_t mode_;
};

// The objective values of the run just made (one per row of obj), written as one record of the
// objective file; mode 2 also updates the envelopes, mode 3 also writes the biases.
void objfunctn(std::vector<double>& of, std::vector<MetDef>& obj, int32_t run, int32_t mode);

// The response values of the run just made, written as one record of the response file; a
// threshold below 0.000001 is set to 0 in the table.
void response(std::vector<MetDef>& resp, int32_t run);

// Observation count, mean and population variance of every objective's observed series.
void countobs(std::vector<MetDef>& obj, std::vector<int32_t>& nobs, std::vector<double>& mean,
              std::vector<double>& var);

// Checks the objectives before a tool's first run: every observed series holds a record, and a
// tool that keeps envelopes (mode 2) has at most 40 objectives. Ends the run naming the file.
void check_objectives(const std::vector<MetDef>& obj, int32_t mode);

}  // namespace kavo
