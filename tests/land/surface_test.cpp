// Surface processes of a land HRU: canopy interception, the sequence of the surface day and its
// water balance with sub-daily rain and with elevation bands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "land/hydrology.h"
#include "land/land_setup.h"

namespace kavo {
namespace {

struct CanopyCase {
  float rain, stored, cap;       // [mm]
  float want_rain, want_stored;  // [mm]
};

TEST(Canopyint, DailyRunFillsTheCanopyUpToTheDaysCapacity) {
  const CanopyCase cases[] = {
      {3.0f, 0.0f, 2.0f, 1.0f, 2.0f},  // empty canopy takes its capacity
      {3.0f, 1.0f, 2.0f, 2.0f, 2.0f},  // partly filled canopy takes only the rest
      {1.5f, 0.0f, 2.0f, 0.0f, 1.5f},  // all of a small rain stays on the leaves
      {0.5f, 3.0f, 2.0f, 1.5f, 2.0f},  // leaf area fell: the excess is released
  };
  for (const auto& c : cases) {
    test::land_hru();
    test::canopy(c.cap);
    parm.canstor(1) = c.stored;
    test::rain(c.rain);
    canopyint();
    EXPECT_FLOAT_EQ(parm.precipday, c.want_rain) << c.rain << " on " << c.stored;
    EXPECT_FLOAT_EQ(parm.canstor(1), c.want_stored) << c.rain << " on " << c.stored;
  }
}

TEST(Canopyint, CapacityFollowsTheLeafArea) {
  test::land_hru();
  test::canopy(4.0f);
  parm.laiday(1) = 1.0f;  // a quarter of the plant's largest leaf area: 1 mm
  test::rain(3.0f);
  canopyint();
  EXPECT_FLOAT_EQ(parm.canstor(1), 1.0f);
  EXPECT_FLOAT_EQ(parm.precipday, 2.0f);
}

TEST(Surface, NoPlantOrATinyLeafAreaInterceptsNothing) {
  for (int32_t variant = 0; variant < 2; ++variant) {
    test::land_hru();
    test::canopy(2.0f);
    if (variant == 0) parm.idplt(1, 1, 1) = 0;
    if (variant == 1) parm.blai(1) = 0.0009f;
    parm.canstor(1) = 0.5f;
    test::rain(3.0f);
    surface();
    EXPECT_FLOAT_EQ(parm.canstor(1), 0.5f) << variant;
    EXPECT_FLOAT_EQ(parm.precipday, 3.0f) << variant;
  }
}

TEST(Canopyint, SubDailyRainFillsTheCanopyFromTheFirstSteps) {
  test::land_hru(60);
  test::canopy(2.0f);
  parm.canstor(1) = 0.5f;
  parm.precipdt(2) = 1.0f;
  parm.precipdt(3) = 1.0f;
  parm.precipdt(4) = 1.0f;
  parm.hhprecip(1) = 1.0f;
  parm.hhprecip(2) = 1.0f;
  parm.hhprecip(3) = 1.0f;
  parm.precipday = 3.0f;
  canopyint();
  EXPECT_FLOAT_EQ(parm.canstor(1), 2.0f);
  // steps: the first fills the canopy to 1.5, the second to 2 and passes 0.5, the third passes
  EXPECT_FLOAT_EQ(parm.precipdt(2), 0.0f);
  EXPECT_FLOAT_EQ(parm.precipdt(3), 0.5f);
  EXPECT_FLOAT_EQ(parm.precipdt(4), 1.0f);
  // the hours lose the same 1.5 mm from the first hours
  EXPECT_FLOAT_EQ(parm.hhprecip(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.hhprecip(2), 0.5f);
  EXPECT_FLOAT_EQ(parm.hhprecip(3), 1.0f);
  // and so does the day's input, from which the infiltration is reckoned
  EXPECT_FLOAT_EQ(parm.precipday, 1.5f);
}

// A day of dry steps: the canopy keeps what it holds up to its capacity and every step keeps its
// positive zero; a canopy above its capacity lets the excess through in the first step; the step
// walk also turns a negative zero of the storage or of a step into +0, and a storage and capacity
// both infinite into steps that are not numbers. Values compared bit for bit.
TEST(Canopyint, SubDailyDryStepsAsTheStepWalkLeavesThem) {
  // the bits of a number; any value that is not a number counts as the same
  const auto bits = [](float v) {
    uint32_t b = 0x7fc00000u;
    if (!std::isnan(v)) std::memcpy(&b, &v, sizeof b);
    return b;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct DryCase {
    float stored, cap, step4;              // step 4 holds step4, the others +0 [mm]
    float want_stored, want_first, want4;  // canopy, step 1 and step 4 afterwards [mm]
    float want_rest, want_day;             // the other steps, the day's input [mm]
  };
  const DryCase cases[] = {
      {0.5f, 2.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f},   // below capacity: nothing moves
      {2.0f, 2.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f},   // full canopy: nothing moves
      {3.0f, 2.0f, 0.0f, 2.0f, 1.0f, 0.0f, 0.0f, 1.0f},   // leaf area fell: 1 mm released
      {-0.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},  // -0 storage ends +0
      {0.5f, 2.0f, -0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f},  // a -0 step ends +0
      {inf, inf, 0.0f, inf, nan, nan, nan, 0.0f},         // inf - inf in every step
  };
  for (const auto& c : cases) {
    test::land_hru(60);
    test::canopy(c.cap);
    parm.canstor(1) = c.stored;
    parm.precipdt(5) = c.step4;
    parm.precipday = 0.0f;
    canopyint();
    const std::string at = std::to_string(c.stored) + " " + std::to_string(c.cap);
    EXPECT_EQ(bits(parm.canstor(1)), bits(c.want_stored)) << at;
    EXPECT_EQ(bits(parm.precipdt(2)), bits(c.want_first)) << at;
    EXPECT_EQ(bits(parm.precipdt(5)), bits(c.want4)) << at;
    for (int32_t i = 3; i <= parm.nstep + 1; ++i) {
      if (i != 5) {
        EXPECT_EQ(bits(parm.precipdt(i)), bits(c.want_rest)) << at << " step " << i - 1;
      }
    }
    EXPECT_EQ(bits(parm.precipday), bits(c.want_day)) << at;
    for (int32_t h = 1; h <= 24; ++h) EXPECT_EQ(bits(parm.hhprecip(h)), 0u) << at << " hour " << h;
  }
}

// Water in (the day's precipitation) = change of canopy and snow storage + the day's input left
// for runoff and infiltration; and the sub-daily steps carry that same input.
TEST(Surface, SubDailyInterceptionKeepsTheWaterBalance) {
  test::land_hru(60);
  parm.ievent = 2;
  test::canopy(2.0f);
  parm.canstor(1) = 0.5f;
  test::rain(12.0f, 6);
  surface();
  const float stored = parm.canstor(1) - 0.5f;
  EXPECT_FLOAT_EQ(stored, 1.5f);
  EXPECT_NEAR(12.0f, stored + parm.sno_hru(1) + parm.precipday, 1e-5f);
  float steps = 0.0f;
  for (int32_t s = 1; s <= parm.nstep; ++s) steps += parm.precipdt(s + 1);
  EXPECT_NEAR(steps, parm.precipday, 1e-5f);
  // runoff and infiltration share the day's input
  const float infl = parm.precipday - parm.surfq(1);
  EXPECT_GE(infl, 0.0f);
  EXPECT_NEAR(parm.surfq(1) + infl + stored, 12.0f, 1e-5f);
}

// Two bands of equal area: 8 mm on the lower, 12 mm on the upper, 10 mm on the HRU.
void two_bands(float tav_low, float tav_high) {
  parm.elevb(1, 1) = 200.0f;
  parm.elevb(2, 1) = 600.0f;
  parm.elevb_fr(1, 1) = 0.5f;
  parm.elevb_fr(2, 1) = 0.5f;
  parm.elevb_fr(3, 1) = -1.0f;
  parm.pcpband(1, 1) = 8.0f;
  parm.pcpband(2, 1) = 12.0f;
  parm.tavband(1, 1) = tav_low;
  parm.tavband(2, 1) = tav_high;
  parm.tmxband(1, 1) = tav_low + 4.0f;
  parm.tmxband(2, 1) = tav_high + 4.0f;
  test::rain(10.0f);
}

TEST(Surface, BandInterceptionKeepsTheWaterBalance) {
  struct Case {
    float tav_low, tav_high;
    float want_input, want_canopy, want_snow;
  };
  const Case cases[] = {
      {8.0f, 6.0f, 8.0f, 2.0f, 0.0f},    // rain on both bands
      {8.0f, -3.0f, 2.0f, 2.0f, 6.0f},   // upper band snows: 6 mm of snow, 4 of rain
      {-2.0f, -3.0f, 0.0f, 0.0f, 10.0f}  // all snow: the canopy cannot keep water that fell as snow
  };
  for (const auto& c : cases) {
    test::land_hru();
    test::canopy(2.0f);
    two_bands(c.tav_low, c.tav_high);
    surface();
    EXPECT_FLOAT_EQ(parm.precipday, c.want_input) << c.tav_low << " " << c.tav_high;
    EXPECT_FLOAT_EQ(parm.canstor(1), c.want_canopy) << c.tav_low << " " << c.tav_high;
    EXPECT_FLOAT_EQ(parm.sno_hru(1), c.want_snow) << c.tav_low << " " << c.tav_high;
    EXPECT_NEAR(10.0f, parm.canstor(1) + parm.sno_hru(1) + parm.precipday, 1e-5f);
  }
}

TEST(Surface, BandsReleaseAnOverfullCanopyIntoTheDaysInput) {
  test::land_hru();
  test::canopy(2.0f);
  parm.canstor(1) = 3.0f;
  two_bands(8.0f, 6.0f);
  surface();
  EXPECT_FLOAT_EQ(parm.canstor(1), 2.0f);
  EXPECT_FLOAT_EQ(parm.precipday, 11.0f);
}

TEST(Surface, OverlandInflowJoinsTheDaysInputAndItsSteps) {
  test::land_hru(360);  // 4 steps of 6 hours
  parm.ievent = 2;
  parm.ovrlnd(1) = 4.8f;
  test::rain(2.0f, 1);
  surface();
  EXPECT_FLOAT_EQ(parm.precipday, 6.8f);
  EXPECT_FLOAT_EQ(parm.precipdt(2), 3.2f);
  EXPECT_FLOAT_EQ(parm.precipdt(5), 1.2f);
  EXPECT_FLOAT_EQ(parm.hhprecip(24), 0.2f);
}

TEST(Surface, DryDayReleasesLaggedRunoffWithoutAPeakOrDraw) {
  test::land_hru();
  parm.brt(1) = 0.5f;
  parm.surf_bs(1, 1) = 4.0f;
  int32_t seeds[10];
  for (int32_t s = 1; s <= 10; ++s) seeds[s - 1] = parm.rndseed(s, 1);
  surface();
  EXPECT_FLOAT_EQ(parm.qday, 2.0f);
  EXPECT_FLOAT_EQ(parm.surf_bs(1, 1), 2.0f);
  EXPECT_EQ(parm.surfq(1), 0.0f);
  EXPECT_EQ(parm.al5, 0.0f);
  EXPECT_EQ(parm.peakr, 0.0f);
  EXPECT_EQ(parm.tloss, 0.0f);
  for (int32_t s = 1; s <= 10; ++s) EXPECT_EQ(parm.rndseed(s, 1), seeds[s - 1]) << s;
}

// The half-hour fraction draws once from the HRU's stream 6 on a day with more than 0.01 mm of
// water input and a random fraction; the erosion index draws once from stream 4 on a day with
// surface runoff (the 20 mm days here); nothing else of the surface day draws.
TEST(Surface, DrawsOnceFromItsStreamOnlyOnARainDay) {
  struct Case {
    float rain;
    int32_t ised_det;
    int32_t draws;
  };
  const Case cases[] = {{20.0f, 0, 1}, {0.0101f, 0, 1}, {0.01f, 0, 0}, {20.0f, 1, 0}};
  for (const auto& c : cases) {
    test::land_hru();
    parm.ised_det = c.ised_det;
    test::rain(c.rain);
    int32_t seeds[10];
    for (int32_t s = 1; s <= 10; ++s) seeds[s - 1] = parm.rndseed(s, 1);
    int32_t want = seeds[parm.idg(6) - 1];
    for (int32_t n = 0; n < c.draws; ++n) aunif(want);
    surface();
    int32_t erosion = seeds[parm.idg(4) - 1];
    if (parm.qday > 1.0e-4f && parm.peakr > 0.0f) aunif(erosion);
    for (int32_t s = 1; s <= 10; ++s) {
      const int32_t expect = s == parm.idg(6) ? want : s == parm.idg(4) ? erosion : seeds[s - 1];
      EXPECT_EQ(parm.rndseed(s, 1), expect) << c.rain << " stream " << s;
    }
  }
}

// The purposes reach their seeds through idg: with a shuffled order the draw advances the stream
// idg(6) names, not stream 6.
TEST(Surface, DrawsFromTheStreamThatPurposeSixIsGiven) {
  test::land_hru();
  parm.idg(6) = 3;
  parm.idg(3) = 6;
  test::rain(20.0f);
  int32_t want = parm.rndseed(3, 1);
  aunif(want);
  const int32_t six = parm.rndseed(6, 1);
  surface();
  EXPECT_EQ(parm.rndseed(3, 1), want);
  EXPECT_EQ(parm.rndseed(6, 1), six);
}

TEST(Surface, RainDayRunsOffThroughTheLagToAPeakRate) {
  test::land_hru();
  test::rain(60.0f);  // retention 50 mm: 25 mm of runoff
  surface();
  EXPECT_NEAR(parm.surfq(1), 25.0f, 1e-3f);
  EXPECT_NEAR(parm.qday, 25.0f, 1e-3f);  // brt 1: all of it reaches the channel
  EXPECT_GT(parm.al5, 0.0f);
  EXPECT_GT(parm.peakr, 0.0f);
  EXPECT_GE(parm.qday, 0.0f);
}

}  // namespace
}  // namespace kavo
