#include "land/hydrology.h"

namespace kavo {

// Water use withdrawals of the HRU (still to come).
void watuse() {}

}  // namespace kavo
