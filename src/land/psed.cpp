#include "land/nutrients.h"

namespace kavo {

// Phosphorus attached to sediment (iwave 0: the HRU form) (still to come).
void psed(int32_t& iwave) { (void)iwave; }

}  // namespace kavo
