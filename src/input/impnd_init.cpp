#include "input/input.h"

namespace kavo {

// Impoundment initialisation (still to come).
void impnd_init() {}

}  // namespace kavo
