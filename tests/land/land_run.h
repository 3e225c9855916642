// The first simulated year of a basin read into the model state, day by day as the simulation
// runs it (daily resets, climate, the command list), with the subbasin commands alone: a test
// looks at the HRUs of each subbasin just before and just after its land phase.
#pragma once

#include <cstdint>
#include <functional>

#include "climate/climate.h"
#include "driver/driver.h"
#include "helpers/helpers.h"
#include "land/hru_day.h"
#include "state/parm.h"

namespace kavo::test {

// Runs the first year; `before` and `after` are called around every subbasin command with the
// day, and parm.inum1 names the subbasin. The routing commands are left out: they change
// nothing on the land unless overland flow or irrigation diversions come back to it.
inline void run_first_year(const std::function<void(int32_t)>& before,
                           const std::function<void(int32_t)>& after,
                           const LandProcesses& p = kLandProcesses) {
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
    for (int32_t e = 1; e <= parm.icodes.extent() && parm.icodes(e) != 0; ++e) {
      if (parm.icodes(e) != 1) continue;
      parm.icode = 1;
      parm.ihout = parm.ihouts(e);
      parm.inum1 = parm.inum1s(e);
      parm.inum2 = parm.inum2s(e);
      parm.inum3 = parm.inum3s(e);
      parm.rnum1 = parm.rnum1s(e);
      parm.inum4 = parm.inum4s(e);
      before(day);
      subbasin(p);
      after(day);
    }
    parm.iida = day + 1;
    xmon();
  }
}

}  // namespace kavo::test
