// Allocation of the model state from the counts of the count pass.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "common/error.h"
#include "state/parm.h"
#include "state/state.h"

namespace kavo {

namespace {

#define KAVO_UNPAREN(...) __VA_ARGS__

// Largest byte size of one array, and of all of them together, that the model state accepts.
constexpr uint64_t kMaxBytes =
    static_cast<uint64_t>(std::numeric_limits<std::ptrdiff_t>::max() / 2);

// Adds the byte size of one array (extents clamped below at 0) to `total`; throws InputError
// naming the array when the size, or the running total, overflows.
template <size_t R>
void add_array_size(std::string_view name, const std::array<int64_t, R>& ext, uint64_t element,
                    uint64_t& total) {
  bool overflow = false;
  uint64_t n = 1;
  std::string shape;
  for (size_t d = 0; d < R; ++d) {
    const int64_t x = ext[d] < 0 ? 0 : ext[d];
    if (x > std::numeric_limits<int32_t>::max()) overflow = true;
    if (__builtin_mul_overflow(n, static_cast<uint64_t>(x), &n)) overflow = true;
    shape += (d == 0 ? "" : " x ") + std::to_string(x);
  }
  uint64_t bytes = 0;
  if (__builtin_mul_overflow(n, element, &bytes) || bytes > kMaxBytes) overflow = true;
  if (overflow)
    throw InputError("the size of array " + std::string(name) + " (" + shape +
                     " elements) overflows: the counts of the input are too large");
  if (__builtin_add_overflow(total, bytes, &total) || total > kMaxBytes)
    throw InputError("the model state overflows at array " + std::string(name) +
                     ": the counts of the input are too large");
}

}  // namespace

void Parm::check_array_sizes() const {
  uint64_t total = 0;
#define KAVO_FIXED_CHARS(W, name, N, COUNT) \
  add_array_size<1>(#name, {std::max<int64_t>(N, COUNT)}, sizeof(std::string) + (W), total);
#define KAVO_ARRAY(T, name, R, EXT, ...) \
  add_array_size<R>(#name, {KAVO_UNPAREN EXT}, sizeof(T), total);
#define KAVO_ARRAY_ORDER(T, name, R, EXT, O, ...) KAVO_ARRAY(T, name, R, EXT)
#define KAVO_CHARS(W, name, R, EXT) \
  add_array_size<R>(#name, {KAVO_UNPAREN EXT}, sizeof(std::string) + (W), total);
#include "state/parm_vars_each.h"
}

// Fixed character tables keep the entries they were built with and are enlarged (blank) only
// when a count needs more entries than their fixed size.
void Parm::allocate_arrays() {
#define KAVO_FIXED_CHARS(W, name, N, COUNT)              \
  if ((COUNT) > (N)) {                                   \
    name.allocate(#name, {std::max<int64_t>(N, COUNT)}); \
    name.fill(std::string(W, ' '));                      \
  }
#define KAVO_ARRAY(T, name, R, EXT, ...) name.allocate(#name, {KAVO_UNPAREN EXT});
#define KAVO_ARRAY_ORDER(T, name, R, EXT, O, ...) KAVO_ARRAY(T, name, R, EXT)
#define KAVO_CHARS(W, name, R, EXT)         \
  name.allocate(#name, {KAVO_UNPAREN EXT}); \
  name.fill(std::string(W, ' '));
#include "state/parm_vars_each.h"
  set_hru_prefetch();
}

void Parm::allocate_input_errors() {
#define KAVO_ARRAY_INPUTERR(T, name, R, EXT, ...) name.allocate(#name, {KAVO_UNPAREN EXT});
#include "state/parm_vars_each.h"
}

// Sets the fixed counts, checks the size of every array before any memory is requested,
// allocates every array zero-filled (extents below 0 taken as 0) and gives the variables
// their start values. A size overflow or a failed allocation ends the run with InputError.
void allocate_parms() {
  if (parm.arrays_allocated)
    throw InputError("the model state is already allocated: it is allocated once per run");
  parm.mvaro = 33;
  parm.mhruo = 68;
  parm.mrcho = 42;
  parm.msubo = 18;
  parm.mstdo = 112;
  parm.check_array_sizes();
  parm.allocate_arrays();
  parm.arrays_allocated = true;
  zero0();
  zero1();
  zero2();
  zeroini();
}

// Input-error arrays of the uncertainty run (iclb 9): (mhru, 2), (mrecc, 18, 2) and 7 values,
// all 0. The main program calls this once, after readfile; no reset routine touches them.
void allocate_input_errors() {
  parm.allocate_input_errors();
}

}  // namespace kavo
