// Expands the declarations of state/parm_vars.inc once: define the KAVO_* declaration macros
// you need, then include this file; every macro left undefined expands to nothing, and all of
// them are undefined again afterwards. No include guard: each include is one expansion.
#ifndef KAVO_SCALAR
#define KAVO_SCALAR(T, name, ...)
#endif
#ifndef KAVO_STRING
#define KAVO_STRING(W, name)
#endif
#ifndef KAVO_FIXED_CHARS
#define KAVO_FIXED_CHARS(W, name, N, COUNT)
#endif
#ifndef KAVO_ARRAY
#define KAVO_ARRAY(T, name, R, EXT, ...)
#endif
#ifndef KAVO_ARRAY_ORDER
#define KAVO_ARRAY_ORDER(T, name, R, EXT, O, ...)
#endif
#ifndef KAVO_CHARS
#define KAVO_CHARS(W, name, R, EXT)
#endif
#ifndef KAVO_ARRAY_COUNTPASS
#define KAVO_ARRAY_COUNTPASS(T, name, R, EXT)
#endif
#ifndef KAVO_ARRAY_INPUTERR
#define KAVO_ARRAY_INPUTERR(T, name, R, EXT, ...)
#endif
#include "state/parm_vars.inc"
#undef KAVO_SCALAR
#undef KAVO_STRING
#undef KAVO_FIXED_CHARS
#undef KAVO_ARRAY
#undef KAVO_ARRAY_ORDER
#undef KAVO_CHARS
#undef KAVO_ARRAY_COUNTPASS
#undef KAVO_ARRAY_INPUTERR
