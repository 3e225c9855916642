#include "routing/routing.h"

namespace kavo {

// Yearly record command (still to come).
void recyear() {}

}  // namespace kavo
