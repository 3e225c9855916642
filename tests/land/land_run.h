// The first simulated year of a basin read into the model state, day by day as the simulation
// runs it (daily resets, climate, the command list), with the subbasin commands alone: a test
// looks at the HRUs of each subbasin just before and just after its land phase.
#pragma once

#include <cstdint>
#include <functional>

#include "land/hru_day.h"
#include "state/parm.h"
#include "support/day_loop.h"

namespace kavo::test {

// Runs the first year; `before` and `after` are called around every subbasin command with the
// day, and parm.inum1 names the subbasin. The routing commands are left out: they change
// nothing on the land unless overland flow or irrigation diversions come back to it.
inline void run_first_year(const std::function<void(int32_t)>& before,
                           const std::function<void(int32_t)>& after,
                           const LandProcesses& p = kLandProcesses) {
  run_first_year_days([&](int32_t day) {
    walk_commands([&](int32_t) {
      if (parm.icode != 1) return;
      before(day);
      subbasin(p);
      after(day);
    });
  });
}

}  // namespace kavo::test
