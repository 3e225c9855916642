#include "output/output.h"

namespace kavo {

// Daily HRU output line (still to come).
void hruday() {}

}  // namespace kavo
