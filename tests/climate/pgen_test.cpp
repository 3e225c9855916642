// Generated daily precipitation and its sub-daily storm pattern.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "climate/climate.h"
#include "helpers/helpers.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// One HRU in subbasin 1, January, with the fixed starting seeds; mstep as the time step needs.
void setup(int32_t idt = 0) {
  test::Counts c;
  c.mstep = idt > 0 ? 1440 / idt + 1 : 2;
  test::fresh_parm(c);
  parm.hru_sub(1) = 1;
  parm.i_mo = 1;
  parm.npcp(1) = 1;
  parm.pcf.fill(1.0f);
  parm.igen = 0;
  gcycl();
  parm.pr_w(1, 1, 1) = 0.3f;
  parm.pr_w(2, 1, 1) = 0.6f;
  parm.pcp_stat(1, 1, 1) = 8.0f;
  parm.pcp_stat(1, 2, 1) = 9.0f;
  parm.pcp_stat(1, 3, 1) = 1.8f;
  parm.amp_r(1, 1) = 0.5f;
  parm.tconc(1) = 1.0f;
  parm.idt = idt;
  parm.nstep = idt > 0 ? 1440 / idt : 0;
}

// The uniform that the wet/dry stream of HRU 1 will give next.
float next_wet_dry_uniform() {
  int32_t x = parm.rndseed(parm.idg(1), 1);
  return aunif(x);
}

TEST(Pgen, WetWhenTheUniformIsAtMostTheProbability) {
  setup();
  const float u = next_wet_dry_uniform();
  const int32_t amount_seed = parm.rndseed(parm.idg(3), 1);
  parm.pr_w(1, 1, 1) = u;  // equal: wet
  pgen(1);
  EXPECT_GT(parm.subp(1), 0.0f);
  EXPECT_NE(parm.rndseed(parm.idg(3), 1), amount_seed);  // the amount was drawn

  setup();
  parm.pr_w(1, 1, 1) = std::nextafter(u, 0.0f);  // just below: dry, no amount drawn
  pgen(1);
  EXPECT_EQ(parm.subp(1), 0.0f);
  EXPECT_EQ(parm.rndseed(parm.idg(3), 1), amount_seed);

  // after a wet day the second probability applies
  setup();
  parm.npcp(1) = 2;
  parm.pr_w(1, 1, 1) = 0.0f;
  parm.pr_w(2, 1, 1) = u;
  pgen(1);
  EXPECT_GT(parm.subp(1), 0.0f);
}

TEST(Pgen, SkewedNormalAmountKeepsItsUniformAndFloorsAt01) {
  setup();
  parm.pr_w(1, 1, 1) = 1.0f;
  int32_t x = parm.rndseed(parm.idg(3), 1);
  float u2 = aunif(x);
  float r1 = parm.rnd3(1);
  const float z = dstn1(r1, u2);
  const float g = 1.8f / 6.0f;
  const float y = (z - g) * g + 1.0f;
  const float expect = ((y * y * y - 1.0f) * 2.0f / 1.8f) * 9.0f + 8.0f;
  parm.pcf(1, 1) = 1.25f;
  pgen(1);
  EXPECT_FLOAT_EQ(parm.subp(1), std::max(0.1f, expect * 1.25f));
  EXPECT_EQ(parm.rnd3(1), u2);

  // a negative amount becomes 0.1 mm
  setup();
  parm.pr_w(1, 1, 1) = 1.0f;
  parm.pcp_stat(1, 1, 1) = -50.0f;
  pgen(1);
  EXPECT_EQ(parm.subp(1), 0.1f);
}

TEST(Pgen, MixedExponentialAmount) {
  setup();
  parm.pr_w(1, 1, 1) = 1.0f;
  parm.idist = 1;
  parm.rexp = 1.3f;
  parm.rcor = 0.95f;
  const float kept = parm.rnd3(1);
  int32_t x = parm.rndseed(parm.idg(3), 1);
  const float u2 = aunif(x);
  parm.pcf(1, 1) = 3.0f;  // not applied to this distribution
  pgen(1);
  EXPECT_FLOAT_EQ(parm.subp(1), std::pow(-std::log(u2), 1.3f) * 8.0f * 0.95f);
  EXPECT_EQ(parm.rnd3(1), kept);
}

TEST(Pgen, SplitsTheDayOnlyForSubDailyOptions) {
  setup(60);
  parm.pr_w(1, 1, 1) = 1.0f;
  parm.ievent = 0;
  const int32_t s10 = parm.rndseed(10, 1);
  pgen(1);
  EXPECT_EQ(parm.rndseed(10, 1), s10);
  EXPECT_EQ(parm.rainsub(1, 1) + parm.rainsub(1, 2), 0.0f);

  // a 0.1 mm day is split too
  setup(60);
  parm.pr_w(1, 1, 1) = 1.0f;
  parm.pcp_stat(1, 1, 1) = -50.0f;
  parm.ievent = 1;
  pgen(1);
  EXPECT_EQ(parm.subp(1), 0.1f);
  EXPECT_NE(parm.rndseed(10, 1), s10);
  float sum = 0.0f;
  for (int s = 1; s <= 24; ++s) sum += parm.rainsub(1, s);
  EXPECT_NEAR(sum, 0.1f, 1e-6f);
}

float step_sum() {
  float sum = 0.0f;
  for (int s = 1; s <= parm.nstep; ++s) sum += parm.rainsub(1, s);
  return sum;
}

float hour_sum() {
  float sum = 0.0f;
  for (int h = 1; h <= 24; ++h) sum += parm.hhsubp(1, h);
  return sum;
}

// The steps add up to the day's precipitation for long and short storms and for every time
// step, also those that do not divide 1440 minutes (the day's last step then holds the minutes
// left over and closes the storm).
TEST(Pgenhr, StepsAddUpToTheDay) {
  struct Case {
    int32_t idt;
    float tconc;
    float r;
  };
  const Case cases[] = {{60, 1.0f, 20.0f}, {60, 12.0f, 20.0f}, {15, 1.0f, 35.0f},
                        {15, 12.0f, 5.0f}, {1, 12.0f, 50.0f},  {7, 12.0f, 20.0f},
                        {7, 1.0f, 20.0f},  {11, 12.0f, 3.0f},  {100, 12.0f, 20.0f},
                        {50, 12.0f, 8.0f}, {120, 12.0f, 20.0f}};
  for (const Case& c : cases) {
    setup(c.idt);
    parm.tconc(1) = c.tconc;
    parm.subp(1) = c.r;
    pgenhr(1);
    EXPECT_NEAR(step_sum(), c.r, 2e-5f * c.r) << "idt " << c.idt << " tconc " << c.tconc;
    for (int s = 1; s <= parm.nstep; ++s) EXPECT_GE(parm.rainsub(1, s), 0.0f);
    EXPECT_GT(parm.al5, 0.0f);
    EXPECT_LT(parm.al5, 1.0f);
  }
}

// A storm that would last longer than a day is cut to 24 hours with a lower peak intensity, so
// it rains in every step up to the end of the day.
TEST(Pgenhr, LongStormIsCutToOneDay) {
  setup(60);
  parm.tconc(1) = 12.0f;  // slow response: long storm
  parm.subp(1) = 20.0f;
  pgenhr(1);
  for (int s = 1; s <= 24; ++s) EXPECT_GT(parm.rainsub(1, s), 0.0f) << "step " << s;
  // after the peak (the peak lies in the first hour) the limb's steps decrease
  for (int s = 2; s < 23; ++s) EXPECT_LT(parm.rainsub(1, s + 1), parm.rainsub(1, s));
  // the last step is the remainder: the falling limb stops near 0.99 of the day
  EXPECT_NEAR(20.0f - parm.rainsub(1, 24), 0.99f * 20.0f, 0.02f * 20.0f);
}

TEST(Pgenhr, ShortStormLeavesTheLaterStepsAsTheyWere) {
  setup(60);
  parm.tconc(1) = 0.5f;
  parm.amp_r(1, 1) = 0.9f;
  parm.subp(1) = 10.0f;
  parm.rainsub(1, 24) = 0.0f;
  pgenhr(1);
  EXPECT_NEAR(step_sum(), 10.0f, 1e-4f);
  EXPECT_EQ(parm.rainsub(1, 24), 0.0f);
}

// Hours: 4 steps each at 15 minutes, the same values at 60 minutes, nothing at 2-hour steps;
// the hourly values are added to what is already there.
TEST(Pgenhr, HoursSumTheirSteps) {
  setup(15);
  parm.subp(1) = 12.0f;
  parm.hhsubp(1, 5) = 1.0f;
  pgenhr(1);
  for (int h = 1; h <= 24; ++h) {
    float s = 0.0f;
    for (int k = (h - 1) * 4 + 1; k <= h * 4; ++k) s += parm.rainsub(1, k);
    EXPECT_FLOAT_EQ(parm.hhsubp(1, h), s + (h == 5 ? 1.0f : 0.0f)) << "hour " << h;
  }
  EXPECT_NEAR(hour_sum(), 13.0f, 1e-4f);

  setup(120);
  parm.subp(1) = 12.0f;
  pgenhr(1);
  EXPECT_NEAR(step_sum(), 12.0f, 1e-4f);
  EXPECT_EQ(hour_sum(), 0.0f);
}

}  // namespace
}  // namespace kavo
