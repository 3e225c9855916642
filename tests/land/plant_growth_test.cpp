// Plant growth and its stresses: the temperature stress curve, one worked growing day, the
// CO2 and vapour-pressure effects, target biomass, trees, the leaf decline and the days a
// plant does not grow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "land/plant_setup.h"
#include "land/plants.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::plant_hru;
using test::s_curve;
using test::start_day;

// A growing day without nutrient demand (the plant holds ample N and P).
void growth_case() {
  plant_hru();
  start_day();
  parm.phuacc(1) = 0.3f;
  parm.laimxfr(1) = s_curve(0.3f, parm.leaf1(1), parm.leaf2(1));
  parm.laiday(1) = 1.0f;
  parm.bio_ms(1) = 1000.0f;
  parm.plantn(1) = 500.0f;
  parm.plantp(1) = 50.0f;
}

TEST(Tstr, TemperatureStressCurve) {
  struct Case {
    float t, stress;
  };
  // base 0, optimum 25 deg C
  const Case cases[] = {{-3.0f, 0.0f}, {0.0f, 0.0f},    {5.0f, 0.1852f}, {12.5f, 0.900f},
                        {25.0f, 1.0f}, {37.5f, 0.900f}, {50.0f, 0.0f},   {55.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t = " << c.t);
    plant_hru();
    parm.t_base(1) = 0.0f;
    parm.t_opt(1) = 25.0f;
    parm.tmpav(1) = c.t;
    parm.tmn(1) = c.t;
    parm.tmp_an(1) = c.t;  // no frost
    tstr();
    EXPECT_NEAR(parm.strstmp(1), c.stress, 1e-4f);
  }
  // frost: a minimum 15 deg C below the annual mean stops growth at the optimum
  plant_hru();
  parm.t_base(1) = 0.0f;
  parm.t_opt(1) = 25.0f;
  parm.tmpav(1) = 25.0f;
  parm.tmp_an(1) = 20.0f;
  parm.tmn(1) = 5.0f;
  tstr();
  EXPECT_EQ(parm.strstmp(1), 0.0f);
  parm.tmn(1) = 5.5f;
  tstr();
  EXPECT_FLOAT_EQ(parm.strstmp(1), 1.0f);
}

TEST(Grow, WorkedGrowingDay) {
  growth_case();
  parm.ep_day = 3.0f;
  parm.es_day = 1.0f;
  parm.pet_day = 6.0f;
  grow();

  // heat units: (20 - 8) / 1500
  const float hu = 0.3f + 12.0f / 1500.0f;
  EXPECT_FLOAT_EQ(parm.phuacc(1), hu);
  // temperature stress at 20 deg C (base 8, optimum 25)
  const float ts = std::exp(-0.1054f * (5.0f / 12.0f) * (5.0f / 12.0f));
  EXPECT_NEAR(parm.strstmp(1), ts, 1e-6f);
  // intercepted radiation times the radiation-use efficiency (CO2 330 ppm, no deficit)
  const float bioday = 0.5f * 20.0f * (1.0f - std::exp(-0.65f * 1.05f)) * 39.0f;
  EXPECT_NEAR(parm.bioday, bioday, 1e-3f);
  // the temperature stress is the strongest: it limits the gain
  EXPECT_NEAR(parm.bio_ms(1), 1000.0f + bioday * ts, 1e-2f);
  EXPECT_FLOAT_EQ(parm.rwt(1), 0.4f - 0.2f * hu);
  // leaf area along the development curve
  const float fr = s_curve(hu, parm.leaf1(1), parm.leaf2(1));
  const float dfr = fr - s_curve(0.3f, parm.leaf1(1), parm.leaf2(1));
  EXPECT_FLOAT_EQ(parm.laimxfr(1), fr);
  EXPECT_NEAR(parm.cht(1), 2.5f * std::sqrt(fr), 1e-5f);
  const float lai = 1.0f + dfr * 6.0f * (1.0f - std::exp(-25.0f)) * std::sqrt(ts);
  EXPECT_NEAR(parm.laiday(1), lai, 1e-5f);
  EXPECT_FLOAT_EQ(parm.olai(1), parm.laiday(1));
  EXPECT_FLOAT_EQ(parm.lai_yrmx(1), parm.laiday(1));
  EXPECT_NEAR(parm.hvstiadj(1), 0.5f * 100.0f * hu / (100.0f * hu + std::exp(11.1f - 10.0f * hu)),
              1e-6f);
  // outside the middle of the season: no ET sums
  EXPECT_EQ(parm.plt_et(1), 0.0f);
  // basin stress days, weighted by the HRU's area share
  EXPECT_NEAR(parm.wshd_tstrs, (1.0f - ts) * 0.25f, 1e-6f);
  EXPECT_EQ(parm.wshd_wstrs, 0.0f);
  EXPECT_EQ(parm.wshd_nstrs, 0.0f);
  EXPECT_EQ(parm.wshd_pstrs, 0.0f);

  // in a warm-up year the stress days are not summed
  growth_case();
  parm.nyskip = 1;
  grow();
  EXPECT_EQ(parm.wshd_tstrs, 0.0f);
}

TEST(Grow, RadiationUseEfficiencyUnderCo2AndVapourDeficit) {
  struct Case {
    float co2, vpd;
  };
  const Case cases[] = {{330.0f, 0.0f},  {330.0f, 1.0f}, {330.0f, 2.0f},
                        {330.0f, 10.0f}, {660.0f, 0.0f}, {660.0f, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "co2 " << c.co2 << ", vpd " << c.vpd);
    growth_case();
    parm.wac21(1) = 3.0f;
    parm.wac22(1) = 0.005f;
    parm.co2(1) = c.co2;
    parm.vpd = c.vpd;
    grow();
    float rue = c.co2 > 330.0f ? 100.0f * c.co2 / (c.co2 + std::exp(3.0f - 0.005f * c.co2)) : 39.0f;
    if (c.vpd > 1.0f) rue = std::max(rue - 7.2f * (c.vpd - 1.0f), 0.27f * 39.0f);
    const float par = 0.5f * 20.0f * (1.0f - std::exp(-0.65f * 1.05f));
    EXPECT_NEAR(parm.bioday, par * rue, 1e-3f);
  }
}

TEST(Grow, TargetBiomassOverridesTheStresses) {
  struct Case {
    float bio, target, expected_sign;
  };
  const Case cases[] = {{1000.0f, 5000.0f, 1.0f}, {6000.0f, 5000.0f, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "biomass " << c.bio << ", target " << c.target);
    growth_case();
    parm.bio_ms(1) = c.bio;
    parm.bio_targ(1, 1, 1) = c.target;
    parm.strsw(1) = 0.1f;  // would limit growth without a target
    grow();
    const float potential = 0.5f * 20.0f * (1.0f - std::exp(-0.65f * 1.05f)) * 39.0f;
    const float gain = potential * (c.target - c.bio) / c.target;
    EXPECT_NEAR(parm.bio_ms(1), c.bio + gain, 1e-2f);
    EXPECT_EQ(gain > 0.0f ? 1.0f : -1.0f, c.expected_sign);
  }
  // far above a small target the biomass shrinks, never below 0
  growth_case();
  parm.bio_ms(1) = 20000.0f;
  parm.bio_targ(1, 1, 1) = 100.0f;
  grow();
  EXPECT_EQ(parm.bio_ms(1), 0.0f);
}

TEST(Grow, TreesGrowTowardTheMatureStand) {
  // a tree stand at half its maturing years: biomass cap, height and leaf area at half
  growth_case();
  parm.idc(1) = 7;
  parm.mat_yrs(1) = 10;
  parm.curyr_mat(1) = 5;
  parm.bmx_trees(1) = 1200.0f;
  parm.laiday(1) = 5.0f;  // above the half-grown maximum of 3: cut first
  grow();
  EXPECT_FLOAT_EQ(parm.bio_ms(1), 600.0f);
  EXPECT_FLOAT_EQ(parm.cht(1), 1.25f);
  EXPECT_FLOAT_EQ(parm.laiday(1), 3.0f);

  // mat_yrs below 1: no cap, full height and full maximum leaf area
  growth_case();
  parm.idc(1) = 7;
  parm.mat_yrs(1) = 0;
  parm.curyr_mat(1) = 0;
  parm.bmx_trees(1) = 1.0f;
  parm.laiday(1) = 5.9f;
  grow();
  EXPECT_GT(parm.bio_ms(1), 1000.0f);
  EXPECT_FLOAT_EQ(parm.cht(1), 2.5f);
  EXPECT_GT(parm.laiday(1), 5.9f);
  EXPECT_LE(parm.laiday(1), 6.0f);
}

TEST(Grow, LeafDeclineAndSeasonSums) {
  // past dlai the leaf area falls linearly from olai to 0 at maturity
  growth_case();
  parm.phuacc(1) = 0.8f;
  parm.olai(1) = 4.0f;
  parm.laiday(1) = 3.0f;
  grow();
  const float hu = 0.8f + 12.0f / 1500.0f;
  EXPECT_NEAR(parm.laiday(1), 4.0f * (1.0f - hu) / 0.3f, 1e-5f);
  EXPECT_FLOAT_EQ(parm.olai(1), 4.0f);

  // in the middle of the season the plant ET and PET are summed
  growth_case();
  parm.phuacc(1) = 0.6f;
  parm.ep_day = 3.0f;
  parm.es_day = 1.0f;
  parm.pet_day = 6.0f;
  parm.plt_et(1) = 10.0f;
  parm.plt_pet(1) = 20.0f;
  grow();
  EXPECT_FLOAT_EQ(parm.plt_et(1), 14.0f);
  EXPECT_FLOAT_EQ(parm.plt_pet(1), 26.0f);
}

TEST(Grow, DaysWithoutGrowth) {
  // dormant: nothing changes
  growth_case();
  parm.idorm(1) = 1;
  grow();
  EXPECT_EQ(parm.phuacc(1), 0.3f);
  EXPECT_EQ(parm.bio_ms(1), 1000.0f);
  EXPECT_EQ(parm.strstmp(1), 1.0f);

  // the day the heat units pass 1: heat units added, nothing else
  growth_case();
  parm.phuacc(1) = 0.995f;
  parm.laiday(1) = 0.1f;
  grow();
  EXPECT_FLOAT_EQ(parm.phuacc(1), 0.995f + 12.0f / 1500.0f);
  EXPECT_EQ(parm.bio_ms(1), 1000.0f);
  EXPECT_EQ(parm.laiday(1), 0.1f);
  EXPECT_EQ(parm.bioday, 0.0f);
  EXPECT_EQ(parm.strstmp(1), 1.0f);

  // no heat units to maturity: the plant grows but never advances
  growth_case();
  parm.phu_plt(1, 1, 1) = 0.1f;
  grow();
  EXPECT_EQ(parm.phuacc(1), 0.3f);
  EXPECT_GT(parm.bio_ms(1), 1000.0f);

  // below the base temperature: no heat units (never negative) and no biomass gain
  growth_case();
  parm.tmpav(1) = 5.0f;
  grow();
  EXPECT_EQ(parm.phuacc(1), 0.3f);
  EXPECT_EQ(parm.strstmp(1), 0.0f);
  EXPECT_EQ(parm.bio_ms(1), 1000.0f);
}

}  // namespace
}  // namespace kavo
