/*
 * Checks the fit of an S-shaped curve through two points, then the curve numbers and retention
 * values that build on such a fit. Expected values are worked out again here from the formulas,
 * next to fixed figures. The soil water sums must be in `parm` before `curno` runs, since it fits
 * the retention curve to them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::s_curve;

TEST(Ascrv, FitsTheCurveThroughBothPoints) {
  float b1 = 0.0f, b2 = 0.0f;
  // With y = x / (x + exp(b1 - b2 x)), the points give ln(10 / 0.5 - 10) = 2.3026 and ln(100 /
  // 0.95 - 100) = 1.6607, so b2 = 0.6419 / 90 and b1 = 2.3026 + 10 b2.
  ascrv(0.5f, 0.95f, 10.0f, 100.0f, b1, b2);
  EXPECT_NEAR(b1, 2.37390f, 1e-5f);
  EXPECT_NEAR(b2, 0.0071317f, 1e-7f);
  EXPECT_NEAR(s_curve(10.0f, b1, b2), 0.5f, 1e-5f);
  EXPECT_NEAR(s_curve(100.0f, b1, b2), 0.95f, 1e-5f);
}

// The retention at field capacity and at saturation follows from the fitted shape
// coefficients: smx (1 - sw / (sw + exp(wrt1 - wrt2 sw))).
TEST(Curno, DerivesDryAndWetConditionsAndTheRetentionCurve) {
  test::fresh_parm({.mhru = 2});
  const int j = 2;
  parm.sol_sumfc(j) = 120.0f;
  parm.sol_sumul(j) = 260.0f;
  curno(75.0f, j);

  // The distance to 100: exp(0.943) = 2.568, so cn1 = 75 - 500 / 27.568 = 56.863.
  const float c = 25.0f;
  const float cn1 = 75.0f - 500.0f / (c + std::exp(2.533f - 0.0636f * c));
  EXPECT_NEAR(parm.cn1(j), cn1, 1e-4f);
  EXPECT_NEAR(parm.cn1(j), 56.863f, 0.001f);
  EXPECT_NEAR(parm.cn3(j), 88.740f, 0.001f);
  EXPECT_NEAR(parm.cn3(j), 75.0f * std::exp(0.006729f * c), 1e-4f);
  EXPECT_NEAR(parm.smx(j), 254.0f * (100.0f / cn1 - 1.0f), 1e-2f);
  EXPECT_NEAR(parm.sci(j), 0.9f * parm.smx(j), 1e-3f);

  const float s3 = 254.0f * (100.0f / parm.cn3(j) - 1.0f);
  auto retention = [&](float sw) {
    return parm.smx(j) * (1.0f - s_curve(sw, parm.wrt(1, j), parm.wrt(2, j)));
  };
  // Retention falls from about 192.7 in dry soil to 32.2 at field capacity.
  EXPECT_NEAR(retention(120.0f), s3, 1e-2f);
  EXPECT_NEAR(retention(260.0f), 2.54f, 1e-3f);
  // HRU 1 is untouched
  EXPECT_EQ(parm.smx(1), 0.0f);
}

TEST(Curno, DryCurveNumberNeverBelowFortyPercent) {
  test::fresh_parm();
  parm.sol_sumfc(1) = 100.0f;
  parm.sol_sumul(1) = 200.0f;
  // The formula alone gives 30 - 1400 / 70.147 = 10.04, so the floor 0.4 x 30 = 12 applies; at 99
  // it gives 97.44 and the floor plays no part.
  curno(30.0f, 1);
  EXPECT_FLOAT_EQ(parm.cn1(1), 12.0f);
  curno(99.0f, 1);
  EXPECT_GT(parm.cn1(1), 0.4f * 99.0f);
  EXPECT_NEAR(parm.cn1(1), 99.0f - 20.0f / (1.0f + std::exp(2.533f - 0.0636f)), 1e-4f);
}

}  // namespace
}  // namespace kavo
