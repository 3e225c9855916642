// What the rest of the program may call of the simulation driver.
#pragma once

#include <cstdint>

namespace kavo {

// The reading part of the start-up, in its fixed order: count pass, allocation, "file.cio",
// basin and water-quality files, forecast file, databases, configuration with everything it
// names, deposition file, initialisation after reading.
void read_basin();
// Year and day loops of one run.
void simulate();
// Day `day` of the current year: daily resets, weather, routing commands and daily output.
void simulate_day(int32_t day);
// Yearly reset of counters and sums.
void sim_inityr();
// Daily reset of fluxes and stress factors.
void sim_initday();
// One walk of the routing-command list.
void command();
// The current command of the list (icode and its fields set): runs it and adds its output
// slot into the hydrograph summary shyd.
void run_command();
}  // namespace kavo
