// The one global model state `parm`: every count, scalar, fixed table and array of the model.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/array.h"

namespace kavo {

// HRUs of one prefetch window: the HRU loop asks the caches for the next window's HRU state
// while it works through this one (state/hru_prefetch.cpp).
inline constexpr int32_t kHruWindow = 32;
// HRU state below this many bytes stays in the level-2 cache from one day to the next (1 MiB
// a core on the machines the model is run on), and is not prefetched.
inline constexpr uint64_t kHruPrefetchLeastBytes = 1 << 20;

// The storage of one HRU array (an array whose slowest dimension is the HRU, so that one HRU's
// values lie side by side, HRU after HRU): its first byte, its bytes and the bytes of one
// window of HRUs. Addresses are kept as integers: the prefetch only names them.
struct HruBlock {
  uintptr_t first = 0;
  uint64_t bytes = 0;
  uint64_t window_bytes = 0;  // kHruWindow times the bytes of one HRU's values (below 2^37)
};

// The HRU arrays the HRU day reads, dealt into kHruWindow slices of about equal bytes: HRU j
// of a window prefetches slice (j - 1) % kHruWindow of the next window, blocks
// slice[s] to slice[s + 1] - 1. Set by allocate_arrays and again once the inputs are read; it
// only describes where the arrays lie and which of them the run's settings make the day read.
struct HruPrefetch {
  std::vector<HruBlock> blocks;
  std::array<uint32_t, kHruWindow + 1> slice{};
};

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
  // Sets hru_prefetch from the arrays just allocated (state/hru_prefetch.cpp) and the run's
  // settings (the allocation sets it, the start-up and a re-run set it again once the inputs
  // are read); leaves it empty when the HRU arrays it would name hold fewer than least_bytes
  // bytes.
  void set_hru_prefetch(uint64_t least_bytes = kHruPrefetchLeastBytes);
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
  // Where the HRU arrays lie, for the prefetch ahead of the HRU loop (set by allocate_arrays).
  HruPrefetch hru_prefetch;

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
