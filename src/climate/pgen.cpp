#include "climate/climate.h"

namespace kavo {

// Precipitation generator (still to come).
void pgen(int32_t j) { (void)j; }

// Sub-daily precipitation generator (still to come).
void pgenhr(int32_t jj) { (void)jj; }

}  // namespace kavo
