#include "input/input.h"

namespace kavo {

// Constant point-source record file of record set i (still to come).
void readcnst() {}

// Monthly point-source record file of record set i (still to come).
void readmon() {}

// Yearly point-source record file of record set i (still to come).
void readyr() {}

}  // namespace kavo
