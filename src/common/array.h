// 1-based, column-major arrays of the model state.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/error.h"

namespace kavo {

// Reports an index outside an array's extents (checked builds only). Throws std::out_of_range.
[[noreturn]] void array_index_fault(int dim, int64_t index, int64_t extent);

namespace array_order {

// The dimensions (0-based) from the fastest to the slowest in storage for an order code of
// Array (see there); every entry -1 when the code names no order of the rank.
template <int Rank>
constexpr std::array<int, Rank> fastest_to_slowest(int code) {
  std::array<int, Rank> o{};
  o.fill(-1);
  if (code >= 1 && code <= Rank) {
    int n = 0;
    for (int d = 0; d < Rank; ++d)
      if (d != code - 1) o[n++] = d;
    o[Rank - 1] = code - 1;
    return o;
  }
  if (Rank != 3 || code < 100 || code > 999) return o;
  std::array<bool, Rank> seen{};
  for (int n = 0; n < Rank; ++n, code /= 10) {
    const int d = code % 10 - 1;
    if (d < 0 || d >= Rank || seen[d]) {
      o.fill(-1);
      return o;
    }
    seen[d] = true;
    o[n] = d;
  }
  return o;
}

}  // namespace array_order

namespace array_layout {

// Arrays of at least this many bytes get pages of their own from the C library, every one
// starting at the same place in its first page (16 bytes in).
inline constexpr uint64_t kOwnPagesBytes = 128 * 1024;

// Unused 64-byte lines put before the first element of an array of `bytes` bytes called `name`:
// an array with pages of its own starts that many lines into them, chosen from its name, so that
// the values of one HRU in arrays of the same extents fall into different sets of the level-1
// cache instead of all into one. The lines are taken from the room the C library leaves at the
// end of the array's last page (4 KiB pages), so no page is added; 0 for smaller arrays.
inline uint64_t lead_lines(std::string_view name, uint64_t bytes) {
  if (bytes < kOwnPagesBytes) return 0;
  constexpr uint64_t kPage = 4096;
  const uint64_t pages = (bytes + 16 + kPage - 1) / kPage;  // the least the library maps
  const uint64_t room = pages * kPage - 16 - bytes;
  // one line of the room is left for the library's rounding of the block
  const uint64_t lines = room >= 128 ? room / 64 - 1 : 0;
  if (lines == 0) return 0;
  uint64_t h = 14695981039346656037ull;  // FNV-1a of the name
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h % (lines + 1);
}

}  // namespace array_layout

// Array<T, Rank, Order>: indexes run from 1 to each extent, in the model's order. `Order` says
// how the elements are stored:
// - a dimension d (1 to Rank; by default the last): dimension d varies slowest and the other
//   dimensions follow in their order, the first fastest. Array<float, 2> is column-major,
//   while Array<float, 2, 1> indexed (j, h) keeps the values of one j (an HRU) side by side.
// - for rank 3, three digits naming the dimensions from the slowest to the fastest:
//   Array<int32_t, 3, 123> indexed (y, n, j) keeps the values of one (y, n) for every j side by
//   side (the last index fastest), so that HRUs standing at the same slot of a table read
//   neighbouring values.
// Extents are fixed at allocation; extents below 0 are taken as 0 and an empty array is valid.
// Allocation value-initialises every element (0 for numbers). data(), begin() and end() walk
// the elements in storage order. An array of numbers large enough to get pages of its own
// starts a few cache lines into its storage (array_layout::lead_lines).
template <class T, int Rank, int Order = Rank>
class Array {
  static_assert(Rank >= 1 && Rank <= 3, "ranks 1 to 3");
  static_assert(array_order::fastest_to_slowest<Rank>(Order)[0] >= 0,
                "the order is one dimension of the rank, or for rank 3 the three dimensions "
                "from the slowest to the fastest");

 public:
  using value_type = T;
  static constexpr int rank = Rank;
  static constexpr int order = Order;

  Array() = default;
  Array(const Array& o) : v_(o.v_), n_(o.n_), ext_(o.ext_), allocated_(o.allocated_) {
    p_ = v_.data() + o.lead();
  }
  Array(Array&& o) noexcept
      : v_(std::move(o.v_)), p_(o.p_), n_(o.n_), ext_(o.ext_), allocated_(o.allocated_) {
    o.release();
  }
  Array& operator=(const Array& o) {
    if (this != &o) {
      v_ = o.v_;
      p_ = v_.data() + o.lead();
      n_ = o.n_;
      ext_ = o.ext_;
      allocated_ = o.allocated_;
    }
    return *this;
  }
  Array& operator=(Array&& o) noexcept {
    if (this != &o) {
      v_ = std::move(o.v_);
      p_ = o.p_;
      n_ = o.n_;
      ext_ = o.ext_;
      allocated_ = o.allocated_;
      o.release();
    }
    return *this;
  }

  // Allocates with the given extents. `name` labels the fatal error when the byte size
  // overflows or the memory cannot be obtained.
  void allocate(std::string_view name, const std::array<int64_t, Rank>& ext) {
    std::array<int32_t, Rank> e{};
    uint64_t n = 1;
    bool overflow = false;
    for (int d = 0; d < Rank; ++d) {
      int64_t x = std::max<int64_t>(ext[d], 0);
      if (x > std::numeric_limits<int32_t>::max()) overflow = true;
      e[d] = static_cast<int32_t>(std::min<int64_t>(x, std::numeric_limits<int32_t>::max()));
      if (__builtin_mul_overflow(n, static_cast<uint64_t>(x), &n)) overflow = true;
    }
    uint64_t bytes = 0;
    if (__builtin_mul_overflow(n, static_cast<uint64_t>(sizeof(T)), &bytes) ||
        bytes > static_cast<uint64_t>(std::numeric_limits<std::ptrdiff_t>::max() / 2))
      overflow = true;
    if (overflow)
      throw InputError("the size of array " + std::string(name) +
                       " overflows: the counts of the input are too large");
    uint64_t lead = 0;
    if constexpr (std::is_arithmetic_v<T>)
      lead = array_layout::lead_lines(name, bytes) * 64 / sizeof(T);
    try {
      std::vector<T> v(static_cast<size_t>(n + lead));
      v_.swap(v);
    } catch (const std::bad_alloc&) {
      throw InputError("not enough memory for array " + std::string(name) + " (" +
                       std::to_string(bytes) + " bytes)");
    } catch (const std::length_error&) {
      throw InputError("not enough memory for array " + std::string(name) + " (" +
                       std::to_string(bytes) + " bytes)");
    }
    p_ = v_.data() + lead;
    n_ = static_cast<int64_t>(n);
    ext_ = e;
    allocated_ = true;
  }

  template <class... I>
  requires(sizeof...(I) == Rank && (std::is_integral_v<I> && ...)) void allocate(I... e) {
    allocate("array", std::array<int64_t, Rank>{static_cast<int64_t>(e)...});
  }

  bool allocated() const { return allocated_; }
  // Extent of dimension d (1-based).
  int32_t extent(int d = 1) const { return ext_[d - 1]; }
  int64_t size() const { return n_; }
  bool empty() const { return n_ == 0; }

  void fill(const T& value) { std::fill(p_, p_ + n_, value); }

  T* data() { return p_; }
  const T* data() const { return p_; }
  T* begin() { return p_; }
  T* end() { return p_ + n_; }
  const T* begin() const { return p_; }
  const T* end() const { return p_ + n_; }

  T& operator()(int64_t i) requires(Rank == 1) {
    check(0, i);
    return p_[static_cast<size_t>(i - 1)];
  }
  const T& operator()(int64_t i) const requires(Rank == 1) {
    check(0, i);
    return p_[static_cast<size_t>(i - 1)];
  }
  T& operator()(int64_t i, int64_t j) requires(Rank == 2) {
    check(0, i);
    check(1, j);
    return p_[static_cast<size_t>(offset({i, j}))];
  }
  const T& operator()(int64_t i, int64_t j) const requires(Rank == 2) {
    check(0, i);
    check(1, j);
    return p_[static_cast<size_t>(offset({i, j}))];
  }
  T& operator()(int64_t i, int64_t j, int64_t k) requires(Rank == 3) {
    check(0, i);
    check(1, j);
    check(2, k);
    return p_[static_cast<size_t>(offset({i, j, k}))];
  }
  const T& operator()(int64_t i, int64_t j, int64_t k) const requires(Rank == 3) {
    check(0, i);
    check(1, j);
    check(2, k);
    return p_[static_cast<size_t>(offset({i, j, k}))];
  }

 private:
  // The dimensions (0-based) from the fastest to the slowest in storage.
  static constexpr std::array<int, Rank> kOrder = array_order::fastest_to_slowest<Rank>(Order);

  // Storage offset of a 1-based index tuple: the slowest dimension first, each further one
  // multiplied in by its extent (Horner form).
  int64_t offset(const std::array<int64_t, Rank>& idx) const {
    int64_t off = idx[kOrder[Rank - 1]] - 1;
    for (int n = Rank - 2; n >= 0; --n) off = off * ext_[kOrder[n]] + (idx[kOrder[n]] - 1);
    return off;
  }

  void check([[maybe_unused]] int d, [[maybe_unused]] int64_t i) const {
#ifdef KAVO_CHECKED
    if (i < 1 || i > ext_[d]) array_index_fault(d + 1, i, ext_[d]);
#endif
  }

  // Unused elements before the first one.
  int64_t lead() const {
    return p_ == nullptr ? 0 : p_ - v_.data();
  }
  void release() {
    p_ = nullptr;
    n_ = 0;
    ext_ = {};
    allocated_ = false;
  }

  std::vector<T> v_;  // the storage: lead() unused elements, then the n_ elements
  T* p_ = nullptr;    // the first element
  int64_t n_ = 0;
  std::array<int32_t, Rank> ext_{};
  bool allocated_ = false;
};

}  // namespace kavo
