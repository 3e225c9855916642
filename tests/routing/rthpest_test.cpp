// Hourly pesticide and bacteria of one reach on the hourly water routing: the pesticide mass
// kept over the day (water, bed, outflow and every process), the skipped remainder of a day
// without pesticide, and the hourly bacteria chain with and without die-off.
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

// Without pesticide anywhere the day stops at once, and nothing leaves.
TEST(Rthpest, NoPesticideSkipsTheDay) {
  pesticide_day();
  parm.chpst_conc(1) = parm.sedpst_conc(1) = 0.0f;
  for (int32_t h = 1; h <= 24; ++h) parm.hhvaroute(11, 2, h) = parm.hhvaroute(12, 2, h) = 0.0f;
  rthpest();
  for (int32_t h = 1; h <= 24; ++h) EXPECT_EQ(parm.hsolpst(h) + parm.hsorpst(h), 0.0f);
  EXPECT_EQ(parm.reactw + parm.reactb + parm.bury, 0.0f);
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

}  // namespace
}  // namespace kavo
