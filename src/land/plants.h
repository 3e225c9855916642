// Land phase: plants of the HRU day: the plant driver and the operations it dispatches.
// Every routine works on the current HRU ihru.
#pragma once
#include <cstdint>

namespace kavo {

// Plant driver: growth, dormancy and the operations scheduled by date or heat units.
void crpmd();

}  // namespace kavo
