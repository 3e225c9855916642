// The main program: start-up in its fixed order, the scenario loop around the simulation, the
// end of the run and, last, the calibration tools.
#include <iostream>
#include <string>

#include "calibration/calibration.h"
#include "common/text.h"
#include "common/units.h"
#include "driver/driver.h"
#include "helpers/units.h"
#include "output/banner.h"
#include "output/output.h"
#include "program/program.h"
#include "scenario/scenario.h"
#include "state/parm.h"
#include "state/state.h"

namespace kavo {

namespace {

// `text` centred in a field of `width` characters.
std::string centred(const std::string& text, size_t width) {
  size_t left = (width - text.size()) / 2;
  return std::string(left, ' ') + text + std::string(width - left - text.size(), ' ');
}

// Start-up banner: a blank, then KAVO and its version centred in 38 characters; KAVO alone
// centred in 38; the platform line; the reading message; an empty line.
void banner() {
  std::cout << ' ' << centred("KAVO2003", 38) << '\n'
            << centred("KAVO", 38) << '\n'
            << "               PC Version             " << '\n'
            << " Program reading from file.cio . . . executing" << '\n'
            << '\n';
}

// Start-up, scenario runs and tools of one process.
void main_program() {
  // -- start-up, strictly in this order
  parm.prog = fixed_width(banner::kProgramTitle, 80);
  banner();
  read_basin();
  // a tool's parameter file is checked before the plain run, not after it has been reported
  check_changepar();
  summary_and_headings();

  // -- scenario set-up: a project runs twice, a forecast once per cycle
  if (parm.isproj == 1) {
    parm.scenario = 2;
    storeinitial();
  } else if (parm.fcstcycles > 1) {
    parm.scenario = parm.fcstcycles;
    storeinitial();
  } else {
    parm.scenario = 1;
  }

  // -- scenario loop
  if (parm.iclb != 4) {
    const int32_t runs = parm.scenario;
    for (parm.iscen = 1; parm.iscen <= runs; ++parm.iscen) {
      simulate();
      finalbal();
      writeaa();
      pestw();
      if (parm.iscen < parm.scenario) rewind_init();
    }
  }

  // -- end of the run: success is reported only once every output written so far is in its file
  for (int unit = kInputStdUnit; unit <= kLastRunUnit; ++unit) units().close(unit);
  units().flush_all();
  std::cout << '\n' << " Execution successfully completed " << '\n';
  parm.iscen = 1;
  if (parm.iclb > 0) automet();
}

// The one error path: a message on standard error, every file flushed and closed. A file that
// fails to close here (a full disk) adds no second message: the run has already failed.
int fail(const char* what) {
  std::cout.flush();
  std::cerr << "kavo: " << what << '\n';
  try {
    units().close_all();
  } catch (const std::exception&) {
  }
  std::cerr.flush();
  return 1;
}

}  // namespace

int run_program() {
  try {
    main_program();
    std::cout.flush();
    units().close_all();
  } catch (const std::exception& e) {
    return fail(e.what());
  } catch (...) {
    return fail("the run stopped on an unexpected error");
  }
  return 0;
}

}  // namespace kavo
