#include "land/management.h"

namespace kavo {

// Kill of the plant without a yield (still to come).
void killop() {}

}  // namespace kavo
