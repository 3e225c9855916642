// Daily in-stream pesticide of one reach: a worked day, the pesticide balance of water column
// and bed day by day through the route command, and the thresholds and limits of the steps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "routing/reach_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// Reach 1 with the default pesticide constants of the stream-quality file and a partition
// coefficient of 0.001 m3/g; the active bed layer of 10 m x 40 km x 0.03 m = 12000 m3. The
// day's values for a direct call: 10000 m3 stored, 1 m3/s leaving, 0.5 m deep.
void pest_reach() {
  test::one_reach();
  parm.chpst_rea(1) = 0.007f;
  parm.chpst_vol(1) = 0.01f;
  parm.chpst_koc(1) = 0.001f;
  parm.chpst_stl(1) = 1.0f;
  parm.chpst_rsp(1) = 0.002f;
  parm.chpst_mix(1) = 0.001f;
  parm.sedpst_rea(1) = 0.05f;
  parm.sedpst_bry(1) = 0.002f;
  parm.sedpst_act(1) = 0.03f;
  parm.pest_sol = 1.0e9f;
  parm.rchwtr = 10000.0f;
  parm.rtwtr = 86400.0f;
  parm.rchdep = 0.5f;
}

constexpr float kVb = 12000.0f;  // bed volume [m3]

// The day's pesticide inflow [mg] and water [m3] in slot 2.
void inflow(float water, float dissolved, float sorbed) {
  parm.varoute(2, 2) = water;
  parm.varoute(11, 2) = dissolved;
  parm.varoute(12, 2) = sorbed;
}

float rel(float v) {
  return 1e-5f * std::fabs(v) + 1e-6f;
}

// 10000 m3 at 50 mg/m3 and a bed at 10 mg/m3 receive 120000 mg with 86400 m3 carrying 8.64 t
// of sediment (100 g/m3): dissolved fraction 1 / (1 + 0.001 x 100) = 0.90909; then reaction
// 4340 mg, volatilisation 11193.8, settling 109902.9, resuspension 919.61, diffusion 900.53
// into the bed, burial 15325.6, bed reaction 10727.9; water 5.13052 and bed 16.9859 mg/m3.
TEST(Rtpest, WorkedDay) {
  pest_reach();
  parm.chpst_conc(1) = 50.0f;
  parm.sedpst_conc(1) = 10.0f;
  parm.sedrch = 8.64f;
  inflow(86400.0f, 100000.0f, 20000.0f);
  rtpest();
  EXPECT_NEAR(parm.reactw, 4340.0f, rel(4340.0f));
  EXPECT_NEAR(parm.volatpst, 11193.818f, rel(11193.8f));
  EXPECT_NEAR(parm.setlpst, 109902.94f, rel(109902.9f));
  EXPECT_NEAR(parm.resuspst, 919.6118f, rel(919.6f));
  EXPECT_NEAR(parm.difus, -900.5258f, rel(900.5f));
  EXPECT_NEAR(parm.bury, 15325.590f, rel(15325.6f));
  EXPECT_NEAR(parm.reactb, 10727.913f, rel(10727.9f));
  EXPECT_NEAR(parm.chpst_conc(1), 5.130522f, rel(5.13f));
  EXPECT_NEAR(parm.sedpst_conc(1), 16.985863f, rel(16.99f));
  EXPECT_NEAR(parm.solpesto, 4.664111f, rel(4.66f));
  EXPECT_NEAR(parm.sorpesto, 0.4664111f, rel(0.466f));
}

// A week through the route command, the reach fed by its own subbasin's slot so that the
// inflow's sediment passes and partitions the pesticide: each day the water and bed
// pesticide before the day plus the inflow equal the stores after plus what reacted in the
// water and the bed, volatilised and was buried. The water-column mass at the end of the day
// is the concentration times the day's water: it leaves with the outflow, stays with the
// storage for the next day, and goes with the water lost to transmission and evaporation,
// less what the bank return flow (added to the outflow at the reach concentration) takes.
TEST(Rtpest, BalanceDayByDayThroughTheRouteCommand) {
  pest_reach();
  parm.inum2 = 1;
  parm.alpha_bnke(1) = 0.95f;
  parm.sedpst_conc(1) = 20.0f;
  struct DayIn {
    float water, sediment, dissolved, sorbed;
  };
  const DayIn days[] = {
      {86400.0f, 5.0f, 2.0e5f, 5.0e4f}, {400000.0f, 80.0f, 1.0e6f, 4.0e5f},
      {20000.0f, 0.5f, 0.0f, 0.0f},     {0.0f, 0.0f, 0.0f, 0.0f},
      {500.0f, 0.01f, 1000.0f, 10.0f},  {1.0e6f, 300.0f, 5.0e6f, 3.0e6f},
      {50000.0f, 2.0f, 0.0f, 0.0f},     {150000.0f, 10.0f, 3.0e5f, 1.0e5f},
      {0.0f, 0.0f, 0.0f, 0.0f},         {0.0f, 0.0f, 0.0f, 0.0f},
      {0.0f, 0.0f, 0.0f, 0.0f},         {0.0f, 0.0f, 0.0f, 0.0f},
      {0.0f, 0.0f, 0.0f, 0.0f},         {300.0f, 0.01f, 5000.0f, 100.0f},
  };
  int day = 0, still_days = 0, flowing_days = 0;
  for (const DayIn& d : days) {
    ++day;
    if (day == 9) parm.alpha_bnke(1) = 1.0f;  // the bank keeps its water: the reach runs dry
    const std::string where = "day " + std::to_string(day);
    parm.varoute(2, 1) = d.water;
    parm.varoute(3, 1) = d.sediment;
    parm.varoute(11, 1) = d.dissolved;
    parm.varoute(12, 1) = d.sorbed;
    const double stor0 = parm.rchstor(1);
    const double before = parm.chpst_conc(1) * stor0 + parm.sedpst_conc(1) * kVb;
    const double in = double(d.dissolved) + d.sorbed;

    route();

    const double v = stor0 + d.water;  // the day's water [m3]
    const double water_after = parm.chpst_conc(1) * v;
    const double bed_after = parm.sedpst_conc(1) * kVb;
    const double gone = double(parm.reactw) + parm.volatpst + parm.bury + parm.reactb;
    const double tol = 2e-5 * (before + in) + 1e-3;
    EXPECT_NEAR(before + in, water_after + bed_after + gone, tol) << where;
    EXPECT_NEAR(parm.rchdy(37, 1), bed_after, 1e-5 * bed_after + 1e-3) << where;
    for (int k : {30, 31, 32, 33, 35, 36}) EXPECT_GE(parm.rchdy(k, 1), 0.0f) << where;

    const double out = double(parm.varoute(11, 3)) + parm.varoute(12, 3);
    const double stays = parm.chpst_conc(1) * double(parm.rchstor(1));
    const double lost =
        parm.chpst_conc(1) * (double(parm.rttlc) + parm.rtevp - double(parm.qdbank));
    EXPECT_NEAR(water_after, out + stays + lost, tol) << where;
    if (parm.rtwtr / 86400.0f <= 0.01f) {
      ++still_days;
      EXPECT_EQ(parm.chpst_conc(1), 0.0f) << where << ": still water leaves it all in the bed";
      EXPECT_EQ(out, 0.0) << where;
    } else {
      ++flowing_days;
      EXPECT_FLOAT_EQ(parm.solpesto + parm.sorpesto, parm.chpst_conc(1)) << where;
      if (d.dissolved + d.sorbed == 0.0f) {
        EXPECT_EQ(parm.setlpst, 0.0f) << where;
      }
    }
  }
  EXPECT_GT(still_days, 0);
  EXPECT_GT(flowing_days, 4);
  EXPECT_GT(parm.bankst(1) + parm.qdbank, 0.0f);
}

// ---- Thresholds and limits, one day each by a direct call

struct Case {
  const char* name;
  std::function<void()> set;
  std::function<void()> check;
};

TEST(Rtpest, ThresholdsAndLimits) {
  const std::vector<Case> cases = {
      {"no pesticide anywhere",
       [] {
         parm.chpst_conc(1) = 1.0e-11f;  // 1e-7 mg in the water
         parm.sedpst_conc(1) = 0.0f;
         inflow(86400.0f, 0.0f, 0.0f);
       },
       [] {
         EXPECT_EQ(parm.chpst_conc(1), 0.0f);
         EXPECT_EQ(parm.sedpst_conc(1), 0.0f);
         EXPECT_EQ(parm.reactw + parm.reactb + parm.bury + parm.volatpst, 0.0f);
         EXPECT_EQ(parm.solpesto, 0.0f);
       }},
      {"1e-6 mg is pesticide",
       [] {
         parm.chpst_conc(1) = 0.0f;
         parm.sedpst_conc(1) = 0.0f;
         inflow(86400.0f, 0.000001f, 0.0f);
       },
       [] { EXPECT_GT(parm.chpst_conc(1), 0.0f); }},
      {"outflow 0.01 m3/s: all settles",
       [] {
         parm.rtwtr = 864.0f;
         parm.chpst_conc(1) = 10.0f;  // 1e5 mg
         parm.sedpst_conc(1) = 5.0f;  // 6e4 mg
         inflow(1000.0f, 4.0e4f, 0.0f);
       },
       [] {
         EXPECT_EQ(parm.chpst_conc(1), 0.0f);
         EXPECT_FLOAT_EQ(parm.reactb, 0.05f * 2.0e5f);
         EXPECT_FLOAT_EQ(parm.sedpst_conc(1), 0.95f * 2.0e5f / kVb);
         EXPECT_EQ(parm.reactw + parm.volatpst + parm.setlpst + parm.bury, 0.0f);
         EXPECT_EQ(parm.solpesto + parm.sorpesto, 0.0f);
       }},
      {"outflow above 0.01 m3/s flows",
       [] {
         parm.rtwtr = 865.0f;
         parm.chpst_conc(1) = 10.0f;
         inflow(1000.0f, 4.0e4f, 0.0f);
       },
       [] {
         EXPECT_GT(parm.chpst_conc(1), 0.0f);
         EXPECT_GT(parm.reactw, 0.0f);
       }},
      {"no inflow: all dissolved, nothing settles",
       [] {
         parm.chpst_conc(1) = 10.0f;
         parm.sedrch = 50.0f;
         inflow(86400.0f, 0.0f, 0.0f);
       },
       [] {
         EXPECT_EQ(parm.setlpst, 0.0f);
         EXPECT_EQ(parm.sorpesto, 0.0f);
         EXPECT_EQ(parm.solpesto, parm.chpst_conc(1));
       }},
      {"inflow of 1e-6 mg counts as none",
       [] {
         parm.chpst_conc(1) = 10.0f;
         parm.sedrch = 50.0f;
         inflow(86400.0f, 0.000001f, 0.0f);
       },
       [] { EXPECT_EQ(parm.setlpst, 0.0f); }},
      {"inflow above 1e-6 mg partitions",
       [] {
         parm.chpst_conc(1) = 10.0f;
         parm.sedrch = 50.0f;
         inflow(86400.0f, 0.000002f, 0.0f);
       },
       [] { EXPECT_GT(parm.setlpst, 0.0f); }},
      {"depth below 0.1 m counts as 0.1 m",
       [] {
         parm.rchdep = 0.05f;
         parm.chpst_conc(1) = 10.0f;
         parm.chpst_rea(1) = 0.0f;
         inflow(86400.0f, 0.0f, 0.0f);
       },
       [] {
         // 0.01 m/day over 0.1 m of the water's 1e5 mg
         EXPECT_FLOAT_EQ(parm.volatpst, 0.1f * 1.0e5f);
       }},
      {"volatilisation limited to the water",
       [] {
         parm.chpst_conc(1) = 10.0f;
         parm.chpst_vol(1) = 100.0f;
         inflow(86400.0f, 0.0f, 0.0f);
       },
       [] {
         EXPECT_FLOAT_EQ(parm.volatpst, (1.0f - 0.007f) * 1.0e5f);
         EXPECT_GE(parm.chpst_conc(1), 0.0f);
         EXPECT_LT(parm.chpst_conc(1), 1.0e-5f);  // only what diffuses back from the bed
       }},
      {"reaction above 1 per day takes the water's whole mass",
       [] {
         parm.chpst_conc(1) = 10.0f;
         parm.chpst_rea(1) = 2.0f;
         inflow(86400.0f, 0.0f, 0.0f);
       },
       [] {
         EXPECT_FLOAT_EQ(parm.reactw, 1.0e5f);
         EXPECT_EQ(parm.volatpst, 0.0f);
         EXPECT_GE(parm.chpst_conc(1), 0.0f);
       }},
      {"settling limited to the water",
       [] {
         parm.chpst_conc(1) = 0.0f;
         parm.chpst_rea(1) = 0.0f;
         parm.chpst_vol(1) = 0.0f;
         parm.chpst_stl(1) = 1.0e6f;
         parm.chpst_rsp(1) = 0.0f;
         parm.chpst_mix(1) = 0.0f;
         parm.sedrch = 86.4f;  // 1000 g/m3: half sorbed at 0.001 m3/g
         inflow(86400.0f, 1.0e5f, 0.0f);
       },
       [] {
         EXPECT_FLOAT_EQ(parm.setlpst, 1.0e5f);
         EXPECT_EQ(parm.chpst_conc(1), 0.0f);
       }},
      {"resuspension limited to the bed",
       [] {
         parm.sedpst_conc(1) = 10.0f;  // 1.2e5 mg
         parm.chpst_rsp(1) = 1.0e6f;
         parm.chpst_mix(1) = 0.0f;
         inflow(86400.0f, 0.0f, 0.0f);
       },
       [] {
         EXPECT_FLOAT_EQ(parm.resuspst, 1.2e5f);
         EXPECT_EQ(parm.bury + parm.reactb, 0.0f);
         EXPECT_EQ(parm.sedpst_conc(1), 0.0f);
       }},
      {"diffusion into the bed limited to the water",
       [] {
         parm.chpst_conc(1) = 10.0f;
         parm.chpst_rea(1) = 0.0f;
         parm.chpst_vol(1) = 0.0f;
         parm.chpst_mix(1) = 1.0e6f;
         inflow(86400.0f, 0.0f, 0.0f);
       },
       [] {
         EXPECT_FLOAT_EQ(parm.difus, -1.0e5f);
         EXPECT_EQ(parm.chpst_conc(1), 0.0f);
       }},
      {"diffusion out of the bed limited to the bed",
       [] {
         parm.chpst_conc(1) = 0.0f;
         parm.sedpst_conc(1) = 10.0f;
         parm.chpst_koc(1) = 0.0f;  // all of the bed dissolved: fb = 2
         parm.chpst_rsp(1) = 0.0f;
         parm.chpst_mix(1) = 1.0e6f;
         inflow(86400.0f, 0.0f, 0.0f);
       },
       [] {
         EXPECT_FLOAT_EQ(parm.difus, 1.2e5f);
         EXPECT_EQ(parm.sedpst_conc(1), 0.0f);
         EXPECT_FLOAT_EQ(parm.chpst_conc(1), 1.2e5f / 96400.0f);
       }},
      {"burial limited to the bed",
       [] {
         parm.sedpst_conc(1) = 10.0f;
         parm.sedpst_bry(1) = 1.0f;  // 33 per day over 0.03 m
         inflow(86400.0f, 0.0f, 0.0f);
       },
       [] {
         EXPECT_GT(parm.bury, 0.0f);
         EXPECT_EQ(parm.sedpst_conc(1), 0.0f);
         EXPECT_EQ(parm.reactb, 0.0f);
       }},
      {"dissolved beyond the solubility goes to the bed",
       [] {
         parm.pest_sol = 2.0f;  // [mg/m3]
         parm.chpst_koc(1) = 0.0f;
         parm.chpst_conc(1) = 0.0f;
         for (auto* r : {&parm.chpst_rea, &parm.chpst_vol, &parm.chpst_rsp, &parm.chpst_mix,
                         &parm.sedpst_rea, &parm.sedpst_bry})
           (*r)(1) = 0.0f;
         inflow(86400.0f, 1.0e6f, 0.0f);
       },
       [] {
         EXPECT_FLOAT_EQ(parm.chpst_conc(1), 2.0f);
         EXPECT_FLOAT_EQ(parm.sedpst_conc(1) * kVb, 1.0e6f - 2.0f * 96400.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pest_reach();
    c.set();
    rtpest();
    c.check();
    EXPECT_GE(parm.chpst_conc(1), 0.0f);
    EXPECT_GE(parm.sedpst_conc(1), 0.0f);
  }
}

}  // namespace
}  // namespace kavo
