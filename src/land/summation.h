// Land phase: the daily reset of an HRU's working values, the HRU output sums and the
// summation of the HRUs into the subbasin's outflow in the routing record.
#pragma once
#include <cstdint>

namespace kavo {

// Resets the daily working values of HRU ihru and copies its precipitation of the day.
void varinit();
// The daily fluxes of HRU j to 0 and its nitrogen, phosphorus and temperature stress factors to
// 1 (no stress); the start of the HRU's day in varinit.
void reset_hru_day(int32_t j);
// Adds HRU ihru into the subbasin sums; after the subbasin's last HRU writes the subbasin's
// outflow into hydrograph slot ihout. Named virtual_ because `virtual` is a C++ keyword.
void virtual_();
// Pesticide loads of HRU ihru in mg, and its daily values added into the output sums.
void sumv();

}  // namespace kavo
