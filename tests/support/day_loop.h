// The simulation's first year driven from a test: the basin of the working folder read into a
// new model state, the day loop with its resets, counters and climate, and the command list
// walked entry by entry, so that a test can check each command's balances around its call.
#pragma once

#include <cstdint>

#include "climate/climate.h"
#include "common/units.h"
#include "driver/driver.h"
#include "helpers/helpers.h"
#include "input/input.h"
#include "state/parm.h"

namespace kavo::test {

// Reads the basin of the working folder into a new model state and opens its weather files.
inline void read_basin_here() {
  units().close_all();
  parm = Parm();
  read_basin();
  openwth();
}

// Makes entry e of the command list the current command.
inline void load_command(int32_t e) {
  parm.icode = parm.icodes(e);
  parm.ihout = parm.ihouts(e);
  parm.inum1 = parm.inum1s(e);
  parm.inum2 = parm.inum2s(e);
  parm.inum3 = parm.inum3s(e);
  parm.rnum1 = parm.rnum1s(e);
  parm.inum4 = parm.inum4s(e);
}

// Walks the day's command list up to its end command (code 0), calling `command` with each
// entry once it is the current command.
template <class Command>
void walk_commands(Command&& command) {
  const int32_t n = parm.icodes.extent();
  for (int32_t e = 1; e <= n; ++e) {
    load_command(e);
    if (parm.icode == 0) return;
    command(e);
  }
}

// Runs the first simulated year day by day as the simulation loop does: the year's reset and
// months, then for each day its reset, the day counters and the climate before `day_work`
// (called with the day), and the calendar moved on after it. The last day is the run's last
// day for a one-year run, the year's end otherwise.
template <class DayWork>
void run_first_year_days(DayWork&& day_work) {
  parm.curyr = 1;
  sim_inityr();
  parm.leapyr = parm.iyr % 4 == 0 ? 0 : 1;
  parm.id1 = parm.idaf > 0 ? parm.idaf : 1;
  const int32_t last = parm.idal > 0 && parm.nbyr == 1 ? parm.idal : 366 - parm.leapyr;
  parm.iida = parm.id1;
  xmon();
  for (int32_t day = parm.id1; day <= last; ++day) {
    parm.i = day;
    sim_initday();
    parm.dtot += 1.0f;
    parm.nd_30 = parm.nd_30 % 30 + 1;
    parm.ndmo(parm.i_mo) += 1;
    clicon();
    day_work(day);
    parm.iida = day + 1;
    xmon();
  }
}

}  // namespace kavo::test
