#include "output/output.h"

namespace kavo {

// Daily subbasin output line (still to come).
void subday() {}

}  // namespace kavo
