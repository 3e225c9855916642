#include "output/output.h"

namespace kavo {

// Headings of the output tables and the column-position files (still to come).
void headout() {}

}  // namespace kavo
