// Potential evapotranspiration by each method on one day of given weather, worked by hand, and
// the actual evapotranspiration: canopy, transpiration limit, soil cover, sublimation with and
// without elevation bands, and the soil evaporation of the layers of the upper 500 mm.
#include <gtest/gtest.h>

#include <cmath>

#include "input/input.h"
#include "land/hydrology.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// One land HRU in subbasin 1 with a growing plant (database record 1).
class Etpot : public testing::Test {
 protected:
  void SetUp() override {
    test::fresh_parm();
    parm.ihru = 1;
    parm.hru_sub(1) = 1;
    parm.nro(1) = 1;
    parm.icr(1) = 1;
    parm.idplt(1, 1, 1) = 1;
    // the day: 20 deg C (26/14), 20 of 28 MJ/m2 possible, 50 % humidity, 2.5 m/s
    parm.tmpav(1) = 20.0f;
    parm.tmx(1) = 26.0f;
    parm.tmn(1) = 14.0f;
    parm.hru_ra(1) = 20.0f;
    parm.hru_rmx(1) = 28.0f;
    parm.rhd(1) = 0.5f;
    parm.u10(1) = 2.5f;
    parm.sub_elev(1) = 500.0f;
    parm.co2(1) = 330.0f;
    parm.harg_petco(1) = 0.0023f;
    parm.albday = 0.2f;
    parm.laiday(1) = 2.0f;
    parm.cht(1) = 0.5f;
    parm.igro(1) = 1;
    parm.gsi(1) = 0.006f;
    parm.vpd2(1) = 0.5f;
  }
  float run(int32_t ipet) {
    parm.ipet = ipet;
    parm.pet_day = 0.0f;
    parm.ep_max = 0.0f;
    etpot();
    return parm.pet_day;
  }
};

// Worked terms of the day: ea = ee(20) = 2.33960 kPa, ed = 1.16980, vpd = 1.16980 kPa;
// lambda = 2.45378 MJ/kg; P = 95.5736 kPa, gamma = 0.0635019; delta = 0.144822;
// long wave -(0.34 - 0.139 sqrt(ed)) (0.9 x 20/28 + 0.1) 4.9e-9 293.15^4 = -5.09847;
// short wave 0.77 x 20 = 15.4 MJ/m2.
TEST(EtpotTerms, VapourPressureDeficit) {
  test::fresh_parm();
  parm.ihru = 1;
  parm.hru_sub(1) = 1;
  parm.tmpav(1) = 20.0f;
  parm.rhd(1) = 0.5f;
  parm.ipet = 9;
  parm.pet_day = 0.0f;
  etpot();
  EXPECT_NEAR(parm.vpd, 1.169801f, 1e-5f);
  EXPECT_EQ(parm.pet_day, 0.0f);  // no method: pet_day as it was
}

// Priestley-Taylor 1.28 delta/(delta+gamma) (Rs+Rl)/lambda; Penman-Monteith with D =
// (1710 - 6.85 T) gamma vpd, ra = 114/u, rc = 49; Hargreaves 28 x 37.59/30/lambda x 0.0023 x
// 37.8 x sqrt(12); measured.
TEST_F(Etpot, EachMethodOnOneDay) {
  EXPECT_NEAR(run(0), 3.735696f, 2e-4f);
  EXPECT_NEAR(run(1), 5.974459f, 3e-4f);
  // crop: Rn = 0.8 x 20 - 5.09847, z = 170 cm, h = 50 cm, zom = 6.15, d = 33.35, zov = 0.615,
  // g = 1 - 0.5 (1.16980 - 1) = 0.9151, rc = 1/(g 0.006)/(0.5 x 2.01)
  EXPECT_NEAR(parm.ep_max, 3.698042f, 2e-4f);
  EXPECT_NEAR(run(2), 4.306096f, 2e-4f);
  parm.petmeas = 3.3f;
  EXPECT_EQ(run(3), 3.3f);
}

// Edge cases of the Penman-Monteith crop term and the radiation terms, each worked as above.
TEST_F(Etpot, PenmanMonteithCases) {
  struct Case {
    const char* what;
    float cht, co2, u10, rhd;
    int32_t igro;
    float pet, ep;
  };
  const Case cases[] = {
      {"canopy of 3 m: z = 400 cm, wind x (400/170)^0.2", 3.0f, 330.0f, 2.5f, 0.5f, 1, 5.974459f,
       3.977619f},
      {"660 ppm CO2: f = 0.6", 0.5f, 660.0f, 2.5f, 0.5f, 1, 5.130542f, 2.665841f},
      {"calm air taken as 0.01 m/s; ep_max capped at pet_day", 0.5f, 330.0f, 0.0f, 0.5f, 1,
       2.934719f, 2.934719f},
      {"vpd 0.936 kPa <= 1: full conductance whatever vpd2", 0.5f, 330.0f, 2.5f, 0.6f, 1, 5.301568f,
       3.432441f},
      {"no plant growing", 0.5f, 330.0f, 2.5f, 0.5f, 0, 5.974459f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    parm.cht(1) = c.cht;
    parm.co2(1) = c.co2;
    parm.u10(1) = c.u10;
    parm.rhd(1) = c.rhd;
    parm.igro(1) = c.igro;
    const float pet = run(1);
    EXPECT_NEAR(pet, c.pet, 3e-4f);
    EXPECT_NEAR(parm.ep_max, c.ep, 2e-4f);
    EXPECT_LE(parm.ep_max, pet);
    if (c.u10 == 0.0f) {
      EXPECT_EQ(parm.u10(1), 0.01f);
    }
  }
}

// Snow above 0.5 mm: short wave (1 - 0.8) x radiation; exactly 0.5 mm keeps 0.77. Humid day
// (95 %): Rl = -3.56918.
TEST_F(Etpot, SnowLowersShortWave) {
  parm.rhd(1) = 0.95f;
  parm.sno_hru(1) = 0.5f;
  EXPECT_NEAR(run(0), 4.290269f, 2e-4f);
  parm.sno_hru(1) = 1.0f;
  EXPECT_NEAR(run(0), 0.156229f, 2e-5f);
  EXPECT_NEAR(run(1), 0.469543f, 5e-5f);
}

// Hargreaves without a daily temperature range gives 0.
TEST_F(Etpot, HargreavesWithoutRange) {
  parm.tmx(1) = 14.0f;
  parm.tmn(1) = 14.0f;
  parm.pet_day = 7.0f;
  etpot();
  EXPECT_EQ(run(2), 0.0f);
}

// Polar night: no possible radiation. The cloud factor takes its floor 0.1, so every method
// stays finite: at -20 deg C (-15/-25) Rl = -0.614378, Priestley-Taylor 0, Penman-Monteith
// 0.421013 with a crop term of 0.204303.
TEST_F(Etpot, PolarNightIsFinite) {
  parm.hru_ra(1) = 0.0f;
  parm.hru_rmx(1) = 0.0f;
  parm.tmpav(1) = -20.0f;
  parm.tmx(1) = -15.0f;
  parm.tmn(1) = -25.0f;
  for (int32_t m = 0; m <= 2; ++m) EXPECT_TRUE(std::isfinite(run(m))) << "method " << m;
  EXPECT_EQ(run(0), 0.0f);
  EXPECT_NEAR(run(1), 0.421013f, 3e-5f);
  EXPECT_NEAR(parm.ep_max, 0.204303f, 2e-5f);
  EXPECT_EQ(run(2), 0.0f);
}

// One land HRU with three layers (bottoms 10, 300, 800 mm) for the actual evapotranspiration.
class Etact : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mlyr = 5;
    test::fresh_parm(c);
    parm.ihru = 1;
    parm.hru_sub(1) = 1;
    parm.hru_dafr(1) = 1.0f;
    parm.sol_nly(1) = 3;
    const float z[] = {10.0f, 300.0f, 800.0f}, fc[] = {2.0f, 60.0f, 100.0f};
    for (int ly = 1; ly <= 3; ++ly) {
      parm.sol_z(ly, 1) = z[ly - 1];
      parm.sol_fc(ly, 1) = fc[ly - 1];
      parm.sol_st(ly, 1) = fc[ly - 1];
    }
    soil_depth_factors(1);  // as the soil set-up works them out from the depths
    parm.esco(1) = 0.95f;
    parm.tmpav(1) = 15.0f;
    parm.ipet = 0;
  }
  float soil() const { return parm.sol_st(1, 1) + parm.sol_st(2, 1) + parm.sol_st(3, 1); }
};

// A wet canopy holding more than the demand: all is canopy evaporation, the soil loses nothing.
TEST_F(Etact, WetCanopyTakesAll) {
  parm.pet_day = 3.0f;
  parm.canstor(1) = 4.0f;
  parm.laiday(1) = 2.0f;
  parm.sol_sw(1) = -1.0f;  // not recomputed
  etact();
  EXPECT_EQ(parm.canev, 3.0f);
  EXPECT_EQ(parm.canstor(1), 1.0f);
  EXPECT_EQ(parm.ep_max, 0.0f);
  EXPECT_EQ(parm.es_day, 0.0f);
  EXPECT_EQ(parm.sol_sw(1), -1.0f);
  EXPECT_EQ(soil(), 162.0f);
}

// 7 mm demand, 1 mm on the canopy: 6 mm left, leaf area 1.5 gives ep_max = 3 mm. Bare soil:
// Es = min(6 c, 6 x 6c/(3 + 6c)) = 3.99999 with c = exp(-5e-6). Layer demands: layer 1
// Es x 10/(10 + exp(2.374 - 0.0713)) = 1.99988 (at most 0.8 x 2 = 1.6); layer 2
// Es x 300/(300 + exp(0.235)) - 0.95 x 1.99988 = 2.08331; layer 3 (800 mm) gives nothing.
TEST_F(Etact, SoilEvaporationByLayer) {
  parm.pet_day = 7.0f;
  parm.canstor(1) = 1.0f;
  parm.laiday(1) = 1.5f;
  parm.sol_no3(2, 1) = 10.0f;
  etact();
  EXPECT_EQ(parm.canev, 1.0f);
  EXPECT_NEAR(parm.ep_max, 3.0f, 1e-6f);
  EXPECT_NEAR(parm.sol_st(1, 1), 0.4f, 1e-5f);
  EXPECT_NEAR(parm.sol_st(2, 1), 60.0f - 2.08331f, 1e-4f);
  EXPECT_EQ(parm.sol_st(3, 1), 100.0f);
  EXPECT_NEAR(parm.es_day, 1.6f + 2.08331f, 1e-4f);
  EXPECT_NEAR(162.0f - soil(), parm.es_day, 1e-4f);
  EXPECT_FLOAT_EQ(parm.sol_sw(1), soil());
  // nitrate lifted with layer 2's water: 0.1 x 2.08331 x 10 / 57.9167
  const float up = 0.1f * 2.08331f * 10.0f / (60.0f - 2.08331f);
  EXPECT_NEAR(parm.sol_no3(1, 1), up, 1e-5f);
  EXPECT_NEAR(parm.sol_no3(2, 1), 10.0f - up, 1e-5f);
  EXPECT_NEAR(parm.sno3up, up, 1e-5f);
}

// Penman-Monteith keeps its transpiration limit; 5 mm demand, 2 mm of it on the canopy (3 mm
// left), bare soil: Es = min(3c, 3 x 3c / (ep_max + 3c)) with c = exp(-5e-6). With ep_max 4
// the two exceed the day's demand: Es = 5 - 4 = 1, still above the 3 mm left, so Es = 1 x 3 / 5
// = 0.6 and ep_max = 3 x 4 / 4.6 = 2.60870. With ep_max 3.5 they stay within the day's demand
// (3.5 + 1.38461 <= 5): both are kept, though above the 3 mm left.
TEST_F(Etact, PenmanMonteithLimitsAfterTheCanopy) {
  struct Case {
    float ep_in, ep, es;
  };
  const Case cases[] = {{4.0f, 2.608696f, 0.6f}, {3.5f, 3.5f, 1.384612f}};
  for (const Case& c : cases) {
    SetUp();
    parm.ipet = 1;
    parm.laiday(1) = 2.0f;
    parm.pet_day = 5.0f;
    parm.canstor(1) = 2.0f;
    parm.ep_max = c.ep_in;
    etact();
    SCOPED_TRACE(c.ep_in);
    EXPECT_EQ(parm.canev, 2.0f);
    EXPECT_NEAR(parm.ep_max, c.ep, 1e-5f);
    EXPECT_NEAR(parm.es_day, c.es, 1e-5f);
    EXPECT_NEAR(162.0f - soil(), parm.es_day, 1e-5f);
  }
}

// Soil cover: snow of 0.5 mm or more halves the limit; frozen days without bands do not
// sublimate; a warm day takes the limit from the snow first.
TEST_F(Etact, SnowCoverAndSublimation) {
  parm.laiday(1) = 0.0f;  // ep_max 0: Es = c x 6
  struct Case {
    float sno, tmp;
    float snoev, es;
  };
  const Case cases[] = {
      {1.0f, -2.0f, 0.0f, 3.0f}, {1.0f, 2.0f, 1.0f, 3.0f}, {5.0f, 2.0f, 3.0f, 3.0f}};
  for (const Case& c : cases) {
    SetUp();
    parm.laiday(1) = 0.0f;
    parm.pet_day = 6.0f;
    parm.canstor(1) = 0.0f;
    parm.snoev = 0.0f;
    parm.sno_hru(1) = c.sno;
    parm.tmpav(1) = c.tmp;
    etact();
    EXPECT_EQ(parm.snoev, c.snoev) << c.sno << " " << c.tmp;
    EXPECT_NEAR(parm.sno_hru(1), c.sno - c.snoev, 1e-6f);
    // es_day holds sublimation and soil evaporation; the soil gave the rest
    EXPECT_NEAR(parm.es_day, c.snoev + (162.0f - soil()), 1e-4f);
    EXPECT_LE(parm.es_day, c.es + 1e-6f);
  }
}

// A profile whose first layer is 500 mm deep has no soil evaporation; a layer below field
// capacity gives less (expo(2.5 (st - fc)/fc)) and no layer loses more than 80 % of its water.
TEST_F(Etact, DepthAndDryLayers) {
  parm.sol_z(1, 1) = 500.0f;
  parm.sol_z(2, 1) = 600.0f;
  soil_depth_factors(1);
  parm.pet_day = 6.0f;
  parm.laiday(1) = 0.0f;
  etact();
  EXPECT_EQ(parm.es_day, 0.0f);
  EXPECT_EQ(soil(), 162.0f);

  // 1.8 of 2 mm: factor exp(-0.25); demand 2 x 10/(10 + exp(2.3027)) = 0.99994
  SetUp();
  parm.sol_st(1, 1) = 1.8f;
  parm.pet_day = 2.0f;
  parm.laiday(1) = 0.0f;
  etact();
  EXPECT_NEAR(parm.sol_st(1, 1), 1.8f - 0.99994f * std::exp(-0.25f), 1e-5f);

  // half of field capacity with a large demand: the 80 % cap
  SetUp();
  parm.sol_st(1, 1) = 1.0f;
  parm.sol_st(2, 1) = 0.5f;
  parm.pet_day = 6.0f;
  parm.laiday(1) = 0.0f;
  etact();
  EXPECT_NEAR(parm.sol_st(1, 1), 0.2f, 1e-6f);
  EXPECT_GE(parm.sol_st(2, 1), 0.1f - 1e-6f);
}

// Elevation bands: the warm bands' snow sublimates in proportion; a pack of 0.01 mm or less
// sublimates whole even beyond the limit, and the soil then loses nothing (never gains).
TEST_F(Etact, BandSublimation) {
  parm.elevb_fr(1, 1) = 0.5f;
  parm.elevb_fr(2, 1) = 0.5f;
  parm.tavband(1, 1) = 1.0f;
  parm.tavband(2, 1) = -1.0f;  // frozen band: not counted
  parm.snoeb(1, 1) = 4.0f;
  parm.snoeb(2, 1) = 4.0f;
  parm.sno_hru(1) = 4.0f;
  parm.laiday(1) = 0.0f;
  parm.pet_day = 2.0f;  // Es = 0.5 x 2 = 1 (snow cover): 1 of the 2 mm counted snow
  parm.snoev = 0.0f;
  etact();
  EXPECT_NEAR(parm.snoev, 1.0f, 1e-6f);
  EXPECT_NEAR(parm.snoeb(1, 1), 2.0f, 1e-6f);
  EXPECT_EQ(parm.snoeb(2, 1), 4.0f);
  EXPECT_NEAR(parm.sno_hru(1), 3.0f, 1e-6f);
  EXPECT_EQ(soil(), 162.0f);

  SetUp();
  parm.elevb_fr(1, 1) = 1.0f;
  parm.tavband(1, 1) = 1.0f;
  parm.snoeb(1, 1) = 0.008f;
  parm.sno_hru(1) = 0.008f;
  parm.laiday(1) = 0.0f;
  parm.sol_cov(1) = 1.0e6f;  // residue: c = exp(-50), Es far below the snow
  parm.pet_day = 2.0f;
  parm.snoev = 0.0f;
  etact();
  EXPECT_NEAR(parm.snoev, 0.008f, 1e-9f);
  EXPECT_NEAR(parm.sno_hru(1), 0.0f, 1e-9f);
  EXPECT_EQ(soil(), 162.0f);
  EXPECT_GE(parm.es_day, 0.0f);
}

// With esco below 1 the deeper layer takes more than its increment of the depth curve.
TEST_F(Etact, CompensationFactor) {
  parm.pet_day = 4.0f;
  parm.laiday(1) = 0.0f;
  parm.sol_cov(1) = 0.0f;
  parm.esco(1) = 1.0f;
  etact();
  const float with1 = 60.0f - parm.sol_st(2, 1);
  SetUp();
  parm.pet_day = 4.0f;
  parm.laiday(1) = 0.0f;
  parm.esco(1) = 0.8f;
  etact();
  const float with08 = 60.0f - parm.sol_st(2, 1);
  const float d1 = 4.0f * 10.0f / (10.0f + std::exp(2.374f - 0.0713f));
  EXPECT_NEAR(with08 - with1, 0.2f * d1 * std::exp(-5e-6f), 1e-4f);
}

}  // namespace
}  // namespace kavo
