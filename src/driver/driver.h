// What the rest of the program may call of the simulation driver.
#pragma once

#include <cstdint>
#include <functional>

namespace kavo {

struct LandProcesses;

// What a test may put into a run to watch it: the process routines of the subbasin commands
// (none: the model's own) and a routine called after every command of the day's list, with
// the command's entry in the list. A run of the program leaves both empty.
struct RunHooks {
  const LandProcesses* land = nullptr;
  void (*after_command)(int32_t entry) = nullptr;
};

// The reading part of the start-up, in its fixed order: count pass, allocation, "file.cio",
// basin and water-quality files, forecast file, databases, configuration with everything it
// names, deposition file, initialisation after reading.
void read_basin();
// The steps of read_basin after the count pass and the allocation: every input file in the
// fixed order (the files "file.cio" names up to the databases, then the watershed configuration
// with every file it names, checked as a whole, and the deposition file), then the
// initialisation after reading with the checks of the routed reaches and transfers.
void read_input_files();
void read_control_files();
void read_configuration();
void init_after_reading();
// The inputs read again by a calibration re-run, on the state the re-run has reset: the same
// order from "file.cio" on, with `changes` (the parameter changes) applied after the
// configuration and before the initialisation; the deposition file is not read again.
void reread_basin(const std::function<void()>& changes);
// After the reading, of the start-up and of every re-run: the input summary, the measured-weather
// files opened past their headings, and the headings of the output tables.
void summary_and_headings();
// Year and day loops of one run.
void simulate(const RunHooks& hooks = {});
// Day `day` of the current year: daily resets, weather, routing commands and daily output.
void simulate_day(int32_t day, const RunHooks& hooks = {});
// Yearly reset of counters and sums.
void sim_inityr();
// Daily reset of fluxes and stress factors.
void sim_initday();
// True on the simulated day parm.i of year parm.iyr when the forecast period starts there: its
// weather is generated from the start of that day on.
bool forecast_start_day();
// One walk of the routing-command list.
void command(const RunHooks& hooks = {});
// The current command of the list (icode and its fields set): runs it and adds its output
// slot into the hydrograph summary shyd.
void run_command(const RunHooks& hooks = {});
}  // namespace kavo
