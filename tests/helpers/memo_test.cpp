// One-entry memos of pure functions: whatever the memo held before, the value given is the
// function's own, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "helpers/helpers.h"

namespace kavo {
namespace {

TEST(MemoExp, GivesTheExponentialBitForBit) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // each run of arguments goes through one memo that starts zero-filled
  const std::vector<std::vector<float>> runs = {
      {0.0f, 0.0f, 1.0f, 1.0f, 0.0f},  // a zero-filled memo holds nothing: exp(0) is 1
      {-0.0f, 0.0f, -0.0f},            // signed zeros
      {-200.0f, -200.0f, 0.0f},        // an exponential of 0 is evaluated every time
      {-1.5f, -1.5f, std::nextafter(-1.5f, 0.0f), -1.5f},  // one unit in the last place apart
      {nan, nan, 2.0f, 2.0f},
      {89.0f, 89.0f, -20.0f},  // overflow to infinity
      {1.0e-40f, 1.0e-40f, -1.0e-40f},
  };
  for (const std::vector<float>& run : runs) {
    float key = 0.0f, value = 0.0f;
    for (size_t i = 0; i < run.size(); ++i) {
      const float got = memo_exp(run[i], key, value);
      EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(std::exp(run[i])))
          << "argument " << i + 1 << " of a run starting " << run[0] << ": " << run[i];
    }
  }
}

}  // namespace
}  // namespace kavo
