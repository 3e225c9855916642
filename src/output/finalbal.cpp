#include "output/output.h"

namespace kavo {

// Final balance of the standard report (still to come).
void finalbal() {}

}  // namespace kavo
