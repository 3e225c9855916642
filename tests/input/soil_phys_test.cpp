#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// A profile of HRU j with the same properties in every layer.
void profile(int32_t j, const std::vector<float>& z, float bd, float clay, float awc, float k) {
  parm.sol_nly(j) = static_cast<int32_t>(z.size());
  for (size_t l = 1; l <= z.size(); ++l) {
    parm.sol_z(l, j) = z[l - 1];
    parm.sol_bd(l, j) = bd;
    parm.sol_clay(l, j) = clay;
    parm.sol_awc(l, j) = awc;
    parm.sol_k(l, j) = k;
  }
}

class SoilPhys : public ::testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhru = 2;
    c.mlyr = 6;
    test::fresh_parm(c);
    parm.da_km = 4.0f;
    for (int j = 1; j <= 2; ++j) {
      parm.hru_km(j) = 2.0f;
      parm.ffc(j) = 0.5f;
    }
    parm.i = 1;
  }
};

TEST_F(SoilPhys, LoamProfileWorkedExample) {
  profile(1, {10, 300, 1000}, 1.5f, 20.0f, 0.15f, 10.0f);
  parm.cn2(1) = 75.0f;
  parm.dep_imp(1) = 3000.0f;
  soil_phys();
  const float p = 1.0f - 1.5f / 2.65f;
  for (int l = 1; l <= 3; ++l) {
    EXPECT_FLOAT_EQ(parm.sol_wp(l, 1), 0.12f);
    EXPECT_FLOAT_EQ(parm.sol_up(l, 1), 0.27f);
    EXPECT_FLOAT_EQ(parm.sol_por(l, 1), p);
  }
  EXPECT_NEAR(parm.sol_sumfc(1), 150.0f, 1e-3f);
  EXPECT_NEAR(parm.sol_sumwp(1), 120.0f, 1e-3f);
  EXPECT_NEAR(parm.sol_sw(1), 75.0f, 1e-3f);
  EXPECT_NEAR(parm.sol_sumul(1), 313.962f, 1e-3f);
  // layer pools [mm]: 10, 290 and 700 mm thick
  EXPECT_NEAR(parm.sol_fc(2, 1), 43.5f, 1e-4f);
  EXPECT_NEAR(parm.sol_st(3, 1), 52.5f, 1e-4f);
  EXPECT_NEAR(parm.sol_wpmm(3, 1), 84.0f, 1e-4f);
  // travel time (ul - fc) / K [h], at least 1 h (layer 1 is only 10 mm thick)
  EXPECT_NEAR(parm.sol_hk(3, 1), (p - 0.27f) * 700.0f / 10.0f, 1e-3f);
  EXPECT_FLOAT_EQ(parm.sol_hk(1, 1), 1.0f);
  // the share of the water above field capacity percolating out in a day, 1 - exp(-24 / hk):
  // 0.876446 of layer 3 (11.4774 h), all but 4e-11 of layer 1; the impervious layer 2 m below
  // the profile, the bottom layer's divisor 2 + exp(8.833 - 2.598 x 2)
  EXPECT_NEAR(parm.sol_prkf(3, 1), 0.876446f, 1e-5f);
  EXPECT_FLOAT_EQ(parm.sol_prkf(1, 1), 1.0f);
  EXPECT_FLOAT_EQ(parm.imp_dist(1), 2.0f);
  EXPECT_NEAR(parm.imp_div(1), 39.9777f, 1e-3f);
  EXPECT_NEAR(parm.sol_avpor(1), p, 1e-6f);
  EXPECT_NEAR(parm.sol_avbd(1), 1.5f, 1e-5f);
  // HRU of 2 km2 in a 4 km2 watershed
  EXPECT_NEAR(parm.wshd_sw, 37.5f, 1e-3f);
  // curve-number parameters from cn2 75, with the retention curve fitted through this
  // profile: the condition III retention at field capacity, 2.54 mm at saturation
  EXPECT_NEAR(parm.smx(1), 192.689f, 1e-2f);
  const auto retention = [](float sw) {
    return parm.smx(1) * (1.0f - sw / (sw + std::exp(parm.wrt(1, 1) - parm.wrt(2, 1) * sw)));
  };
  EXPECT_NEAR(retention(150.0f), 254.0f * (100.0f / parm.cn3(1) - 1.0f), 1e-2f);
  EXPECT_NEAR(retention(313.962f), 2.54f, 1e-2f);
}

// The depth factors of the daily soil temperature, evaporation and volatilisation follow the
// profile they are set with: worked values for 10, 300 and 1000 mm at bulk density 1.5, and
// new values after the depths change (as a calibration run changes them before the set-up).
TEST_F(SoilPhys, DepthFactorsOfTheProfile) {
  profile(1, {10, 300, 1000}, 1.5f, 20.0f, 0.15f, 10.0f);
  soil_phys();
  // average bulk density 1.5: dp = 1000 + 2500 x 1.5 / (1.5 + 686 exp(-8.445)) = 3276.216 mm
  EXPECT_NEAR(parm.sol_avbd(1), 1.5f, 1e-5f);
  EXPECT_NEAR(parm.sol_dmx(1), 3276.216f, 0.01f);
  EXPECT_NEAR(parm.sol_dlog(1), -1.879836f, 1e-5f);
  // z + exp(2.374 - 0.00713 z): 10 + 10.0011, 300 + 1.2649, 1000 + 0.0086
  const float evden[3] = {20.00115f, 301.26491f, 1000.0086f};
  // 1 - zm / (zm + exp(4.706 - 0.0305 zm)) at 5, 155 and 650 mm
  const float voldf[3] = {0.949982f, 0.0062748f, 4.2e-10f};
  for (int l = 1; l <= 3; ++l) {
    EXPECT_NEAR(parm.sol_evden(l, 1), evden[l - 1], 2e-3f) << "layer " << l;
    EXPECT_NEAR(parm.sol_voldf(l, 1), voldf[l - 1], 1e-5f) << "layer " << l;
  }

  // deeper layers: the factors are those of the new depths
  SetUp();
  profile(1, {20, 400, 1000}, 1.5f, 20.0f, 0.15f, 10.0f);
  soil_phys();
  EXPECT_NEAR(parm.sol_evden(1, 1), 20.0f + std::exp(2.374f - 0.1426f), 1e-4f);
  EXPECT_NEAR(parm.sol_voldf(2, 1), 1.0f - 210.0f / (210.0f + std::exp(4.706f - 6.405f)), 1e-6f);
}

TEST_F(SoilPhys, WaterContentBranches) {
  struct Case {
    const char* what;
    float bd, clay, awc;
    float wp, up;
  };
  const float p2 = 1.0f - 2.0f / 2.65f;
  const float p13 = 1.0f - 1.3f / 2.65f;
  const Case cases[] = {
      {"field capacity below porosity", 1.5f, 20.0f, 0.15f, 0.12f, 0.27f},
      {"dense clay: quarter and three quarters of porosity", 2.0f, 50.0f, 0.3f, 0.25f * p2,
       0.75f * p2},
      {"high water capacity: 5 % air-filled pores kept", 1.3f, 60.0f, 0.2f, (p13 - 0.05f) - 0.2f,
       p13 - 0.05f},
      {"no clay: wilting point 0.005", 1.5f, 0.0f, 0.15f, 0.005f, 0.155f},
  };
  for (const Case& c : cases) {
    SetUp();
    profile(1, {10, 300}, c.bd, c.clay, c.awc, 10.0f);
    soil_phys();
    EXPECT_NEAR(parm.sol_wp(1, 1), c.wp, 1e-6f) << c.what;
    EXPECT_NEAR(parm.sol_up(1, 1), c.up, 1e-6f) << c.what;
  }
}

TEST_F(SoilPhys, TileDrainLayer) {
  const struct {
    float ddrain;
    int32_t ldrain;
  } cases[] = {{1000.0f, 4}, {1200.0f, 0}, {0.0f, 0}, {5.0f, 1}};
  for (const auto& c : cases) {
    SetUp();
    profile(1, {10, 300, 600, 1200}, 1.4f, 15.0f, 0.12f, 8.0f);
    parm.ddrain(1) = c.ddrain;
    soil_phys();
    EXPECT_EQ(parm.ldrain(1), c.ldrain) << "drain at " << c.ddrain << " mm";
  }
}

TEST_F(SoilPhys, CracksUsleAndSuction) {
  profile(1, {10, 300, 1000}, 1.5f, 20.0f, 0.15f, 10.0f);
  parm.sol_crk(1) = 0.2f;
  parm.rock(1) = 10.0f;
  parm.usle_k(1) = 0.3f;
  parm.usle_p(1) = 0.5f;
  parm.usle_ls(1) = 2.0f;
  soil_phys();
  // largest crack volume of layer 2 (290 mm thick, bottom at 300 mm); the initial crack
  // volume is the part of it left by the dry fraction 1 - ffc
  const float crdep2 = 0.916f * 0.2f * std::exp(-0.0012f * 300.0f) * 290.0f;
  EXPECT_NEAR(parm.crdep(2, 1), crdep2, 1e-4f);
  EXPECT_NEAR(parm.volcr(2, 1), 0.5f * crdep2, 1e-4f);
  EXPECT_NEAR(parm.rock(1), std::exp(-0.53f), 1e-6f);
  EXPECT_NEAR(parm.usle_mult(1), std::exp(-0.53f) * 11.8f * 0.3f, 1e-5f);
  EXPECT_EQ(parm.wfsh(1), 0.0f);  // curve-number method: no suction

  SetUp();
  profile(1, {10, 300, 1000}, 1.5f, 20.0f, 0.15f, 10.0f);
  parm.silt(1) = 40.0f;
  parm.ievent = 1;
  soil_phys();
  for (int l = 1; l <= 3; ++l) EXPECT_EQ(parm.volcr(l, 1), 0.0f);  // no crack potential
  // 40 % sand, 20 % clay, porosity 0.434: 22.73 cm of suction
  EXPECT_NEAR(parm.wfsh(1), 227.348f, 0.01f);

  // the regression squares sand, clay and porosity before applying its coefficients; this
  // soil (porosity 0.472, 20 % clay, 40 % sand) shows it in the last digit
  SetUp();
  profile(1, {10, 300, 1000}, 1.4f, 20.0f, 0.15f, 10.0f);
  parm.silt(1) = 40.0f;
  parm.ievent = 1;
  soil_phys();
  const float p = 1.0f - 1.4f / 2.65f, c = 20.0f, sand = 40.0f;
  const float p2 = p * p, c2 = c * c, s2 = sand * sand;
  const float wfsh =
      10.0f *
      std::exp(6.5309f - 7.32561f * p + 0.001583f * c2 + 3.809479f * p2 + 0.000344f * sand * c -
               0.049837f * sand * p + 0.001608f * s2 * p2 + 0.001602f * c2 * p2 -
               0.0000136f * s2 * c - 0.003479f * c2 * p - 0.000799f * s2 * p);
  EXPECT_EQ(parm.wfsh(1), wfsh);
}

TEST_F(SoilPhys, WatershedSumsAreAreaWeighted) {
  parm.hru_km(1) = 1.0f;
  parm.hru_km(2) = 3.0f;
  profile(1, {10, 300, 1000}, 1.5f, 20.0f, 0.15f, 10.0f);  // 75 mm of soil water
  profile(2, {10, 500}, 1.5f, 20.0f, 0.15f, 10.0f);        // 37.5 mm
  parm.sno_hru(2) = 20.0f;
  for (parm.i = 1; parm.i <= 2; ++parm.i) soil_phys();
  EXPECT_NEAR(parm.wshd_sw, 75.0f * 0.25f + 37.5f * 0.75f, 1e-3f);
  EXPECT_NEAR(parm.wshd_snob, 15.0f, 1e-5f);
}

}  // namespace
}  // namespace kavo
