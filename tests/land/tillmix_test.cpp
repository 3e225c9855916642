// Tillage and biological mixing: the worked mixing of a four-layer profile, conservation of
// every pool, the depth limits, the bacteria, the residue burial and the curve number and
// counter of a scheduled tillage.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "land/land.h"
#include "land/operations_setup.h"
#include "state/parm.h"

namespace kavo {
namespace {

using test::cn3_of;
using test::operations_hru;

// The pools that mixing moves, in the order of the profile's layers.
std::array<Array<float, 2>*, 11> pools() {
  return {&parm.sol_no3,  &parm.sol_orgn,  &parm.sol_nh3,  &parm.sol_solp,
          &parm.sol_orgp, &parm.sol_aorgn, &parm.sol_actp, &parm.sol_fon,
          &parm.sol_fop,  &parm.sol_stap,  &parm.sol_rsd};
}

// Every pool (and pesticide slot 1) holding 40/20/10/5 kg/ha in the layers to 10/150/400/1000
// mm; tillage slot 1 with implement 1 of efficiency e and depth d [mm], curve number 70.
void tilled_profile(float e, float d) {
  operations_hru();
  const float v[] = {40.0f, 20.0f, 10.0f, 5.0f};
  for (auto* a : pools()) {
    for (int32_t l = 1; l <= 4; ++l) (*a)(l, 1) = v[l - 1];
  }
  for (int32_t l = 1; l <= 4; ++l) parm.sol_pst(1, 1, l) = v[l - 1];
  parm.hrupest(1) = 1;
  parm.idtill(1, 1, 1) = 1;
  parm.effmix(1) = e;
  parm.deptil(1) = d;
  parm.cnop(1, 1, 1) = 70.0f;
  parm.bactpq(1) = parm.bactps(1) = parm.bactlpq(1) = parm.bactlps(1) = 1000.0f;
}

TEST(Tillmix, WorkedMixingConservesEveryPool) {
  struct Case {
    float depth;
    std::array<float, 4> layers;
  };
  const Case cases[] = {
      {150.0f, {22.0f, 38.0f, 10.0f, 5.0f}},
      {250.0f, {21.28f, 27.92f, 20.8f, 5.0f}},
      // the whole profile: 0.5 P + t x 37.5 / 1000
      {1000.0f, {20.375f, 15.25f, 14.375f, 25.0f}},
      // deeper than the profile: mixed down to the profile's bottom only, so nothing is lost
      {2500.0f, {20.375f, 15.25f, 14.375f, 25.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "depth " << c.depth);
    tilled_profile(0.5f, c.depth);
    tillmix(1, 0.0f);
    for (auto* a : pools()) {
      for (int32_t l = 1; l <= 4; ++l) EXPECT_NEAR((*a)(l, 1), c.layers[l - 1], 2e-5f) << l;
      EXPECT_NEAR(test::layer_sum(*a), 75.0f, 2e-5f);  // mass in = mass out
    }
    float pst = 0.0f;
    for (int32_t l = 1; l <= 4; ++l) pst += parm.sol_pst(1, 1, l);
    EXPECT_NEAR(pst, 75.0f, 2e-5f);
    EXPECT_FLOAT_EQ(parm.bactpq(1), 500.0f);
    EXPECT_FLOAT_EQ(parm.bactlps(1), 500.0f);
    EXPECT_FLOAT_EQ(parm.sumix(1), 0.5f);
    EXPECT_FLOAT_EQ(parm.cn3(1), cn3_of(70.0f));
    EXPECT_EQ(parm.ntil(1), 2);
  }
}

TEST(Tillmix, ShallowDepthsMixLittleOrNothing) {
  // 10 mm or less: nothing mixed, bacteria and sums untouched, yet the curve number is set and
  // the counter advances
  for (float d : {10.0f, 5.0f, 0.0f}) {
    SCOPED_TRACE(testing::Message() << "depth " << d);
    tilled_profile(0.5f, d);
    parm.cn3(1) = 0.0f;
    tillmix(1, 0.0f);
    EXPECT_EQ(parm.sol_no3(1, 1), 40.0f);
    EXPECT_EQ(parm.sol_rsd(2, 1), 20.0f);
    EXPECT_EQ(parm.bactpq(1), 1000.0f);
    EXPECT_EQ(parm.sumix(1), 0.0f);
    EXPECT_FLOAT_EQ(parm.cn3(1), cn3_of(70.0f));
    EXPECT_EQ(parm.ntil(1), 2);
  }
  // within a thick top layer: bacteria and the sum change, no pool moves
  tilled_profile(0.5f, 30.0f);
  parm.sol_z(1, 1) = 50.0f;
  tillmix(1, 0.0f);
  EXPECT_EQ(parm.sol_no3(1, 1), 40.0f);
  EXPECT_EQ(parm.sol_no3(2, 1), 20.0f);
  EXPECT_FLOAT_EQ(parm.bactps(1), 500.0f);
  EXPECT_FLOAT_EQ(parm.sumix(1), 0.5f);

  // a curve number of 1e-4 or less is none
  tilled_profile(0.5f, 150.0f);
  parm.cnop(1, 1, 1) = 1.0e-4f;
  parm.cn3(1) = 7.0f;
  tillmix(1, 0.0f);
  EXPECT_EQ(parm.cn3(1), 7.0f);
  EXPECT_EQ(parm.ntil(1), 2);
}

TEST(Tillmix, FullEfficiencyEvensTheMixedLayersAndBuriesTheResidue) {
  tilled_profile(1.0f, 150.0f);
  tillmix(1, 0.0f);
  // 60 kg/ha over 150 mm: 0.4 kg/ha per mm in both layers
  EXPECT_FLOAT_EQ(parm.sol_no3(1, 1) / 10.0f, 0.4f);
  EXPECT_FLOAT_EQ(parm.sol_no3(2, 1) / 140.0f, 0.4f);
  // above 0.9 the residue of the top layer goes to the second
  EXPECT_EQ(parm.sol_rsd(1, 1), 0.0f);
  EXPECT_FLOAT_EQ(parm.sol_rsd(2, 1), 60.0f);
  EXPECT_FLOAT_EQ(test::layer_sum(parm.sol_rsd), 75.0f);
  EXPECT_EQ(parm.bactpq(1), 0.0f);
}

TEST(Tillmix, PesticidesMixOnlyInAnHruThatCarriesThem) {
  tilled_profile(0.5f, 150.0f);
  parm.hrupest(1) = 0;
  tillmix(1, 0.0f);
  EXPECT_EQ(parm.sol_pst(1, 1, 1), 40.0f);
  EXPECT_FLOAT_EQ(parm.sol_no3(1, 1), 22.0f);
}

TEST(Tillmix, BiologicalMixingReachesThreeHundredMillimetresAtMost) {
  struct Case {
    float bottom;  // of the profile [mm]
    float depth;   // mixed
  };
  for (const Case& c : {Case{1000.0f, 300.0f}, Case{250.0f, 250.0f}}) {
    SCOPED_TRACE(testing::Message() << "profile " << c.bottom);
    for (int32_t curyr : {1, 2}) {
      tilled_profile(0.5f, 150.0f);
      parm.nyskip = 1;
      parm.curyr = curyr;
      if (c.bottom < 400.0f) {
        parm.sol_nly(1) = 3;
        parm.sol_z(3, 1) = c.bottom;
      }
      const float before = test::layer_sum(parm.sol_orgn);
      parm.cn3(1) = 7.0f;
      tillmix(1, 0.2f);
      // layer 1 gets 0.8 x 40 + 10 / depth of the mixed amount
      float m = 0.2f * (40.0f + 20.0f);
      const float f3 = (c.depth - 150.0f) / (c.bottom < 400.0f ? c.bottom - 150.0f : 250.0f);
      m += 0.2f * f3 * 10.0f;
      EXPECT_NEAR(parm.sol_orgn(1, 1), 0.8f * 40.0f + 10.0f * m / c.depth, 1e-4f);
      EXPECT_NEAR(test::layer_sum(parm.sol_orgn), before, 2e-5f);
      // no curve number, no tillage counter; the efficiency counts in reported years only
      EXPECT_EQ(parm.cn3(1), 7.0f);
      EXPECT_EQ(parm.ntil(1), 1);
      EXPECT_FLOAT_EQ(parm.sumix(1), curyr > 1 ? 0.2f : 0.0f);
      EXPECT_FLOAT_EQ(parm.bactpq(1), 800.0f);
    }
  }
}

}  // namespace
}  // namespace kavo
