// Green & Ampt infiltration and runoff of a land HRU over the sub-daily steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "common/error.h"
#include "land/hydrology.h"
#include "land/land_setup.h"

namespace kavo {
namespace {

// Effective conductivity [mm/h] of conductivity k [mm/h] at curve number cn.
double ke_of(double k, double cn) {
  return 56.82 * std::pow(k, 0.286) / (1.0 + 0.051 * std::exp(0.062 * cn)) - 2.0;
}

// Root of F = f0 + tst + psidt ln((F + psidt) / (f0 + psidt)) by bisection, in double precision.
double root_of(double f0, double tst, double psidt) {
  double lo = f0, hi = f0 + tst + 1000.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    const double g = f0 + tst + psidt * std::log((mid + psidt) / (f0 + psidt)) - mid;
    (g > 0.0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// K 10 mm/h, CN 75, porosity 0.45, suction 100 mm, soil water 50 of 100 mm; rain per step.
void storm(int32_t idt, float per_step, int32_t steps) {
  test::land_hru(idt);
  parm.cnday(1) = 75.0f;
  for (int32_t s = 1; s <= steps; ++s) parm.precipdt(s + 1) = per_step;
}

TEST(SurqGreenampt, WorkedStormOfTwoHours) {
  storm(60, 40.0f, 2);
  surq_greenampt();

  // hour 1 infiltrates all its 40 mm (rate 2000 mm/h); hour 2 ponds
  const double ke = ke_of(10.0, 75.0);
  const double psidt = 0.5 * 0.95 * 0.45 * 100.0;
  const double f = root_of(40.0, ke, psidt);
  EXPECT_NEAR(parm.surfq(1), 80.0 - f, 2e-3);
  EXPECT_NEAR(parm.surfq(1), 18.16f, 0.005f);
  EXPECT_FLOAT_EQ(parm.hhqday(2), parm.surfq(1));
  for (int32_t h = 1; h <= 24; ++h)
    if (h != 2) {
      EXPECT_EQ(parm.hhqday(h), 0.0f) << h;
    }

  // more than 12 mm: the next rainy day starts near saturation at the rate the day ended with
  EXPECT_EQ(parm.swtrg(1), 1);
  EXPECT_NEAR(parm.newrti(1), ke * (psidt / f + 1.0), 1e-3);
}

TEST(SurqGreenampt, AWetDayCarriesItsStateToTheNextRainyDay) {
  storm(60, 40.0f, 2);
  parm.swtrg(1) = 1;
  parm.newrti(1) = 30.0f;  // below the first hour's 40 mm/h: ponding from the first step
  surq_greenampt();
  const double ke = ke_of(10.0, 75.0);
  const double psidt = 9.5e-4 * 0.45 * 100.0;
  const double f1 = root_of(0.0, ke, psidt);
  const double f2 = root_of(f1, ke, psidt);
  EXPECT_NEAR(parm.hhqday(1), 40.0 - f1, 2e-3);
  EXPECT_NEAR(parm.hhqday(2), 80.0 - f2 - (40.0 - f1), 2e-3);
  EXPECT_NEAR(parm.surfq(1), 80.0 - f2, 2e-3);
  EXPECT_EQ(parm.swtrg(1), 1);  // set again by today's 80 mm
}

TEST(SurqGreenampt, LittleRainChangesNothing) {
  storm(60, 0.05f, 2);
  parm.swtrg(1) = 1;
  parm.newrti(1) = 7.0f;
  surq_greenampt();
  EXPECT_EQ(parm.surfq(1), 0.0f);
  EXPECT_EQ(parm.swtrg(1), 1);
  EXPECT_EQ(parm.newrti(1), 7.0f);
}

TEST(SurqGreenampt, FifteenMinuteStepsOneToFourFallInHourOne) {
  storm(15, 20.0f, 4);  // 80 mm/h for an hour
  surq_greenampt();
  EXPECT_GT(parm.surfq(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.hhqday(1), parm.surfq(1));
  for (int32_t h = 2; h <= 24; ++h) EXPECT_EQ(parm.hhqday(h), 0.0f) << h;
}

TEST(SurqGreenampt, WetSoilKeepsATinyDeficitAndKeHasAFloor) {
  // at field capacity the deficit is 0.95 x porosity x 0.001
  storm(60, 40.0f, 2);
  parm.sol_sw(1) = 120.0f;
  surq_greenampt();
  const double ke = ke_of(10.0, 75.0);
  const double psidt = 0.001 * 0.95 * 0.45 * 100.0;
  EXPECT_NEAR(parm.surfq(1), 80.0 - root_of(40.0, ke, psidt), 2e-3);

  // very high curve number and tight soil: 0.001 mm/h, almost all the ponded rain runs off
  storm(60, 40.0f, 2);
  parm.cnday(1) = 99.0f;
  parm.sol_k(1, 1) = 0.01f;
  ASSERT_LT(ke_of(0.01, 99.0), 0.0);
  surq_greenampt();
  EXPECT_NEAR(parm.surfq(1), 40.0f, 0.01f);
}

TEST(SurqGreenampt, NoWettingFrontTermTakesTheLimitOfTheEquation) {
  // a layer-1 porosity of 0: the infiltration of a ponded step is the conductivity times the step
  storm(60, 40.0f, 2);
  parm.sol_por(1, 1) = 0.0f;
  surq_greenampt();
  const double ke = ke_of(10.0, 75.0);
  EXPECT_TRUE(std::isfinite(parm.surfq(1)));
  EXPECT_NEAR(parm.surfq(1), 80.0 - (40.0 + ke), 2e-3);
  EXPECT_NEAR(parm.newrti(1), ke, 1e-3);

  // ponding from the very first step, when nothing has infiltrated yet
  storm(60, 40.0f, 2);
  parm.sol_por(1, 1) = 0.0f;
  parm.swtrg(1) = 1;
  parm.newrti(1) = 30.0f;
  surq_greenampt();
  EXPECT_NEAR(parm.hhqday(1), 40.0 - ke, 2e-3);
  EXPECT_NEAR(parm.surfq(1), 80.0 - 2.0 * ke, 2e-3);
}

TEST(SurqGreenampt, AnIterationThatCannotConvergeEndsTheRun) {
  // real soils converge within some hundreds of iterations; an undefined wetting-front term
  // (here a corrupted suction) must not loop for ever
  storm(60, 40.0f, 2);
  parm.wfsh(1) = std::nanf("");
  parm.swtrg(1) = 1;
  parm.newrti(1) = 30.0f;  // ponding from the first step
  parm.iida = 123;
  const InputError e = test::input_error_of([] { surq_greenampt(); });
  const std::string what = e.what();
  EXPECT_NE(what.find("Green & Ampt"), std::string::npos) << what;
  EXPECT_NE(what.find("HRU 1"), std::string::npos) << what;
  EXPECT_NE(what.find("day 123"), std::string::npos) << what;
}

}  // namespace
}  // namespace kavo
