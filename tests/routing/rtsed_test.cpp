// Daily channel sediment routing of one reach: the worked deposition and re-entrainment
// figures, the days that route nothing, the capacity's limits, the sediment balance of the
// reach day by day through the route command, and downcutting of the channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "input/input.h"
#include "routing/channel_sediment.h"
#include "routing/reach_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// The reach of the route tests with a peak-rate factor 1, a capacity of 1e-4 t/m3 per (m/s)
// to the power spexp, and a bed of erodibility erod and cover cov.
void sediment_reach(float spexp, float erod, float cov) {
  test::one_reach();
  parm.prf = 1.0f;
  parm.spcon = 0.0001f;
  parm.spexp = spexp;
  parm.ch_erod(1) = erod;
  parm.ch_cov(1) = cov;
}

// The reach day of the worked figures: 43200 m3 leave and 43200 m3 stay, 1 m3/s in a section
// of 2 m2 at 0.5 m depth (0.5 m/s with a peak-rate factor 1), a capacity of 1e-4 t/m3 per m/s,
// erodibility 0.5 and cover 1.
void worked_day() {
  sediment_reach(1.0f, 0.5f, 1.0f);
  parm.rtwtr = 43200.0f;
  parm.rchstor(1) = 43200.0f;
  parm.sdti = 1.0f;
  parm.rcharea = 2.0f;
  parm.rchdep = 0.5f;
}

struct SedCase {
  const char* name;
  float inflow, store;  // sediment of the inflow slot and of the reach store [t]
  float out, stored;    // expected outflow and store at the end of the day [t]
};

class RtsedWorked : public testing::TestWithParam<SedCase> {};

// Sediment in + re-entrained - deposited = out + stored, with the out share 43200/86400.
TEST_P(RtsedWorked, DepositsOrReentrainsByCapacity) {
  const SedCase& c = GetParam();
  worked_day();
  parm.varoute(3, 2) = c.inflow;
  parm.sedst(1) = c.store;
  rtsed();
  EXPECT_FLOAT_EQ(parm.peakr, 1.0f);
  EXPECT_NEAR(parm.sedrch, c.out, 1e-5f) << c.name;
  EXPECT_NEAR(parm.sedst(1), c.stored, 1e-5f) << c.name;
  const float sin = c.inflow + c.store;
  EXPECT_NEAR(sin + test::bed_exchange(1, sin, 86400.0f), parm.sedrch + parm.sedst(1), 1e-5f)
      << c.name;
}

// The water can carry 1e-4 x 0.5 t/m3 x 86400 m3 = 4.32 t.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtsedWorked,
    testing::Values(
        // 10 t: 5.68 t deposited, the 4.32 t carried split half out, half stored
        SedCase{"deposition", 10.0f, 0.0f, 2.16f, 2.16f},
        // 2 t: the 2.32 t deficit re-entrains 1.16 t (erodibility 0.5)
        SedCase{"reentrainment", 2.0f, 0.0f, 1.58f, 1.58f},
        // the store takes part like the inflow: 6 t + 4 t deposit the same 5.68 t
        SedCase{"store and inflow", 6.0f, 4.0f, 2.16f, 2.16f},
        // a clean inflow on a clean reach: 4.32 t x 0.5 from the bed
        SedCase{"clean water", 0.0f, 0.0f, 1.08f, 1.08f}),
    [](const testing::TestParamInfo<SedCase>& info) {
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST(Rtsed, CapacityEqualToTheSedimentInMovesNothingToOrFromTheBed) {
  worked_day();
  parm.ch_erod(1) = 1.0f;
  const float carry = parm.spcon * std::pow(0.5f, parm.spexp) * 86400.0f;
  parm.varoute(3, 2) = carry;
  rtsed();
  EXPECT_FLOAT_EQ(parm.sedrch, 43200.0f * carry / 86400.0f);
  EXPECT_FLOAT_EQ(parm.sedst(1), carry - parm.sedrch);
}

// Erodibility or cover 0: no re-entrainment, while the surplus still deposits.
TEST(Rtsed, NoErodibilityOrCoverNoDegradation) {
  for (int which = 0; which < 2; ++which) {
    worked_day();
    (which == 0 ? parm.ch_erod(1) : parm.ch_cov(1)) = 0.0f;
    parm.varoute(3, 2) = 2.0f;
    rtsed();
    EXPECT_FLOAT_EQ(parm.sedrch + parm.sedst(1), 2.0f) << which;
    parm.varoute(3, 2) = 10.0f;
    parm.sedst(1) = 0.0f;
    rtsed();
    EXPECT_NEAR(parm.sedrch + parm.sedst(1), 4.32f, 1e-5f) << which;
  }
}

// The capacity stops growing at 5 m/s; below it the exponent shapes it.
TEST(Rtsed, CapacityOfThePeakVelocity) {
  const auto carried = [](float sdti, float spexp) {
    worked_day();
    parm.ch_erod(1) = 1.0f;
    parm.sdti = sdti;
    parm.spexp = spexp;
    parm.varoute(3, 2) = 0.0f;
    rtsed();
    return parm.sedrch + parm.sedst(1);
  };
  EXPECT_FLOAT_EQ(carried(20.0f, 1.0f), carried(10.0f, 1.0f));  // 10 and 5 m/s
  EXPECT_NEAR(carried(10.0f, 1.0f), 0.0001f * 5.0f * 86400.0f, 1e-4f);
  EXPECT_NEAR(carried(2.0f, 2.0f), 0.0001f * 1.0f * 86400.0f, 1e-4f);  // 1 m/s
  EXPECT_NEAR(carried(1.0f, 2.0f), 0.0001f * 0.25f * 86400.0f, 1e-4f);
  // the peak-rate factor scales the velocity
  worked_day();
  parm.prf = 2.0f;
  parm.varoute(3, 2) = 10.0f;
  rtsed();
  EXPECT_FLOAT_EQ(parm.peakr, 2.0f);
  EXPECT_NEAR(parm.sedrch + parm.sedst(1), 8.64f, 1e-5f);
}

// The capacity is spcon x v^spexp of the library's power, bit for bit, for velocities over the
// whole range of single-precision values (every 65,521st bit pattern: negative, subnormal, above
// the 5 m/s limit, infinite, not a number), at the default exponent 1 and at 1.5. With a volume
// of 1 m3, no sediment in the water and a bed that gives up all it may, the water leaves
// carrying its capacity.
TEST(Rtsed, CapacityIsThePowerOfTheVelocity) {
  for (const float spexp : {1.0f, 1.5f}) {
    sediment_reach(spexp, 1.0f, 1.0f);
    parm.spcon = 1.0f;
    for (uint64_t b = 0; b <= 0xffffffffull; b += 65521) {
      const uint32_t bits = static_cast<uint32_t>(b);
      float v = 0.0f;
      std::memcpy(&v, &bits, sizeof v);
      float want = std::pow(std::min(v, 5.0f), spexp);
      if (!(want > 0.0f)) want = 0.0f + 0.0f - -want;  // a capacity of 0 or less deposits -cap
      const float got = carried_sediment(1, v, 1.0f, 0.0f);
      if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << bits;
      } else {
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << bits << " " << v << " " << spexp;
      }
    }
  }
}

// Only the share of the inflow kept in the channel brings sediment.
TEST(Rtsed, OverlandShareLeavesTheChannel) {
  worked_day();
  parm.rnum1 = 0.25f;
  parm.varoute(3, 2) = 8.0f / 3.0f;  // 2 t in the channel
  rtsed();
  EXPECT_NEAR(parm.sedrch, 1.58f, 1e-5f);
}

// A day without outflow, depth or water routes nothing: the store keeps its value, nothing
// leaves, and the day's inflow sediment settles out of the account.
TEST(Rtsed, DaysThatRouteNothing) {
  struct Dry {
    const char* name;
    float rtwtr, rchstor, rchdep;
  };
  for (const Dry& d :
       {Dry{"no outflow", 0.0f, 43200.0f, 0.5f}, Dry{"no depth", 43200.0f, 0.0f, 0.0f},
        Dry{"0.01 m3", 0.005f, 0.005f, 0.01f}}) {
    worked_day();
    parm.rtwtr = d.rtwtr;
    parm.rchstor(1) = d.rchstor;
    parm.rchdep = d.rchdep;
    parm.varoute(3, 2) = 10.0f;
    parm.sedst(1) = 3.0f;
    parm.ideg = 1;
    rtsed();
    EXPECT_EQ(parm.sedrch, 0.0f) << d.name;
    EXPECT_EQ(parm.sedst(1), 3.0f) << d.name;
    EXPECT_EQ(parm.peakr, 0.0f) << d.name;
    EXPECT_EQ(parm.ch_d(1), 1.0f) << d.name;
  }
}

// A week through the route command: every day the inflow sediment and the store at the start
// give the outflow, the store at the end and the bed exchange of that day's water; on a day
// that routes nothing the inflow sediment settles (named and counted apart).
TEST(Rtsed, ReachBalanceDayByDay) {
  sediment_reach(1.5f, 0.3f, 0.8f);
  struct Inflow {
    float water, sediment;  // [m3], [t]
  };
  // the first day brings sediment to the empty reach without water
  const Inflow days[] = {{0.0f, 4.0f},    {86400.0f, 20.0f}, {300000.0f, 5.0f},
                         {0.0f, 0.0f},    {0.0f, 0.0f},      {1.2e6f, 300.0f},
                         {5000.0f, 0.0f}, {864000.0f, 1.0f}, {0.0f, 0.0f}};
  double settled = 0.0;  // inflow sediment of the days that route nothing [t]
  int routed = 0;
  for (const Inflow& d : days) {
    parm.varoute(2, 2) = d.water;
    parm.varoute(3, 2) = d.sediment;
    const float store0 = parm.sedst(1);
    route();
    const std::string day = std::to_string(&d - days + 1);
    const float vol = parm.rtwtr + parm.rchstor(1);
    if (parm.rtwtr > 0.0f && parm.rchdep > 0.0f && vol > 0.01f) {
      ++routed;
      const float sin = d.sediment + store0;
      EXPECT_NEAR(sin + test::bed_exchange(1, sin, vol), parm.sedrch + parm.sedst(1),
                  1e-5f * (sin + 1.0f))
          << "day " << day;
      // the outflow takes the leaving share of the water
      EXPECT_NEAR(parm.sedrch * vol, parm.rtwtr * (parm.sedrch + parm.sedst(1)),
                  1e-5f * vol * (parm.sedrch + parm.sedst(1)) + 1e-6f)
          << "day " << day;
      EXPECT_FLOAT_EQ(parm.rchdy(6, 1), parm.sedrch) << "day " << day;
    } else {
      settled += d.sediment;
      EXPECT_EQ(parm.sedrch, 0.0f) << "day " << day;
      EXPECT_EQ(parm.sedst(1), store0) << "day " << day;
    }
    EXPECT_FLOAT_EQ(parm.rchdy(5, 1), d.sediment) << "day " << day;
    EXPECT_GE(parm.sedst(1), 0.0f) << "day " << day;
  }
  EXPECT_GE(routed, 5);
  EXPECT_EQ(settled, 4.0);
}

// ---- downcutting

// The worked reach with degradation on and the day's volume [m3] split half out, half stored.
void degrading_day(float vol) {
  worked_day();
  parm.ideg = 1;
  parm.rtwtr = 0.5f * vol;
  parm.rchstor(1) = vol - parm.rtwtr;
  parm.rchdep = 1.2f;
  parm.rcharea = 12.0f;
  parm.sdti = vol / 86400.0f;
  parm.ch_wdr(1) = 10.0f;
  parm.ch_di(1) = parm.ch_d(1);
  parm.ch_si(1) = parm.ch_s(2, 1);
  parm.ch_li(1) = parm.ch_l2(1);
  ttcoef(1);
}

// Above 1.4e6 m3 the bed drops by 1.2 m x 358.6 x 0.001 x 0.5 = 0.21516 m; the width follows
// the width/depth ratio, the slope loses the cut over the 40 km, and the channel coefficients
// are those of the new section.
TEST(Rtsed, DowncuttingAboveTheVolumeThreshold) {
  degrading_day(1400000.0f);
  rtsed();
  EXPECT_EQ(parm.ch_d(1), 1.0f);  // not above the threshold
  EXPECT_EQ(parm.ch_w(2, 1), 10.0f);
  EXPECT_EQ(parm.ch_s(2, 1), 0.001f);

  degrading_day(1400004.0f);
  rtsed();
  const float cut = 1.2f * 358.6f * 0.001f * 0.5f;
  EXPECT_FLOAT_EQ(parm.ch_d(1), 1.0f + cut);
  EXPECT_FLOAT_EQ(parm.ch_w(2, 1), 10.0f * (1.0f + cut));
  EXPECT_FLOAT_EQ(parm.ch_s(2, 1), 0.001f - cut / 40000.0f);
  const float phi1 = parm.phi(1, 1), phi5 = parm.phi(5, 1), phi10 = parm.phi(10, 1);
  ttcoef(1);
  EXPECT_EQ(parm.phi(1, 1), phi1);
  EXPECT_EQ(parm.phi(5, 1), phi5);
  EXPECT_EQ(parm.phi(10, 1), phi10);
  EXPECT_GT(phi1, 8.0f);  // a larger bankfull section than the initial one

  // the same flow without the switch leaves the channel as it is
  degrading_day(5e6f);
  parm.ideg = 0;
  rtsed();
  EXPECT_EQ(parm.ch_d(1), 1.0f);
}

// The channel deepens day after day until the deepening reaches the initial slope x length;
// the slope never falls below 0.0001.
TEST(Rtsed, DowncuttingStopsAtTheInitialDrop) {
  degrading_day(5e6f);
  parm.ch_si(1) = 0.0002f;
  parm.ch_li(1) = 1.0f;  // a drop of 0.2 m
  int cuts = 0;
  for (int day = 0; day < 5; ++day) {
    const float d0 = parm.ch_d(1);
    rtsed();
    if (parm.ch_d(1) > d0) ++cuts;
  }
  EXPECT_EQ(cuts, 1);  // 0.215 m, more than the drop, after the first day
  EXPECT_GE(parm.ch_d(1) - parm.ch_di(1), 0.2f);

  degrading_day(5e6f);
  parm.ch_l2(1) = 0.1f;  // the 0.215 m cut over 100 m would leave a negative slope
  rtsed();
  EXPECT_EQ(parm.ch_s(2, 1), 0.0001f);
  EXPECT_GT(parm.ch_d(1), 1.0f);
}

}  // namespace
}  // namespace kavo
