#include "land/urban.h"

namespace kavo {

// Filter-strip trapping of the runoff loads (still to come).
void filter() {}

}  // namespace kavo
