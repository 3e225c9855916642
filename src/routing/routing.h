// What the rest of the program may call of the routing phase.
#pragma once

#include <cstdint>


namespace kavo {

// Reach routing command.
void route();
// Reservoir routing command.
void routres();
// Water transfer command.
void transfer();
// Add command.
void addh();
// Hourly record command.
void rechour();
// Monthly record command.
void recmon();
// Yearly record command.
void recyear();
// Save command.
void save();
// Daily record command.
void recday();
// Constant record command.
void reccnst();
// Structure command.
void structure();
// Save-as-concentrations command.
void saveconc();
// Calibration-record command.
void autocal();
}  // namespace kavo
