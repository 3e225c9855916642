// Open-water HRUs: the one rule that tells a water HRU from a land HRU.
#include "input/input.h"
#include "state/parm.h"

namespace kavo {

// An HRU with a rotation whose first crop (slot 1, rotation year 1) does not grow
// (bio_e <= 1e-6) is open water; without a rotation, or with no plant in that slot, it is land.
bool water_hru(int32_t j) {
  if (parm.nrot(j) <= 0) return false;
  const int32_t plant = parm.idplt(1, 1, j);
  if (plant < 1 || plant > parm.bio_e.extent(1)) return false;
  return parm.bio_e(plant) <= 1.0e-6f;
}

}  // namespace kavo
