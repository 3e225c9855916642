#include "input/input.h"

namespace kavo {

// Urban database (still to come).
void readurban() {}

}  // namespace kavo
