#include "routing/routing.h"

namespace kavo {

// Water transfer command (still to come).
void transfer() {}

}  // namespace kavo
