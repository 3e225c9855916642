// Model re-run for one parameter set: the whole model run again in the same process from its
// input files, on the state allocated at start-up, with the parameter set applied; and the
// evaluation of one trial of the search through it.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "calibration/run_records.h"
#include "calibration/tables.h"
#include "common/text.h"
#include "common/units.h"
#include "common/write.h"
#include "driver/driver.h"
#include "helpers/units.h"
#include "output/banner.h"
#include "output/output.h"
#include "state/parm.h"
#include "state/state.h"

namespace kavo {

namespace {

// Every open file on the model's units 1 to 2000 and 3000 to 3500 back to its start: an input
// file is read again from its first record, an output file holds only what the re-run writes.
void rewind_model_units() {
  for (const UnitRange& r : kRerunRewound) units().restart_units(r.first, r.last);
}

// What a re-run keeps of the state of the previous run: the scenario counter (1 in every
// re-run) and the number of scenarios, both set by the main program; the program title, just
// stored; the tools' own state, which runs on from trial to trial: the units of the control-file
// readers, the search's seed, the state of the tools' random deviates (the three generators,
// the shuffle table and its flag, the kept normal deviate) and the input-error sample; and the
// deposition values of the subbasins, which no re-run reads again. A variable of the tools that
// must run on through the re-runs is named here.
constexpr std::string_view kKept[] = {"scenario", "iscen", "prog",  "iopar",     "iseed",
                                      "ix1",      "ix2",   "ix3",   "rqq",       "iff",
                                      "iset",     "gset",  "psamp", "rammo_sub", "rcn_sub"};

// The state of the previous run cleared: every variable but those kept back to its allocation
// value, then the extents counted again and the start values of the reset routines given.
void reset_state() {
  clear_state(kKept);
  getallo2();
  zero0();
  zero1();
  zero2();
  zeroini();
}

}  // namespace

void rerun_start(const std::vector<double>& values, const std::vector<ParDef>& par, int32_t run) {
  // -- 1. the program title of the headers
  parm.prog = fixed_width(banner::kProgramTitle, 80);

  // -- 2. the run on the console
  {
    std::string line;
    {
      ListWrite w(line);
      w << "simulation " << run;
      w.close();
    }
    std::cout << line << std::flush;
  }

  // -- 3. the files of the previous run back to their start
  rewind_model_units();

  // -- 4. counts and state
  reset_state();

  // -- 5., 6., 7. the inputs with the parameter changes, the input summary and the headings
  reread_basin([&] { changepar(values, par); });
  summary_and_headings();
}

void rerun(const std::vector<double>& values, const std::vector<ParDef>& par, int32_t run,
           int32_t print) {
  rerun_start(values, par, run);

  // -- 8. one simulation of the whole period
  simulate();

  // -- 9. the end-of-run reports
  if (print == 1) {
    finalbal();
    writeaa();
    pestw();
  }

  // -- 10.
  for (int unit = kInputStdUnit; unit <= kLastRunUnit; ++unit) units().close(unit);
}

void functn(const std::vector<double>& x, int32_t run, CalTables& t, int32_t mode,
            std::vector<double>& of) {
  write_record(kCalParUnit, kRunValues, {run}, x);
  rerun(x, t.par, run, 0);
  objfunctn(of, t.obj, run, mode);
  response(t.resp, run);
}

RerunEvaluator::RerunEvaluator(CalTables& tables, int32_t mode) : t_(tables), mode_(mode) {}

void RerunEvaluator::evaluate(int32_t run, const std::vector<double>& x, std::vector<double>& of) {
  functn(x, run, t_, mode_, of);
}

void RerunEvaluator::plain_run(std::vector<double>& of) {
  objfunctn(of, t_.obj, 0, mode_);
}

}  // namespace kavo
