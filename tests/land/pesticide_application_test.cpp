// Pesticide applications: the foliage share by leaf area, the application efficiency and the
// watershed total, and the periods of continuous application.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "land/management.h"
#include "land/operations_setup.h"
#include "state/parm.h"

namespace kavo {
namespace {

using test::operations_hru;

// Pesticide 2 (slot 2) with application efficiency 0.75; scheduled slot 1: 1 kg/ha of it.
void pesticide_hru() {
  operations_hru();
  parm.hrupest(1) = 1;
  parm.ap_ef(2) = 0.75f;
  parm.ipest(1, 1, 1) = 2;
  parm.pst_kg(1, 1, 1) = 1.0f;
}

TEST(Apply, SplitsTheEffectiveAmountBetweenFoliageAndSoil) {
  struct Case {
    float lai, foliage, soil;
  };
  for (const Case& c : {Case{0.0f, 0.0f, 0.75f}, Case{2.0f, 0.58895f, 0.16105f}}) {
    SCOPED_TRACE(testing::Message() << "leaf area " << c.lai);
    pesticide_hru();
    parm.laiday(1) = c.lai;
    parm.plt_pst(2, 1) = 0.1f;
    apply();
    EXPECT_NEAR(parm.plt_pst(2, 1) - 0.1f, c.foliage, 1e-5f);
    EXPECT_NEAR(parm.sol_pst(2, 1, 1), c.soil, 1e-5f);
    // applied = foliage + soil gained + drift (the share 1 - ap_ef that reaches neither)
    EXPECT_NEAR(parm.plt_pst(2, 1) - 0.1f + parm.sol_pst(2, 1, 1) + 0.25f, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(parm.wshd_pstap(2), 0.75f * 0.5f);  // the effective amount, by area share
    EXPECT_EQ(parm.plt_pst(1, 1), 0.0f);
    EXPECT_EQ(parm.npest(1), 2);
  }
  // warm-up years are not summed
  pesticide_hru();
  parm.nyskip = 1;
  apply();
  EXPECT_FLOAT_EQ(parm.sol_pst(2, 1, 1), 0.75f);
  EXPECT_EQ(parm.wshd_pstap(2), 0.0f);
}

TEST(Apply, FoliageShareRisesWithTheLeafArea) {
  struct Case {
    float lai, share;
  };
  for (const Case& c :
       {Case{1.0f, 0.16f}, Case{1.5f, 0.47f}, Case{2.0f, 0.79f}, Case{3.0f, 0.95f}}) {
    EXPECT_NEAR(foliage_share(c.lai), c.share, 0.005f) << c.lai;
  }
  EXPECT_LE(foliage_share(10.0f), 1.99532f / 2.1f);
  EXPECT_EQ(foliage_share(0.0f), 0.0f);  // slightly below 0, clamped
}

// Runs conapply on days first..last; returns the days it applied pesticide.
std::vector<int32_t> conapply_days(int32_t first, int32_t last) {
  std::vector<int32_t> applied;
  for (int32_t d = first; d <= last; ++d) {
    parm.iida = d;
    const float before = parm.sol_pst(2, 1, 1);
    conapply();
    if (parm.sol_pst(2, 1, 1) > before) applied.push_back(d);
  }
  return applied;
}

TEST(Conapply, AppliesEveryFewDaysOverThePeriod) {
  pesticide_hru();
  parm.icpest(1, 1, 1) = 150;
  parm.pest_days(1, 1, 1) = 5;
  parm.ipst_freq(1, 1, 1) = 2;
  parm.cpst_id(1, 1, 1) = 2;
  parm.cpst_kg(1, 1, 1) = 0.4f;
  EXPECT_EQ(conapply_days(140, 170), (std::vector<int32_t>{150, 152, 154}));
  EXPECT_EQ(parm.icpst(1), 0);
  EXPECT_EQ(parm.ncpest(1), 2);
  EXPECT_FLOAT_EQ(parm.sol_pst(2, 1, 1), 3.0f * 0.3f);
  EXPECT_FLOAT_EQ(parm.wshd_pstap(2), 3.0f * 0.3f * 0.5f);
  EXPECT_EQ(parm.npest(1), 1);  // the scheduled operations keep their own counter

  // a heat-unit trigger needs a growing plant's heat units; with a period carried into a
  // year without continuous pesticide the period ends
  pesticide_hru();
  parm.icpest(1, 1, 1) = 0;
  parm.phucp(1, 1, 1) = 0.2f;
  parm.pest_days(1, 1, 1) = 20;
  parm.ipst_freq(1, 1, 1) = 1;
  parm.cpst_id(1, 1, 1) = 2;
  parm.cpst_kg(1, 1, 1) = 0.4f;
  EXPECT_TRUE(conapply_days(1, 1).empty());
  parm.phuacc(1) = 0.3f;
  EXPECT_EQ(conapply_days(2, 3), (std::vector<int32_t>{2, 3}));
  parm.nro(1) = 2;
  parm.ncpest(1) = 1;
  EXPECT_TRUE(conapply_days(4, 4).empty());
  EXPECT_EQ(parm.icpst(1), 0);
  EXPECT_EQ(parm.ndcpst(1), 0);
}

}  // namespace
}  // namespace kavo
