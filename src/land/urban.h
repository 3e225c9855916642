// Land phase: urban loads and filter strips of the HRU day.
// Every routine works on the current HRU ihru.
#pragma once
#include <cstdint>

namespace kavo {

// Urban loads of the runoff: the pervious loads scaled by 1 - fimp plus the impervious loads,
// by the regression equations (iurban 1) or by build-up and wash-off of solids (iurban 2).
void urban();
// Storm load [kg] of constituent code (1 chemical oxygen demand, 2 suspended solids, 3 total
// nitrogen, 4 total phosphorus) from the impervious area of HRU ihru, by the regional
// regression equations of its subbasin's precipitation region; 0 for any other code.
float regres(int32_t code);
// Street sweeping of HRU ihru at its next sweeping slot nsweep: removes solids from the
// impervious surface and moves the slot on.
void sweep();
// Filter-strip trapping of the runoff loads of sediment, nutrients, pesticides and bacteria.
void filter();
// Riparian buffer trapping of the nitrate of lateral flow and groundwater flow.
void buffer();

}  // namespace kavo
