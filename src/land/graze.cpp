#include "land/management.h"

namespace kavo {

// Grazing (still to come).
void graze() {}

}  // namespace kavo
