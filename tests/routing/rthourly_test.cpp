// Hourly channel routing of one reach, both methods: the closed-form section, the water
// balance of every hour and of the day, the release of a small last storage, the empty reach
// and the storage carried from day to day.
#include <gtest/gtest.h>

#include <cmath>

#include "routing/reach_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

void hourly_reach(int32_t irte) {
  test::one_reach();
  parm.ievent = 3;
  parm.irte = irte;
  parm.msk_co1 = 1.0f;
  parm.msk_co2 = 0.0f;
  parm.phi(10, 1) = 3.0f;
  parm.phi(5, 1) = 5.0f;
  parm.msk_x = 0.2f;
  parm.curyr = 2;
  parm.id1 = 1;
  parm.i = 10;
}

void route_hours(int32_t irte) {
  parm.rttlc = parm.rtevp = parm.rttime = 0.0f;
  for (auto* a : {&parm.hrtwtr, &parm.hhstor, &parm.hrchwtr, &parm.hharea, &parm.hdepth,
                  &parm.hsdti, &parm.hhtime})
    a->fill(0.0f);
  if (irte == 0)
    rthourly();
  else
    rthmusk();
}

class HourlyRouting : public testing::TestWithParam<int32_t> {};

// Every hour: start storage + inflow = outflow + end storage + the hour's losses; the day's
// outflow is the sum of the hours and the storage carries into the next day.
TEST_P(HourlyRouting, CloseTheWaterBalanceHourByHourAndDayByDay) {
  const int32_t irte = GetParam();
  hourly_reach(irte);
  parm.rchstor(1) = 50000.0f;
  for (int32_t day = 0; day < 3; ++day) {
    float win = 0.0f;
    for (int32_t h = 1; h <= 24; ++h) {
      parm.hhvaroute(2, 2, h) = (h >= 5 && h <= 12) ? 20000.0f * (day + 1) : 1000.0f;
      win += parm.hhvaroute(2, 2, h);
    }
    const float s0 = parm.rchstor(1);
    route_hours(irte);
    double lost = 0.0, out = 0.0;
    // the hours' losses are recovered from the day's sums: compare the running balance
    double stor = s0;
    for (int32_t h = 1; h <= 24; ++h) {
      EXPECT_FLOAT_EQ(parm.hrchwtr(h), static_cast<float>(stor)) << "hour " << h;
      EXPECT_GE(parm.hrtwtr(h), 0.0f);
      EXPECT_GE(parm.hhstor(h), 0.0f);
      stor = parm.hhstor(h);
      out += parm.hrtwtr(h);
    }
    lost = parm.rttlc + parm.rtevp;
    EXPECT_GT(parm.rttlc, 0.0f);
    EXPECT_NEAR(s0 + win, out + parm.rchstor(1) + lost, 1e-4 * (s0 + win));
    EXPECT_NEAR(parm.rtwtr, out, 1e-3 * out);
    EXPECT_FLOAT_EQ(parm.rchstor(1), parm.hhstor(24));
    EXPECT_GT(parm.rttime, 0.0f);
    EXPECT_LE(parm.rttime, 24.0f);
    EXPECT_EQ(parm.vel_chan(1), 0.0f);
  }
}

// Without bed loss and evaporation every hour balances on its own: the water at the start
// plus the inflow is the outflow plus the water at the end, also in hours whose outflow is
// cut back to the water there and in hour 24, whose small rest leaves with it.
TEST_P(HourlyRouting, EveryHourBalancesWithoutLosses) {
  const int32_t irte = GetParam();
  hourly_reach(irte);
  parm.ch_k(2, 1) = 0.0f;
  parm.pet_day = 0.0f;
  parm.rchstor(1) = 3000.0f;
  parm.flwout(1) = 50000.0f;  // a Muskingum recession larger than the water in the reach
  for (int32_t h = 1; h <= 24; ++h) parm.hhvaroute(2, 2, h) = h >= 3 && h <= 6 ? 40000.0f : 0.0f;
  route_hours(irte);
  for (int32_t h = 1; h <= 24; ++h) {
    const float in = parm.hrchwtr(h) + parm.hhvaroute(2, 2, h);
    EXPECT_NEAR(in, parm.hrtwtr(h) + parm.hhstor(h), 1e-5f * in + 1e-3f) << "hour " << h;
  }
  EXPECT_EQ(parm.rttlc + parm.rtevp, 0.0f);
}

// The closed-form depth holds the hour's area in the trapezoid, and above bankfull in the
// floodplain of bottom 5 widths and sides 4:1.
TEST_P(HourlyRouting, DepthHoldsTheArea) {
  hourly_reach(GetParam());
  parm.rchstor(1) = 0.0f;
  for (int32_t h = 1; h <= 24; ++h) parm.hhvaroute(2, 2, h) = h < 12 ? 100000.0f : 1e6f;
  route_hours(GetParam());
  for (int32_t h = 1; h <= 24; ++h) {
    const float d = parm.hdepth(h), a = parm.hharea(h);
    const float area =
        d <= 1.0f ? (6.0f + 2.0f * d) * d : 8.0f + (d - 1.0f) * (50.0f + 4.0f * (d - 1.0f));
    EXPECT_NEAR(area, a, 1e-3f * a) << "hour " << h;
  }
}

// Vertical channel sides: the depth is the area over the bottom width.
TEST_P(HourlyRouting, VerticalSidesGiveARectangle) {
  hourly_reach(GetParam());
  parm.chside(1) = 0.0f;
  parm.phi(1, 1) = 6.0f;
  parm.rchstor(1) = 40000.0f;
  route_hours(GetParam());
  EXPECT_FLOAT_EQ(parm.hdepth(1), 40000.0f / 40000.0f / 6.0f);
  EXPECT_TRUE(std::isfinite(parm.rchdep));
}

// An empty reach with no inflow moves nothing; a last storage below 10 m3 leaves in hour 24.
TEST_P(HourlyRouting, EmptyReachAndSmallLastStorage) {
  hourly_reach(GetParam());
  parm.rchstor(1) = 0.0f;
  route_hours(GetParam());
  for (int32_t h = 1; h <= 24; ++h) EXPECT_NEAR(parm.hrtwtr(h), 0.0f, 1e-3f);
  EXPECT_EQ(parm.rchstor(1), 0.0f);

  hourly_reach(GetParam());
  parm.ch_k(2, 1) = 0.0f;
  parm.pet_day = 0.0f;
  parm.rchstor(1) = 8.0f;
  route_hours(GetParam());
  EXPECT_EQ(parm.rchstor(1), 0.0f);
  EXPECT_NEAR(parm.rtwtr, 8.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Methods, HourlyRouting, testing::Values(0, 1));

// Muskingum: an outflow beyond the hour's water is cut back to it, and the losses never
// exceed the water that was there (mended: a bed loss of 50 mm/h would take some 12000 m3 of
// the 1000 m3 in the reach; the loss is cut back to the water, evaporation first).
TEST(Rthmusk, OutflowBeyondTheWaterIsCutBack) {
  for (float bed : {0.5f, 50.0f}) {
    hourly_reach(1);
    parm.ch_k(2, 1) = bed;
    parm.rchstor(1) = 1000.0f;
    parm.flwin(1) = 1e6f;
    parm.flwout(1) = 1e6f;
    route_hours(1);
    EXPECT_EQ(parm.hhstor(1), 0.0f) << bed;
    EXPECT_NEAR(parm.hrtwtr(1) + parm.rttlc + parm.rtevp, 1000.0f, 0.05f) << bed;
    EXPECT_LE(parm.rttlc, 1000.1f) << bed;  // rounding of outflows near 1e6 m3
  }
  EXPECT_EQ(parm.hrtwtr(1), 0.0f);
  EXPECT_EQ(parm.rtevp, 0.0f);
}

// One hour worked by hand from the reach of the worked example (bottom 6 m, side slope 2,
// bankfull 1 m and 8 m2, width 10 m, 40 km, bed 0.5 mm/h, 0.6 x 5 mm evaporation): the section,
// the Manning flow, the travel time, and the outflow after the hour's losses.
struct HourCase {
  const char* name;
  int32_t irte;
  float stored, inflow;  // [m3]
  float slope, n, length;
  float area, depth, flow, time, out, end;  // [m2, m, m3/s, h, m3, m3]
};

class HourWorked : public testing::TestWithParam<HourCase> {};

TEST_P(HourWorked, FirstHour) {
  const HourCase& c = GetParam();
  hourly_reach(c.irte);
  parm.ch_s(2, 1) = c.slope;
  parm.ch_n(2, 1) = c.n;
  parm.ch_l2(1) = c.length;
  parm.flwin(1) = 5000.0f;
  parm.flwout(1) = 8000.0f;
  parm.rchstor(1) = c.stored;
  parm.hhvaroute(2, 2, 1) = c.inflow;
  route_hours(c.irte);
  EXPECT_NEAR(parm.hharea(1), c.area, 1e-4f * c.area) << c.name;
  EXPECT_NEAR(parm.hdepth(1), c.depth, 1e-4f * c.depth) << c.name;
  EXPECT_NEAR(parm.hsdti(1), c.flow, 1e-4f * c.flow) << c.name;
  EXPECT_NEAR(parm.hhtime(1), c.time, 1e-4f * c.time) << c.name;
  EXPECT_NEAR(parm.hrtwtr(1), c.out, 1e-4f * c.out) << c.name;
  EXPECT_NEAR(parm.hhstor(1), c.end, 1e-4f * c.end + 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HourWorked,
    testing::Values(
        // 20.9 h through the reach: 2 / 42.7 of the volume leaves, losses over the whole hour
        HourCase{"in the channel", 0, 200000.0f, 0.0f, 0.001f, 0.04f, 40.0f, 5.0f, 0.679449f,
                 2.66383f, 20.8555f, 9140.90f, 190635.0f},
        // 12 m2 above bankfull on the floodplain of bottom 50 m and sides 4:1
        HourCase{"on the floodplain", 0, 800000.0f, 0.0f, 0.001f, 0.04f, 40.0f, 20.0f, 1.23556f,
                 8.31859f, 26.7139f, 28089.0f, 770603.0f},
        // 0.14 h through a short steep reach: everything leaves, losses over 0.14 h only
        HourCase{"under an hour", 0, 0.0f, 4000.0f, 0.01f, 0.03f, 1.0f, 4.0f, 0.561553f, 8.06f,
                 0.137855f, 3999.27f, 0.0f},
        // K 3 h, X 0.2: c1 -0.0345, c2 0.3793, c3 0.6552 on inflows 6000 and 5000 m3 and
        // the last outflow 8000 m3 give 6931 m3 before the losses
        HourCase{"Muskingum", 1, 200000.0f, 6000.0f, 0.001f, 0.04f, 40.0f, 5.15f, 0.696588f,
                 2.78264f, 20.564f, 6704.80f, 199069.0f}));

// Muskingum: the inflow and outflow of hour 24 are those of the hour before hour 1 of the
// next day; the storage of hour 24 is the next day's first.
TEST(Rthmusk, HourTwentyFourCarriesIntoTheNextDay) {
  hourly_reach(1);
  parm.ch_k(2, 1) = 0.0f;
  parm.pet_day = 0.0f;
  parm.rchstor(1) = 100000.0f;
  for (int32_t h = 1; h <= 24; ++h) parm.hhvaroute(2, 2, h) = 1000.0f * h;
  route_hours(1);
  const float w24 = parm.hhvaroute(2, 2, 24), o24 = parm.hrtwtr(24), s24 = parm.hhstor(24);
  ASSERT_GT(s24, 10.0f);
  EXPECT_FLOAT_EQ(parm.flwin(1), w24);
  EXPECT_FLOAT_EQ(parm.flwout(1), o24);

  parm.i = 11;
  for (int32_t h = 1; h <= 24; ++h) parm.hhvaroute(2, 2, h) = 3000.0f;
  route_hours(1);
  const float k2 = 6.0f, x = 0.2f, d = k2 * (1.0f - x) + 1.0f;
  const float c1 = (1.0f - k2 * x) / d, c2 = (1.0f + k2 * x) / d, c3 = (k2 * (1.0f - x) - 1.0f) / d;
  EXPECT_NEAR(parm.hrtwtr(1), c1 * 3000.0f + c2 * w24 + c3 * o24, 1e-2f);
  EXPECT_FLOAT_EQ(parm.hrchwtr(1), s24);
}

// The day's travel time adds at most one hour per hour: an empty reach has a long travel time
// by variable storage (its tiny Manning flow still counts), none by Muskingum (whose hours
// count only above 0.0001 m3/s).
TEST(HourlyTravelTime, EmptyReachByBothMethods) {
  for (int32_t irte : {0, 1}) {
    hourly_reach(irte);
    parm.rchstor(1) = 0.0f;
    route_hours(irte);
    ASSERT_GT(parm.hsdti(1), 0.0f);
    ASSERT_LE(parm.hsdti(1), 0.0001f);
    EXPECT_FLOAT_EQ(parm.rttime, irte == 0 ? 24.0f : 0.0f) << irte;
  }
}

// Mended: an hour whose section carries no flow (a flat channel) keeps its water in the
// reach instead of losing it; the storage carries into the next hour and day.
TEST(Rthourly, HourWithoutFlowKeepsItsWater) {
  hourly_reach(0);
  parm.ch_s(2, 1) = 0.0f;
  parm.rchstor(1) = 5000.0f;
  for (int32_t h = 1; h <= 24; ++h) parm.hhvaroute(2, 2, h) = 100.0f;
  route_hours(0);
  EXPECT_EQ(parm.rtwtr, 0.0f);
  EXPECT_FLOAT_EQ(parm.rchstor(1), 5000.0f + 2400.0f);
  EXPECT_FLOAT_EQ(parm.hrchwtr(24), 5000.0f + 2300.0f);
}

// Muskingum in hour 1 of the first simulated day starts from the stored water and the
// bankfull flow; an hour releasing more than it holds is cut back to its water.
TEST(Rthmusk, FirstHourOfTheSimulation) {
  hourly_reach(1);
  parm.ch_k(2, 1) = 0.0f;
  parm.pet_day = 0.0f;
  parm.curyr = 1;
  parm.i = parm.id1 = 1;
  parm.rchstor(1) = 200000.0f;
  for (int32_t h = 1; h <= 24; ++h) parm.hhvaroute(2, 2, h) = 10000.0f;
  route_hours(1);
  const float k2 = 2.0f * 3.0f, x = 0.2f, d = k2 * (1.0f - x) + 1.0f;
  const float c1 = (1.0f - k2 * x) / d, c2 = (1.0f + k2 * x) / d, c3 = (k2 * (1.0f - x) - 1.0f) / d;
  const float o1 = (c2 + c3) * 200000.0f + c1 * 10000.0f + 5.0f * 40.0f / d;
  EXPECT_NEAR(parm.hrtwtr(1), o1, 1e-3f * o1);
  // hour 2 would release more than it holds: cut back to its water
  const float o2 = c1 * 10000.0f + c2 * 10000.0f + c3 * o1;
  ASSERT_GT(o2, parm.hhstor(1) + 10000.0f);
  EXPECT_NEAR(parm.hrtwtr(2), parm.hrchwtr(2) + 10000.0f, 1e-2f);
  EXPECT_EQ(parm.hhstor(2), 0.0f);
  EXPECT_FLOAT_EQ(parm.flwin(1), 10000.0f);
}

}  // namespace
}  // namespace kavo
