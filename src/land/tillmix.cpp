#include "land/land.h"

namespace kavo {

// Tillage and biological mixing (still to come).
void tillmix(int32_t jj, float bmix) { (void)jj; (void)bmix; }

}  // namespace kavo
