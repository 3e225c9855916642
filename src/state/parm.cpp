#include "state/parm.h"

namespace kavo {

Parm parm;

// The fixed-size character tables exist from the start (the count pass fills `title` before
// allocation); allocate_parms enlarges them when the counts need more entries.
Parm::Parm() {
#define KAVO_SCALAR(T, name, ...)
#define KAVO_STRING(W, name)
#define KAVO_FIXED_CHARS(W, name, N, COUNT) \
  name.allocate(#name, {N});                \
  name.fill(std::string(W, ' '));
#define KAVO_ARRAY(T, name, R, EXT, ...)
#define KAVO_ARRAY_SLOWEST(T, name, R, EXT, D, ...)
#define KAVO_CHARS(W, name, R, EXT)
#define KAVO_ARRAY_COUNTPASS(T, name, R, EXT)
#define KAVO_ARRAY_INPUTERR(T, name, R, EXT, ...)
#include "state/parm_vars.inc"
#undef KAVO_SCALAR
#undef KAVO_STRING
#undef KAVO_FIXED_CHARS
#undef KAVO_ARRAY
#undef KAVO_ARRAY_SLOWEST
#undef KAVO_CHARS
#undef KAVO_ARRAY_COUNTPASS
#undef KAVO_ARRAY_INPUTERR
}

}  // namespace kavo
