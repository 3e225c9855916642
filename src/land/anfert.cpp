#include "land/management.h"

namespace kavo {

// Automatic nitrogen fertilisation on plant nitrogen stress (still to come).
void anfert() {}

}  // namespace kavo
