#include "land/nutrients.h"

namespace kavo {

// Mineral phosphorus pools (still to come).
void pminrl() {}

}  // namespace kavo
