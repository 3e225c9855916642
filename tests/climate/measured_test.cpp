// Measured temperature, radiation and humidity: the missing-value rules and the generation of
// a missing value once per subbasin.
#include <gtest/gtest.h>

#include <cmath>

#include "climate/climate.h"
#include "climate/wth_setup.h"
#include "input/input.h"
#include "state/parm.h"

namespace kavo {
namespace {

void setup(const test::ScratchDir& dir) {
  test::wth_basin(dir, test::kWthDaily);
  parm.tmpsim = parm.slrsim = parm.rhsim = 1;
  parm.ntgage = 1;
  parm.nttot = 2;
  parm.ntgfil = 2;
  parm.tfile(1) = "t.tmp        ";
  parm.nstot = parm.nhtot = 2;
  parm.slrfile = "s.slr        ";
  parm.rhfile = "h.hmd        ";
  openwth();
}

// Day 1: a minimum of -97.0 is kept, one of -97.1 is missing; day 2: a maximum of 5 and a
// minimum of -5 add up to 0 and are missing; the first HRU of the subbasin generates and the
// others copy. The residuals of every HRU advance every day.
TEST(Tmeas, MissingRulesAndSharedGeneration) {
  test::ScratchDir dir;
  setup(dir);

  test::wth_day(1);
  tmeas();
  for (int j = 1; j <= 3; ++j) {
    EXPECT_FLOAT_EQ(parm.tmx(j), 10.0f) << j;
    EXPECT_FLOAT_EQ(parm.tmn(j), -97.0f) << j;
  }
  EXPECT_NE(parm.tmn(4), -97.1f);
  EXPECT_GT(parm.tmn(4), -60.0f);
  EXPECT_LE(parm.tmn(4), parm.tmx(4));
  for (int j = 1; j <= 4; ++j) EXPECT_NE(parm.wgncur(1, j), 0.0f) << j;

  test::wth_day(2);
  tmeas();
  EXPECT_FALSE(parm.tmx(1) == 5.0f && parm.tmn(1) == -5.0f);
  EXPECT_LE(parm.tmn(1), parm.tmx(1));
  for (int j = 2; j <= 3; ++j) {
    EXPECT_EQ(parm.tmx(j), parm.tmx(1)) << j;
    EXPECT_EQ(parm.tmn(j), parm.tmn(1)) << j;
  }
  // HRU 1's generated day comes from its own residuals, as tgen gives it
  const float tmx1 = parm.tmx(1), tmn1 = parm.tmn(1);
  tgen(1);
  EXPECT_EQ(parm.tmx(1), tmx1);
  EXPECT_EQ(parm.tmn(1), tmn1);
  EXPECT_FLOAT_EQ(parm.tmx(4), 12.0f);
  EXPECT_FLOAT_EQ(parm.tmn(4), 2.0f);
}

// Radiation measured at gauge 1 and missing at gauge 2: subbasin 1 keeps its measured value,
// subbasin 2 generates from its maximum possible radiation; every HRU has its day length and
// hourly fractions.
TEST(Smeas, MeasuredAndGeneratedGauges) {
  test::ScratchDir dir;
  setup(dir);
  test::wth_day(1);
  smeas();
  for (int j = 1; j <= 3; ++j) EXPECT_FLOAT_EQ(parm.hru_ra(j), 12.5f) << j;
  EXPECT_GT(parm.hru_ra(4), 0.0f);
  EXPECT_LE(parm.hru_ra(4), parm.hru_rmx(4));
  for (int j = 1; j <= 4; ++j) {
    EXPECT_GT(parm.dayl(j), 8.0f) << j;
    float f = 0.0f;
    for (int h = 1; h <= 24; ++h) f += parm.frad(j, h);
    EXPECT_NEAR(f, 1.0f, 1e-5f) << j;
  }
  test::wth_day(2);
  smeas();
  EXPECT_FLOAT_EQ(parm.hru_ra(1), 8.0f);
  EXPECT_FLOAT_EQ(parm.hru_ra(4), 9.0f);
}

// Humidity is taken as measured; 1.2 and 0 are not missing (the climate driver clamps them).
TEST(Hmeas, ValuesAsMeasured) {
  test::ScratchDir dir;
  setup(dir);
  test::wth_day(1);
  hmeas();
  EXPECT_FLOAT_EQ(parm.rhd(1), 1.2f);
  EXPECT_FLOAT_EQ(parm.rhd(4), 0.0f);
}

}  // namespace
}  // namespace kavo
