// The day's command list of a basin walked for a test: every command runs as the command loop
// runs it, and each route command is handed to the test to run with its checks around it.
#pragma once

#include "land/land.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/day_loop.h"

namespace kavo::test {

// Walks one day's command list; `route_command` runs the current route command. The
// hydrograph summary `shyd`, which only the reports read, is not added to.
template <class RouteCommand>
void walk_routed_day(RouteCommand&& route_command) {
  walk_commands([&](int32_t) {
    switch (parm.icode) {
      case 1:
        subbasin();
        break;
      case 2:
        route_command();
        break;
      case 3:
        routres();
        break;
      case 4:
        transfer();
        break;
      case 5:
        addh();
        break;
      case 6:
        rechour();
        break;
      case 7:
        recmon();
        break;
      case 8:
        recyear();
        break;
      case 9:
        save();
        break;
      case 10:
        recday();
        break;
      case 11:
        reccnst();
        break;
      case 12:
        structure();
        break;
      case 14:
        saveconc();
        break;
      case 16:
        autocal();
        break;
      default:
        break;
    }
  });
}

}  // namespace kavo::test
