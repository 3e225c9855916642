// Erosion: the rainfall erosion index and its random draw, the MUSLE yield with its cover and
// snow factors, and the sediment of lateral and groundwater flow.
#include <gtest/gtest.h>

#include <cmath>

#include "helpers/helpers.h"
#include "land/hydrology.h"
#include "land/land_setup.h"
#include "land/nutrients.h"
#include "land/soil_profile.h"
#include "state/parm.h"

namespace kavo {
namespace {

// The argument of the sediment routines: 0 is the HRU form.
int32_t hru_form = 0;

void erosion_setup() {
  test::soil_profile();
  gcycl();
  parm.i_mo = 6;
  parm.amp_r(6, 1) = 0.5f;
  parm.usle_mult(1) = 0.2f;
}

// eiusle draws once from the HRU's half-hour stream exactly when the day's rain (without snow
// melt and overland inflow) is above 1e-4 mm; without a draw the index stays 0.
TEST(Eiusle, DrawsOnceOnlyWhenThereIsRain) {
  struct Case {
    float precip, melt, ovrlnd;
    int draws;
  };
  const Case cases[] = {
      {25.0f, 3.0f, 2.0f, 1},   // 20 mm of rain
      {0.001f, 0.0f, 0.0f, 1},  // a trace of rain still draws
      {1e-4f, 0.0f, 0.0f, 0},   // at the threshold: no draw
      {8.0f, 8.0f, 0.0f, 0},    // all snow melt
      {6.0f, 1.0f, 5.0f, 0},    // all snow melt and overland inflow
      {0.0f, 0.0f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    erosion_setup();
    parm.precipday = c.precip;
    parm.snomlt = c.melt;
    parm.ovrlnd(1) = c.ovrlnd;
    int32_t seeds[10];
    for (int s = 1; s <= 10; ++s) seeds[s - 1] = parm.rndseed(s, 1);
    int32_t expect4 = seeds[3];
    for (int d = 0; d < c.draws; ++d) aunif(expect4);

    eiusle();

    EXPECT_EQ(parm.rndseed(4, 1), expect4) << "rain " << c.precip;
    for (int s = 1; s <= 10; ++s) {
      if (s != 4) {
        EXPECT_EQ(parm.rndseed(s, 1), seeds[s - 1]);
      }
    }
    if (c.draws == 0) {
      EXPECT_EQ(parm.usle_ei, 0.0f);
    }
  }
}

// The draw comes from the stream that idg gives the half-hour fraction.
TEST(Eiusle, UsesTheStreamOfTheHalfHourFraction) {
  erosion_setup();
  parm.idg(4) = 7;
  parm.precipday = 20.0f;
  const int32_t s4 = parm.rndseed(4, 1);
  int32_t s7 = parm.rndseed(7, 1);
  aunif(s7);
  eiusle();
  EXPECT_EQ(parm.rndseed(4, 1), s4);
  EXPECT_EQ(parm.rndseed(7, 1), s7);
}

// 20 mm of rain: the half-hour fraction between 0.02083 and 1 - exp(-125/20) with mode amp_r,
// the peak intensity and the index.
TEST(Eiusle, WorkedIndex) {
  erosion_setup();
  parm.precipday = 25.0f;
  parm.snomlt = 3.0f;
  parm.ovrlnd(1) = 2.0f;
  int32_t seed = parm.rndseed(4, 1);
  float lo = 0.02083f, mode = 0.5f, hi = 1.0f - std::exp(-6.25f);
  const double f = atri(lo, mode, hi, seed);
  eiusle();
  const double p = 20.0;
  const double pk = -2.0 * p * std::log(1.0 - f);
  const double ei = (12.1 + 8.9 * (std::log10(pk) - 0.4343)) * p * (2.0 * p * f) / 1000.0;
  EXPECT_GT(f, 0.02f);
  EXPECT_LT(f, 0.99f);
  EXPECT_NEAR(parm.usle_ei, ei, 1e-4 * ei);
}

// In the surface day the erosion index draws from its stream only on a day with surface runoff:
// a rain day without runoff leaves the stream and the index untouched, and gives no soil-loss
// sediment.
TEST(Eiusle, SurfaceDayDrawsOnlyOnARunoffDay) {
  for (const float rain : {20.0f, 5.0f}) {
    test::land_hru();
    parm.usle_mult(1) = 0.2f;
    test::rain(rain);
    int32_t want = parm.rndseed(parm.idg(4), 1);
    surface();
    const bool runoff = parm.qday > 1e-4f && parm.peakr > 0.0f;
    EXPECT_EQ(runoff, rain > 10.0f) << "rain " << rain;
    if (runoff) aunif(want);
    EXPECT_EQ(parm.rndseed(parm.idg(4), 1), want) << "rain " << rain;
    if (runoff) {
      EXPECT_GT(parm.usle_ei, 0.0f);
      EXPECT_GT(parm.sedyld(1), 0.0f);
    } else {
      EXPECT_EQ(parm.usle_ei, 0.0f);
      EXPECT_EQ(parm.sedyld(1), 0.0f);
    }
  }
}

// MUSLE yield: (q x peak x 1000 x km2)^0.56 x cover x usle_mult, cut under snow.
TEST(Ysed, SnowCoverTable) {
  struct Case {
    float snow;
    double factor;  // share of the snow-free yield
  };
  const Case cases[] = {
      {0.0f, 1.0},
      {25.4f, std::exp(-3.0)},
      {100.0f, std::exp(-300.0 / 25.4)},  // exactly 100 mm still lets sediment through
      {100.01f, 0.0},
  };
  for (const Case& c : cases) {
    erosion_setup();
    parm.surfq(1) = 10.0f;
    parm.peakr = 2.0f;
    parm.sno_hru(1) = c.snow;
    ysed(hru_form);
    const double free =
        std::pow(10.0 * 2.0 * 1000.0 * 1.0, 0.56) * std::exp(-0.2231) * 0.2;  // no plant: bare soil
    if (c.factor == 0.0) {
      EXPECT_EQ(parm.sedyld(1), 0.0f) << "snow " << c.snow;
    } else {
      EXPECT_NEAR(parm.sedyld(1), free * c.factor, 1e-5 * free * c.factor) << "snow " << c.snow;
    }
  }
}

// The MUSLE yield is a 4-byte real computed in single precision: 0.5 mm of runoff at a peak
// of 4 m3/s from 1 km2 gives 2000^0.56 x 0.8 x 0.2 t, the single-precision power of the
// single-precision product (a power in double precision ends one bit away).
TEST(Ysed, YieldInSinglePrecision) {
  erosion_setup();
  parm.surfq(1) = 0.5f;
  parm.peakr = 4.0f;
  ysed(hru_form);
  const float x = parm.surfq(1) * parm.peakr * 1000.0f * parm.hru_km(1);
  EXPECT_EQ(x, 2000.0f);
  EXPECT_EQ(parm.sedyld(1), std::pow(x, 0.56f) * parm.cklsp(1));
  EXPECT_NEAR(parm.sedyld(1), std::pow(2000.0, 0.56) * std::exp(-0.2231) * 0.2, 1e-5);
}

// A yield below 1e-6 t is dropped without snow; under a thin snow pack it is only divided.
TEST(Ysed, TinyYield) {
  erosion_setup();
  parm.usle_mult(1) = 1e-8f;
  parm.surfq(1) = 1e-4f;
  parm.peakr = 1e-4f;
  ysed(hru_form);
  EXPECT_EQ(parm.sedyld(1), 0.0f);
  parm.sno_hru(1) = 1.0f;
  ysed(hru_form);
  EXPECT_GT(parm.sedyld(1), 0.0f);
}

// Cover factor: with no residue exp(-0.2231), i.e. 0.8, whatever the plant; an HRU without a
// plant (none in the crop slot, a slot outside the rotation, a number outside the plant
// database) keeps that bare-soil factor whatever its residue; residue brings it towards the
// plant's minimum.
TEST(Ysed, CoverFactor) {
  struct Case {
    int32_t plant, year;
    float cvm, residue;
    double cover;
  };
  const double lmin = std::log(0.03);
  const double bare = std::exp(-0.2231);
  const Case cases[] = {
      {0, 1, 0.0f, 0.0f, bare},
      {0, 1, 0.0f, 5000.0f, bare},   // no plant: bare soil, residue or not
      {2, 0, -1.0f, 5000.0f, bare},  // no rotation year in force
      {9, 1, -1.0f, 5000.0f, bare},  // outside the plant database
      {1, 1, static_cast<float>(lmin), 0.0f, bare},
      {2, 1, -1.0f, 0.0f, bare},
      {1, 1, static_cast<float>(lmin), 3000.0f,
       std::exp((-0.2231 - lmin) * std::exp(-0.00115 * 3000.0) + lmin)},
  };
  for (const Case& c : cases) {
    erosion_setup();
    parm.idplt(1, 1, 1) = c.plant;
    parm.nro(1) = c.year;
    if (c.plant > 0 && c.plant <= 3) parm.cvm(c.plant) = c.cvm;
    parm.sol_cov(1) = c.residue;
    parm.surfq(1) = 5.0f;
    parm.peakr = 1.0f;
    ysed(hru_form);
    EXPECT_NEAR(parm.cklsp(1), c.cover * 0.2, 1e-7) << "plant " << c.plant << " year " << c.year;
  }
}

// The USLE loss is reported from the day's index: 0 when eiusle found no rain.
TEST(Ysed, UsleLossFollowsTheIndex) {
  erosion_setup();
  parm.surfq(1) = 5.0f;
  parm.peakr = 1.0f;
  parm.precipday = 6.0f;
  parm.snomlt = 6.0f;
  eiusle();
  ysed(hru_form);
  EXPECT_EQ(parm.usle, 0.0f);
  EXPECT_GT(parm.sedyld(1), 0.0f);

  parm.snomlt = 0.0f;
  eiusle();
  ysed(hru_form);
  EXPECT_GT(parm.usle_ei, 0.0f);
  EXPECT_NEAR(parm.usle, 1.292f * parm.usle_ei * parm.cklsp(1) / 11.8f, 1e-6f);
}

// Lateral and groundwater flow bring sediment every day, also on a day without runoff:
// (latq + gw_q) [mm] x km2 x g/L gives tons.
TEST(Latsed, SedimentOfSubsurfaceFlowEveryDay) {
  erosion_setup();
  parm.hru_km(1) = 0.5f;
  parm.lat_sed(1) = 0.01f;  // 10 mg/L
  parm.latq(1) = 2.0f;
  parm.gw_q(1) = 3.0f;
  latsed();  // no runoff: the daily reset left sedyld at 0
  EXPECT_NEAR(parm.sedyld(1), 0.025f, 1e-7f);
  parm.sedyld(1) = 1.5f;  // a runoff day
  latsed();
  EXPECT_NEAR(parm.sedyld(1), 1.525f, 1e-6f);
}

}  // namespace
}  // namespace kavo
