// Urban loads: the regression storm loads against hand-worked days, build-up and wash-off of
// solids with their balance on the impervious surface, and street sweeping on dry days.
#include "land/urban.h"

#include <gtest/gtest.h>

#include <cmath>

#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// HRU 1 in subbasin 1, urban land type 1 with impervious fraction `fimp`; the pervious loads
// of the day: sediment 2 t, organic N 1, nitrate 0.5, organic P 0.2, soluble P 0.1 kg/ha.
void urban_hru(int32_t iurban, float fimp) {
  test::Counts c;
  c.mapp = 2;
  test::fresh_parm(c);
  parm.ihru = 1;
  parm.hru_sub(1) = 1;
  parm.nro(1) = 1;
  parm.iurban(1) = iurban;
  parm.urblu(1) = 1;
  parm.fimp(1) = fimp;
  parm.sedyld(1) = 2.0f;
  parm.sedorgn(1) = 1.0f;
  parm.surqno3(1) = 0.5f;
  parm.sedorgp(1) = 0.2f;
  parm.surqsolp(1) = 0.1f;
}

struct Pervious {
  float sedyld, sedorgn, surqno3, sedorgp, surqsolp;
};
void expect_loads(const Pervious& e, float tol, const char* what) {
  EXPECT_NEAR(parm.sedyld(1), e.sedyld, tol * e.sedyld) << what;
  EXPECT_NEAR(parm.sedorgn(1), e.sedorgn, tol * e.sedorgn) << what;
  EXPECT_NEAR(parm.surqno3(1), e.surqno3, tol * e.surqno3) << what;
  EXPECT_NEAR(parm.sedorgp(1), e.sedorgp, tol * e.sedorgp) << what;
  EXPECT_NEAR(parm.surqsolp(1), e.surqsolp, tol * e.surqsolp) << what;
}

// Storm loads [kg] of 2 inches of rain on 2 square miles of impervious area at 50 % imperviousness,
// for every constituent and region (worked by hand from the coefficient table); any other code
// gives 0.
TEST(Urban, RegressionStormLoadsByConstituentAndRegion) {
  const float expected[4][3] = {{3139.0827f, 2670.5506f, 1995.7699f},
                                {10689.3865f, 5032.1379f, 13521.8003f},
                                {281.8392f, 139.9945f, 24.2071f},
                                {34.1945f, 11.1176f, 17.1932f}};
  urban_hru(1, 0.5f);
  parm.precipday = 50.8f;
  parm.hru_km(1) = 4.0f * 2.589f;
  for (int32_t reg = 1; reg <= 3; ++reg) {
    parm.ireg(1) = reg;
    for (int32_t code = 1; code <= 4; ++code) {
      const float e = expected[code - 1][reg - 1];
      EXPECT_NEAR(regres(code), e, 2e-5f * e) << "code " << code << " region " << reg;
    }
    EXPECT_EQ(regres(0), 0.0f);
    EXPECT_EQ(regres(5), 0.0f);
  }
}

// A regression-method day in region 2 (50.8 mm of rain, 10.356 km2, half impervious): the
// pervious loads halved, the storm loads of solids, N (70 % organic) and P (75 % organic) added
// over the HRU's area; days with 0.1 mm of rain or runoff or less keep the loads.
TEST(Urban, RegressionDayAgainstAHandWorkedDay) {
  urban_hru(1, 0.5f);
  parm.ireg(1) = 2;
  parm.precipday = 50.8f;
  parm.surfq(1) = 10.0f;
  parm.hru_km(1) = 4.0f * 2.589f;
  urban();
  // s = 5032.14 kg, n = 139.995 kg, p = 11.1176 kg over d = 1035.6 ha
  expect_loads({3.5160690f, 0.5473137f, 0.2702773f, 0.1040258f, 0.0513419f}, 2e-5f, "wet day");

  struct Dry {
    float precip, runoff;
  } dry[] = {{0.1f, 10.0f}, {50.8f, 0.1f}, {0.0f, 0.0f}};
  for (const Dry& d : dry) {
    urban_hru(1, 0.5f);
    parm.precipday = d.precip;
    parm.surfq(1) = d.runoff;
    parm.hru_km(1) = 1.0f;
    urban();
    expect_loads({2.0f, 1.0f, 0.5f, 0.2f, 0.1f}, 0.0f, "no storm");
  }
}

// Build-up and wash-off with 1000 kg/curb km at most, half built up in 2 days, on a surface
// built up for 2 days, 40 % impervious.
void washoff_hru() {
  urban_hru(2, 0.4f);
  parm.dirtmx(1) = 1000.0f;
  parm.thalf(1) = 2.0f;
  parm.urbcoef(1) = 0.1f;
  parm.curbden(1) = 0.5f;
  parm.tnconc(1) = 2000.0f;
  parm.tpconc(1) = 500.0f;
  parm.tno3conc(1) = 300.0f;
  parm.twash(1) = 2.0f;
  parm.hru_km(1) = 1.0f;
  parm.hru_ha(1) = 100.0f;
  parm.tconc(1) = 1.0f;
}

// Runoff of 5 mm, peak 1 m3/s, half the rain in the peak half hour: 500 kg/curb km on the
// surface, runoff lasting 4.32 h, exponent 1.556, 22.26 kg/curb km left (the exponential
// factor taken twice) and 238.87 kg/ha washed off; the surface's solids balance.
TEST(Urban, WashOffAgainstAHandWorkedDay) {
  washoff_hru();
  parm.surfq(1) = 5.0f;
  parm.peakr = 1.0f;
  parm.al5 = 0.5f;
  urban();
  EXPECT_NEAR(parm.twash(1), 0.0455390f, 1e-5f);
  expect_loads({10.754748f, 0.7624307f, 0.3286642f, 0.1558303f, 0.0719434f}, 2e-5f, "wash-off");

  // solids before = solids left (from the new build-up time) + solids washed off
  const float left = 1000.0f * parm.twash(1) / (parm.twash(1) + 2.0f);
  const float washed = (parm.sedyld(1) - 2.0f * 0.6f) / (0.001f * 100.0f * 0.4f) / 0.5f;
  EXPECT_NEAR(left + washed, 500.0f, 1e-3f);
  EXPECT_NEAR(left, 22.262603f, 1e-3f);
}

// A day with runoff but no peak half-hour share of the rain (al5 = 0, as sub-daily days give)
// or no peak rate: finite loads, no wash-off, pervious loads still scaled, build-up time kept.
TEST(Urban, NoWashOffWithoutPeakShareOrRate) {
  struct Case {
    float al5, peakr;
  } cases[] = {{0.0f, 1.0f}, {-0.1f, 1.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    washoff_hru();
    parm.surfq(1) = 5.0f;
    parm.al5 = c.al5;
    parm.peakr = c.peakr;
    urban();
    EXPECT_EQ(parm.twash(1), 2.0f) << c.al5 << " " << c.peakr;
    expect_loads({1.2f, 0.6f, 0.3f, 0.12f, 0.06f}, 1e-6f, "no wash-off");
    EXPECT_TRUE(std::isfinite(parm.sedyld(1)) && std::isfinite(parm.surqno3(1)));
  }
}

// A strong wash-off leaves nothing: the solids left fall below 1e-6 and the build-up time
// starts again from 0.
TEST(Urban, StrongWashOffEmptiesTheSurface) {
  washoff_hru();
  parm.urbcoef(1) = 10.0f;
  parm.surfq(1) = 50.0f;
  parm.peakr = 20.0f;
  parm.al5 = 0.9f;
  urban();
  EXPECT_EQ(parm.twash(1), 0.0f);
  EXPECT_NEAR(parm.sedyld(1), 1.2f + 500.0f * 0.5f * 0.001f * 100.0f * 0.4f, 1e-4f);
}

// Dry days: one more day of build-up, then the sweep due removes fr_curb x sweepeff of the
// solids; a date already passed sweeps on every dry day until the slots run out.
TEST(Urban, SweepingOnDryDaysByDate) {
  washoff_hru();
  parm.surfq(1) = 0.1f;
  parm.iida = 100;
  parm.nsweep(1) = 1;
  parm.isweep(1, 1, 1) = 50;
  parm.sweepeff(1, 1, 1) = 0.6f;
  parm.fr_curb(1, 1, 1) = 0.5f;
  parm.isweep(1, 2, 1) = 101;
  parm.sweepeff(1, 2, 1) = 1.0f;
  parm.fr_curb(1, 2, 1) = 1.0f;
  urban();
  // 3 days built up: 600 kg/curb km, 30 % swept away: 420 left
  const float left = 1000.0f * parm.twash(1) / (parm.twash(1) + 2.0f);
  EXPECT_NEAR(left, 420.0f, 1e-3f);
  EXPECT_NEAR(parm.twash(1), 2.0f * 420.0f / 580.0f, 1e-5f);
  EXPECT_EQ(parm.nsweep(1), 2);
  expect_loads({2.0f, 1.0f, 0.5f, 0.2f, 0.1f}, 0.0f, "dry day");

  // the next sweep is dated tomorrow: today only builds up
  const float before = parm.twash(1);
  urban();
  EXPECT_NEAR(parm.twash(1), before + 1.0f, 1e-6f);
  EXPECT_EQ(parm.nsweep(1), 2);

  // its date come, the whole curb swept with full efficiency empties the surface
  parm.iida = 101;
  urban();
  EXPECT_EQ(parm.twash(1), 0.0f);
  EXPECT_EQ(parm.nsweep(1), 3);

  // past the last slot of the tables no sweep is left: the surface only builds up
  parm.iida = 102;
  urban();
  urban();
  EXPECT_EQ(parm.twash(1), 2.0f);
  EXPECT_EQ(parm.nsweep(1), 3);
}

// A sweep dated in the past fires again on the next dry day, at its new slot.
TEST(Urban, PassedDateKeepsSweepingUntilTheCounterMovesOn) {
  washoff_hru();
  parm.surfq(1) = 0.0f;
  parm.iida = 200;
  parm.nsweep(1) = 1;
  for (int32_t n = 1; n <= 2; ++n) {
    parm.isweep(1, n, 1) = 10 * n;
    parm.sweepeff(1, n, 1) = 0.5f;
    parm.fr_curb(1, n, 1) = 1.0f;
  }
  urban();
  EXPECT_EQ(parm.nsweep(1), 2);
  urban();
  EXPECT_EQ(parm.nsweep(1), 3);
  // twash 2 -> 3 -> swept to 300 kg: twash 6/7 -> 13/7 -> swept: 1000 (13/27) / 2
  const float left = 1000.0f * parm.twash(1) / (parm.twash(1) + 2.0f);
  EXPECT_NEAR(left, 500.0f * 13.0f / 27.0f, 1e-3f);
}

// Sweeps by heat units: the growing crop's phuacc, or phubase without a crop, must exceed the
// trigger; a trigger of 1e-4 or less never fires.
TEST(Urban, SweepingByHeatUnits) {
  struct Case {
    int32_t igro;
    float phuacc, phubase, phusw;
    bool swept;
  } cases[] = {
      {1, 0.6f, 0.0f, 0.5f, true},    {1, 0.5f, 0.9f, 0.5f, false}, {1, 0.4f, 0.9f, 0.5f, false},
      {0, 0.9f, 0.6f, 0.5f, true},    {0, 0.9f, 0.4f, 0.5f, false}, {0, 0.9f, 0.9f, 1.0e-4f, false},
      {0, 0.9f, 0.9f, 300.0f, false},
  };
  for (const Case& c : cases) {
    washoff_hru();
    parm.surfq(1) = 0.0f;
    parm.iida = 200;
    parm.nsweep(1) = 1;
    parm.igro(1) = c.igro;
    parm.phuacc(1) = c.phuacc;
    parm.phubase(1) = c.phubase;
    parm.phusw(1, 1, 1) = c.phusw;
    parm.sweepeff(1, 1, 1) = 1.0f;
    parm.fr_curb(1, 1, 1) = 1.0f;
    urban();
    EXPECT_EQ(parm.nsweep(1), c.swept ? 2 : 1) << c.igro << " " << c.phusw;
    EXPECT_EQ(parm.twash(1), c.swept ? 0.0f : 3.0f) << c.igro << " " << c.phusw;
  }
}

// An urban code other than 1 or 2 changes nothing.
TEST(Urban, OtherCodesChangeNothing) {
  for (int32_t code : {3, 7}) {
    washoff_hru();
    parm.iurban(1) = code;
    parm.precipday = 50.0f;
    parm.surfq(1) = 20.0f;
    parm.peakr = 1.0f;
    parm.al5 = 0.5f;
    urban();
    expect_loads({2.0f, 1.0f, 0.5f, 0.2f, 0.1f}, 0.0f, "other code");
    EXPECT_EQ(parm.twash(1), 2.0f);
  }
}

}  // namespace
}  // namespace kavo
