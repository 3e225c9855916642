#include "input/input.h"

namespace kavo {

// Soil chemical initialisation of HRU ihru (still to come).
void soil_chem() {}

}  // namespace kavo
