#include "output/output.h"

namespace kavo {

// Heading of the yearly basin table (still to come).
void std3() {}

}  // namespace kavo
