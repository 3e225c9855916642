#include "input/input.h"

namespace kavo {

// Master control file "file.cio" and the opening of the output files (still to come).
void readfile() {}

}  // namespace kavo
