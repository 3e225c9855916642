// Internal to the routing phase: the depth search of the daily channel routers.
#pragma once

#include <cstdint>
#include <string>

namespace kavo {

// Flow depth and cross-section of the day's flow in the main channel of reach j, by steps of
// 0.01 m of depth within the banks or, at or above bankfull capacity, of floodplain depth
// (floodplain bottom 5 bankfull widths, sides 4:1) until the day's volume vol [m3] leaves
// within 24 hours. Leaves rchdep [m] and rcharea [m2]; returns the wetted perimeter [m].
// q is the day's mean flow rate [m3/s]; a flow that no depth up to 1000 m carries stops the
// run naming the reach file and the channel it gives.
float channel_section(int32_t j, float vol, float q);

// The reach file of reach j, for messages on its channel: "<file>: reach <j>", or "reach <j>"
// when no reach file was read for it.
std::string reach_file_of(int32_t j);

// Transmission losses and evaporation of the day's water in the main channel of reach j, whose
// section of the day has wetted perimeter p [m]: each taken first from the staying water `left`
// in proportion to the two volumes and the rest from the outflow `out` [m3], never more than
// is there; leaves rttlc and rtevp [m3].
void channel_losses(int32_t j, float p, float& out, float& left);

}  // namespace kavo
