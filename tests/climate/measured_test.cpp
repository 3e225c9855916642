// Measured temperature, radiation and humidity: the missing-value rules and the generation of
// a missing value once per subbasin.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "climate/climate.h"
#include "climate/wth_setup.h"
#include "common/error.h"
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

// Every other measured-weather file that ends before the last simulated day stops the run
// with an error naming the file and the day, through the climate driver: temperature,
// radiation, humidity, wind (read only with Penman-Monteith) and potential evapotranspiration.
TEST(MeasuredFiles, EndingEarlyNamesTheFile) {
  struct Case {
    const char* file;
    void (*use)();
  };
  const Case cases[] = {
      {"t.tmp", [] { parm.tmpsim = 1; }},
      {"s.slr", [] { parm.slrsim = 1; }},
      {"h.hmd", [] { parm.rhsim = 1; }},
      {"w.wnd",
       [] {
         parm.wndsim = 1;
         parm.ipet = 1;
       }},
      {"pet.pet", [] { parm.ipet = 3; }},
  };
  for (const Case& c : cases) {
    test::ScratchDir dir;
    test::wth_basin(dir, test::kWthDaily);
    dir.write("w.wnd",
              "Wind speed of two gauges [m/s]\n2001  1   2.000   3.000\n"
              "2001  2   2.500   3.500\n");
    parm.ntgage = 1;
    parm.nttot = parm.ntgfil = 2;
    parm.tfile(1) = "t.tmp        ";
    parm.nstot = parm.nhtot = parm.nwtot = 2;
    parm.slrfile = "s.slr        ";
    parm.rhfile = "h.hmd        ";
    parm.wndfile = "w.wnd        ";
    parm.petfile = "pet.pet      ";
    c.use();
    openwth();
    for (int d = 1; d <= 2; ++d) {
      test::wth_day(d);
      clicon();
    }
    test::wth_day(3);
    try {
      clicon();
      ADD_FAILURE() << c.file << ": read past the end";
    } catch (const InputError& e) {
      EXPECT_EQ(e.file(), c.file);
      EXPECT_EQ(e.found(), "end of file") << c.file;
      EXPECT_NE(std::string(e.what()).find("year 2001 day 3"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace kavo
