#include "state/parm.h"

namespace kavo {

Parm parm;

// The fixed-size character tables exist from the start (the count pass fills `title` before
// allocation); allocate_parms enlarges them when the counts need more entries.
Parm::Parm() {
#define KAVO_FIXED_CHARS(W, name, N, COUNT) \
  name.allocate(#name, {N});                \
  name.fill(std::string(W, ' '));
#include "state/parm_vars_each.h"
}

}  // namespace kavo
