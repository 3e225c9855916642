#include "output/output.h"

namespace kavo {

// Input summary, second part (still to come).
void std2() {}

}  // namespace kavo
