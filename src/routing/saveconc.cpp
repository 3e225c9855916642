#include "routing/routing.h"

namespace kavo {

// Save-as-concentrations command (still to come).
void saveconc() {}

}  // namespace kavo
