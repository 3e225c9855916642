#include "climate/climate.h"

namespace kavo {

// Measured temperature (still to come).
void tmeas() {}

// Measured radiation (still to come).
void smeas() {}

// Measured humidity (still to come).
void hmeas() {}

// Measured wind (still to come).
void wmeas() {}

}  // namespace kavo
