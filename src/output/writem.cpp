#include "output/output.h"

namespace kavo {

// Monthly and yearly output (still to come).
void writem() {}

}  // namespace kavo
