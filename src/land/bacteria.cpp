#include "land/pesticides.h"

namespace kavo {

// Bacteria on the foliage and in the soil, and their loads (still to come).
void bacteria() {}

}  // namespace kavo
