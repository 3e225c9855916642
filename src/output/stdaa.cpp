#include "output/output.h"

namespace kavo {

// Average-annual basin summaries of the standard report (still to come).
void stdaa() {}

}  // namespace kavo
