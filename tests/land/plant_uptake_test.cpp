// Plant water uptake (rooting depth, aeration and water stress) and nitrogen and phosphorus
// uptake (demand, layer uptake, legume fixation, nutrient stress), checked by worked figures
// and by balances of the soil pools against the plant.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "land/plant_setup.h"
#include "land/plants.h"
#include "state/parm.h"

namespace kavo {
namespace {

using test::layer_sum;
using test::plant_hru;
using test::start_day;

// ---- water uptake

// A perennial (full rooting depth at once) rooting to 300 mm, demand 5 mm.
void water_case(float layer1, float epco) {
  plant_hru();
  start_day();
  parm.idc(1) = 6;
  parm.sol_zmx(1) = 300.0f;
  parm.sol_st(1, 1) = layer1;
  parm.sol_sw(1) = layer1 + 150.0f;
  parm.epco(1) = epco;
  parm.ep_max = 5.0f;
}

TEST(Swu, WorkedUptakeByLayer) {
  struct Case {
    float layer1, epco;
    float w1, w2, strsw;
  };
  const Case cases[] = {
      {10.0f, 1.0f, 1.4174f, 3.5826f, 1.0f},  // the demand curve alone
      {0.5f, 1.0f, 0.5f, 4.5f, 1.0f},         // the dry top layer's shortfall passes down
      {0.5f, 0.0f, 0.5f, 3.5826f, 0.8165f},   // no compensation: water stress
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layer 1 " << c.layer1 << " mm, epco " << c.epco);
    water_case(c.layer1, c.epco);
    const float before = layer_sum(parm.sol_st);
    swu();
    EXPECT_FLOAT_EQ(parm.sol_rd, 300.0f);
    EXPECT_NEAR(c.layer1 - parm.sol_st(1, 1), c.w1, 2e-4f);
    EXPECT_NEAR(50.0f - parm.sol_st(2, 1), c.w2, 2e-4f);
    EXPECT_EQ(parm.sol_st(3, 1), 100.0f);  // below the rooting depth
    EXPECT_NEAR(parm.ep_day, c.w1 + c.w2, 2e-4f);
    EXPECT_NEAR(parm.strsw(1), c.strsw, 1e-4f);
    EXPECT_FLOAT_EQ(parm.strsa(1), 1.0f);
    // balance: water taken = soil water lost, but for the 1e-6 mm a dry layer keeps
    const float after = layer_sum(parm.sol_st);
    EXPECT_FLOAT_EQ(parm.sol_sw(1), after);
    EXPECT_NEAR(before - after, parm.ep_day, 1e-5f);
  }
  // the emptied layer keeps 1e-6 mm
  water_case(0.5f, 1.0f);
  swu();
  EXPECT_FLOAT_EQ(parm.sol_st(1, 1), 1e-6f);
}

TEST(Swu, RootingDepthByClassAndHeatUnits) {
  struct Case {
    int32_t cls;
    float phuacc, rd;
  };
  const Case cases[] = {
      {4, 0.0f, 10.0f},   {4, 0.2f, 500.0f},  {4, 0.4f, 1000.0f}, {4, 0.9f, 1000.0f},
      {1, 0.2f, 500.0f},  {2, 0.2f, 500.0f},  {5, 0.0f, 10.0f},   {3, 0.0f, 1000.0f},
      {6, 0.0f, 1000.0f}, {7, 0.0f, 1000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.cls << ", phuacc " << c.phuacc);
    plant_hru();
    start_day();
    parm.idc(1) = c.cls;
    parm.phuacc(1) = c.phuacc;
    parm.ep_max = 0.0f;  // no demand: depth and stress only
    parm.strsw(1) = 0.3f;
    swu();
    EXPECT_NEAR(parm.sol_rd, c.rd, 1e-3f);
    EXPECT_EQ(parm.strsw(1), 1.0f);
    EXPECT_EQ(parm.ep_day, 0.0f);
    EXPECT_EQ(parm.sol_st(1, 1), 10.0f);  // nothing taken
  }
}

TEST(Swu, RootsDeeperThanTheProfileTakeFromEveryLayer) {
  water_case(10.0f, 1.0f);
  parm.sol_zmx(1) = 1500.0f;
  swu();
  const float uobw = 1.0f - std::exp(-10.0f);
  const float cum3 = 5.0f * (1.0f - std::exp(-10.0f * 1000.0f / 1500.0f)) / uobw;
  EXPECT_GT(100.0f - parm.sol_st(3, 1), 0.0f);
  EXPECT_NEAR(parm.ep_day, cum3, 1e-4f);  // the last layer with its own depth
}

TEST(Swu, AerationStressOfAWetProfile) {
  struct Case {
    float s, strsa, tol;
  };
  // share of the way from field capacity to saturation
  const Case cases[] = {{0.25f, 0.605f, 2e-3f},
                        {0.5f, 0.197f, 2e-3f},
                        {0.75f, 0.050f, 2e-3f},
                        {1.0f, 0.0125f, 1e-3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "s = " << c.s);
    water_case(10.0f, 1.0f);
    parm.sol_sw(1) = 200.0f + c.s * 100.0f;
    swu();
    EXPECT_NEAR(parm.strsa(1), c.strsa, c.tol);
    EXPECT_NEAR(parm.strsw(1), parm.strsa(1) * parm.ep_day / 5.0f, 1e-6f);
  }
  // a profile without room between field capacity and saturation counts as saturated
  // instead of dividing by zero
  water_case(10.0f, 1.0f);
  parm.sol_sumul(1) = 200.0f;
  parm.sol_sw(1) = 210.0f;
  swu();
  EXPECT_TRUE(std::isfinite(parm.strsa(1)));
  EXPECT_NEAR(parm.strsa(1), 0.0125f, 1e-3f);
}

// ---- nitrogen and phosphorus uptake

// An annual at 0.3 of its season with 2000 kg/ha biomass holding 10 kg N and 1 kg P, rooting
// to 300 mm, making 200 kg/ha today.
void nutrient_case() {
  plant_hru();
  start_day();
  parm.phuacc(1) = 0.3f;
  parm.bio_ms(1) = 2000.0f;
  parm.plantn(1) = 10.0f;
  parm.plantp(1) = 1.0f;
  parm.bioday = 200.0f;
  parm.sol_rd = 300.0f;
}

TEST(Nup, DemandIsCappedAndAShortLayerPassesItsShareDown) {
  nutrient_case();
  const float soil_before = layer_sum(parm.sol_no3);
  nup();
  const float cap = 4.0f * 0.0138f * 200.0f;  // 11.04 kg/ha, below the optimal content gap
  EXPECT_GT(parm.pltfr_n(1) * 2000.0f - 10.0f, cap);
  EXPECT_FLOAT_EQ(parm.uno3d, cap);
  // layer 1 holds 5 kg of its 5.37 kg share: it gives all; layer 2 makes up the rest; the
  // layer below the rooting depth gives nothing
  EXPECT_FLOAT_EQ(parm.sol_no3(1, 1), 0.0f);
  EXPECT_NEAR(20.0f - parm.sol_no3(2, 1), cap - 5.0f, 1e-4f);
  EXPECT_EQ(parm.sol_no3(3, 1), 20.0f);
  // balance: soil lost = taken up = plant gain (no fixation for class 4)
  EXPECT_EQ(parm.fixn, 0.0f);
  EXPECT_NEAR(soil_before - layer_sum(parm.sol_no3), parm.nplnt(1), 1e-4f);
  EXPECT_NEAR(parm.plantn(1), 10.0f + parm.nplnt(1), 1e-5f);
  EXPECT_FLOAT_EQ(parm.strsn(1), 1.0f);  // the whole demand was met
}

TEST(Nup, StressIsNeverBelowTheShareOfTheDemandMet) {
  nutrient_case();
  for (int32_t k = 1; k <= 3; ++k) parm.sol_no3(k, 1) = 1.0f;
  nup();
  // layers 1 and 2 give their 1 kg each: 2 of 11.04 kg met; the content is far below half of
  // the optimum, so the stress function alone would give 0
  EXPECT_NEAR(parm.nplnt(1), 2.0f, 1e-5f);
  float content = parm.plantn(1), opt = parm.pltfr_n(1) * 2000.0f, f = -1.0f;
  nuts(content, opt, f);
  EXPECT_EQ(f, 0.0f);
  EXPECT_NEAR(parm.strsn(1), 2.0f / parm.uno3d, 1e-5f);
}

TEST(Nup, NoDemandAtTheOptimalContent) {
  nutrient_case();
  parm.plantn(1) = 500.0f;
  parm.plantp(1) = 50.0f;
  parm.strsn(1) = parm.strsp(1) = 0.2f;
  nup();
  npup();
  EXPECT_LE(parm.uno3d, 0.0f);
  EXPECT_EQ(parm.strsn(1), 1.0f);
  EXPECT_EQ(parm.strsp(1), 1.0f);
  EXPECT_EQ(parm.nplnt(1), 0.0f);
  EXPECT_EQ(parm.pplnt(1), 0.0f);
  EXPECT_EQ(layer_sum(parm.sol_no3), 45.0f);
  EXPECT_EQ(layer_sum(parm.sol_solp), 18.0f);
  EXPECT_EQ(parm.plantn(1), 500.0f);
}

TEST(Nup, WithoutRootingDepthTheTopLayerMeetsTheDemand) {
  // a profile of no rooting depth would divide by zero; the whole demand lies in layer 1
  nutrient_case();
  parm.sol_rd = 0.0f;
  nup();
  EXPECT_NEAR(parm.nplnt(1), 5.0f, 1e-5f);  // all that layer 1 holds
  EXPECT_EQ(parm.sol_no3(2, 1), 20.0f);
  EXPECT_TRUE(std::isfinite(parm.strsn(1)));
}

TEST(Nup, LegumesFixWhatTheSoilLacksAndSufferNoStress) {
  for (int32_t cls : {1, 2, 3}) {
    for (int32_t curyr : {1, 2}) {  // a warm-up year, then a reported year
      SCOPED_TRACE(testing::Message() << "class " << cls << ", curyr " << curyr);
      nutrient_case();
      parm.idc(1) = cls;
      parm.phuacc(1) = 0.4f;
      parm.nyskip = 1;
      parm.curyr = curyr;
      for (int32_t k = 1; k <= 3; ++k) parm.sol_no3(k, 1) = 0.5f;
      const float soil_before = layer_sum(parm.sol_no3);
      nup();
      const float from_soil = soil_before - layer_sum(parm.sol_no3);
      EXPECT_NEAR(from_soil, 1.0f, 1e-5f);  // layers 1 and 2 within the roots
      EXPECT_FLOAT_EQ(parm.fixn, 6.0f);     // 0.94 of 10.04 kg unmet, capped at 6
      EXPECT_NEAR(parm.nplnt(1), from_soil + parm.fixn, 1e-5f);
      EXPECT_NEAR(parm.plantn(1), 10.0f + from_soil + parm.fixn, 1e-4f);
      EXPECT_EQ(parm.strsn(1), 1.0f);
      EXPECT_FLOAT_EQ(parm.wshd_fixn, curyr > 1 ? 6.0f * 0.25f : 0.0f);
    }
  }
}

TEST(Nfix, FactorsOfNitrateStageAndWater) {
  struct Case {
    float nitrate, phuacc, sw, expected;  // soil N [kg/ha], stage, soil water [mm], fixn
  };
  // demand 3 kg, 1 kg met by the soil: 2 kg unmet; field capacity 200 mm (water factor
  // sw / 170)
  const Case cases[] = {
      {50.0f, 0.4f, 170.0f, 2.0f},          {100.0f, 0.4f, 200.0f, 2.0f},
      {200.0f, 0.4f, 200.0f, 2.0f},         {300.0f, 0.4f, 200.0f, 2.0f},
      {301.0f, 0.4f, 200.0f, 0.0f},         {50.0f, 0.15f, 200.0f, 0.0f},
      {50.0f, 0.2f, 200.0f, 2.0f * 0.334f}, {50.0f, 0.4f, 85.0f, 1.0f},
      {50.0f, 0.6f, 200.0f, 2.0f * 0.75f},  {50.0f, 0.75f, 200.0f, 0.0f},
      {50.0f, 0.76f, 200.0f, 0.0f},         {50.0f, 0.4f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "nitrate " << c.nitrate << ", phuacc " << c.phuacc << ", sw " << c.sw);
    plant_hru();
    parm.idc(1) = 1;
    parm.sol_no3(1, 1) = c.nitrate;
    parm.sol_no3(2, 1) = parm.sol_no3(3, 1) = 0.0f;
    parm.phuacc(1) = c.phuacc;
    parm.sol_sw(1) = c.sw;
    parm.uno3d = 3.0f;
    parm.nplnt(1) = 1.0f;
    nfix();
    EXPECT_NEAR(parm.fixn, c.expected, 1e-4f);
  }
  // nothing when the soil met the demand, at most 6 kg/ha a day
  plant_hru();
  parm.phuacc(1) = 0.4f;
  parm.uno3d = 3.0f;
  parm.nplnt(1) = 3.0f;
  parm.fixn = 9.0f;
  nfix();
  EXPECT_EQ(parm.fixn, 0.0f);
  parm.uno3d = 20.0f;
  parm.nplnt(1) = 0.0f;
  nfix();
  EXPECT_EQ(parm.fixn, 6.0f);
  // a profile holding no water at field capacity: dry without water, not limited by water
  // when it holds some, instead of dividing by zero
  parm.sol_sumfc(1) = 0.0f;
  parm.sol_sw(1) = 0.0f;
  nfix();
  EXPECT_EQ(parm.fixn, 0.0f);
  parm.sol_sw(1) = 5.0f;
  nfix();
  EXPECT_EQ(parm.fixn, 6.0f);
}

TEST(Npup, DemandUptakeBalanceAndReportedYears) {
  for (int32_t curyr : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "curyr " << curyr);
    nutrient_case();
    parm.nyskip = 1;
    parm.curyr = curyr;
    const float soil_before = layer_sum(parm.sol_solp);
    npup();
    // demand: 1.5 times the biomass cap 4 x 0.0014 x 200 = 1.12 (the content gap is larger)
    const float opt = parm.pltfr_p(1) * 2000.0f;
    EXPECT_GT(opt - 1.0f, 1.12f);
    EXPECT_NEAR(parm.pplnt(1), 1.5f * 1.12f, 1e-5f);
    EXPECT_NEAR(soil_before - layer_sum(parm.sol_solp), parm.pplnt(1), 1e-5f);
    EXPECT_NEAR(parm.plantp(1), 1.0f + parm.pplnt(1), 1e-6f);
    EXPECT_EQ(parm.sol_solp(3, 1), 8.0f);
    float content = parm.plantp(1), f = -1.0f;
    float o = opt;
    nuts(content, o, f);
    EXPECT_FLOAT_EQ(parm.strsp(1), f);
    EXPECT_FLOAT_EQ(parm.wshd_pup, curyr > 1 ? parm.pplnt(1) * 0.25f : 0.0f);
  }
}

TEST(Nuts, StressByShareOfTheOptimalContent) {
  struct Case {
    float ratio, factor, tol;
  };
  const Case cases[] = {{0.3f, 0.0f, 0.0f},     {0.5f, 0.0f, 0.0f},    {0.6f, 0.495f, 1e-3f},
                        {0.75f, 0.842f, 1e-3f}, {0.9f, 0.949f, 1e-3f}, {0.994f, 0.974f, 2e-3f},
                        {0.996f, 1.0f, 0.0f},   {1.0f, 1.0f, 0.0f},    {1.5f, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ratio " << c.ratio);
    float actual = 100.0f * c.ratio, optimal = 100.0f, f = -1.0f;
    nuts(actual, optimal, f);
    EXPECT_NEAR(f, c.factor, c.tol);
  }
  // no optimal content: no stress
  float actual = 0.0f, optimal = 1e-6f, f = -1.0f;
  nuts(actual, optimal, f);
  EXPECT_EQ(f, 1.0f);
}

}  // namespace
}  // namespace kavo
