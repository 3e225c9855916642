#include "routing/routing.h"

namespace kavo {

// Daily record command (still to come).
void recday() {}

}  // namespace kavo
