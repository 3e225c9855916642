#include "input/input.h"

namespace kavo {

// Soil physical initialisation of HRU ihru (still to come).
void soil_phys() {}

}  // namespace kavo
