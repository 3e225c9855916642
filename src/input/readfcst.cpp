#include "input/input.h"

namespace kavo {

// Forecast statistics file (still to come).
void readfcst() {}

}  // namespace kavo
