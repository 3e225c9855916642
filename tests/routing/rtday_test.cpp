// Daily variable-storage routing of one reach: the worked example, the floodplain, the edge
// cases of the depth search and of the losses, and the water balance day by day.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/error.h"
#include "helpers/helpers.h"
#include "routing/reach_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// One day of the reach with an inflow [m3] on a storage [m3]; returns the water in [m3].
float route_day(float inflow, float storage) {
  parm.varoute(2, 2) = inflow;
  parm.rchstor(1) = storage;
  parm.rtwtr = parm.rttlc = parm.rtevp = parm.sdti = parm.rchdep = parm.rcharea = 0.0f;
  parm.rttime = 0.0f;
  rtday();
  return inflow + storage;
}

// Water in = outflow + transmission loss + evaporation + storage left [m3].
void expect_balance(float in, const std::string& what) {
  const float out = parm.rtwtr + parm.rttlc + parm.rtevp + parm.rchstor(1);
  EXPECT_NEAR(out, in, 1e-5f * in + 1e-3f) << what;
  EXPECT_GE(parm.rtwtr, 0.0f) << what;
  EXPECT_GE(parm.rchstor(1), 0.0f) << what;
  EXPECT_GE(parm.rttlc, 0.0f) << what;
  EXPECT_GE(parm.rtevp, 0.0f) << what;
}

TEST(Rtday, WorkedExampleOneCubicMetrePerSecond) {
  test::one_reach();
  const float in = route_day(86400.0f, 0.0f);
  EXPECT_NEAR(parm.rchdep, 0.39f, 1e-4f);
  EXPECT_NEAR(parm.rcharea, 2.644f, 1e-3f);
  EXPECT_NEAR(parm.vel_chan(1), 0.3782f, 1e-4f);
  EXPECT_NEAR(parm.rttime, 29.38f, 0.01f);
  EXPECT_NEAR(48.0f / (2.0f * parm.rttime + 24.0f), 0.5800f, 1e-4f);
  EXPECT_FLOAT_EQ(parm.sdti, 1.0f);
  EXPECT_NEAR(parm.rtwtr, 47429.0f, 2.0f);
  EXPECT_NEAR(parm.rchstor(1), 34347.0f, 2.0f);
  // loss: 0.5 mm/h x 24 h x perimeter (6 + 2 x 0.39 x sqrt 5 m) x 40 km
  EXPECT_NEAR(parm.rttlc, 0.5f * 24.0f * (6.0f + 0.78f * std::sqrt(5.0f)) * 40.0f, 0.5f);
  // evaporation: 0.6 x 5 mm x 40 km x top width (6 + 4 x 0.39 m)
  EXPECT_NEAR(parm.rtevp, 0.6f * 5.0f * 40.0f * 7.56f, 0.05f);
  expect_balance(in, "1 m3/s");
}

TEST(Rtday, FloodplainAboveBankfull) {
  test::one_reach();
  const float in = route_day(864000.0f, 0.0f);  // 10 m3/s, bankfull carries about 5.3
  EXPECT_NEAR(parm.rchdep, 1.29f, 1e-4f);
  // floodplain area beyond the bankfull 8 m2: (5 x 10 + 4 d) d with d = 0.29 m
  EXPECT_NEAR(parm.rcharea, 8.0f + (50.0f + 4.0f * 0.29f) * 0.29f, 1e-3f);
  EXPECT_NEAR(parm.vel_chan(1), 10.0f / parm.rcharea, 1e-5f);
  // one floodplain step less does not carry the day's volume within 24 hours
  const float d = 0.28f;
  const float af = 8.0f + (50.0f + 4.0f * d) * d;
  const float pf = 6.0f + 2.0f * std::sqrt(5.0f) + 40.0f + 2.0f * d * 4.1231055f;
  EXPECT_LT(qman(af, af / pf, 0.04f, 0.001f), 10.0f);
  // evaporation from the floodplain surface: top width 5 x 10 + 8 x 0.29 m
  EXPECT_NEAR(parm.rtevp, 0.6f * 5.0f * 40.0f * (50.0f + 8.0f * 0.29f), 0.5f);
  expect_balance(in, "10 m3/s");
}

TEST(Rtday, ExactlyBankfullTakesNoFloodplainStep) {
  test::one_reach();
  const float pb = 6.0f + 2.0f * std::sqrt(5.0f);
  const float qb = qman(8.0f, 8.0f / pb, 0.04f, 0.001f);
  float vol = qb * 86400.0f;
  while (vol / 86400.0f < qb) vol = std::nextafter(vol, 2.0f * vol);
  ASSERT_LE(vol / (3600.0f * qb), 24.0f);
  const float in = route_day(vol, 0.0f);
  EXPECT_FLOAT_EQ(parm.rchdep, 1.0f);
  EXPECT_FLOAT_EQ(parm.rcharea, 8.0f);
  expect_balance(in, "bankfull");
}

TEST(Rtday, EmptyReachRoutesNothing) {
  test::one_reach();
  route_day(0.0f, 0.0f);
  EXPECT_EQ(parm.rtwtr, 0.0f);
  EXPECT_EQ(parm.sdti, 0.0f);
  EXPECT_EQ(parm.rchdep, 0.0f);
  EXPECT_EQ(parm.vel_chan(1), 0.0f);
  EXPECT_EQ(parm.rttlc, 0.0f);
  EXPECT_EQ(parm.rtevp, 0.0f);
  EXPECT_EQ(parm.rchstor(1), 0.0f);
}

// Edge cases of the losses, each with its water balance.
struct LossCase {
  const char* name;
  float inflow, storage, length, ch_k, pet;
};

class RtdayLosses : public testing::TestWithParam<LossCase> {};

TEST_P(RtdayLosses, KeepTheBalance) {
  const LossCase& c = GetParam();
  test::one_reach();
  parm.ch_l2(1) = c.length;
  parm.ch_k(2, 1) = c.ch_k;
  parm.pet_day = c.pet;
  const float in = route_day(c.inflow, c.storage);
  expect_balance(in, c.name);
  const std::string name = c.name;
  if (name == "short travel time") {
    // coefficient 1: all of it leaves the reach, less the losses
    EXPECT_LT(parm.rttime, 12.0f);
    EXPECT_EQ(parm.rchstor(1), 0.0f);
    EXPECT_GT(parm.rtwtr, 0.0f);
  } else if (name == "loss above the water") {
    // the staying water goes first, then the outflow; the loss reports what was there
    EXPECT_EQ(parm.rtwtr, 0.0f);
    EXPECT_EQ(parm.rchstor(1), 0.0f);
    EXPECT_FLOAT_EQ(parm.rttlc, in);
    EXPECT_EQ(parm.rtevp, 0.0f);
  } else if (name == "no loss, no evaporation") {
    EXPECT_EQ(parm.rttlc, 0.0f);
    EXPECT_EQ(parm.rtevp, 0.0f);
    EXPECT_GT(parm.rchstor(1), 10.0f);
  } else if (name == "small storage leaves") {
    // 12 m3 would leave some 4 m3 behind: below 10 m3 the storage goes with the outflow
    EXPECT_EQ(parm.rchstor(1), 0.0f);
    EXPECT_FLOAT_EQ(parm.rtwtr, 12.0f);
  } else if (name == "stored water only") {
    EXPECT_GT(parm.rtwtr, 0.0f);
    EXPECT_LT(parm.rchstor(1), c.storage);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtdayLosses,
    testing::Values(LossCase{"short travel time", 864000.0f, 0.0f, 1.0f, 0.5f, 5.0f},
                    LossCase{"loss above the water", 2000.0f, 500.0f, 40.0f, 1000.0f, 5.0f},
                    LossCase{"no loss, no evaporation", 86400.0f, 1000.0f, 40.0f, 0.0f, 0.0f},
                    LossCase{"small storage leaves", 12.0f, 0.0f, 0.2f, 0.0f, 0.0f},
                    LossCase{"stored water only", 0.0f, 50000.0f, 40.0f, 0.5f, 5.0f}),
    [](const testing::TestParamInfo<LossCase>& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ' || ch == ',') ch = '_';
      return n;
    });

// A week of changing inflow: each day's inflow and start storage equal the outflow, the
// losses and the end storage, and the storage carries to the next day.
TEST(Rtday, BalanceDayByDayWithStorage) {
  test::one_reach();
  const float inflows[] = {86400.0f, 300000.0f, 0.0f, 0.0f, 1.2e6f, 5000.0f, 0.0f};
  float storage = 0.0f;
  int day = 0;
  for (float q : inflows) {
    ++day;
    const float in = route_day(q, storage);
    expect_balance(in, "day " + std::to_string(day));
    storage = parm.rchstor(1);
  }
}

// A reach number that drains no subbasin has no channel coefficients: its Manning flow stays
// 0 at every depth, and the search stops with an error naming the reach instead of running on.
TEST(Rtday, DepthSearchOfAReachWithoutChannelStops) {
  test::reach_without_channel(86400.0f);
  const InputError e = test::input_error_of([] { rtday(); });
  EXPECT_NE(std::string(e.what()).find("reach 1"), std::string::npos) << e.what();
}

}  // namespace
}  // namespace kavo
