#include "land/nutrients.h"

namespace kavo {

// Organic nitrogen with sediment (iwave 0: the HRU form) (still to come).
void orgn(int32_t& iwave) { (void)iwave; }

}  // namespace kavo
