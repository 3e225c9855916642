// Initialisation after reading: the routed pesticide's slot, the number of pesticides in use,
// the soil chemistry and physics of every HRU, then drainage areas, water use, hydrologic and
// channel coefficients and impoundments, in that fixed order.
#include "common/error.h"
#include "input/input.h"
#include "state/parm.h"

namespace kavo {

// Initialisation after reading.
void readinpt() {
  // -- routed pesticide: database number to slot among the pesticides in use
  if (parm.irtpest > 0) {
    if (parm.irtpest > parm.nope.extent(1))
      throw InputError("basin file: the routed pesticide " + std::to_string(parm.irtpest) +
                       " is not a number of the pesticide database (1 to " +
                       std::to_string(parm.nope.extent(1)) + ")");
    parm.irtpest = parm.nope(parm.irtpest);
  }

  // -- number of pesticides in use
  int32_t in_use = 0;
  for (int32_t p = 1; p <= parm.pstflg.extent(1); ++p) in_use += parm.pstflg(p);
  parm.npmx = in_use;

  // -- soil chemistry, then soil physics, of every HRU
  const int32_t nhru = parm.nhru;
  for (parm.i = 1; parm.i <= nhru; ++parm.i) {
    soil_chem();
    soil_phys();
  }

  rteinit();
  h2omgt_init();
  irr_source_index();
  hydroinit();
  impnd_init();
}

}  // namespace kavo
