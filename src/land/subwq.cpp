#include "land/nutrients.h"

namespace kavo {

// Chlorophyll-a, BOD and dissolved oxygen of the surface runoff (still to come).
void subwq() {}

}  // namespace kavo
