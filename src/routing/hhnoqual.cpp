#include "routing/routing.h"

namespace kavo {

// Hourly conservative pass-through of the in-stream loads (still to come).
void hhnoqual() {}

}  // namespace kavo
