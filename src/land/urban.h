// Land phase: urban loads and filter strips of the HRU day.
// Every routine works on the current HRU ihru.
#pragma once
#include <cstdint>

namespace kavo {

// Urban build-up and wash-off, or the regression loads.
void urban();
// Filter-strip trapping of the runoff loads.
void filter();
// Riparian buffer trapping of the subsurface loads.
void buffer();

}  // namespace kavo
