// Runoff lag, half-hour rainfall fraction and peak runoff rate of a land HRU.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "land/hydrology.h"
#include "land/land_setup.h"

namespace kavo {
namespace {

TEST(SurfstH2o, StoreReleasesItsShareAndIsRefilledToTheFloor) {
  const struct {
    float brt, store, surfq;
    float want_q, want_store;
  } cases[] = {
      {1.0f, 0.0f, 5.0f, 5.0f, 0.0f},    // all reaches the channel today
      {0.5f, 4.0f, 2.0f, 3.0f, 3.0f},    // half of store plus new runoff
      {0.3f, 0.0f, 0.0f, 3e-7f, 7e-7f},  // dry day, empty store: the 1e-6 mm floor
      {1.0f, -2.0f, 1.0f, 1e-6f, 0.0f},  // never below the floor
  };
  for (const auto& c : cases) {
    test::land_hru();
    parm.brt(1) = c.brt;
    parm.surf_bs(1, 1) = c.store;
    parm.surfq(1) = c.surfq;
    surfst_h2o();
    EXPECT_FLOAT_EQ(parm.qday, c.want_q) << c.brt << " " << c.store;
    EXPECT_NEAR(parm.surf_bs(1, 1), c.want_store, 1e-12f) << c.brt << " " << c.store;
    // water balance of the store
    EXPECT_NEAR(std::max(1e-6f, c.store + c.surfq), parm.qday + parm.surf_bs(1, 1), 1e-6f);
  }
}

TEST(Alph, DailyFormDrawsOnceFromStreamSix) {
  test::land_hru();
  test::rain(20.0f);
  parm.snomlt = 4.0f;
  parm.ovrlnd(1) = 6.0f;  // 10 mm of rain proper
  int32_t seed = parm.rndseed(parm.idg(6), 1);
  float lo = 0.02083f, mode = 0.5f;
  float hi = 1.0f - std::exp(-125.0f / 15.0f);
  const float want = atri(lo, mode, hi, seed);
  int32_t iwave = 0;
  alph(iwave);
  EXPECT_FLOAT_EQ(parm.al5, want);
  EXPECT_EQ(parm.rndseed(parm.idg(6), 1), seed);

  // the month's value, without a draw
  test::land_hru();
  test::rain(20.0f);
  parm.ised_det = 1;
  const int32_t before = parm.rndseed(parm.idg(6), 1);
  alph(iwave);
  EXPECT_FLOAT_EQ(parm.al5, 0.5f);
  EXPECT_EQ(parm.rndseed(parm.idg(6), 1), before);
}

TEST(Alph, SubDailyFormTakesTheWettestHalfHour) {
  int32_t iwave = 0;
  // 30-minute steps: 20 mm of a 24-mm day in one step
  test::land_hru(30);
  parm.ievent = 2;
  parm.subp(1) = 24.0f;
  parm.precipday = 24.0f;
  parm.precipdt(10) = 20.0f;
  parm.precipdt(11) = 4.0f;
  const int32_t before = parm.rndseed(parm.idg(6), 1);
  alph(iwave);
  EXPECT_FLOAT_EQ(parm.al5, 20.0f / 24.0f);
  EXPECT_EQ(parm.rndseed(parm.idg(6), 1), before);

  // 10-minute steps: the half hour is three steps, wherever it lies (also the last three)
  test::land_hru(10);
  parm.ievent = 3;
  parm.subp(1) = 10.0f;
  parm.precipday = 10.0f;
  parm.precipdt(143) = 3.0f;
  parm.precipdt(144) = 3.0f;
  parm.precipdt(145) = 3.0f;
  parm.precipdt(2) = 1.0f;
  alph(iwave);
  EXPECT_FLOAT_EQ(parm.al5, 0.9f);

  // snowmelt spread over the steps is not rain
  test::land_hru(30);
  parm.ievent = 2;
  parm.subp(1) = 5.0f;
  parm.snomlt = 48.0f;
  for (int32_t s = 1; s <= 48; ++s) parm.precipdt(s + 1) = 1.0f;
  alph(iwave);
  EXPECT_EQ(parm.al5, 0.0f);
  parm.subp(1) = 0.01f;
  alph(iwave);
  EXPECT_FLOAT_EQ(parm.al5, 0.02083f);

  // steps above 30 minutes use the daily form with its draw
  test::land_hru(60);
  parm.ievent = 2;
  test::rain(10.0f, 2);
  const int32_t seed = parm.rndseed(parm.idg(6), 1);
  alph(iwave);
  EXPECT_NE(parm.rndseed(parm.idg(6), 1), seed);
}

TEST(Alph, SubDailyOptionWithoutATimeStepUsesTheDailyForm) {
  test::land_hru();
  parm.ievent = 2;  // but no sub-daily time step given
  parm.idt = 0;
  parm.nstep = 0;
  test::rain(10.0f);
  int32_t iwave = 0;
  alph(iwave);
  EXPECT_GT(parm.al5, 0.0f);
  EXPECT_LT(parm.al5, 1.0f);
}

TEST(Pkq, RationalFormula) {
  test::land_hru();
  int32_t iwave = 0;
  parm.qday = 10.0f;
  parm.hru_km(1) = 2.0f;
  parm.tconc(1) = 1.0f;
  parm.al5 = 0.5f;  // 75 % of the day's rain within one hour
  pkq(iwave);
  EXPECT_FLOAT_EQ(parm.peakr, 0.75f * 10.0f * 2.0f / 3.6f);

  parm.al5 = 0.0f;  // alph did not run: no peak
  pkq(iwave);
  EXPECT_EQ(parm.peakr, 0.0f);
}

}  // namespace
}  // namespace kavo
