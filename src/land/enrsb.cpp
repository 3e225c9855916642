#include "land/nutrients.h"

namespace kavo {

// Enrichment ratio of the sediment (iwave 0: the HRU form) (still to come).
void enrsb(int32_t& iwave) { (void)iwave; }

}  // namespace kavo
