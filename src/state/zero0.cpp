#include <string>

#include "state/reset_fill.h"
#include "state/state.h"

namespace kavo {

// First reset routine: start values of the reach water-quality, pesticide and channel
// parameters, the subbasin climate and band values, the database tables, the management
// schedules, the routing-command list, most per-HRU parameters and operation counters, part of
// the point-source tables, the print lists, six optional basin values and the forecast counters.
// Every assignment covers the whole variable over its allocated extents.
void zero0() {
  // plain values: every declaration that names zero0 (0, or the value it gives)
  reset::declared_starts(zero0);
  // name tables and record names
  parm.cpnm.fill(std::string(4, ' '));
  parm.fertnm.fill(std::string(8, ' '));
  parm.kirr.fill(std::string(1, ' '));
  parm.reccnstps.fill(std::string(10, ' '));
  parm.recmonps.fill(std::string(10, ' '));
}

}  // namespace kavo
