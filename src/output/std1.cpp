#include "output/output.h"

namespace kavo {

// Input summary, first part (still to come).
void std1() {}

}  // namespace kavo
