// In-stream bacteria of one reach: die-off over the travel time at the water temperature, the
// volume-weighted mixing of inflow and stored water, and the thresholds of water and mass.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "routing/reach_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

struct BactCase {
  const char* name;
  float air;          // mean air temperature of the subbasin's first HRU [deg C]
  float wdp, wdlp;    // die-off rates at 20 deg C [1/day]
  float rttime;       // travel time [h]
  float rnum1;        // overland share of the inflow
  float inflow, cin;  // inflow [m3] and its concentration (both groups)
  float stored, cs;   // stored water [m3] and its concentration (both groups)
  double expect_p, expect_lp;
};

// Water temperature 0.75 x air + 5, floored at 0.1 deg C; coefficient 1.07.
double tw_of(double air) {
  const double tw = 0.75f * float(air) + 5.0f;
  return tw <= 0.0 ? 0.1 : tw;
}
double rate(double r20, double air) {
  return r20 * std::pow(1.07, tw_of(air) - 20.0);
}

TEST(Rtbact, DieOffAndMixing) {
  const BactCase cases[] = {
      // 20 deg C, 1 per day, a day or more of travel: 100 x e^-1
      {"one day at 20 deg C", 20, 1, 1, 24, 0, 1000, 100, 0, 0, 36.787944, 36.787944},
      {"travel time above a day decays one day", 20, 1, 1, 48, 0, 1000, 100, 0, 0, 36.787944,
       36.787944},
      {"half a day", 20, 1, 1, 12, 0, 1000, 100, 0, 0, 100 * std::exp(-0.5), 100 * std::exp(-0.5)},
      {"each group its own rate", 20, 1, 2, 24, 0, 1000, 100, 0, 0, 36.787944,
       100 * std::exp(-2.0)},
      {"no die-off: volume-weighted mean", 20, 0, 0, 24, 0, 1000, 100, 500, 40, 80, 80},
      {"overland share leaves with its bacteria", 20, 0, 0, 24, 0.5f, 2000, 100, 1000, 40, 70, 70},
      {"warm water", 30, 1, 0.5f, 24, 0, 1000, 100, 0, 0, 100 * std::exp(-rate(1, 30)),
       100 * std::exp(-rate(0.5, 30))},
      {"cold water at the 0.1 deg C floor", -10, 1, 1, 24, 0, 1000, 100, 0, 0,
       100 * std::exp(-rate(1, -10)), 100 * std::exp(-rate(1, -10))},
      {"stored water only", 20, 1, 1, 24, 0, 0, 0, 2000, 50, 50 * std::exp(-1.0),
       50 * std::exp(-1.0)},
      {"1 m3 of water holds bacteria", 20, 0, 0, 24, 0, 1, 100, 0, 0, 100, 100},
      {"under 1 m3 holds none", 20, 0, 0, 24, 0, 0.9f, 100, 0, 0, 0, 0},
      {"a mass below 1e-6 is none", 20, 0, 0, 24, 0, 1000, 9.0e-10f, 0, 0, 0, 0},
      {"no water, no bacteria", 20, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const BactCase& c : cases) {
    test::one_reach();
    parm.thbact = 1.07f;
    parm.tmpav(1) = c.air;
    parm.wdprch = c.wdp;
    parm.wdlprch = c.wdlp;
    parm.rttime = c.rttime;
    parm.rnum1 = c.rnum1;
    parm.varoute(2, 2) = c.inflow;
    parm.varoute(18, 2) = c.cin;
    parm.varoute(19, 2) = c.cin;
    parm.rchwtr = c.stored;
    parm.rch_bactp(1) = c.cs;
    parm.rch_bactlp(1) = c.cs;
    rtbact();
    EXPECT_NEAR(parm.rch_bactp(1), c.expect_p, 2e-6 * c.expect_p) << c.name;
    EXPECT_NEAR(parm.rch_bactlp(1), c.expect_lp, 2e-6 * c.expect_lp) << c.name;
  }
}

// Over several days through the route command the reach's bacteria carry over: each day the
// bacteria entering and stored equal those in the day's water at the end plus those that
// died, with no die-off none is lost, and the outflow slot carries the reach concentration.
TEST(Rtbact, CarriedFromDayToDayThroughTheRouteCommand) {
  test::one_reach();
  parm.thbact = 1.07f;
  parm.tmpav(1) = 20.0f;
  parm.wdprch = 0.0f;
  parm.wdlprch = 1.5f;
  const float inflows[] = {86400.0f, 300000.0f, 0.0f, 50000.0f};
  const float conc[] = {1000.0f, 200.0f, 0.0f, 5000.0f};
  for (int d = 0; d < 4; ++d) {
    const std::string where = "day " + std::to_string(d + 1);
    parm.varoute(2, 2) = inflows[d];
    parm.varoute(18, 2) = conc[d];
    parm.varoute(19, 2) = conc[d];
    const double stored = parm.rchstor(1);
    const double mp0 = double(conc[d]) * inflows[d] + parm.rch_bactp(1) * stored;
    const double ml0 = double(conc[d]) * inflows[d] + parm.rch_bactlp(1) * stored;
    route();
    const double v = stored + inflows[d];
    EXPECT_NEAR(parm.rch_bactp(1) * v, mp0, 1e-5 * mp0) << where;
    const double t = std::min(1.0, parm.rttime / 24.0);
    EXPECT_NEAR(parm.rch_bactlp(1) * v, ml0 * std::exp(-1.5 * t), 1e-5 * ml0) << where;
    EXPECT_EQ(parm.varoute(18, 3), parm.rch_bactp(1)) << where;
    EXPECT_EQ(parm.varoute(19, 3), parm.rch_bactlp(1)) << where;
  }
}

}  // namespace
}  // namespace kavo
