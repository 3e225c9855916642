#include "land/management.h"

namespace kavo {

// Automatic irrigation from a source inside the land phase (still to come).
void autoirr() {}

}  // namespace kavo
