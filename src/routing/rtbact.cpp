#include "routing/routing.h"

namespace kavo {

// In-stream bacteria (still to come).
void rtbact() {}

}  // namespace kavo
