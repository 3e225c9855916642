#include "land/pesticides.h"

namespace kavo {

// Pesticide sorbed to sediment (iwave 0: the HRU form) (still to come).
void pesty(int32_t& iwave) { (void)iwave; }

}  // namespace kavo
