// What the rest of the program may call of the scenario snapshot and rewind.
#pragma once

#include <cstdint>


namespace kavo {

// Saves the initial state before several scenario or forecast runs.
void storeinitial();
// Restores the initial state before a further run.
void rewind_init();

}  // namespace kavo
