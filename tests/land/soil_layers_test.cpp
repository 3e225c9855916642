// An HRU's layer column addresses the layer array's own elements, and its indexes are checked
// as the array's are.
#include "land/soil_layers.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/array.h"

namespace kavo {
namespace {

// Every layer of every HRU of a 4 x 3 array: read through the column, written through it.
TEST(LayerColumn, IsTheArraysColumnOfTheHru) {
  Array<float, 2> a;
  a.allocate(4, 3);
  for (int j = 1; j <= 3; ++j)
    for (int k = 1; k <= 4; ++k) a(k, j) = static_cast<float>(10 * j + k);
  for (int j = 1; j <= 3; ++j) {
    const LayerColumn c(a, j);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(&c(k), &a(k, j)) << k << " " << j;
      c(k) += 100.0f;
    }
  }
  for (int j = 1; j <= 3; ++j)
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(a(k, j), static_cast<float>(100 + 10 * j + k));
}

#ifdef KAVO_CHECKED
// A layer or an HRU outside the extents is the array's index fault.
TEST(LayerColumn, IndexesOutsideTheExtentsFault) {
  Array<float, 2> a;
  a.allocate(4, 3);
  EXPECT_THROW(static_cast<void>(LayerColumn(a, 0)), std::out_of_range);
  EXPECT_THROW(static_cast<void>(LayerColumn(a, 4)), std::out_of_range);
  const LayerColumn c(a, 2);
  EXPECT_THROW(static_cast<void>(c(0)), std::out_of_range);
  EXPECT_THROW(static_cast<void>(c(5)), std::out_of_range);
}
#endif

}  // namespace
}  // namespace kavo
