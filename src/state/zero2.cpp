#include <string>

#include "state/reset_fill.h"
#include "state/state.h"

namespace kavo {

// Third reset routine: start values of the reach and reservoir state, the soil water,
// the per-HRU water-quality state, the routing records, most point-source tables, the basin
// output sums, the impound switches (1: not impounded) and the precipitation correction (1.0).
// Every assignment covers the whole variable over its allocated extents.
void zero2() {
  // plain values: every declaration that names zero2 (0, or the value it gives)
  reset::declared_starts(zero2);
  // name tables
  parm.hydgrp.fill(std::string(1, ' '));
  parm.urbname.fill(std::string(4, ' '));
}

}  // namespace kavo
