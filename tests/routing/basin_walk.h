// The day's command list of a basin of subbasin, add and route commands walked for a test:
// the subbasin and add commands run as the command loop runs them, and each route command is
// handed to the test to run with its checks around it.
#pragma once

#include "land/land.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/day_loop.h"

namespace kavo::test {

// Walks one day's command list; `route_command` runs the current route command.
template <class RouteCommand>
void walk_routed_day(RouteCommand&& route_command) {
  walk_commands([&](int32_t) {
    if (parm.icode == 1)
      subbasin();
    else if (parm.icode == 5)
      addh();
    else if (parm.icode == 2)
      route_command();
  });
}

}  // namespace kavo::test
