#include "land/nutrients.h"

namespace kavo {

// Sediment yield of the HRU by the modified soil-loss equation (iwave 0: the HRU form) (still to
// come).
void ysed(int32_t& iwave) {
  (void)iwave;
}

}  // namespace kavo
