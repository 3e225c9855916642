#include "output/output.h"

namespace kavo {

// Average-annual output (still to come).
void writeaa() {}

}  // namespace kavo
