#include "land/nutrients.h"

namespace kavo {

// Nitrate in rainfall (still to come).
void nrain() {}

}  // namespace kavo
