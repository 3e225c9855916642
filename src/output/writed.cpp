#include "output/output.h"

namespace kavo {

// Daily output and accumulation (still to come).
void writed() {}

}  // namespace kavo
