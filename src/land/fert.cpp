#include "land/management.h"

namespace kavo {

// Scheduled fertiliser application at the current fertiliser slot (still to come).
void fert() {}

}  // namespace kavo
