// The reading part of the start-up: the count pass, allocation and every input file in the
// model's fixed order, ending with the initialisation after reading and the channel coefficients
// of every routed reach (a reach whose channel carries no flow stops the run); and the same
// reading again for a calibration re-run.
#include <functional>

#include "driver/driver.h"
#include "input/input.h"
#include "output/output.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "state/state.h"

namespace kavo {

namespace {

// The control files from "file.cio" to the urban database. At start-up the input-error arrays
// are allocated after "file.cio"; a re-run keeps those of the start-up. The forecast statistics
// are read in both, so that a re-run generates the forecast weather from the statistics of the
// start-up too.
void read_control_files_of(bool startup) {
  readfile();
  if (startup && parm.iclb == 9) allocate_input_errors();
  readbsn();
  readwwq();
  if (parm.fcstyr > 0 && parm.fcstday > 0) readfcst();
  readcrop();
  readtill();
  readpest();
  readfert();
  readurban();
}

}  // namespace

void read_basin() {
  getallo();
  allocate_parms();
  read_input_files();
  init_after_reading();
  parm.set_hru_prefetch();
}

void read_input_files() {
  read_control_files();
  read_configuration();
}

void read_configuration() {
  readfig();
  check_configuration();
  readatmodep();
}

void read_control_files() {
  read_control_files_of(true);
}

void init_after_reading() {
  readinpt();
  check_route_channels();
  check_transfers();
}

// A re-run reads every input file again in the same order, but applies `changes` where the
// start-up reads the deposition file (the deposition values are those of the start-up).
void reread_basin(const std::function<void()>& changes) {
  read_control_files_of(false);
  readfig();
  check_configuration();
  changes();
  init_after_reading();
  parm.set_hru_prefetch();
}

void summary_and_headings() {
  std1();
  std2();
  openwth();
  headout();
}

}  // namespace kavo
