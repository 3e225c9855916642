// Hourly pesticide and bacteria of one reach on the hourly water routing: the pesticide mass
// kept over the day (water, bed, outflow and every process), a worked hour of hourly rates,
// a day without pesticide and a clean reach that pesticide reaches later in the day, and the
// hourly bacteria chain with and without die-off.
#include <gtest/gtest.h>

#include <cmath>

#include "helpers/helpers.h"
#include "routing/reach_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// Reach 1 under hourly routing with a routed pesticide in water and bed; every hour brings
// 4000 m3, 50 mg dissolved and 20 mg sorbed pesticide and 0.2 t of sediment leaves.
void pesticide_day() {
  test::one_reach();
  parm.ievent = 3;
  parm.chpst_koc(1) = 0.00001f;
  parm.chpst_rea(1) = 0.1f;
  parm.chpst_vol(1) = 0.05f;
  parm.chpst_stl(1) = 1.0f;
  parm.chpst_rsp(1) = 0.002f;
  parm.chpst_mix(1) = 0.001f;
  parm.sedpst_act(1) = 0.03f;
  parm.sedpst_rea(1) = 0.05f;
  parm.sedpst_bry(1) = 0.002f;
  parm.pest_sol = 1e6f;
  parm.chpst_conc(1) = 0.2f;
  parm.sedpst_conc(1) = 3.0f;
  parm.rchstor(1) = 30000.0f;
  for (int32_t h = 1; h <= 24; ++h) {
    parm.hhvaroute(2, 2, h) = 4000.0f;
    parm.hhvaroute(11, 2, h) = 50.0f;
    parm.hhvaroute(12, 2, h) = 20.0f;
  }
  rthourly();
  for (int32_t h = 1; h <= 24; ++h) parm.hsedyld(h) = 0.2f;
}

// Water and bed pesticide at the start plus the day's inflow equal what leaves with the water
// of each hour, what stays in water and bed, and what reacts, volatilises and is buried.
TEST(Rthpest, KeepsThePesticideMassOverTheDay) {
  pesticide_day();
  const float vb = parm.ch_w(2, 1) * parm.ch_l2(1) * 1000.0f * parm.sedpst_act(1);
  const double start = parm.chpst_conc(1) * parm.hrchwtr(1) + parm.sedpst_conc(1) * vb;
  double in = 0.0, left_with_water = 0.0;
  rthpest();
  // the hour's concentration leaves with the water not stored at the end of the hour
  // (outflow and the water's losses); recompute it from the outflow concentrations
  for (int32_t h = 1; h <= 24; ++h) {
    in += 70.0;
    const float v = parm.hrchwtr(h) + 4000.0f;
    const float c = parm.hsolpst(h) + parm.hsorpst(h);
    ASSERT_GT(c, 0.0f);
    left_with_water += c * (v - parm.hhstor(h));
  }
  const double stays = parm.chpst_conc(1) * parm.hhstor(24) + parm.sedpst_conc(1) * vb;
  const double processes = parm.reactw + parm.volatpst + parm.bury + parm.reactb;
  EXPECT_GT(parm.setlpst, 0.0f);
  EXPECT_GT(parm.resuspst, 0.0f);
  EXPECT_NEAR(start + in, left_with_water + stays + processes, 1e-4 * (start + in));
  // the day's amounts are sums of hourly ones: the reaction in the water is about 1/24 of a
  // day's rate each hour
  EXPECT_LT(parm.reactw, 0.1f * (start + in));
}

// One flowing hour by hand, then 23 still hours: every daily rate taken per hour (reactions
// over 24, velocities over 24 x depth, burial over 24 x the active layer), the depth floored at
// 0.1 m, the split by the hour's suspended sediment (100 g/m3), and the solubility on the
// hour's water; a still hour settles the whole water column into the bed, which reacts on.
TEST(Rthpest, WorkedHourWithHourlyRates) {
  struct Case {
    const char* name;
    float pest_sol;  // [mg/m3]
    double reactb, sol1, sor1, sedpst;
  };
  const Case cases[] = {
      {"below the solubility", 1e6f, 7123.3125, 0.68243292, 0.068243292, 2.2038974},
      {"dissolved beyond 0.5 mg/m3 goes to the bed", 0.5f, 7140.6863, 0.51658481, 0.051658481,
       2.2024496},
  };
  for (const Case& c : cases) {
    test::one_reach();  // bed 10 m x 40 km x 0.03 m = 12000 m3
    parm.ievent = 3;
    parm.chpst_koc(1) = 0.001f;
    parm.chpst_rea(1) = 2.4f;
    parm.chpst_vol(1) = 0.24f;
    parm.chpst_stl(1) = 2.4f;
    parm.chpst_rsp(1) = 0.024f;
    parm.chpst_mix(1) = 0.048f;
    parm.sedpst_act(1) = 0.03f;
    parm.sedpst_rea(1) = 0.24f;
    parm.sedpst_bry(1) = 0.0072f;
    parm.pest_sol = c.pest_sol;
    parm.chpst_conc(1) = 1.0f;
    parm.sedpst_conc(1) = 2.0f;
    for (int32_t h = 1; h <= 24; ++h) {
      parm.hrchwtr(h) = h == 1 ? 10000.0f : 12000.0f;
      parm.hdepth(h) = h == 1 ? 0.05f : 0.5f;
    }
    parm.hhvaroute(2, 2, 1) = 2000.0f;
    parm.hhvaroute(11, 2, 1) = 1500.0f;
    parm.hhvaroute(12, 2, 1) = 500.0f;
    parm.hrtwtr(1) = 7200.0f;
    parm.hsedyld(1) = 0.72f;
    rthpest();
    EXPECT_NEAR(parm.reactw, 1200.0, 1e-4 * 1200.0) << c.name;
    EXPECT_NEAR(parm.volatpst, 981.81818, 1e-4 * 981.8) << c.name;
    EXPECT_NEAR(parm.setlpst, 892.56198, 1e-4 * 892.6) << c.name;
    EXPECT_NEAR(parm.resuspst, 248.92562, 1e-4 * 248.9) << c.name;
    EXPECT_NEAR(parm.difus, -166.43093, 1e-4 * 166.4) << c.name;
    EXPECT_NEAR(parm.bury, 248.10067, 1e-4 * 248.1) << c.name;
    EXPECT_NEAR(parm.reactb, c.reactb, 1e-4 * c.reactb) << c.name;
    EXPECT_NEAR(parm.hsolpst(1), c.sol1, 1e-4 * c.sol1) << c.name;
    EXPECT_NEAR(parm.hsorpst(1), c.sor1, 1e-4 * c.sor1) << c.name;
    for (int32_t h = 2; h <= 24; ++h) EXPECT_EQ(parm.hsolpst(h) + parm.hsorpst(h), 0.0f) << h;
    EXPECT_EQ(parm.chpst_conc(1), 0.0f) << c.name;
    EXPECT_NEAR(parm.sedpst_conc(1), c.sedpst, 1e-4 * c.sedpst) << c.name;
  }
}

// Without pesticide anywhere the day stops at once, and nothing leaves.
TEST(Rthpest, NoPesticideSkipsTheDay) {
  pesticide_day();
  parm.chpst_conc(1) = parm.sedpst_conc(1) = 0.0f;
  for (int32_t h = 1; h <= 24; ++h) parm.hhvaroute(11, 2, h) = parm.hhvaroute(12, 2, h) = 0.0f;
  rthpest();
  for (int32_t h = 1; h <= 24; ++h) EXPECT_EQ(parm.hsolpst(h) + parm.hsorpst(h), 0.0f);
  EXPECT_EQ(parm.reactw + parm.reactb + parm.bury, 0.0f);
}

// An hour that finds no pesticide in water or bed routes and reports nothing, but the day goes
// on: pesticide arriving in a later hour (an afternoon storm on a clean reach) is routed and
// its mass is kept, in the outflow, the water, the bed and the processes.
TEST(Rthpest, PesticideArrivingLaterInACleanDayIsRouted) {
  pesticide_day();
  parm.chpst_conc(1) = parm.sedpst_conc(1) = 0.0f;
  for (int32_t h = 1; h <= 24; ++h)
    parm.hhvaroute(11, 2, h) = parm.hhvaroute(12, 2, h) = h >= 5 ? 50.0f : 0.0f;
  rthpest();
  double in = 0.0, left_with_water = 0.0;
  for (int32_t h = 1; h <= 24; ++h) {
    const float c = parm.hsolpst(h) + parm.hsorpst(h);
    if (h < 5) {
      EXPECT_EQ(c, 0.0f) << h;
    }
    if (h >= 5) {
      EXPECT_GT(c, 0.0f) << h;
      in += 100.0;
    }
    left_with_water += c * (parm.hrchwtr(h) + 4000.0f - parm.hhstor(h));
  }
  const float vb = parm.ch_w(2, 1) * parm.ch_l2(1) * 1000.0f * parm.sedpst_act(1);
  const double stays = parm.chpst_conc(1) * parm.hhstor(24) + parm.sedpst_conc(1) * vb;
  const double processes = parm.reactw + parm.volatpst + parm.bury + parm.reactb;
  EXPECT_NEAR(in, left_with_water + stays + processes, 1e-4 * in);
}

// Bacteria: with no die-off each hour is the volume-weighted mean of the stored water and the
// inflow; with die-off each hour loses one hour's share at the water temperature. The reach
// state stays with the daily part.
TEST(HourlyBacteria, MixAndDieOffHourByHour) {
  for (float rate : {0.0f, 1.2f}) {
    pesticide_day();
    parm.wdprch = rate;
    parm.wdlprch = 2.0f * rate;
    parm.thbact = 1.07f;
    parm.tmpav(1) = 20.0f;  // water 20 deg C
    parm.rch_bactp(1) = 100.0f;
    parm.rch_bactlp(1) = 40.0f;
    parm.rchwtr = 30000.0f;
    for (int32_t h = 1; h <= 24; ++h) {
      parm.hhvaroute(18, 2, h) = 10.0f * h;
      parm.hhvaroute(19, 2, h) = 5.0f;
    }
    rtbact();
    const float kp = std::exp(-theta(rate / 24.0f, 1.07f, 20.0f));
    const float kl = std::exp(-theta(2.0f * rate / 24.0f, 1.07f, 20.0f));
    float cp = 100.0f, cl = 40.0f;
    for (int32_t h = 1; h <= 24; ++h) {
      const float vs = parm.hrchwtr(h), vi = 4000.0f;
      const float ep = (cp * vs + 10.0f * h * vi) / (vs + vi) * kp;
      const float el = (cl * vs + 5.0f * vi) / (vs + vi) * kl;
      EXPECT_NEAR(parm.hbactp(h), ep, 1e-4f * ep) << "rate " << rate << " hour " << h;
      EXPECT_NEAR(parm.hbactlp(h), el, 1e-4f * el) << "rate " << rate << " hour " << h;
      cp = parm.hbactp(h);
      cl = parm.hbactlp(h);
    }
  }
}

// The hourly die-off at the water temperature (0.75 x air + 5, at least 0.1 deg C), the
// overland share leaving with its bacteria, and an hour with less than 1 m3 of water holding
// none (the next hour then starts from 0).
TEST(HourlyBacteria, TemperatureOverlandShareAndSmallHours) {
  struct Case {
    const char* name;
    float air, rnum1, stored, inflow;  // [deg C], [-], [m3 each hour], [m3 each hour]
  };
  const Case cases[] = {
      {"water at 20 deg C", 20.0f, 0.0f, 5000.0f, 1000.0f},
      {"warm water", 30.0f, 0.0f, 5000.0f, 1000.0f},
      {"cold water at the 0.1 deg C floor", -10.0f, 0.0f, 5000.0f, 1000.0f},
      {"half the inflow spread overland", 20.0f, 0.5f, 5000.0f, 1000.0f},
      {"1 m3 of water holds bacteria", 20.0f, 0.0f, 0.5f, 0.5f},
      {"under 1 m3 holds none", 20.0f, 0.0f, 0.5f, 0.4f},
  };
  for (const Case& c : cases) {
    test::one_reach();
    parm.ievent = 3;
    parm.wdprch = 1.2f;
    parm.wdlprch = 2.4f;
    parm.thbact = 1.07f;
    parm.tmpav(1) = c.air;
    parm.rnum1 = c.rnum1;
    parm.rch_bactp(1) = 100.0f;
    parm.rch_bactlp(1) = 40.0f;
    for (int32_t h = 1; h <= 24; ++h) {
      parm.hrchwtr(h) = c.stored;
      parm.hhvaroute(2, 2, h) = c.inflow;
      parm.hhvaroute(18, 2, h) = 10.0f * h;
      parm.hhvaroute(19, 2, h) = 5.0f;
    }
    rtbact();
    double tw = 0.75f * c.air + 5.0f;
    if (tw <= 0.0) tw = 0.1f;
    const double kp = std::exp(-1.2 / 24.0 * std::pow(1.07, tw - 20.0));
    const double kl = std::exp(-2.4 / 24.0 * std::pow(1.07, tw - 20.0));
    double cp = 100.0, cl = 40.0;
    for (int32_t h = 1; h <= 24; ++h) {
      const double vi = c.inflow * (1.0 - c.rnum1), v = vi + c.stored;
      const bool holds = v >= 1.0 - 1e-6;
      cp = holds ? (10.0 * h * vi + cp * c.stored) * kp / v : 0.0;
      cl = holds ? (5.0 * vi + cl * c.stored) * kl / v : 0.0;
      EXPECT_NEAR(parm.hbactp(h), cp, 2e-5 * cp) << c.name << " hour " << h;
      EXPECT_NEAR(parm.hbactlp(h), cl, 2e-5 * cl) << c.name << " hour " << h;
    }
  }
}

}  // namespace
}  // namespace kavo
