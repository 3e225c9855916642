#include "state/state.h"

namespace kavo {

// Count pass of the input files (still to come).
void getallo() {}

// Re-run count pass with the check against the allocated extents (still to come).
void getallo2() {}

// HRU file pre-scan (still to come).
void hruallo(int32_t& nsubhru) { (void)nsubhru; }

}  // namespace kavo
