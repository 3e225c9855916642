// Reservoir nutrients and lake pesticide: the worked nutrient example with chlorophyll-a and
// Secchi depth, nutrient mass balances with seasonal settling, and the lake pesticide balance
// of water and bed day by day under ordinary and extreme rates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "routing/reservoir_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// The end-of-day state that the water balance leaves for the two steps.
void after_balance(float vol, float outflow, float area) {
  parm.res_vol(1) = vol;
  parm.resflwo = outflow;
  parm.ressa = area;
}

class ResNut : public testing::Test {
 protected:
  void SetUp() override { test::one_reservoir(); }
};

// Volume 1e6 m3, outflow 1e5 m3, no settling: 100 kg nitrate, 50 kg soluble and 50 kg
// organic P come in.
TEST_F(ResNut, WorkedExample) {
  after_balance(1.0e6f, 1.0e5f, 100.0f);
  parm.varoute(6, 2) = 100.0f;
  parm.varoute(7, 2) = 50.0f;
  parm.varoute(5, 2) = 50.0f;
  resnut();
  EXPECT_NEAR(parm.resno3o, 9.0909f, 0.0001f);
  EXPECT_NEAR(parm.res_no3(1), 90.909f, 0.001f);
  const float p = 100.0f * 1.0e6f / 1.1e6f;  // 90.909 mg/m3
  const float ca = 0.551f * std::pow(p, 0.76f);
  EXPECT_NEAR(ca, 16.970f, 0.001f);
  EXPECT_NEAR(parm.res_seci(1), 1.664f, 0.0005f);
  EXPECT_NEAR(parm.reschlao + parm.res_chla(1), 1.1e6f * ca * 1.0e-6f, 1e-4f);
  EXPECT_NEAR(parm.reschlao, 1.0e5f * ca * 1.0e-6f, 1e-5f);
  EXPECT_NEAR(parm.ressolpo, 50.0f / 11.0f, 1e-4f);
  EXPECT_NEAR(parm.res_orgp(1), 500.0f / 11.0f, 1e-3f);
  EXPECT_EQ(parm.resorgno + parm.resnh3o + parm.resno2o, 0.0f);
}

// Chlorophyll-a and the Secchi depth at 1 mg/m3 of total phosphorus (10 kg of soluble P in
// 1e7 m3, no outflow): chlorophyll-a is 0.551 x chlar mg/m3, and the Secchi depth needs it
// above 1e-4 mg/m3: 1.102e-4 gives 6.35 x 1.102e-4^-0.473 m, 0.8816e-4 gives none.
TEST_F(ResNut, SecchiDepthNeedsChlorophyllAboveTheThreshold) {
  struct Case {
    float chlar, ca, secchi;  // [mg/m3], [m]
  };
  const Case cases[] = {{2.0e-4f, 1.102e-4f, 472.957f}, {1.6e-4f, 0.8816e-4f, 0.0f}};
  for (const Case& c : cases) {
    test::one_reservoir();
    parm.chlar(1) = c.chlar;
    after_balance(1.0e7f, 0.0f, 100.0f);
    parm.varoute(7, 2) = 10.0f;
    resnut();
    EXPECT_NEAR(parm.res_chla(1), c.ca * 10.0f, 1e-3f * c.ca * 10.0f) << c.chlar;  // [kg]
    EXPECT_NEAR(parm.res_seci(1), c.secchi, 1e-5f * c.secchi) << c.chlar;
  }
}

// Every nutrient: inflow + store = outflow + new store + settled, the settled share being the
// season's velocity over the surface, capped at all of it. Season 1 covers ires1..ires2; with
// ires1 above ires2 no month is in it.
TEST_F(ResNut, MassBalanceWithSeasonalSettling) {
  struct Case {
    int32_t ires1, ires2, month, season;
    float nset2;  // nitrogen velocity of season 2 [m/day]
  };
  const Case cases[] = {{4, 9, 6, 1, 0.05f},  {4, 9, 4, 1, 0.05f}, {4, 9, 9, 1, 0.05f},
                        {4, 9, 10, 2, 0.05f}, {9, 4, 6, 2, 0.05f}, {9, 4, 1, 2, 0.05f},
                        {4, 9, 12, 2, 50.0f}};
  const int32_t rows[6] = {4, 5, 6, 14, 15, 7};  // orgN, orgP, nitrate, ammonia, nitrite, solP
  for (const Case& c : cases) {
    test::one_reservoir();
    const std::string where = std::to_string(c.ires1) + "-" + std::to_string(c.ires2) + " month " +
                              std::to_string(c.month);
    parm.ires1(1) = c.ires1;
    parm.ires2(1) = c.ires2;
    parm.i_mo = c.month;
    parm.psetlr(1, 1) = 0.02f;
    parm.psetlr(2, 1) = 0.01f;
    parm.nsetlr(1, 1) = 0.03f;
    parm.nsetlr(2, 1) = c.nset2;
    after_balance(8.0e5f, 2.0e5f, 50.0f);  // 5e5 m2 over 1e6 m3: 0.5 per m/day
    float* store[6] = {&parm.res_orgn(1), &parm.res_orgp(1), &parm.res_no3(1),
                       &parm.res_nh3(1),  &parm.res_no2(1),  &parm.res_solp(1)};
    float* out[6] = {&parm.resorgno, &parm.resorgpo, &parm.resno3o,
                     &parm.resnh3o,  &parm.resno2o,  &parm.ressolpo};
    float present[6];
    for (int k = 0; k < 6; ++k) {
      parm.varoute(rows[k], 2) = 10.0f * (k + 1);
      *store[k] = 100.0f * (k + 1);
      present[k] = 110.0f * (k + 1);
    }
    resnut();
    const float fp = std::min(1.0f, 0.5f * parm.psetlr(c.season, 1));
    const float fn = std::min(1.0f, 0.5f * parm.nsetlr(c.season, 1));
    for (int k = 0; k < 6; ++k) {
      const bool phosphorus = rows[k] == 5 || rows[k] == 7;
      const float settled = present[k] * (phosphorus ? fp : fn);
      EXPECT_NEAR(present[k], *out[k] + *store[k] + settled, 1e-4f * present[k])
          << where << " row " << rows[k];
      EXPECT_NEAR(*out[k], (present[k] - settled) * 0.2f, 1e-4f * present[k])
          << where << " row " << rows[k];
    }
    if (c.nset2 > 1.0f) {
      EXPECT_EQ(parm.res_no3(1) + parm.resno3o, 0.0f) << where;
    }
  }
}

// Less than 1 m3 left: the store's nutrients and Secchi depth are cleared and nothing leaves.
// Masses below 0.0001 kg are dropped.
TEST_F(ResNut, NearlyEmptyAndTinyMasses) {
  parm.res_no3(1) = 5.0f;
  parm.res_orgp(1) = 1.0f;
  parm.res_seci(1) = 2.0f;
  parm.res_chla(1) = 0.3f;
  parm.varoute(6, 2) = 7.0f;
  after_balance(0.9f, 10.0f, 0.0f);
  resnut();
  EXPECT_EQ(parm.res_no3(1) + parm.res_orgp(1) + parm.res_seci(1) + parm.res_chla(1), 0.0f);
  EXPECT_EQ(parm.resno3o, 0.0f);

  after_balance(1.0e6f, 1.0e5f, 10.0f);
  parm.varoute(6, 2) = 0.00005f;
  parm.varoute(14, 2) = 0.5f;
  resnut();
  EXPECT_EQ(parm.res_no3(1) + parm.resno3o, 0.0f);
  EXPECT_GT(parm.res_nh3(1), 0.0f);
  EXPECT_EQ(parm.res_seci(1), 0.0f);  // no phosphorus, no chlorophyll-a
  EXPECT_EQ(parm.res_chla(1), 0.0f);
}

// ---------------------------------------------------------------------------------------
// Lake pesticide.

struct LakeCase {
  const char* name;
  float koc, sed;                 // [m3/g], [t/m3]
  float rea, vol, stl, rsp, mix;  // water rates
  float brea, bry, act;           // bed rates, active depth [m]
  float area;                     // end-of-day surface [ha]
  float w0, b0;                   // start masses [mg]
};

class LakePesticide : public testing::TestWithParam<LakeCase> {};

// Water: start + inflow - reaction - volatilisation - settling + resuspension + diffusion -
// outflow = end; bed: start + settling - resuspension - diffusion - reaction - burial = end;
// neither store negative; concentrations from the end masses.
TEST_P(LakePesticide, WaterAndBedBalanceDayByDay) {
  const LakeCase& c = GetParam();
  test::one_reservoir();
  parm.lkpst_koc(1) = c.koc;
  parm.res_sed(1) = c.sed;
  parm.lkpst_rea(1) = c.rea;
  parm.lkpst_vol(1) = c.vol;
  parm.lkpst_stl(1) = c.stl;
  parm.lkpst_rsp(1) = c.rsp;
  parm.lkpst_mix(1) = c.mix;
  parm.lkspst_rea(1) = c.brea;
  parm.lkspst_bry(1) = c.bry;
  parm.lkspst_act(1) = c.act;
  parm.lkpst_mass(1) = c.w0;
  parm.lkspst_mass(1) = c.b0;
  const float inflows[][2] = {{5.0e5f, 1.0e5f}, {0.0f, 0.0f}, {2.0e6f, 0.0f}, {0.0f, 3.0e5f}};
  int day = 0;
  for (const auto& in : inflows) {
    const std::string where = std::string(c.name) + " day " + std::to_string(++day);
    parm.solpesti = in[0];
    parm.sorpesti = in[1];
    after_balance(1.0e6f, 2.0e5f, c.area);
    const float w0 = parm.lkpst_mass(1), b0 = parm.lkspst_mass(1);
    lakeq();
    const float w = parm.lkpst_mass(1), b = parm.lkspst_mass(1);
    const float tol = 1e-5f * (w0 + b0 + in[0] + in[1]) + 1e-3f;
    ASSERT_TRUE(std::isfinite(w) && std::isfinite(b)) << where;
    EXPECT_GE(w, 0.0f) << where;
    EXPECT_GE(b, 0.0f) << where;
    EXPECT_FLOAT_EQ(parm.respesti, in[0] + in[1]) << where;
    EXPECT_NEAR(w0 + parm.respesti - parm.reactw - parm.volatpst - parm.setlpst + parm.resuspst +
                    parm.difus - parm.solpesto - parm.sorpesto,
                w, tol)
        << where;
    EXPECT_NEAR(b0 + parm.setlpst - parm.resuspst - parm.difus - parm.reactb - parm.bury, b, tol)
        << where;
    for (float t : {parm.reactw, parm.volatpst, parm.setlpst, parm.resuspst, parm.reactb, parm.bury,
                    parm.solpesto, parm.sorpesto})
      EXPECT_GE(t, 0.0f) << where;
    EXPECT_FLOAT_EQ(parm.lkpst_conc(1), w / 1.0e6f) << where;
    EXPECT_FLOAT_EQ(parm.lkspst_conc(1), b / (c.act * c.area * 10000.0f + 1.0f)) << where;
    if (c.sed == 0.0f) {
      EXPECT_EQ(parm.setlpst, 0.0f) << where;  // all dissolved
      EXPECT_EQ(parm.sorpesto, 0.0f) << where;
    }
    if (c.area == 0.0f) {
      EXPECT_EQ(parm.volatpst, 0.0f) << where;
      EXPECT_EQ(parm.setlpst, 0.0f) << where;
    }
  }
}

const LakeCase kLakes[] = {
    {"Defaults", 0.01f, 50.0e-6f, 0.007f, 0.01f, 1.0f, 0.002f, 0.001f, 0.05f, 0.002f, 0.03f, 100.0f,
     1.0e6f, 2.0e5f},
    {"NoSuspendedSediment", 0.01f, 0.0f, 0.007f, 0.01f, 1.0f, 0.002f, 0.001f, 0.05f, 0.002f, 0.03f,
     100.0f, 1.0e6f, 2.0e5f},
    {"EveryLossAboveTheMassLeft", 1.0f, 1.0e-3f, 0.5f, 1.0e4f, 1.0e4f, 10.0f, 50.0f, 2.0f, 5.0f,
     0.03f, 100.0f, 1.0e6f, 2.0e5f},
    {"StrongDiffusionIntoTheBed", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0e5f, 0.0f, 0.0f, 0.03f,
     100.0f, 1.0e6f, 0.0f},
    {"StrongDiffusionOutOfTheBed", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 10.0f, 0.0f, 0.0f, 0.03f,
     100.0f, 0.0f, 5.0e6f},
    {"NoSurfaceArea", 0.01f, 50.0e-6f, 0.007f, 0.01f, 1.0f, 0.002f, 0.001f, 0.05f, 0.002f, 0.03f,
     0.0f, 1.0e6f, 2.0e5f},
};

INSTANTIATE_TEST_SUITE_P(Lakes, LakePesticide, testing::ValuesIn(kLakes),
                         [](const testing::TestParamInfo<LakeCase>& info) {
                           return std::string(info.param.name);
                         });

// One lake day worked through, every term within what is present: 1e6 m3 over 100 ha (1 m
// deep) with 0.05 t/m3 of suspended sediment and a partition coefficient of 2e-6 m3/g, so that
// 1 / (0.05 x 2e-6 x 1e6 + 1) = 0.90909 of the lake water's pesticide and 1 / (0.8 + 520000 x
// 2e-6) = 0.54348 of the bed's is dissolved; 4e5 mg in the water and 5.6e4 mg in the 3 cm bed
// at the start, 6e5 mg entering dissolved, 2e5 m3 leaving. Reaction 0.1/day, volatilisation
// 0.3 m/day, settling 0.6 m/day, resuspension 0.003 m/day, mixing 0.01 m/day, bed reaction
// 0.05/day, burial 0.0006 m/day. The bed, richer in dissolved pesticide, diffuses into the
// water.
TEST_F(ResNut, WorkedLakePesticideDay) {
  parm.res_sed(1) = 0.05f;
  parm.lkpst_koc(1) = 2.0e-6f;
  parm.lkpst_rea(1) = 0.1f;
  parm.lkpst_vol(1) = 0.3f;
  parm.lkpst_stl(1) = 0.6f;
  parm.lkpst_rsp(1) = 0.003f;
  parm.lkpst_mix(1) = 0.01f;
  parm.lkspst_act(1) = 0.03f;
  parm.lkspst_rea(1) = 0.05f;
  parm.lkspst_bry(1) = 0.0006f;
  parm.lkpst_mass(1) = 4.0e5f;
  parm.lkspst_mass(1) = 5.6e4f;
  parm.solpesti = 6.0e5f;
  after_balance(1.0e6f, 2.0e5f, 100.0f);
  lakeq();
  const struct {
    const char* name;
    float value;
    double expected;  // [mg], concentrations [mg/m3]
  } terms[] = {
      {"reaction in the water", parm.reactw, 100000.0},              // 0.1 x 1e6
      {"volatilised (dissolved share)", parm.volatpst, 245454.545},  // 0.3 x 0.90909 x 9e5
      {"settled (sorbed share)", parm.setlpst, 35702.479},
      {"resuspended", parm.resuspst, 9170.248},
      {"diffused from the bed", parm.difus, 9242.280},
      {"reaction in the bed", parm.reactb, 3664.498},
      {"buried", parm.bury, 1392.509},
      {"dissolved outflow", parm.solpesto, 115864.637},  // 0.90909 x 0.2 x the water's mass
      {"sorbed outflow", parm.sorpesto, 9479.834},
      {"water", parm.lkpst_mass(1), 511911.032},
      {"bed", parm.lkspst_mass(1), 68232.945},
      {"water concentration", parm.lkpst_conc(1), 0.5119110},
      {"bed concentration", parm.lkspst_conc(1), 2.2743557},  // over 3e4 m3 + 1
  };
  for (const auto& t : terms) EXPECT_NEAR(t.value, t.expected, 1e-5 * t.expected) << t.name;
}

// A diffusion towards the bed larger than the water mass moves all of it and reports it with
// a negative sign.
TEST_F(ResNut, DiffusionTowardsTheBedTakesAtMostTheWater) {
  parm.lkpst_mix(1) = 1.0e5f;
  parm.lkpst_mass(1) = 1000.0f;
  after_balance(1.0e6f, 0.0f, 100.0f);
  lakeq();
  EXPECT_FLOAT_EQ(parm.difus, -1000.0f);
  EXPECT_EQ(parm.lkpst_mass(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.lkspst_mass(1), 1000.0f);
}

// With 1 m3 or less the step stops: the day's inflow is not stored and no term is set.
TEST_F(ResNut, LakeOfOneCubicMetreStops) {
  parm.lkpst_mass(1) = 10.0f;
  parm.solpesti = 500.0f;
  parm.solpesto = 3.0f;
  after_balance(1.0f, 0.0f, 0.0f);
  lakeq();
  EXPECT_EQ(parm.solpesto, 0.0f);
  EXPECT_EQ(parm.respesti, 0.0f);
  EXPECT_EQ(parm.lkpst_mass(1), 10.0f);
}

}  // namespace
}  // namespace kavo
