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

// Every input file in order, from "file.cio" to the initialisation after reading. At start-up
// the input-error arrays are allocated after "file.cio" and the deposition file is read after
// the configuration; a re-run applies `changes` there instead (the deposition values are those
// of the start-up). The forecast statistics are read in both, so that a re-run generates the
// forecast weather from the statistics of the start-up too.
void read_inputs(bool startup, const std::function<void()>& changes) {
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
  readfig();
  check_configuration();
  if (startup)
    readatmodep();
  else
    changes();
  readinpt();
  check_route_channels();
  check_transfers();
}

}  // namespace

void read_basin() {
  getallo();
  allocate_parms();
  read_inputs(true, {});
}

void reread_basin(const std::function<void()>& changes) {
  read_inputs(false, changes);
}

void summary_and_headings() {
  std1();
  std2();
  openwth();
  headout();
}

}  // namespace kavo
