#include "land/hydrology.h"

namespace kavo {

// Shallow and deep aquifers: recharge, baseflow, revap, deep seepage (still to come).
void gwmod() {}

}  // namespace kavo
