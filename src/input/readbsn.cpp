#include "input/input.h"

namespace kavo {

// Basin file (still to come).
void readbsn() {}

}  // namespace kavo
