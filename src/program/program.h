// What the program entry may call: the whole run of one process.
#pragma once

namespace kavo {

// The main program: start-up, scenario loop, calibration tools; returns the exit status.
int run_program();

}  // namespace kavo
