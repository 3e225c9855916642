#include "land/hydrology.h"

namespace kavo {

// Nitrate and soluble phosphorus in groundwater flow (still to come).
void gwnutr() {}

}  // namespace kavo
