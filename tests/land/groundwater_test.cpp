// Shallow and deep aquifers day by day: the store balances, the recharge delay, the baseflow
// recession and the two thresholds; nitrate and soluble phosphorus in the groundwater.
#include <gtest/gtest.h>

#include <cmath>

#include "land/hydrology.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

class Groundwater : public testing::Test {
 protected:
  void SetUp() override {
    test::fresh_parm();
    parm.ihru = 1;
    parm.gw_delaye(1) = 0.0f;
    parm.alpha_bfe(1) = std::exp(-0.048f);
    parm.rchrg_dp(1) = 0.05f;
    parm.gwqmn(1) = 20.0f;
    parm.gw_revap(1) = 0.02f;
    parm.revapmn(1) = 10.0f;
    parm.gw_nloss(1) = 1.0f;
    parm.shallst(1) = 40.0f;
    parm.deepst(1) = 100.0f;
  }
  void day(float sepbtm, float pet) {
    parm.sepbtm(1) = sepbtm;
    parm.pet_day = pet;
    gwmod();
  }
};

// Ten days of varied bottom percolation with a recharge delay: every day the shallow store
// changes by recharge - deep recharge - revap - baseflow and the deep store by deep recharge.
TEST_F(Groundwater, DailyStoreBalances) {
  parm.gw_delaye(1) = 0.3f;
  const float perc[] = {5.0f, 0.0f, 12.0f, 0.5f, 0.0f, 0.0f, 30.0f, 2.0f, 0.0f, 0.0f};
  for (int d = 0; d < 10; ++d) {
    const float shallow = parm.shallst(1), deep = parm.deepst(1), r0 = parm.rchrg(1);
    day(perc[d], 4.0f);
    SCOPED_TRACE(d);
    EXPECT_NEAR(parm.rchrg(1), 0.7f * perc[d] + 0.3f * r0, 1e-5f);
    EXPECT_NEAR(parm.deepst(1) - deep, parm.gwseep, 1e-5f);
    EXPECT_NEAR(parm.gwseep, 0.05f * parm.rchrg(1), 1e-6f);
    EXPECT_NEAR(parm.shallst(1) - shallow,
                parm.rchrg(1) - parm.gwseep - parm.revapday - parm.gw_q(1), 1e-4f);
    EXPECT_GE(parm.gw_q(1), 0.0f);
    EXPECT_GE(parm.revapday, 0.0f);
    EXPECT_GE(parm.shallst(1), parm.revapmn(1));
  }
}

// With delay 0 the recharge is the day's bottom percolation; with a delay factor near 1 it
// follows the previous day's value.
TEST_F(Groundwater, RechargeDelay) {
  day(7.0f, 0.0f);
  EXPECT_EQ(parm.rchrg(1), 7.0f);
  parm.gw_delaye(1) = 0.99f;
  day(50.0f, 0.0f);
  EXPECT_NEAR(parm.rchrg(1), 0.01f * 50.0f + 0.99f * 7.0f, 1e-5f);
  // a recharge below 1e-6 mm is none
  parm.gw_delaye(1) = 0.0f;
  day(5e-7f, 0.0f);
  EXPECT_EQ(parm.rchrg(1), 0.0f);
}

// No recharge, store above its threshold: baseflow falls by exp(-0.048) = 0.95313 a day.
TEST_F(Groundwater, Recession) {
  parm.shallst(1) = 500.0f;
  parm.gw_q(1) = 2.0f;
  day(0.0f, 0.0f);
  EXPECT_NEAR(parm.gw_q(1), 2.0f * 0.953134f, 1e-6f);
  EXPECT_NEAR(parm.gw_q(1) / 2.0f, 0.95313f, 1e-5f);
  const float q1 = parm.gw_q(1);
  day(0.0f, 0.0f);
  EXPECT_NEAR(parm.gw_q(1), q1 * 0.953134f, 1e-6f);
}

// Baseflow never takes the store below its threshold, nor revap below its own; a store at or
// below the baseflow threshold, or pulled below it by revap, gives no baseflow.
TEST_F(Groundwater, Thresholds) {
  struct Case {
    const char* what;
    float shallst, gw_q, pet;
    float want_q, want_revap, want_store;
  };
  const Case cases[] = {
      {"baseflow stops at the threshold", 21.0f, 5.0f, 0.0f, 1.0f, 0.0f, 20.0f},
      {"store at the threshold: no baseflow", 20.0f, 5.0f, 0.0f, 0.0f, 0.0f, 20.0f},
      {"revap pulls the store below the threshold", 20.5f, 5.0f, 50.0f, 0.0f, 1.0f, 19.5f},
      {"revap stops at its threshold", 10.5f, 0.0f, 50.0f, 0.0f, 0.5f, 10.0f},
      {"store below the revap threshold: no revap", 9.0f, 0.0f, 50.0f, 0.0f, 0.0f, 9.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    parm.shallst(1) = c.shallst;
    parm.gw_q(1) = c.gw_q;
    parm.rchrg(1) = 0.0f;
    day(0.0f, c.pet);
    EXPECT_NEAR(parm.gw_q(1), c.want_q, 1e-5f);
    EXPECT_NEAR(parm.revapday, c.want_revap, 1e-5f);
    EXPECT_NEAR(parm.shallst(1), c.want_store, 1e-5f);
  }
}

// Nitrate: 2 kg/ha stored, 1 kg/ha leached today (delay 0), decay factor 0.9. Water carrying
// nitrate: revap 0.2 + seepage 0.5 + store + baseflow; baseflow takes its share.
TEST_F(Groundwater, NitrateAndPhosphorus) {
  parm.gw_nloss(1) = 0.9f;
  parm.shallst_n(1) = 2.0f;
  parm.percn(1) = 1.0f;
  parm.shallst(1) = 50.0f;
  parm.gw_q(1) = 3.0f;
  parm.revapday = 0.2f;
  parm.gwseep = 0.5f;
  parm.gwminp(1) = 0.05f;
  gw_no3();
  gwnutr();
  const float c = 3.0f / (0.2f + 0.5f + 50.0f + 3.0f);
  EXPECT_EQ(parm.rchrg_n(1), 1.0f);
  EXPECT_NEAR(parm.no3gw(1), 3.0f * c, 1e-6f);
  EXPECT_NEAR(parm.shallst_n(1), (3.0f - 3.0f * c - 0.2f * c - 0.5f * c) * 0.9f, 1e-6f);
  EXPECT_NEAR(parm.minpgw(1), 0.05f * 3.0f / 100.0f, 1e-9f);

  // water volumes of 1 mm or less carry no nitrate: the store keeps its nitrate less the two
  // 1e-6 floors, times the decay factor; no baseflow, no phosphorus
  parm.shallst_n(1) = 2.0f;
  parm.percn(1) = 0.0f;
  parm.rchrg_n(1) = 0.0f;
  parm.shallst(1) = 0.5f;
  parm.gw_q(1) = 0.0f;
  parm.revapday = 0.2f;
  parm.gwseep = 5e-7f;  // dropped
  gw_no3();
  gwnutr();
  EXPECT_EQ(parm.gwseep, 0.0f);
  EXPECT_EQ(parm.no3gw(1), 0.0f);
  EXPECT_NEAR(parm.shallst_n(1), (2.0f - 2e-6f) * 0.9f, 3e-7f);
  EXPECT_EQ(parm.minpgw(1), 0.0f);
}

}  // namespace
}  // namespace kavo
