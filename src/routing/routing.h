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
// Manning flow [m3/s] of a section of area x1 [m2], hydraulic radius x2 [m], roughness x3, slope x4.
float qman(float x1, float x2, float x3, float x4);
// Rate r20 at 20 deg C corrected to temperature tmp [deg C] with coefficient thk.
float theta(float r20, float thk, float tmp);

}  // namespace kavo
