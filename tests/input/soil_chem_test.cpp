#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

class SoilChem : public ::testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhru = 2;
    c.mlyr = 6;
    c.mpdb = 20;
    c.mpst = 2;
    test::fresh_parm(c);
    parm.da_km = 4.0f;
    parm.hru_km(1) = 1.0f;
    parm.hru_km(2) = 3.0f;
    parm.nactfr = 0.02f;
    parm.psp = 0.4f;
    parm.i = 1;
  }
  void layers(const std::vector<float>& z, float bd, const std::vector<float>& cbn) {
    parm.sol_nly(1) = static_cast<int32_t>(z.size());
    for (size_t l = 1; l <= z.size(); ++l) {
      parm.sol_z(l, 1) = z[l - 1];
      parm.sol_bd(l, 1) = bd;
      parm.sol_cbn(l, 1) = cbn[l - 1];
    }
  }
};

TEST_F(SoilChem, EmptyChemistryFileGivesTheDefaults) {
  layers({10, 300}, 1.3f, {1.5f, 1.0f});
  soil_chem();
  // top layer: 10 mm at bulk density 1.3, 0.13 kg/ha per mg/kg
  EXPECT_NEAR(parm.sol_no3(1, 1), 0.90095f, 1e-5f);
  EXPECT_NEAR(parm.sol_solp(1, 1), 0.65f, 1e-6f);
  EXPECT_NEAR(parm.conv_wt(1, 1), 130000.0f, 0.1f);
  // organic N from carbon 1.5 %: 1.5 / 14 x 10000 mg/kg, 2 % of it in the active pool
  const float o = 1.5f / 14.0f * 10000.0f;
  EXPECT_NEAR(parm.sol_aorgn(1, 1), 0.02f * o * 0.13f, 1e-3f);
  EXPECT_NEAR(parm.sol_orgn(1, 1), 0.98f * o * 0.13f, 1e-2f);
  EXPECT_NEAR(parm.sol_orgp(1, 1), 0.125f * parm.sol_orgn(1, 1), 1e-4f);
  // psp 0.4: active P 1.5 and stable P 6 times the soluble P
  EXPECT_NEAR(parm.sol_actp(1, 1), 1.5f * 0.65f, 1e-5f);
  EXPECT_NEAR(parm.sol_stap(1, 1), 6.0f * 0.65f, 1e-5f);
  // second layer: 290 mm, nitrate 7 exp(-0.3) mg/kg
  EXPECT_NEAR(parm.sol_no3(2, 1), 7.0f * std::exp(-0.3f) * 2.9f * 1.3f, 1e-4f);
}

TEST_F(SoilChem, GivenConcentrationsAreConvertedToAmounts) {
  layers({10, 300}, 1.3f, {1.5f, 1.0f});
  parm.sol_no3(2, 1) = 4.0f;
  parm.sol_orgn(2, 1) = 800.0f;
  parm.sol_orgp(2, 1) = 60.0f;
  parm.sol_solp(2, 1) = 10.0f;
  soil_chem();
  const float w = 290.0f * 1.3f / 100.0f;
  EXPECT_NEAR(parm.sol_no3(2, 1), 4.0f * w, 1e-4f);
  EXPECT_NEAR(parm.sol_aorgn(2, 1), 0.02f * 800.0f * w, 1e-3f);
  EXPECT_NEAR(parm.sol_orgn(2, 1), 0.98f * 800.0f * w, 1e-2f);
  EXPECT_NEAR(parm.sol_orgp(2, 1), 60.0f * w, 1e-3f);
  EXPECT_NEAR(parm.sol_solp(2, 1), 10.0f * w, 1e-4f);
}

TEST_F(SoilChem, DeepLayerCarbon) {
  layers({10, 300, 600, 1000}, 1.4f, {2.0f, 1.0f, 0.0f, 0.0f});
  soil_chem();
  const float c3 = std::exp(-0.3f);
  EXPECT_NEAR(parm.sol_cbn(3, 1), c3, 1e-6f);
  EXPECT_NEAR(parm.sol_cbn(4, 1), c3 * std::exp(-0.7f), 1e-6f);

  SetUp();
  layers({10, 300, 600, 1000}, 1.4f, {2.0f, 1.0f, 0.5f, 0.0f});
  soil_chem();
  EXPECT_EQ(parm.sol_cbn(4, 1), 0.0f);  // layer 3 given: nothing filled
}

TEST_F(SoilChem, ResiduePoolsAndCover) {
  layers({10, 300}, 1.3f, {1.5f, 1.0f});
  parm.sol_rsd(1, 1) = 1000.0f;
  soil_chem();
  EXPECT_NEAR(parm.sol_fop(1, 1), 0.3f, 1e-6f);
  EXPECT_NEAR(parm.sol_fon(1, 1), 1.5f, 1e-6f);
  EXPECT_FLOAT_EQ(parm.sol_cov(1), 1000.0f);
}

TEST_F(SoilChem, PesticideSorptionAndInitialSoilAmount) {
  layers({10, 300}, 1.3f, {1.5f, 1.0f});
  parm.npno(1) = 12;
  parm.npmx = 1;
  parm.skoc(12) = 200.0f;
  parm.sol_pst(1, 1, 1) = 2.0f;  // as read from the soil-chemistry file [mg/kg]
  soil_chem();
  EXPECT_EQ(parm.sol_kp(1, 1, 1), 0.0f);  // HRU without pesticides
  EXPECT_FLOAT_EQ(parm.sol_pst(1, 1, 1), 2.0f);

  SetUp();
  layers({10, 300}, 1.3f, {1.5f, 1.0f});
  parm.npno(1) = 12;
  parm.npmx = 1;
  parm.skoc(12) = 200.0f;
  parm.hrupest(1) = 1;
  parm.sol_pst(1, 1, 1) = 2.0f;
  soil_chem();
  EXPECT_NEAR(parm.sol_kp(1, 1, 1), 3.0f, 1e-6f);
  EXPECT_NEAR(parm.sol_kp(1, 1, 2), 2.0f, 1e-6f);
  EXPECT_NEAR(parm.sol_pst(1, 1, 1), 2.0f * 0.13f, 1e-6f);  // kg/ha in the top layer
  EXPECT_EQ(parm.sol_pst(1, 1, 2), 0.0f);
}

TEST_F(SoilChem, WatershedTotalsAreAreaWeighted) {
  layers({10, 300}, 1.3f, {1.5f, 1.0f});
  soil_chem();
  const float no3 = parm.sol_no3(1, 1) + parm.sol_no3(2, 1);
  const float minp = 8.5f * (parm.sol_solp(1, 1) + parm.sol_solp(2, 1));  // 1 + 1.5 + 4 x 1.5
  const float orgn =
      parm.sol_aorgn(1, 1) + parm.sol_orgn(1, 1) + parm.sol_aorgn(2, 1) + parm.sol_orgn(2, 1);
  const float orgp = parm.sol_orgp(1, 1) + parm.sol_orgp(2, 1);
  EXPECT_NEAR(parm.basno3i, 0.25f * no3, 1e-5f);
  EXPECT_NEAR(parm.basminpi, 0.25f * minp, 1e-4f);
  EXPECT_NEAR(parm.basorgni, 0.25f * orgn, 1e-2f);
  EXPECT_NEAR(parm.basorgpi, 0.25f * orgp, 1e-3f);
}

}  // namespace
}  // namespace kavo
