#include "input/input.h"

namespace kavo {

// Management operation schedule of HRU ihru (from line 31 of its management file) (still to come).
void readmgt_ops() {}

}  // namespace kavo
