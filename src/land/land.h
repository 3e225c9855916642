// What the rest of the program may call of the land phase.
#pragma once

#include <cstdint>

namespace kavo {

// Land phase of every HRU of the subbasin of the current command.
void subbasin();
// Tillage or biological mixing of the soil of HRU jj with efficiency bmix.
void tillmix(int32_t jj, float bmix);

}  // namespace kavo
