// What the rest of the program may call of the simulation driver.
#pragma once

#include <cstdint>

#include "common/array.h"

namespace kavo {

// The main program: start-up, scenario loop, calibration tools; returns the exit status.
int run_program();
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
// Month i_mo of day iida.
void xmon();
// Day of the year of day `day` of month `mon` from the cumulative day table numdays(1..13).
int32_t jdt(const Array<int32_t, 1>& numdays, int32_t day, int32_t mon);

}  // namespace kavo
