#include "land/hydrology.h"

namespace kavo {

// Daily water balance of the HRU: the model keeps no daily balance check, so nothing is done.
void watbal() {}

}  // namespace kavo
