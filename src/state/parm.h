// The one global model state `parm`: every count, scalar, fixed table and array of the model.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/array.h"

namespace kavo {

// Every variable is declared once, in state/parm_vars.inc, by one of these macros:
//   KAVO_SCALAR(type, name)                  a number
//   KAVO_STRING(width, name)                 a blank-padded character field
//   KAVO_FIXED_CHARS(width, name, n, count)  a character table of at least n entries, and of
//                                            `count` entries when the count needs more
//   KAVO_ARRAY(type, name, rank, (extents))  an array allocated by allocate_parms
//   KAVO_ARRAY_ORDER(type, name, rank, (extents), order)
//                                            the same, stored in another order (the order
//                                            code of Array): d stores dimension d (the HRU
//                                            index) slowest, so that the values of one HRU lie
//                                            side by side; 123 stores a rank-3 table with its
//                                            last index (the HRU) fastest, so that HRUs at the
//                                            same slot read neighbouring values; indexes stay
//                                            in the order of (extents)
//   KAVO_CHARS(width, name, rank, (extents)) a character array allocated by allocate_parms
//   KAVO_ARRAY_COUNTPASS(...)                allocated by the count pass
//   KAVO_ARRAY_INPUTERR(..., (extents)[, d]) the input-error arrays of the uncertainty run,
//                                            optionally stored with dimension d slowest
// A scalar or an array that a reset routine sets to a plain value ends its declaration with
// the routines and the value, e.g. `KAVO_ARRAY(float, wtab, 1, (mhru), (zero0), 0.8f)`: the
// routines zero0, zero1, zero2 and zeroini set it (every element) from these declarations.
// The declaration of Parm, its allocation, the plain resets and the visitor over all variables
// are expansions of that one list.
struct Parm {
  Parm();
  // Checks the byte size of every array that allocate_parms owns against the current counts
  // and throws InputError, before any memory is requested, when one of them overflows.
  void check_array_sizes() const;
  // Allocates every array that allocate_parms owns, zero-filled, with the current counts.
  void allocate_arrays();
  // Allocates and zeroes the input-error arrays (uncertainty runs only).
  void allocate_input_errors();

  // Calls f(name, variable) for every variable of the model state, in declaration order:
  // scalars as T&, character fields as std::string&, arrays as Array<T, R, S>&.
  template <class F>
  void for_each_variable(F&& f) {
#define KAVO_SCALAR(T, name, ...) f(#name, name);
#define KAVO_STRING(W, name) f(#name, name);
#define KAVO_FIXED_CHARS(W, name, N, COUNT) f(#name, name);
#define KAVO_ARRAY(T, name, R, EXT, ...) f(#name, name);
#define KAVO_ARRAY_ORDER(T, name, R, EXT, O, ...) f(#name, name);
#define KAVO_CHARS(W, name, R, EXT) f(#name, name);
#define KAVO_ARRAY_COUNTPASS(T, name, R, EXT) f(#name, name);
#define KAVO_ARRAY_INPUTERR(T, name, R, EXT, ...) f(#name, name);
#include "state/parm_vars_each.h"
  }

  // True once allocate_parms has allocated the arrays (they are allocated once per process).
  bool arrays_allocated = false;

#define KAVO_SCALAR(T, name, ...) T name{};
#define KAVO_STRING(W, name) std::string name = std::string(W, ' ');
#define KAVO_FIXED_CHARS(W, name, N, COUNT) Array<std::string, 1> name;
#define KAVO_ARRAY(T, name, R, EXT, ...) Array<T, R> name;
#define KAVO_ARRAY_ORDER(T, name, R, EXT, O, ...) Array<T, R, O> name;
#define KAVO_CHARS(W, name, R, EXT) Array<std::string, R> name;
#define KAVO_ARRAY_COUNTPASS(T, name, R, EXT) Array<T, R> name;
#define KAVO_ARRAY_INPUTERR(T, name, R, EXT, ...) Array<T, R __VA_OPT__(, ) __VA_ARGS__> name;
#include "state/parm_vars_each.h"
};

// The model state.
extern Parm parm;

}  // namespace kavo
