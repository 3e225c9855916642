// What the rest of the program may call of the scenario snapshot and rewind.
#pragma once

#include <cstdint>

namespace kavo {

// Saves the initial state before several scenario or forecast runs.
void storeinitial();
// Restores the initial state before a further run.
void rewind_init();

// ---- Steps of the rewind that re-position the measured-data files
// First-read flags of the measured-weather readers = 1 (precipitation and temperature files,
// radiation, humidity, wind, potential evapotranspiration).
void reset_weather_flags();
// First-read flags of the hourly and daily record readers = 1; every measured-weather, record
// and daily reservoir-outflow file rewound and its heading lines read again.
void rewind_files();

}  // namespace kavo
