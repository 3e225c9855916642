#include "common/array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/error.h"

namespace kavo {
namespace {

TEST(Array, OneBasedColumnMajorZeroFilled) {
  Array<float, 3> a;
  a.allocate(2, 3, 4);
  EXPECT_EQ(a.size(), 24);
  for (float v : a) EXPECT_EQ(v, 0.0f);
  a(2, 1, 1) = 1.0f;
  a(1, 2, 1) = 2.0f;
  a(1, 1, 2) = 3.0f;
  EXPECT_EQ(a.data()[1], 1.0f);
  EXPECT_EQ(a.data()[2], 2.0f);
  EXPECT_EQ(a.data()[6], 3.0f);
  Array<int32_t, 2> e;
  e.allocate(-3, 5);
  EXPECT_TRUE(e.empty());
  EXPECT_EQ(e.extent(1), 0);
  EXPECT_EQ(e.extent(2), 5);
}

// A storage order with another dimension slowest: indexes and extents stay in the model's
// order, the other dimensions keep theirs, first fastest.
TEST(Array, ChosenDimensionSlowestInStorage) {
  Array<float, 2, 1> h;  // (object, hour)
  h.allocate(3, 24);
  EXPECT_EQ(h.extent(1), 3);
  EXPECT_EQ(h.extent(2), 24);
  h(1, 2) = 1.0f;
  h(2, 1) = 2.0f;
  h(3, 24) = 3.0f;
  EXPECT_EQ(h.data()[1], 1.0f);
  EXPECT_EQ(h.data()[24], 2.0f);
  EXPECT_EQ(h.data()[71], 3.0f);

  Array<int32_t, 3, 2> p;  // (slot, object, layer)
  p.allocate(2, 3, 4);
  EXPECT_EQ(p.size(), 24);
  int32_t n = 0;
  for (int32_t j = 1; j <= 3; ++j)
    for (int32_t l = 1; l <= 4; ++l)
      for (int32_t k = 1; k <= 2; ++k) p(k, j, l) = n++;
  for (int32_t x = 0; x < 24; ++x) EXPECT_EQ(p.data()[x], x);

  Array<int32_t, 3, 1> q;  // (object, row, column)
  q.allocate(2, 3, 4);
  EXPECT_EQ(&q(1, 2, 1) - q.data(), 1);
  EXPECT_EQ(&q(1, 1, 2) - q.data(), 3);
  EXPECT_EQ(&q(2, 1, 1) - q.data(), 12);

  p.fill(7);
  for (int32_t x : p) EXPECT_EQ(x, 7);
  Array<float, 2, 1> e;
  e.allocate(0, 24);
  EXPECT_TRUE(e.empty());
  EXPECT_EQ(e.extent(2), 24);
}

// A rank-3 order given dimension by dimension, from the slowest to the fastest: (rotation year,
// slot, HRU) tables with the HRU fastest keep the HRUs of one slot side by side.
TEST(Array, RankThreeOrderFromSlowestToFastest) {
  Array<int32_t, 3, 123> t;  // (year, slot, object), the last index fastest
  t.allocate(2, 3, 4);
  EXPECT_EQ(t.extent(1), 2);
  EXPECT_EQ(t.extent(2), 3);
  EXPECT_EQ(t.extent(3), 4);
  int32_t n = 0;
  for (int32_t y = 1; y <= 2; ++y)
    for (int32_t k = 1; k <= 3; ++k)
      for (int32_t j = 1; j <= 4; ++j) t(y, k, j) = n++;
  for (int32_t x = 0; x < 24; ++x) EXPECT_EQ(t.data()[x], x);

  // every permutation addresses each element once, with the named dimension strides
  Array<int32_t, 3, 213> u;  // slot slowest, then year, object fastest
  u.allocate(2, 3, 4);
  EXPECT_EQ(&u(1, 1, 2) - u.data(), 1);
  EXPECT_EQ(&u(2, 1, 1) - u.data(), 4);
  EXPECT_EQ(&u(1, 2, 1) - u.data(), 8);
  Array<int32_t, 3, 312> w;  // object slowest, then year, slot fastest
  w.allocate(2, 3, 4);
  EXPECT_EQ(&w(1, 2, 1) - w.data(), 1);
  EXPECT_EQ(&w(2, 1, 1) - w.data(), 3);
  EXPECT_EQ(&w(1, 1, 2) - w.data(), 6);
  // a single dimension and its three-digit spelling store alike
  Array<int32_t, 3, 2> s2;
  Array<int32_t, 3, 231> s231;
  s2.allocate(2, 3, 4);
  s231.allocate(2, 3, 4);
  for (int32_t k = 1; k <= 2; ++k)
    for (int32_t j = 1; j <= 3; ++j)
      for (int32_t l = 1; l <= 4; ++l)
        EXPECT_EQ(&s2(k, j, l) - s2.data(), &s231(k, j, l) - s231.data());
  static_assert(array_order::fastest_to_slowest<3>(112)[0] < 0, "a repeated dimension is no order");
  static_assert(array_order::fastest_to_slowest<3>(124)[0] < 0,
                "dimension 4 is no dimension of rank 3");
  static_assert(array_order::fastest_to_slowest<2>(12)[0] < 0, "digit codes are for rank 3");
}

// The byte-size check of the allocation covers the reordered arrays alike.
TEST(Array, SizeOverflowNamesTheArray) {
  Array<double, 3, 2> a;
  try {
    a.allocate("sol_big", {2147483647, 2147483647, 8});
    FAIL();
  } catch (const InputError& e) {
    EXPECT_NE(std::string(e.what()).find("array sol_big overflows"), std::string::npos);
  }
  EXPECT_FALSE(a.allocated());
}

// A large array starts some cache lines into its storage: every element, fill, walk, copy and
// move behaves as in any array, and a copy is a storage of its own with the same start.
TEST(Array, LargeArraysStartIntoTheirStorageAndBehaveAsAnyArray) {
  constexpr int32_t kLayers = 12, kHrus = 10000;  // 480,000 bytes: pages of its own
  const char* name = "sol_st";
  ASSERT_GT(array_layout::lead_lines(name, 4ull * kLayers * kHrus), 0u);
  Array<float, 2> a;
  a.allocate(name, {kLayers, kHrus});
  EXPECT_EQ(a.size(), int64_t{kLayers} * kHrus);
  EXPECT_EQ(a.end() - a.begin(), a.size());
  EXPECT_EQ(a.begin(), a.data());
  for (float v : a) ASSERT_EQ(v, 0.0f);
  for (int32_t j = 1; j <= kHrus; ++j)
    for (int32_t l = 1; l <= kLayers; ++l) a(l, j) = static_cast<float>(j * 100 + l);
  EXPECT_EQ(a.data()[0], 101.0f);
  EXPECT_EQ(a.data()[a.size() - 1], static_cast<float>(kHrus * 100 + kLayers));

  Array<float, 2> copy(a);
  EXPECT_NE(copy.data(), a.data());
  EXPECT_EQ((reinterpret_cast<uintptr_t>(copy.data()) - reinterpret_cast<uintptr_t>(a.data())) % 64,
            0u);
  copy(3, 7) = -1.0f;
  EXPECT_EQ(a(3, 7), 703.0f);
  Array<float, 2> assigned;
  assigned = a;
  EXPECT_TRUE(std::equal(a.begin(), a.end(), assigned.begin(), assigned.end()));

  const float* storage = a.data();
  Array<float, 2> moved(std::move(a));
  EXPECT_EQ(moved.data(), storage);
  EXPECT_EQ(moved(12, kHrus), static_cast<float>(kHrus * 100 + 12));
  EXPECT_EQ(moved.extent(1), kLayers);
  EXPECT_TRUE(a.empty());
  EXPECT_FALSE(a.allocated());
  assigned = std::move(moved);
  EXPECT_EQ(assigned.data(), storage);
  EXPECT_TRUE(moved.empty());
  assigned.fill(2.5f);
  EXPECT_EQ(std::count(assigned.begin(), assigned.end(), 2.5f), assigned.size());
  // small arrays and arrays of other element types start at their storage's first element
  EXPECT_EQ(array_layout::lead_lines(name, array_layout::kOwnPagesBytes - 4), 0u);
  Array<std::string, 1> text;
  text.allocate("names", {100000});
  EXPECT_EQ(text.end() - text.begin(), 100000);
}

// The lines put before a large array come out of the room the C library leaves at the end of
// its last page, so no array takes a page more; arrays of one size spread over many starts.
TEST(Array, LeadLinesFitTheLastPageAndSpreadOverTheNames) {
  for (uint64_t bytes = array_layout::kOwnPagesBytes; bytes < 4u << 20; bytes += 4092) {
    const uint64_t pages = (bytes + 16 + 4095) / 4096;
    for (const char* name : {"sol_no3", "idplt", "pcpband", "x"})
      ASSERT_LE(bytes + 16 + 64 * array_layout::lead_lines(name, bytes), pages * 4096)
          << name << ", " << bytes << " bytes";
  }
  std::set<uint64_t> starts;
  for (int n = 0; n < 64; ++n)
    starts.insert(array_layout::lead_lines("sol_" + std::to_string(n), 480000));
  EXPECT_GE(starts.size(), 32u);  // of at most 51 lines of room
}

#ifdef KAVO_CHECKED
TEST(Array, CheckedBuildReportsAnIndexOutsideTheExtents) {
  Array<float, 2> a;
  a.allocate(3, 2);
  EXPECT_NO_THROW(a(3, 2));
  EXPECT_THROW(a(0, 1), std::out_of_range);
  EXPECT_THROW(a(4, 1), std::out_of_range);
  EXPECT_THROW(a(1, 3), std::out_of_range);
  Array<int32_t, 1> empty;
  empty.allocate(0);
  EXPECT_THROW(empty(1), std::out_of_range);
  try {
    a(1, 7);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("7 outside 1..2 in dimension 2"), std::string::npos);
  }
  // dimensions are named in the model's order whatever the storage order
  Array<float, 3, 2> p;
  p.allocate(2, 3, 4);
  EXPECT_NO_THROW(p(2, 3, 4));
  EXPECT_THROW(p(3, 1, 1), std::out_of_range);
  EXPECT_THROW(p(1, 4, 1), std::out_of_range);
  EXPECT_THROW(p(1, 1, 5), std::out_of_range);
  try {
    p(1, 4, 1);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("4 outside 1..3 in dimension 2"), std::string::npos);
  }
}
#else
TEST(Array, CheckedBuildReportsAnIndexOutsideTheExtents) {
  GTEST_SKIP() << "bounds checks are off in this build";
}
#endif

}  // namespace
}  // namespace kavo
