#include "land/nutrients.h"

namespace kavo {

// Soluble phosphorus in surface runoff and percolation (still to come).
void solp() {}

}  // namespace kavo
