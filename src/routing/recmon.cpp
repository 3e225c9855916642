#include "routing/routing.h"

namespace kavo {

// Monthly record command (still to come).
void recmon() {}

}  // namespace kavo
