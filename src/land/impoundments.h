// Land phase: ponds, wetlands and potholes of the HRU day.
// Every routine works on the current HRU ihru.
#pragma once
#include <cstdint>

#include "common/array.h"

namespace kavo {

// Pothole of the HRU: the share pot_fr of the HRU's surface runoff, sediment and nitrate goes
// to the subbasin's pothole; the pothole HRU's own pothole gains the water reaching the HRU's
// ground while it impounds, spills, seeps into the soil, evaporates, drains through tiles or is
// released, settles sediment and loses nitrate.
void pothole();
// True when HRU j holds its subbasin's pothole (pot_fr above 0) and that pothole is impounding
// at the HRU's rotation year and release slot: the pothole then takes the whole of the water
// reaching the HRU's ground (precipday) on the HRU's day.
bool pothole_impounding(int32_t j);
// Wetland of the HRU: diverts the share wet_fr of the HRU's yield and loads into the wetland,
// balances its water, sediment and nutrients and returns its release to the yield.
void wetlan();
// Pond of the HRU: diverts the share pnd_fr of the HRU's yield and loads into the pond, runs
// the pond balance and returns the release to the yield; the seepage recharges the shallow
// aquifer.
void hrupond();
// Water, sediment and nutrient balance of the pond of HRU j for the day, after the inflow
// pndflwi and pndsedin have been set: rain, evaporation, seepage, release, settling.
void pond(int32_t& j);

}  // namespace kavo
