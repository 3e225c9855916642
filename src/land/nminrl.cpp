#include "land/nutrients.h"

namespace kavo {

// Mineralisation and decay of nitrogen and residue (still to come).
void nminrl() {}

}  // namespace kavo
