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
// Yearly reset of counters and sums.
void sim_inityr();
// Daily reset of fluxes and stress factors.
void sim_initday();
// One walk of the routing-command list.
void command();
}  // namespace kavo
