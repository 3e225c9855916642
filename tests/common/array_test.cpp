#include "common/array.h"

#include <gtest/gtest.h>

#include <stdexcept>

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
}
#else
TEST(Array, CheckedBuildReportsAnIndexOutsideTheExtents) {
  GTEST_SKIP() << "bounds checks are off in this build";
}
#endif

}  // namespace
}  // namespace kavo
