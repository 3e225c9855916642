// Manning flow: the model's exponent 0.6666 and the order of its arithmetic.
#include <gtest/gtest.h>

#include <cmath>

#include "helpers/helpers.h"
#include "routing/routing.h"

namespace kavo {
namespace {

TEST(Qman, UsesTheExponentAsTheModelWritesIt) {
  // radius 8 m: 8^0.6666 = 3.9989, where an exact 2/3 would give 4
  const float v = qman(1.0f, 8.0f, 1.0f, 1.0f);
  EXPECT_EQ(v, std::pow(8.0f, 0.6666f));
  EXPECT_LT(v, 3.9995f);
  EXPECT_GT(v, 3.998f);
}

// Bankfull section of a 10 m wide, 1 m deep channel with 2:1 banks: area 8 m2, radius
// 8 / (6 + 2 sqrt 5) m, roughness 0.05, slope 0.001.
TEST(Qman, FlowAndVelocityOfAChannelSection) {
  const float r = 8.0f / (6.0f + 2.0f * std::sqrt(5.0f));
  EXPECT_NEAR(qman(8.0f, r, 0.05f, 0.001f), 4.228f, 5e-4f);
  EXPECT_NEAR(qman(1.0f, r, 0.05f, 0.001f), 0.5285f, 5e-5f);
  EXPECT_EQ(qman(8.0f, r, 0.05f, 0.0f), 0.0f);
}

}  // namespace
}  // namespace kavo
