#include "input/input.h"

namespace kavo {

// Stream water-quality file of reach i (still to come).
void readswq() {}

}  // namespace kavo
