#include "land/hydrology.h"

namespace kavo {

// Lag of lateral and tile flow and their loads (still to come).
void substor() {}

}  // namespace kavo
