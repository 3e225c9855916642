#include "land/nutrients.h"

namespace kavo {

// Nitrification and ammonia volatilisation (still to come).
void nitvol() {}

}  // namespace kavo
