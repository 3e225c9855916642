// Temperature correction of a rate: unchanged at 20 deg C, by the coefficient's power of the
// difference elsewhere.
#include <gtest/gtest.h>

#include <cmath>

#include "helpers/helpers.h"

namespace kavo {
namespace {

TEST(Theta, CorrectsTheRateToTheTemperature) {
  struct Case {
    float r20, thk, tmp, expected;
  };
  const Case cases[] = {
      {0.3f, 1.047f, 20.0f, 0.3f},       {1.0f, 1.047f, 30.0f, 1.582949f},  // 1.047^10
      {0.2f, 1.07f, 25.0f, 0.280510f},                                      // 0.2 x 1.07^5
      {0.2f, 1.07f, 10.0f, 0.101670f},                                      // 0.2 / 1.07^10
      {-0.1f, 1.07f, 30.0f, -0.196715f},  // a net growth rate keeps its sign
      {0.0f, 1.07f, 35.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(theta(c.r20, c.thk, c.tmp), c.expected, 2e-6f * (1.0f + std::fabs(c.expected)))
        << c.r20 << " " << c.thk << " " << c.tmp;
    // rates that share a coefficient and a temperature take the factor once: the same value
    // to the last bit
    EXPECT_EQ(theta(c.r20, c.thk, c.tmp), c.r20 * theta_factor(c.thk, c.tmp)) << c.tmp;
  }
  EXPECT_EQ(theta(0.3f, 1.047f, 20.0f), 0.3f);
}

}  // namespace
}  // namespace kavo
