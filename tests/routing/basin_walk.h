// The day's command list of a basin walked for a test: every command runs as the command loop
// runs it, and each route command is handed to the test to run with its checks around it.
#pragma once

#include "driver/driver.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/day_loop.h"

namespace kavo::test {

// Walks one day's command list; `route_command` runs the current route command (whose output
// slot is then not added into the hydrograph summary, which only the reports read).
template <class RouteCommand>
void walk_routed_day(RouteCommand&& route_command) {
  walk_commands([&](int32_t) {
    if (parm.icode == 2)
      route_command();
    else
      run_command();
  });
}

}  // namespace kavo::test
