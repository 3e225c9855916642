// The reading part of the start-up: the count pass, allocation and every input file in the
// model's fixed order, ending with the initialisation after reading and the channel coefficients
// of every routed reach (a reach whose channel carries no flow stops the run).
#include "driver/driver.h"
#include "input/input.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "state/state.h"

namespace kavo {

void read_basin() {
  getallo();
  allocate_parms();
  read_input_files();
  init_after_reading();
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
  readfile();
  if (parm.iclb == 9) allocate_input_errors();
  readbsn();
  readwwq();
  if (parm.fcstyr > 0 && parm.fcstday > 0) readfcst();
  readcrop();
  readtill();
  readpest();
  readfert();
  readurban();
}

void init_after_reading() {
  readinpt();
  check_route_channels();
  check_transfers();
}

}  // namespace kavo
