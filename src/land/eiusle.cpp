#include "land/nutrients.h"

namespace kavo {

// Rainfall erosion index of the day (still to come).
void eiusle() {}

}  // namespace kavo
