#include "land/management.h"

namespace kavo {

// Scheduled irrigation from a source inside the land phase (still to come).
void irrsub() {}

}  // namespace kavo
