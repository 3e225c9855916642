// Allocation of the model state from the counts of the count pass.
#include "state/parm.h"
#include "state/state.h"

namespace kavo {

#define KAVO_UNPAREN(...) __VA_ARGS__

void Parm::allocate_arrays() {
#define KAVO_SCALAR(T, name)
#define KAVO_STRING(W, name)
#define KAVO_FIXED_CHARS(W, name, N, COUNT)              \
  if ((COUNT) > (N)) {                                   \
    name.allocate(#name, {std::max<int64_t>(N, COUNT)}); \
    name.fill(std::string(W, ' '));                      \
  }
#define KAVO_ARRAY(T, name, R, EXT) name.allocate(#name, {KAVO_UNPAREN EXT});
#define KAVO_CHARS(W, name, R, EXT)         \
  name.allocate(#name, {KAVO_UNPAREN EXT}); \
  name.fill(std::string(W, ' '));
#define KAVO_ARRAY_COUNTPASS(T, name, R, EXT)
#define KAVO_ARRAY_INPUTERR(T, name, R, EXT)
#include "state/parm_vars.inc"
#undef KAVO_SCALAR
#undef KAVO_STRING
#undef KAVO_FIXED_CHARS
#undef KAVO_ARRAY
#undef KAVO_CHARS
#undef KAVO_ARRAY_COUNTPASS
#undef KAVO_ARRAY_INPUTERR
}

void Parm::allocate_input_errors() {
#define KAVO_SCALAR(T, name)
#define KAVO_STRING(W, name)
#define KAVO_FIXED_CHARS(W, name, N, COUNT)
#define KAVO_ARRAY(T, name, R, EXT)
#define KAVO_CHARS(W, name, R, EXT)
#define KAVO_ARRAY_COUNTPASS(T, name, R, EXT)
#define KAVO_ARRAY_INPUTERR(T, name, R, EXT) name.allocate(#name, {KAVO_UNPAREN EXT});
#include "state/parm_vars.inc"
#undef KAVO_SCALAR
#undef KAVO_STRING
#undef KAVO_FIXED_CHARS
#undef KAVO_ARRAY
#undef KAVO_CHARS
#undef KAVO_ARRAY_COUNTPASS
#undef KAVO_ARRAY_INPUTERR
}

void allocate_parms() {
  parm.mvaro = 33;
  parm.mhruo = 68;
  parm.mrcho = 42;
  parm.msubo = 18;
  parm.mstdo = 112;
  parm.allocate_arrays();
  zero0();
  zero1();
  zero2();
  zeroini();
}

void allocate_input_errors() {
  parm.allocate_input_errors();
}

}  // namespace kavo
