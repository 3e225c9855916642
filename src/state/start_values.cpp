// The plain start values of the reset routines, generated from the declarations.
#include "state/parm.h"
#include "state/reset_fill.h"
#include "state/state.h"

namespace kavo::reset {

#define KAVO_UNPAREN(...) __VA_ARGS__
#define KAVO_START(var, ROUTINES, VALUE) start(self, {KAVO_UNPAREN ROUTINES}, var, VALUE);

void declared_starts(Routine self) {
#define KAVO_SCALAR(T, name, ...) __VA_OPT__(KAVO_START(parm.name, __VA_ARGS__))
#define KAVO_ARRAY(T, name, R, EXT, ...) __VA_OPT__(KAVO_START(parm.name, __VA_ARGS__))
#define KAVO_ARRAY_ORDER(T, name, R, EXT, O, ...) __VA_OPT__(KAVO_START(parm.name, __VA_ARGS__))
#include "state/parm_vars_each.h"
}

}  // namespace kavo::reset
