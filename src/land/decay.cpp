#include "land/pesticides.h"

namespace kavo {

// Decay of pesticide on the foliage and in the soil (still to come).
void decay() {}

}  // namespace kavo
