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
  readfig();
  check_configuration();
  readatmodep();
  readinpt();
  check_route_channels();
  check_transfers();
}

}  // namespace kavo
