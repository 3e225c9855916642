// Land phase: ponds, wetlands and potholes of the HRU day.
// Every routine works on the current HRU ihru.
#pragma once
#include <cstdint>

namespace kavo {

// Pothole of the HRU.
void pothole();
// Wetland of the HRU.
void wetlan();
// Pond of the HRU.
void hrupond();

}  // namespace kavo
