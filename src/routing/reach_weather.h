// Internal to the routing phase: the weather a reach's water takes.
#pragma once

#include <cstdint>

#include "state/parm.h"

namespace kavo {

// The HRU whose weather (air temperature, radiation, day length) reach j's water takes: the
// first HRU of the reach's subbasin. A reach fed only by other reaches has no land of its own
// (its subbasin has no HRUs): it takes the weather of the basin's first HRU.
inline int32_t reach_weather_hru(int32_t j) {
  return parm.hrutot(j) > 0 && parm.hru1(j) >= 1 ? parm.hru1(j) : 1;
}

}  // namespace kavo
