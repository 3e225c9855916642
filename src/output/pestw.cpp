#include "output/output.h"

namespace kavo {

// Pesticide report (still to come).
void pestw() {}

}  // namespace kavo
