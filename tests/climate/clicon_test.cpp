// The daily climate driver: generation once per subbasin, the wet/dry state of the day, the
// input-error perturbation, the climate-change shifts and the elevation bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "climate/climate.h"
#include "climate/wth_setup.h"
#include "common/error.h"
#include "common/write.h"
#include "input/input.h"
#include "state/parm.h"
#include "state/state.h"

namespace kavo {
namespace {

// Everything generated with hourly steps; HRUs 2 and 3 copy HRU 1 every day and never draw,
// HRU 4 (subbasin 2) generates its own day.
TEST(Clicon, HrusOfOneSubbasinGetIdenticalGeneratedWeather) {
  test::ScratchDir dir;
  test::wth_basin(dir, test::kWthDaily, 24);
  parm.pcpsim = parm.tmpsim = parm.slrsim = parm.rhsim = parm.wndsim = 2;
  parm.ipet = 1;
  parm.ievent = 1;
  int32_t seeds2[10];
  for (int s = 1; s <= 10; ++s) seeds2[s - 1] = parm.rndseed(s, 2);
  const int32_t seed4 = parm.rndseed(parm.idg(1), 4);
  int wet = 0;
  for (int d = 1; d <= 31; ++d) {
    test::wth_day(d);
    clicon();
    if (parm.subp(1) > 0.0f) ++wet;
    for (int j = 2; j <= 3; ++j) {
      EXPECT_EQ(parm.subp(j), parm.subp(1)) << d;
      EXPECT_EQ(parm.tmx(j), parm.tmx(1)) << d;
      EXPECT_EQ(parm.tmn(j), parm.tmn(1)) << d;
      EXPECT_EQ(parm.tmpav(j), parm.tmpav(1)) << d;
      EXPECT_EQ(parm.hru_ra(j), parm.hru_ra(1)) << d;
      EXPECT_EQ(parm.hru_rmx(j), parm.hru_rmx(1)) << d;
      EXPECT_EQ(parm.dayl(j), parm.dayl(1)) << d;
      EXPECT_EQ(parm.rhd(j), parm.rhd(1)) << d;
      EXPECT_EQ(parm.u10(j), parm.u10(1)) << d;
      EXPECT_EQ(parm.npcp(j), parm.npcp(1)) << d;
      for (int h = 1; h <= 24; ++h) {
        EXPECT_EQ(parm.hhsubp(j, h), parm.hhsubp(1, h)) << d;
        EXPECT_EQ(parm.rainsub(j, h), parm.rainsub(1, h)) << d;
        EXPECT_EQ(parm.frad(j, h), parm.frad(1, h)) << d;
      }
    }
    EXPECT_FLOAT_EQ(parm.tmpav(1), (parm.tmx(1) + parm.tmn(1)) * 0.5f);
  }
  EXPECT_GT(wet, 0);
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(parm.rndseed(s, 2), seeds2[s - 1]) << s;
  EXPECT_NE(parm.rndseed(parm.idg(1), 4), seed4);
}

// The rule of every climate reader: of the HRUs that need a generated value, the first of
// each subbasin generates it and the subbasin's later HRUs copy it; a subbasin met again after
// another generates again, and an HRU outside every subbasin (0) always generates.
TEST(FirstHruGenerates, FirstOfEachSubbasinGeneratesTheOthersCopy) {
  const int32_t subbasins[] = {1, 1, 1, 2, 2, 0, 0, 1, 1, 3};
  std::string got;
  FirstHruGenerates share;
  for (int32_t sb : subbasins)
    share(
        sb, [&] { got += 'G'; }, [&] { got += 'c'; });
  EXPECT_EQ(got, "GccGcGGGcG");
}

// Generated precipitation with measured radiation: the radiation reader's day set-up runs
// before any precipitation exists, yet the day's wet/dry state, which conditions tomorrow's
// generation, must follow the day's precipitation.
TEST(Clicon, WetDryStateFollowsTheDaysPrecipitation) {
  test::ScratchDir dir;
  test::wth_basin(dir, test::kWthDaily);
  std::string slr = "Solar radiation of two gauges [MJ/m2]\n";
  for (int d = 1; d <= 60; ++d) slr += format_fmt("(I4,I3,2F8.3)", 2001, d, 6.0f, 6.0f) + "\n";
  dir.write("long.slr", slr);
  parm.pcpsim = 2;
  parm.slrsim = 1;
  parm.nstot = 2;
  parm.slrfile = "long.slr     ";
  openwth();
  int wet = 0, wet_after_wet = 0;
  int32_t before = 1;
  for (int d = 1; d <= 60; ++d) {
    test::wth_day(d);
    parm.i_mo = d <= 31 ? 1 : 2;
    clicon();
    for (int j = 1; j <= 4; ++j)
      EXPECT_EQ(parm.npcp(j), parm.subp(j) >= 0.1f ? 2 : 1) << "day " << d << " HRU " << j;
    if (parm.npcp(1) == 2) {
      ++wet;
      if (before == 2) ++wet_after_wet;
    }
    before = parm.npcp(1);
  }
  EXPECT_GT(wet, 5);
  EXPECT_GT(wet_after_wet, 0);
}

// Measured precipitation with generated radiation: the later HRUs of a subbasin still copy the
// radiation day of its first HRU (day length, maximum radiation, hourly fractions, wet/dry
// state); a measured wind switch without Penman-Monteith reads and generates no wind.
TEST(Clicon, GeneratedRadiationCopiedBesideMeasuredPrecipitation) {
  test::ScratchDir dir;
  test::wth_basin(dir, test::kWthDaily);
  parm.pcpsim = 1;
  parm.slrsim = 2;
  parm.wndsim = 1;
  parm.ipet = 2;
  parm.nrgage = 1;
  parm.nrtot = parm.nrgfil = 2;
  parm.rfile(1) = "p.pcp        ";
  openwth();
  for (int d = 1; d <= 3; ++d) {
    test::wth_day(d);
    clicon();
    for (int j = 2; j <= 3; ++j) {
      EXPECT_EQ(parm.hru_ra(j), parm.hru_ra(1)) << d;
      EXPECT_EQ(parm.hru_rmx(j), parm.hru_rmx(1)) << d;
      EXPECT_EQ(parm.dayl(j), parm.dayl(1)) << d;
      EXPECT_EQ(parm.npcp(j), parm.npcp(1)) << d;
      for (int h = 1; h <= 24; ++h) EXPECT_EQ(parm.frad(j, h), parm.frad(1, h)) << d;
    }
    EXPECT_GT(parm.hru_ra(1), 0.0f) << d;
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(parm.u10(j), 0.0f) << d;
  }
  EXPECT_FLOAT_EQ(parm.subp(1), 12.5f);
  EXPECT_EQ(parm.npcp(1), 2);
}

// The calibration's input errors (systematic terms; the sample is 0 until sampling exists),
// then the monthly shifts; humidity ends within 0.01..0.99; measured potential
// evapotranspiration is found at the first day and then read in order.
TEST(Clicon, InputErrorsShiftsClampsAndMeasuredPet) {
  test::ScratchDir dir;
  test::wth_basin(dir, test::kWthDaily);
  parm.iclb = 9;
  allocate_input_errors();
  parm.pcpsim = parm.rhsim = 1;
  parm.ipet = 3;
  parm.nrgage = 1;
  parm.nrtot = parm.nrgfil = 2;
  parm.rfile(1) = "p.pcp        ";
  parm.nhtot = 2;
  parm.rhfile = "h.hmd        ";
  parm.petfile = "pet.pet      ";
  openwth();
  for (int j = 1; j <= 4; ++j) {
    parm.stprain(j, 1) = 10.0f;  // +10 %
    parm.stptemp(j, 1) = 1.0f;   // +1 deg C
  }
  parm.rfinc(1, 1) = 50.0f;
  parm.tmpinc(1, 1) = 2.0f;
  parm.huminc(2, 1) = 0.005f;

  test::wth_day(1);
  clicon();
  EXPECT_NEAR(parm.subp(1), 12.3f * 1.1f * 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(parm.tmx(1), 3.0f);
  EXPECT_FLOAT_EQ(parm.tmpav(1), 3.0f);
  EXPECT_FLOAT_EQ(parm.tmx(4), 1.0f);
  EXPECT_FLOAT_EQ(parm.rhd(1), 0.99f);   // measured 1.2
  EXPECT_FLOAT_EQ(parm.rhd(4), 0.015f);  // measured 0: 0.01 after the input errors, then +0.005
  EXPECT_FLOAT_EQ(parm.petmeas, 2.5f);

  test::wth_day(2);
  clicon();
  EXPECT_FLOAT_EQ(parm.petmeas, 3.0f);
  EXPECT_FLOAT_EQ(parm.rhd(1), 0.5f);
}

// Humidity ends within 0.01..0.99 every day: in a normal run through the monthly shift alone,
// also when no shift is given; in the input-error mode already after the perturbation, so the
// shift starts from the clamped value. The day's humidity is set directly (no reader).
TEST(Clicon, HumidityClampedToTheRange) {
  struct Case {
    const char* name;
    int32_t iclb;
    float rhd, huminc, expected;
  } const cases[] = {
      {"measured 1.2, no shift", 0, 1.2f, 0.0f, 0.99f},
      {"measured 0, no shift", 0, 0.0f, 0.0f, 0.01f},
      {"within the range, no shift", 0, 0.5f, 0.0f, 0.5f},
      {"shifted above the range", 0, 0.9f, 0.2f, 0.99f},
      {"shifted below the range", 0, 0.1f, -0.3f, 0.01f},
      {"shifted within the range", 0, 0.5f, 0.1f, 0.6f},
      {"input errors clamp 1.2 before the shift", 9, 1.2f, -0.5f, 0.49f},
      {"input errors clamp 0 before the shift", 9, 0.0f, 0.005f, 0.015f},
  };
  for (const Case& c : cases) {
    test::ScratchDir dir;
    test::wth_basin(dir, test::kWthDaily);
    parm.iclb = c.iclb;
    if (c.iclb == 9) allocate_input_errors();
    parm.huminc(1, 1) = c.huminc;
    test::wth_day(1);
    for (int j = 1; j <= 4; ++j) parm.rhd(j) = c.rhd;
    clicon();
    EXPECT_NEAR(parm.rhd(1), c.expected, 1e-6f) << c.name;
    EXPECT_NEAR(parm.rhd(4), std::clamp(c.rhd, 0.01f, 0.99f), 1e-6f) << c.name;  // no shift
  }
}

// A bad value of the potential-evapotranspiration file is reported on its own line, both in
// the search for the first day (line 3) and in the daily reading after it (line 4).
TEST(Clicon, BadMeasuredPetNamesItsOwnLine) {
  struct Case {
    const char* text;
    int days, line;
  } const cases[] = {
      {"PET\n2000365  0.5\n2001  1  x.5\n2001  2  3.0\n", 1, 3},
      {"PET\n2000365  0.5\n2001  1  2.5\n2001  2  x.0\n", 2, 4},
  };
  for (const Case& c : cases) {
    test::ScratchDir dir;
    test::wth_basin(dir, test::kWthDaily);
    dir.write("pet.pet", c.text);
    parm.ipet = 3;
    parm.petfile = "pet.pet      ";
    openwth();
    InputError e = test::input_error_of([&] {
      for (int d = 1; d <= c.days; ++d) {
        test::wth_day(d);
        clicon();
      }
    });
    EXPECT_EQ(e.file(), "pet.pet");
    EXPECT_EQ(e.line(), c.line) << e.what();
  }
}

// The monthly rainfall shift scales the sub-daily and hourly precipitation of a sub-daily run
// with the day's total; a daily run (ievent 0) never writes them and leaves them as they are,
// even with a time step set.
TEST(Clicon, RainfallShiftScalesTheStepsOfSubDailyRunsOnly) {
  auto run = [](int32_t ievent, float shift, float* steps, float* hours, float& day) {
    test::ScratchDir dir;
    test::wth_basin(dir, test::kWthDaily, 24);
    parm.pcpsim = 2;
    parm.ievent = ievent;
    parm.rfinc(1, 1) = shift;
    for (int d = 1; d <= 31; ++d) {
      test::wth_day(d);
      if (ievent == 0) {
        parm.rainsub(1, 5) = 2.0f;
        parm.hhsubp(1, 5) = 2.0f;
      }
      clicon();
      if (parm.subp(1) > 1.0f) break;
    }
    day = parm.subp(1);
    for (int h = 1; h <= 24; ++h) {
      steps[h - 1] = parm.rainsub(1, h);
      hours[h - 1] = parm.hhsubp(1, h);
    }
  };
  float s0[24], h0[24], s1[24], h1[24], d0 = 0.0f, d1 = 0.0f;
  run(1, 0.0f, s0, h0, d0);
  run(1, 50.0f, s1, h1, d1);
  ASSERT_GT(d0, 1.0f);
  EXPECT_FLOAT_EQ(d1, d0 * 1.5f);
  float sum = 0.0f;
  for (int h = 0; h < 24; ++h) {
    EXPECT_FLOAT_EQ(s1[h], s0[h] * 1.5f) << h;
    EXPECT_FLOAT_EQ(h1[h], h0[h] * 1.5f) << h;
    sum += s1[h];
  }
  EXPECT_NEAR(sum, d1, 1e-3f * d1);
  run(0, 50.0f, s1, h1, d1);
  EXPECT_EQ(s1[4], 2.0f);
  EXPECT_EQ(h1[4], 2.0f);
}

struct BandCase {
  const char* name;
  float elev[3], frac[3];
  int32_t gauge_elev;
  float subp, tmx, tmn;  // expected weighted values of HRU 1
};

// Measured day 1 (12.3 mm; 10 and -97 deg C) on subbasin 1's bands; plaps 10 mm/km and
// tlaps -6 deg C/km. Fractions adding up to 0.5 at the gauge elevation halve precipitation and
// temperatures (the sums are not renormalised); bands 500 m below and above a gauge at 1500 m
// with fractions 0.5 and 0.5 leave the weighted values as measured; a band fraction of -1
// ends the bands.
TEST(Clicon, ElevationBands) {
  const BandCase cases[] = {
      {"fractions adding up to 0.5", {300, 300, 0}, {0.25f, 0.25f, 0}, 300, 6.15f, 5, -48.5f},
      {"bands around the gauge", {1000, 2000, 0}, {0.5f, 0.5f, 0}, 1500, 12.3f, 10, -97},
      {"negative fraction ends the bands", {300, 300, 5000}, {0.5f, 0.5f, -1}, 300, 12.3f, 10, -97},
      {"a zero fraction goes on to the next band",
       {300, 5000, 300},
       {0.5f, 0, 0.5f},
       300,
       12.3f,
       10,
       -97},
  };
  for (const BandCase& c : cases) {
    test::ScratchDir dir;
    test::wth_basin(dir, test::kWthDaily);
    parm.pcpsim = parm.tmpsim = 1;
    parm.nrgage = parm.ntgage = 1;
    parm.nrtot = parm.nrgfil = parm.nttot = parm.ntgfil = 2;
    parm.rfile(1) = "p.pcp        ";
    parm.tfile(1) = "t.tmp        ";
    openwth();
    parm.elevp(1) = parm.elevt(1) = c.gauge_elev;
    for (int b = 1; b <= 3; ++b) {
      parm.elevb(b, 1) = c.elev[b - 1];
      parm.elevb_fr(b, 1) = c.frac[b - 1];
    }
    parm.plaps(1) = 10.0f;
    parm.tlaps(1) = -6.0f;

    test::wth_day(1);
    clicon();
    EXPECT_NEAR(parm.subp(1), c.subp, 1e-4f) << c.name;
    EXPECT_NEAR(parm.tmx(1), c.tmx, 1e-4f) << c.name;
    EXPECT_NEAR(parm.tmn(1), c.tmn, 1e-4f) << c.name;
    EXPECT_EQ(parm.subp(3), parm.subp(1)) << c.name;
    EXPECT_FLOAT_EQ(parm.subp(4), 0.0f) << c.name;  // subbasin 2 has no bands
    if (c.frac[2] < 0.0f) {
      EXPECT_EQ(parm.tmxband(3, 1), 0.0f) << c.name;
    }
    // every band up to the first negative fraction is computed, weighing something or not
    for (int b = 1; b <= 3 && c.frac[b - 1] >= 0.0f; ++b)
      EXPECT_NEAR(parm.tmxband(b, 1), 10.0f - 6.0f * (c.elev[b - 1] - c.gauge_elev) / 1000.0f,
                  1e-4f)
          << c.name << " band " << b;
    if (c.gauge_elev == 1500) {
      EXPECT_NEAR(parm.tmxband(1, 1), 13.0f, 1e-4f);
      EXPECT_NEAR(parm.tmxband(2, 1), 7.0f, 1e-4f);
      EXPECT_NEAR(parm.pcpband(1, 1), 7.3f, 1e-4f);
      EXPECT_NEAR(parm.pcpband(2, 1), 17.3f, 1e-4f);
    }
  }
}

// The 0.01 mm thresholds of the band precipitation, on one band 500 m above the generator
// station (plaps 10 mm/km: +5 mm on a wet day) with hourly steps; the day's values are set
// directly (no reader). A day of 0.01 mm or less gets no band precipitation, so it becomes 0;
// only a day below 0.01 mm has no relative change, so the steps of a day of exactly 0.01 mm
// grow by 5 / 0.01; a step of 0.01 mm or less is never scaled.
TEST(Clicon, ElevationBandPrecipitationThresholds) {
  struct Case {
    const char* name;
    float subp, low_step, step;  // the day [mm], a step of 0.01 mm or less, a larger step
    float want_subp, want_step;
  } const cases[] = {
      {"a day below 0.01 mm", 0.005f, 0.005f, 0.5f, 0.0f, 0.5f},
      {"a day of exactly 0.01 mm", 0.01f, 0.01f, 0.5f, 0.0f, 0.5f + 0.5f * 5.0f / 0.01f},
      {"a wet day", 2.0f, 0.01f, 1.0f, 7.0f, 1.0f + 1.0f * 5.0f / 2.0f},
  };
  for (const Case& c : cases) {
    test::ScratchDir dir;
    test::wth_basin(dir, test::kWthDaily, 24);
    parm.ievent = 1;
    parm.welev(1) = 300.0f;
    parm.elevb(1, 1) = 800.0f;
    parm.elevb_fr(1, 1) = 1.0f;
    parm.elevb_fr(2, 1) = -1.0f;
    parm.plaps(1) = 10.0f;
    test::wth_day(1);
    parm.subp(1) = c.subp;
    parm.rainsub(1, 1) = parm.hhsubp(1, 1) = c.low_step;
    parm.rainsub(1, 2) = parm.hhsubp(1, 2) = c.step;
    clicon();
    EXPECT_NEAR(parm.subp(1), c.want_subp, 1e-5f * std::max(1.0f, c.want_subp)) << c.name;
    EXPECT_EQ(parm.rainsub(1, 1), c.low_step) << c.name;
    EXPECT_EQ(parm.hhsubp(1, 1), c.low_step) << c.name;
    EXPECT_NEAR(parm.rainsub(1, 2), c.want_step, 1e-5f * c.want_step) << c.name;
    EXPECT_NEAR(parm.hhsubp(1, 2), c.want_step, 1e-5f * c.want_step) << c.name;
  }
}

}  // namespace
}  // namespace kavo
