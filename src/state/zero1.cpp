#include <string>

#include "state/reset_fill.h"
#include "state/state.h"

namespace kavo {

// Second reset routine: start values of the reach rate constants, the weather-generator
// statistics and their snapshot copies, the soil chemistry, the pond, wetland and pothole
// parameters, the heat-unit triggers of the schedules (300: no trigger) and six name tables.
// Every assignment covers the whole variable over its allocated extents.
void zero1() {
  // plain values: every declaration that names zero1 (0, or 300 for the heat-unit triggers,
  // which lies above any heat-unit fraction, so a slot starts only on its date)
  reset::declared_starts(zero1);
  // name tables, file names and title
  parm.pname.fill(std::string(17, ' '));
  parm.rfile.fill(std::string(13, ' '));
  parm.snam.fill(std::string(16, ' '));
  parm.tfile.fill(std::string(13, ' '));
  parm.tillnm.fill(std::string(8, ' '));
  parm.title.fill(std::string(4, ' '));
}

}  // namespace kavo
