#include "land/management.h"

namespace kavo {

// Continuous fertiliser application (still to come).
void confert() {}

}  // namespace kavo
