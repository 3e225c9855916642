// Internal to the routing phase: the steps that the daily and the hourly channel sediment
// routing share (simplified Bagnold stream power; downcutting of the bed).
#pragma once

#include <cstdint>

namespace kavo {

// Sediment in the water of reach j after the exchange with the bed [t]: the water of volume
// vol [m3] at peak velocity vp [m/s] can carry a concentration that grows with the velocity (at
// most that of 5 m/s); of the sediment sin [t] it holds, a surplus above that capacity is
// deposited, a deficit re-entrained from the bed as far as the channel's erodibility and cover
// allow.
float carried_sediment(int32_t j, float vp, float vol, float sin);

// With channel degradation on, a flow of more than 1.4 million m3 (vol) cuts the main channel
// of reach j deeper (by the day's depth rchdep), until it has been deepened by its initial drop
// (slope x length [m]); the width keeps the width/depth ratio, the slope falls and the new
// section gets new travel-time coefficients.
void channel_downcut(int32_t j, float vol);

}  // namespace kavo
