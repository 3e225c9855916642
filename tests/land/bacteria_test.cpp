// Bacteria on the land: wash-off from the foliage, temperature-corrected die-off with the
// minimum daily loss, the loads in runoff, on sediment and in percolation, and the watershed
// sums, against a hand-worked day; counts never turn negative.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "land/pesticides.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// One HRU of 100 ha, half of the watershed, with a 10 mm top layer of bulk density 1.4
// (soil mass 140 000 kg/ha), a warm day (25 deg C) and the six pools filled. The constants are
// chosen so that the day's runoff takes 2 %, the sediment 1 % and percolation 1 % of a pool.
class Bacteria : public testing::Test {
 protected:
  void SetUp() override {
    test::fresh_parm();
    parm.ihru = 1;
    parm.curyr = 1;
    parm.hru_ha(1) = 100.0f;
    parm.hru_dafr(1) = 0.5f;
    parm.sol_nly(1) = 2;
    parm.sol_bd(1, 1) = 1.4f;
    parm.sol_z(1, 1) = 10.0f;
    parm.conv_wt(1, 1) = 140000.0f;
    parm.tmpav(1) = 25.0f;

    parm.wof_p = 0.5f;
    parm.wof_lp = 0.6f;
    parm.wp20p_plt = 0.05f;
    parm.wp20lp_plt = 0.1f;
    parm.wpq20 = 0.2f;
    parm.wlpq20 = 0.3f;
    parm.wps20 = 0.04f;
    parm.wlps20 = 0.06f;
    parm.thbact = 1.07f;
    parm.bactminp = 5.0f;
    parm.bactminlp = 10.0f;
    parm.bactkdq = 75.0f;
    parm.bactmx = 10.0f;

    parm.bactp_plt(1) = 1000.0f;
    parm.bactlp_plt(1) = 2000.0f;
    parm.bactpq(1) = 500.0f;
    parm.bactlpq(1) = 800.0f;
    parm.bactps(1) = 3000.0f;
    parm.bactlps(1) = 4000.0f;

    // rain with runoff 21 mm (21 / (75 x 14) = 2 %), sediment 70 t with enrichment 2
    // (2 / 0.014 x 1e-4 x 70 / 100 = 1 %), percolation 14 mm (14 / (140 x 10) = 1 %)
    parm.precipday = 10.0f;
    parm.surfq(1) = 21.0f;
    parm.sedyld(1) = 70.0f;
    parm.enratio = 2.0f;
    parm.sol_prk(1, 1) = 14.0f;
  }

  static float pool_sum() {
    return parm.bactp_plt(1) + parm.bactlp_plt(1) + parm.bactpq(1) + parm.bactlpq(1) +
           parm.bactps(1) + parm.bactlps(1);
  }
};

// The hand-worked day. Wash-off: 500 and 1200 counts move to the solution. Die-off at 25 deg C
// with 1.07^5 = 1.40255: the solution's persistent pool 1000 x exp(-0.28051) - 5 = 750.398.
// Runoff, sediment and percolation then take their shares in that order.
TEST_F(Bacteria, HandWorkedDay) {
  bacteria();
  EXPECT_NEAR(parm.bactp_plt(1), 461.1374f, 2e-3f);
  EXPECT_NEAR(parm.bactlp_plt(1), 685.3091f, 2e-3f);
  EXPECT_NEAR(parm.bactrop, 15.00796f, 2e-4f);
  EXPECT_NEAR(parm.bactrolp, 26.06176f, 2e-4f);
  EXPECT_NEAR(parm.bactsedp, 28.31328f, 2e-4f);
  EXPECT_NEAR(parm.bactsedlp, 36.67162f, 2e-4f);
  EXPECT_NEAR(parm.bactlchp, 7.353902f, 1e-4f);
  EXPECT_NEAR(parm.bactlchlp, 12.77026f, 2e-4f);
  EXPECT_NEAR(parm.bactpq(1), 728.0363f, 2e-3f);
  EXPECT_NEAR(parm.bactlpq(1), 1264.256f, 2e-3f);
  EXPECT_NEAR(parm.bactps(1), 2803.015f, 5e-3f);
  EXPECT_NEAR(parm.bactlps(1), 3630.490f, 5e-3f);

  // watershed sums, weighted by the HRU's half of the watershed: the solution's die-off sums
  // count from the pools after wash-off (1000 and 2000) and include runoff and leaching
  EXPECT_NEAR(parm.sbactlchp, 3.676951f, 1e-4f);
  EXPECT_NEAR(parm.sbactlchlp, 6.385131f, 1e-4f);
  EXPECT_NEAR(parm.sdiegropq, 135.9819f, 1e-3f);
  EXPECT_NEAR(parm.sdiegrolpq, 367.8720f, 1e-3f);
  EXPECT_NEAR(parm.sdiegrops, 98.49269f, 2e-3f);
  EXPECT_NEAR(parm.sdiegrolps, 184.7548f, 2e-3f);
  EXPECT_NEAR(parm.sdiegropq / 0.5f, 1000.0f - parm.bactpq(1), 1e-3f);
}

// Below 2.54 mm nothing is washed off: the foliage only dies off and the solution gets nothing.
TEST_F(Bacteria, NoWashOffBelowOneTenthInch) {
  for (float rain : {2.53f, 2.54f}) {
    SetUp();
    parm.precipday = rain;
    parm.surfq(1) = 0.0f;
    parm.enratio = 0.0f;
    parm.sol_prk(1, 1) = 0.0f;
    bacteria();
    const float f = std::exp(-0.2f * std::pow(1.07f, 5.0f));
    const float into_solution = rain < 2.54f ? 0.0f : 500.0f;
    EXPECT_NEAR(parm.bactpq(1), (500.0f + into_solution) * f - 5.0f, 1e-3f) << rain;
    const float left_on_foliage = rain < 2.54f ? 1000.0f : 500.0f;
    EXPECT_NEAR(parm.bactp_plt(1),
                left_on_foliage * std::exp(-0.05f * std::pow(1.07f, 5.0f)) - 5.0f, 1e-3f)
        << rain;
  }
}

// Without runoff, sediment (or with sediment but no enrichment ratio) and percolation only
// die-off acts: the daily loads stay 0 and the sums of the soil pools are the die-off alone.
TEST_F(Bacteria, OnlyDieOffWithoutWaterOrSediment) {
  parm.precipday = 0.0f;
  parm.surfq(1) = 0.0f;
  parm.enratio = 0.0f;  // 70 t of sediment but no ratio
  parm.sol_prk(1, 1) = 0.0f;
  bacteria();
  EXPECT_EQ(parm.bactrop + parm.bactrolp + parm.bactsedp + parm.bactsedlp, 0.0f);
  EXPECT_EQ(parm.bactlchp + parm.bactlchlp, 0.0f);
  const float g = std::pow(1.07f, 5.0f);
  EXPECT_NEAR(parm.bactps(1), 3000.0f * std::exp(-0.04f * g) - 5.0f, 2e-3f);
  EXPECT_NEAR(parm.sdiegrops / 0.5f, 3000.0f - parm.bactps(1), 1e-3f);
  EXPECT_NEAR(parm.sdiegropq / 0.5f, 500.0f - parm.bactpq(1), 1e-3f);
}

// A pool that would fall below its minimum daily loss is emptied; counts never turn negative,
// whatever the water, sediment and growth of the day; runoff and leaching never take more
// than the solution holds, the sediment never more than the sorbed pool.
TEST_F(Bacteria, CountsNeverNegative) {
  struct Case {
    float pool, surfq, sed, prk, rate;
  };
  const Case cases[] = {
      {8.0f, 21.0f, 70.0f, 14.0f, 0.2f},     // 8 x 0.755 - 5 = 1.04 < 5: emptied
      {12.0f, 21.0f, 70.0f, 14.0f, 0.2f},    // 12 x 0.755 - 5 = 4.06 < 5: emptied
      {500.0f, 5000.0f, 1e7f, 1e5f, 0.2f},   // loads larger than the pools
      {500.0f, 21.0f, 70.0f, 14.0f, -0.3f},  // net regrowth
      {0.5e-6f, 21.0f, 70.0f, 14.0f, 0.0f},  // below 1e-6: dropped first
  };
  for (const Case& c : cases) {
    SetUp();
    parm.precipday = 0.0f;
    parm.bactpq(1) = c.pool;
    parm.bactps(1) = c.pool;
    parm.bactp_plt(1) = c.pool;
    parm.surfq(1) = c.surfq;
    parm.sedyld(1) = c.sed;
    parm.sol_prk(1, 1) = c.prk;
    parm.wpq20 = parm.wps20 = parm.wp20p_plt = c.rate;
    parm.bactminp = c.rate == 0.0f ? 0.0f : 5.0f;
    const float after_die_off = c.pool * std::exp(-c.rate * std::pow(1.07f, 5.0f)) - 5.0f;
    bacteria();
    for (float x : {parm.bactpq(1), parm.bactps(1), parm.bactp_plt(1), parm.bactrop, parm.bactsedp,
                    parm.bactlchp})
      EXPECT_GE(x, 0.0f) << c.pool << " " << c.surfq;
    if (c.pool < 13.0f && c.rate > 0.0f) {
      EXPECT_EQ(parm.bactp_plt(1), 0.0f);
      EXPECT_EQ(parm.bactpq(1), 0.0f);
      EXPECT_EQ(parm.bactps(1), 0.0f);
      EXPECT_EQ(parm.bactrop + parm.bactlchp + parm.bactsedp, 0.0f);
    }
    if (c.surfq > 1000.0f) {
      EXPECT_NEAR(parm.bactrop, after_die_off, 1e-3f);  // runoff takes the whole pool
      EXPECT_EQ(parm.bactpq(1), 0.0f);
      EXPECT_EQ(parm.bactlchp, 0.0f);
      EXPECT_NEAR(parm.bactsedp, after_die_off, 1e-3f);
      EXPECT_EQ(parm.bactps(1), 0.0f);
    }
    if (c.rate < 0.0f) {
      EXPECT_GT(parm.bactp_plt(1), c.pool);
    }
    if (c.pool < 1e-6f) {
      EXPECT_EQ(parm.bactpq(1), 0.0f);
      EXPECT_EQ(parm.bactrop, 0.0f);
    }
  }
}

// The thresholds hold below, not at: a pool left exactly at its minimum daily loss after
// die-off is kept, and a solution pool of exactly 1e-6 is not dropped.
TEST_F(Bacteria, PoolsAtTheThresholdsAreKept) {
  parm.precipday = 0.0f;
  parm.surfq(1) = 0.0f;
  parm.enratio = 0.0f;
  parm.sol_prk(1, 1) = 0.0f;
  parm.wpq20 = parm.wps20 = 0.0f;  // no net die-off: only the minimum loss of 5
  parm.bactps(1) = 10.0f;
  parm.wlpq20 = 0.0f;
  parm.bactminlp = 0.0f;
  parm.bactlpq(1) = 1.0e-6f;
  bacteria();
  EXPECT_EQ(parm.bactps(1), 5.0f);
  EXPECT_EQ(parm.bactlpq(1), 1.0e-6f);
}

// Empty pools stay empty, at any temperature and rate, with or without a minimum daily loss:
// die-off, regrowth (a negative rate) and a rate so fast that its exponential underflows
// leave nothing, and an empty pool next to a filled one is not filled by the day.
TEST_F(Bacteria, EmptyPoolsStayEmpty) {
  struct Case {
    float tmp, rate, bmin;
    bool one_filled;  // the foliage's persistent pool holds 1000
  };
  const Case cases[] = {
      {25.0f, 0.2f, 5.0f, false},    {-10.0f, 0.2f, 0.0f, false}, {25.0f, -0.5f, 0.0f, false},
      {25.0f, 1.0e30f, 0.0f, false}, {40.0f, 0.2f, 0.0f, true},   {25.0f, -0.5f, 5.0f, true},
  };
  for (const Case& c : cases) {
    SetUp();
    parm.precipday = 0.0f;
    parm.tmpav(1) = c.tmp;
    parm.wp20lp_plt = parm.wpq20 = parm.wlpq20 = parm.wps20 = parm.wlps20 = c.rate;
    parm.bactminp = parm.bactminlp = c.bmin;
    parm.bactp_plt(1) = c.one_filled ? 1000.0f : 0.0f;
    parm.bactlp_plt(1) = parm.bactpq(1) = parm.bactlpq(1) = parm.bactps(1) = parm.bactlps(1) = 0.0f;
    bacteria();
    for (float p :
         {parm.bactlp_plt(1), parm.bactpq(1), parm.bactlpq(1), parm.bactps(1), parm.bactlps(1)})
      EXPECT_EQ(p, 0.0f) << c.tmp << " " << c.rate << " " << c.bmin;
    if (c.one_filled) {
      const float cf = std::pow(1.07f, c.tmp - 20.0f);
      EXPECT_FLOAT_EQ(parm.bactp_plt(1), 1000.0f * std::exp(-(0.05f * cf)) - c.bmin) << c.tmp;
    }
  }
}

// The watershed sums change only in reported years; the pools change in every year.
TEST_F(Bacteria, SumsOnlyInReportedYears) {
  parm.nyskip = 1;
  const float before = pool_sum();
  bacteria();
  EXPECT_LT(pool_sum(), before);
  for (float s : {parm.sbactlchp, parm.sbactlchlp, parm.sdiegropq, parm.sdiegrolpq, parm.sdiegrops,
                  parm.sdiegrolps})
    EXPECT_EQ(s, 0.0f);
  EXPECT_GT(parm.bactlchp, 0.0f);
}

}  // namespace
}  // namespace kavo
