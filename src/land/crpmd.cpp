#include "land/plants.h"

namespace kavo {

// Plant driver: growth, dormancy and the operations scheduled by date or heat units (still to come).
void crpmd() {}

}  // namespace kavo
