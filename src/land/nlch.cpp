#include "land/nutrients.h"

namespace kavo {

// Nitrate in surface runoff, lateral flow and percolation (still to come).
void nlch() {}

}  // namespace kavo
