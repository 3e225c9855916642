#include "output/output.h"

namespace kavo {

// Daily impoundment output line (still to come).
void impndday() {}

}  // namespace kavo
