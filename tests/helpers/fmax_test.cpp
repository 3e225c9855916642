// The larger and smaller of two reals worked out in line are the C library's fmax and fmin bit
// for bit, signed zeros, infinities, subnormals and NaNs included.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "helpers/helpers.h"

namespace kavo {
namespace {

TEST(FmaxInline, GivesTheLibrarysValueBitForBit) {
  using L = std::numeric_limits<float>;
  // the library's own functions, called through pointers the compiler cannot see through
  float (*volatile lib_max)(float, float) = static_cast<float (*)(float, float)>(std::fmax);
  float (*volatile lib_min)(float, float) = static_cast<float (*)(float, float)>(std::fmin);
  const std::vector<float> values = {0.0f,
                                     -0.0f,
                                     1.0f,
                                     -1.0f,
                                     1.5f,
                                     std::nextafter(1.5f, 2.0f),
                                     -2.5f,
                                     1.0e-6f,
                                     L::min(),
                                     -L::min(),
                                     L::denorm_min(),
                                     -L::denorm_min(),
                                     L::max(),
                                     -L::max(),
                                     L::infinity(),
                                     -L::infinity(),
                                     L::quiet_NaN(),
                                     -L::quiet_NaN(),
                                     L::signaling_NaN(),
                                     std::bit_cast<float>(0x7fc00123u)};
  for (float x : values) {
    for (float y : values) {
      EXPECT_EQ(std::bit_cast<uint32_t>(fmax_inline(x, y)), std::bit_cast<uint32_t>(lib_max(x, y)))
          << "fmax(" << x << ", " << y << ")";
      EXPECT_EQ(std::bit_cast<uint32_t>(fmin_inline(x, y)), std::bit_cast<uint32_t>(lib_min(x, y)))
          << "fmin(" << x << ", " << y << ")";
    }
  }
}

}  // namespace
}  // namespace kavo
