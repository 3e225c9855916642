#include "land/pesticides.h"

namespace kavo {

// Pesticide in surface runoff, lateral flow and percolation (still to come).
void pestlch() {}

}  // namespace kavo
