// Land phase: pesticides and bacteria of the HRU day.
// Every routine works on the current HRU ihru.
#pragma once
#include <cstdint>

namespace kavo {

// Pesticide washed off the foliage.
void washp();
// Decay of pesticide on the foliage and in the soil.
void decay();
// Pesticide in surface runoff, lateral flow and percolation.
void pestlch();
// Pesticide sorbed to sediment (iwave 0: the HRU form).
void pesty(int32_t& iwave);
// Bacteria on the foliage and in the soil, and their loads.
void bacteria();

}  // namespace kavo
