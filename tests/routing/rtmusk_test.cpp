// Daily Muskingum routing of one reach: the coefficients of the 24-hour step, the first-day
// rule, the limits of the outflow, the section shared with variable-storage routing, and the
// water balance day by day.
#include <gtest/gtest.h>

#include <string>

#include "common/error.h"
#include "input/input.h"
#include "routing/reach_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// The reach of the route tests, on a day after the first, without losses, with storage time
// constant k [h] (all of it the bankfull travel time) and weighting factor x.
void lossless_reach(float k, float x) {
  test::one_reach();
  parm.ch_k(2, 1) = 0.0f;
  parm.pet_day = 0.0f;
  parm.msk_co1 = 1.0f;
  parm.msk_co2 = 0.0f;
  parm.phi(10, 1) = k;
  parm.msk_x = x;
  parm.curyr = 2;
  parm.id1 = 1;
  parm.i = 10;
}

// One day with today's inflow and storage and yesterday's inflow and outflow [m3]; returns
// the outflow [m3].
float musk_day(float win, float s0, float in0, float out0) {
  parm.varoute(2, 2) = win;
  parm.rchstor(1) = s0;
  parm.flwin(1) = in0;
  parm.flwout(1) = out0;
  parm.rtwtr = parm.rttlc = parm.rtevp = parm.sdti = parm.rchdep = parm.rcharea = 0.0f;
  rtmusk();
  return parm.rtwtr;
}

struct Coefficients {
  float k, x, c1, c2, c3;
};

class RtmuskCoefficients : public testing::TestWithParam<Coefficients> {};

// Each coefficient seen through the outflow of one term, with a storage that keeps every
// outflow within the day's water.
TEST_P(RtmuskCoefficients, OfTheTwentyFourHourStep) {
  const Coefficients& c = GetParam();
  lossless_reach(c.k, c.x);
  const float u = 100000.0f, s0 = 1e6f;
  EXPECT_NEAR(musk_day(u, s0, 0.0f, 0.0f) / u, c.c1, 1e-6f);
  EXPECT_FLOAT_EQ(parm.flwin(1), u);
  EXPECT_FLOAT_EQ(parm.flwout(1), parm.rtwtr);
  EXPECT_NEAR(musk_day(0.0f, s0, u, 0.0f) / u, c.c2, 1e-6f);
  EXPECT_NEAR(musk_day(0.0f, s0, u, u) / u, c.c2 + c.c3, 1e-6f);
  EXPECT_EQ(parm.flwin(1), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtmuskCoefficients,
                         testing::Values(Coefficients{12.0f, 0.5f, 1.0f / 3.0f, 1.0f, -1.0f / 3.0f},
                                         Coefficients{10.0f, 0.2f, 0.5f, 0.7f, -0.2f},
                                         Coefficients{0.0f, 0.2f, 1.0f, 1.0f, -1.0f},
                                         Coefficients{0.0f, 0.5f, 1.0f, 1.0f, -1.0f}));

// K weighs the travel times at bankfull and at a tenth of bankfull depth: 0.75 x 8 h +
// 0.25 x 24 h = 12 h.
TEST(Rtmusk, StorageConstantWeighsBothTravelTimes) {
  lossless_reach(8.0f, 0.5f);
  parm.msk_co1 = 0.75f;
  parm.msk_co2 = 0.25f;
  parm.phi(13, 1) = 24.0f;
  EXPECT_NEAR(musk_day(90000.0f, 1e6f, 0.0f, 0.0f), 30000.0f, 0.01f);
}

// On the first day of the run the storage stands in for yesterday's flows, plus the bankfull
// flow term 24 x 5 m3/s x 40 km / 36 (K 12 h, X 0.5); any other day uses yesterday's flows.
TEST(Rtmusk, FirstDayRule) {
  struct Day {
    int32_t curyr, i, id1;
    bool first;
  };
  for (const Day& d :
       {Day{1, 1, 1, true}, Day{1, 32, 32, true}, Day{1, 2, 1, false}, Day{2, 1, 1, false}}) {
    lossless_reach(12.0f, 0.5f);
    parm.phi(5, 1) = 5.0f;
    parm.curyr = d.curyr;
    parm.i = d.i;
    parm.id1 = d.id1;
    const float out = musk_day(90000.0f, 300000.0f, 60000.0f, 30000.0f);
    const float expected = d.first
                               ? 30000.0f + 2.0f / 3.0f * 300000.0f + 24.0f * 5.0f * 40.0f / 36.0f
                               : 30000.0f + 60000.0f - 10000.0f;
    EXPECT_NEAR(out, expected, 0.05f) << d.curyr << " " << d.i << " " << d.id1;
    EXPECT_FLOAT_EQ(parm.flwout(1), out);
    EXPECT_FLOAT_EQ(parm.rtwtr + parm.rchstor(1), 390000.0f);
  }
}

// The outflow is never negative and never more than today's inflow plus the storage; the
// clamped value is what the next day sees as yesterday's outflow.
TEST(Rtmusk, OutflowStaysWithinTheWaterThere) {
  lossless_reach(12.0f, 0.5f);
  // 1/3 x 0 + 1 x 0 - 1/3 x 300000 < 0
  EXPECT_EQ(musk_day(0.0f, 100000.0f, 0.0f, 300000.0f), 0.0f);
  EXPECT_EQ(parm.flwout(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.rchstor(1), 100000.0f);
  EXPECT_EQ(parm.rttlc, 0.0f);
  EXPECT_EQ(parm.rtevp, 0.0f);
  EXPECT_GT(parm.sdti, 0.0f);
  // 1/3 x 3000 + 1 x 1e6 is far more than the 13000 m3 there
  EXPECT_FLOAT_EQ(musk_day(3000.0f, 10000.0f, 1e6f, 0.0f), 13000.0f);
  EXPECT_FLOAT_EQ(parm.flwout(1), 13000.0f);
  EXPECT_EQ(parm.rchstor(1), 0.0f);
  // K 0: inflow + yesterday's inflow - yesterday's outflow, within 0 .. the water there
  lossless_reach(0.0f, 0.2f);
  EXPECT_FLOAT_EQ(musk_day(50000.0f, 20000.0f, 40000.0f, 30000.0f), 60000.0f);
  EXPECT_FLOAT_EQ(musk_day(50000.0f, 20000.0f, 40000.0f, 10000.0f), 70000.0f);
  EXPECT_EQ(musk_day(10000.0f, 20000.0f, 0.0f, 50000.0f), 0.0f);
}

TEST(Rtmusk, EmptyReachRoutesNothing) {
  lossless_reach(12.0f, 0.2f);
  EXPECT_EQ(musk_day(0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
  EXPECT_EQ(parm.flwin(1), 0.0f);
  EXPECT_EQ(parm.flwout(1), 0.0f);
  EXPECT_EQ(parm.rchstor(1), 0.0f);
  EXPECT_EQ(parm.sdti, 0.0f);
  EXPECT_EQ(parm.rchdep, 0.0f);
  EXPECT_EQ(parm.vel_chan(1), 0.0f);
}

// The depth, section, velocity and travel time are those of variable-storage routing, within
// the banks and on the floodplain.
TEST(Rtmusk, SectionAsVariableStorageRouting) {
  for (float vol : {86400.0f, 864000.0f}) {
    test::one_reach();
    parm.varoute(2, 2) = vol;
    rtday();
    const float dep = parm.rchdep, area = parm.rcharea, v = parm.vel_chan(1), tt = parm.rttime;
    const float tl = parm.rttlc;
    test::one_reach();
    parm.phi(10, 1) = 12.0f;
    parm.msk_co1 = 1.0f;
    parm.msk_x = 0.2f;
    parm.curyr = 2;
    parm.varoute(2, 2) = vol;
    rtmusk();
    EXPECT_EQ(parm.rchdep, dep) << vol;
    EXPECT_EQ(parm.rcharea, area) << vol;
    EXPECT_EQ(parm.vel_chan(1), v) << vol;
    EXPECT_EQ(parm.rttime, tt) << vol;
    EXPECT_FLOAT_EQ(parm.sdti, vol / 86400.0f) << vol;
    // the transmission loss of the same wetted perimeter
    EXPECT_FLOAT_EQ(parm.rttlc, tl) << vol;
  }
  EXPECT_NEAR(parm.rchdep, 1.29f, 1e-4f);
}

// A run of days with losses on the reach's own coefficients: each day the inflow and the
// storage equal the outflow, the losses and the storage left, the router's outflow never
// passes the water there, and the carry-over holds the day's inflow and clamped outflow.
TEST(Rtmusk, WaterBalanceDayByDay) {
  test::one_reach();
  ttcoef(1);
  parm.msk_co1 = 0.75f;
  parm.msk_co2 = 0.25f;
  parm.msk_x = 0.2f;
  parm.curyr = 1;
  parm.id1 = 1;
  const float inflows[] = {86400.0f, 300000.0f, 0.0f, 0.0f, 1.2e6f, 5000.0f, 0.0f, 0.0f, 2000.0f};
  float storage = 0.0f;
  for (int day = 1; day <= 9; ++day) {
    parm.i = day;
    const float win = inflows[day - 1];
    parm.varoute(2, 2) = win;
    parm.rttlc = parm.rtevp = 0.0f;
    rtmusk();
    const std::string what = "day " + std::to_string(day);
    const float in = win + storage;
    EXPECT_NEAR(parm.rtwtr + parm.rttlc + parm.rtevp + parm.rchstor(1), in, 1e-5f * in + 1e-3f)
        << what;
    EXPECT_GE(parm.rtwtr, 0.0f) << what;
    EXPECT_GE(parm.rchstor(1), 0.0f) << what;
    EXPECT_GE(parm.rttlc, 0.0f) << what;
    EXPECT_GE(parm.rtevp, 0.0f) << what;
    EXPECT_EQ(parm.flwin(1), win) << what;
    EXPECT_GE(parm.flwout(1), 0.0f) << what;
    EXPECT_LE(parm.flwout(1), in) << what;
    // what leaves is the router's outflow less losses, or all of a storage below 10 m3
    EXPECT_LE(parm.rtwtr, parm.flwout(1) + 10.0f) << what;
    EXPECT_TRUE(parm.rchstor(1) == 0.0f || parm.rchstor(1) >= 10.0f) << what;
    storage = parm.rchstor(1);
  }
}

// The route command sends a reach to Muskingum routing with the method code 1.
TEST(Rtmusk, RouteCommandCallsItForMethodOne) {
  test::one_reach();
  ttcoef(1);
  parm.irte = 1;
  parm.msk_x = 0.2f;
  parm.curyr = 2;
  parm.varoute(2, 2) = 86400.0f;
  route();
  EXPECT_EQ(parm.flwin(1), 86400.0f);
  EXPECT_GT(parm.rtwtr, 0.0f);
  EXPECT_GT(parm.vel_chan(1), 0.0f);
}

// A reach without channel coefficients carries no flow at any depth: the search stops with an
// error naming the reach and its reach file, when one was read, instead of running on.
TEST(Rtmusk, DepthSearchOfAReachWithoutChannelStops) {
  for (const char* file : {"", "reach1.rte"}) {
    for (float vol : {86400.0f, 0.001f}) {
      test::reach_without_channel(vol);
      parm.rtefile(1) = file;
      const InputError e = test::input_error_of([] { rtmusk(); });
      const std::string head = std::string(file) + (*file ? ": " : "") +
                               "reach 1: no flow depth up to 1000 m carries the day's flow";
      EXPECT_EQ(std::string(e.what()).rfind(head, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace kavo
