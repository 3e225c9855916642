// Snowfall and snowmelt of a land HRU, with and without elevation bands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "land/hydrology.h"
#include "land/land_setup.h"

namespace kavo {
namespace {

// Day 81, melt factors 6 and 2 (4 on the day), lag factor 1, melt base 0.5, snowfall base 1,
// a 500 mm pack fully covering the HRU, maximum 10 and minimum 0 deg C.
void spring_day() {
  test::land_hru();
  parm.iida = 81;
  parm.smfmx = 6.0f;
  parm.smfmn = 2.0f;
  parm.timp = 1.0f;
  parm.smtmp = 0.5f;
  parm.sftmp = 1.0f;
  parm.snocovmx = 10.0f;
  parm.sno_hru(1) = 500.0f;
  parm.tmx(1) = 10.0f;
  parm.tmpav(1) = 5.0f;
  test::rain(0.0f);
}

TEST(Snom, WorkedSpringDayMelts28mm) {
  spring_day();
  snom();
  EXPECT_FLOAT_EQ(parm.snomlt, 28.0f);  // 4 x ((5 + 10) / 2 - 0.5)
  EXPECT_EQ(parm.snofall, 0.0f);
  EXPECT_FLOAT_EQ(parm.sno_hru(1), 472.0f);
  EXPECT_FLOAT_EQ(parm.precipday, 28.0f);
  EXPECT_FLOAT_EQ(parm.snotmp(1), 5.0f);
}

TEST(Snom, MeltFactorFollowsTheSeason) {
  // factor 6 about day 172 and 2 about day 355: melt 7 x factor
  const struct {
    int32_t day;
    float factor;
  } cases[] = {{81, 4.0f}, {172, 6.0f}, {355, 2.0f}};
  for (const auto& c : cases) {
    spring_day();
    parm.iida = c.day;
    snom();
    EXPECT_NEAR(parm.snomlt, 7.0f * c.factor, 0.01f) << c.day;
  }
}

TEST(Snom, MeanTemperatureAtTheSnowfallBaseIsSnowfall) {
  spring_day();
  parm.sno_hru(1) = 0.0f;
  parm.tmpav(1) = 1.0f;
  parm.tmx(1) = 0.5f;  // no melt
  test::rain(5.0f);
  snom();
  EXPECT_FLOAT_EQ(parm.snofall, 5.0f);
  EXPECT_FLOAT_EQ(parm.sno_hru(1), 5.0f);
  EXPECT_EQ(parm.precipday, 0.0f);
  EXPECT_EQ(parm.snomlt, 0.0f);
}

TEST(Snom, FreshSnowCanMeltTheSameDay) {
  spring_day();
  parm.tmpav(1) = 1.0f;
  test::rain(5.0f);
  snom();
  EXPECT_FLOAT_EQ(parm.snofall, 5.0f);
  EXPECT_FLOAT_EQ(parm.snomlt, 20.0f);  // 4 x ((1 + 10) / 2 - 0.5)
  EXPECT_FLOAT_EQ(parm.sno_hru(1), 485.0f);
  EXPECT_FLOAT_EQ(parm.precipday, 20.0f);
}

TEST(Snom, SnowfallClearsTheSubDailyRainAndMeltIsSpreadOverIt) {
  test::land_hru(720);  // two steps of 12 hours
  parm.iida = 81;
  parm.smfmx = 6.0f;
  parm.smfmn = 2.0f;
  parm.snocovmx = 10.0f;
  parm.sno_hru(1) = 100.0f;
  parm.tmpav(1) = 1.0f;  // snowfall
  parm.tmx(1) = 2.0f;
  test::rain(4.0f, 2);
  snom();
  const float m = 4.0f * ((1.0f + 2.0f) / 2.0f - 0.5f);
  EXPECT_FLOAT_EQ(parm.snomlt, m);
  EXPECT_FLOAT_EQ(parm.precipdt(2), m / 2.0f);
  EXPECT_FLOAT_EQ(parm.precipdt(3), m / 2.0f);
  for (int32_t h = 1; h <= 24; ++h) EXPECT_FLOAT_EQ(parm.hhprecip(h), m / 24.0f) << h;
  EXPECT_FLOAT_EQ(parm.precipday, m);
}

TEST(Snom, MeltNeverExceedsThePack) {
  spring_day();
  parm.sno_hru(1) = 3.0f;
  parm.snocovmx = 1.0f;
  snom();
  EXPECT_FLOAT_EQ(parm.snomlt, 3.0f);
  EXPECT_EQ(parm.sno_hru(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.precipday, 3.0f);
}

TEST(Snom, HalfCoveredPackMeltsAtHalfRate) {
  spring_day();
  parm.tmx(1) = 2.0f;
  parm.tmpav(1) = 1.5f;  // full-cover melt 4 x (1.75 - 0.5) = 5 mm
  parm.sno_hru(1) = 5.0f;
  // cover curve through 50 % at half of snocovmx
  parm.snocov2 = 10.0f;
  parm.snocov1 = std::log(0.5f) + 5.0f;
  snom();
  EXPECT_NEAR(parm.snomlt, 2.5f, 1e-5f);
}

// One band covering the whole subbasin (the list ends at the negative fraction).
void one_band(float tav, float tmax, float pcp) {
  parm.elevb(1, 1) = 500.0f;
  parm.elevb_fr(1, 1) = 1.0f;
  parm.elevb_fr(2, 1) = -1.0f;
  parm.tavband(1, 1) = tav;
  parm.tmxband(1, 1) = tmax;
  parm.pcpband(1, 1) = pcp;
}

TEST(Snom, InABandTheSnowfallBaseItselfIsRain) {
  spring_day();
  parm.sno_hru(1) = 0.0f;
  one_band(1.0f, 10.0f, 5.0f);
  test::rain(5.0f);
  snom();
  EXPECT_EQ(parm.snofall, 0.0f);
  EXPECT_FLOAT_EQ(parm.precipday, 5.0f);

  spring_day();
  parm.sno_hru(1) = 0.0f;
  one_band(0.9f, 10.0f, 5.0f);
  test::rain(5.0f);
  snom();
  EXPECT_FLOAT_EQ(parm.snofall, 5.0f);
  EXPECT_FLOAT_EQ(parm.snoeb(1, 1), 5.0f);
  EXPECT_FLOAT_EQ(parm.sno_hru(1), 5.0f);
  EXPECT_EQ(parm.precipday, 0.0f);
}

TEST(Snom, BandsMeltTheirOwnPacksAndNotOnASnowfallDay) {
  spring_day();
  parm.elevb(1, 1) = 200.0f;
  parm.elevb(2, 1) = 800.0f;
  parm.elevb_fr(1, 1) = 0.25f;
  parm.elevb_fr(2, 1) = 0.75f;
  parm.elevb_fr(3, 1) = -1.0f;
  parm.snoeb(1, 1) = 100.0f;
  parm.snoeb(2, 1) = 200.0f;
  parm.tavband(1, 1) = 5.0f;  // melts 28 mm
  parm.tmxband(1, 1) = 10.0f;
  parm.tavband(2, 1) = 0.0f;  // snows 4 mm, no melt though the maximum is warm
  parm.tmxband(2, 1) = 10.0f;
  parm.pcpband(1, 1) = 2.0f;
  parm.pcpband(2, 1) = 4.0f;
  test::rain(3.5f);
  snom();
  EXPECT_FLOAT_EQ(parm.snoeb(1, 1), 72.0f);
  EXPECT_FLOAT_EQ(parm.snoeb(2, 1), 204.0f);
  EXPECT_FLOAT_EQ(parm.snomlt, 7.0f);
  EXPECT_FLOAT_EQ(parm.snofall, 3.0f);
  EXPECT_FLOAT_EQ(parm.sno_hru(1), 0.25f * 72.0f + 0.75f * 204.0f);
  EXPECT_FLOAT_EQ(parm.precipday, 3.5f + 7.0f - 3.0f);
  // water balance of the bands: precipitation = change of snow + water input
  EXPECT_NEAR(3.5f, parm.sno_hru(1) - (0.25f * 100.0f + 0.75f * 200.0f) + parm.precipday, 1e-4f);
}

// Sub-daily run with bands: the hours and steps gain the net melt less snowfall of the bands, never
// below 0; a band of fraction 0 is processed (its pack changes) but weighs nothing.
TEST(Snom, BandsSpreadTheirNetMeltOverTheHoursAndSteps) {
  test::land_hru(720);  // two steps of 12 hours
  parm.iida = 81;
  parm.smfmx = 6.0f;
  parm.smfmn = 2.0f;
  parm.snocovmx = 10.0f;
  parm.elevb(1, 1) = 200.0f;
  parm.elevb(2, 1) = 500.0f;
  parm.elevb(3, 1) = 800.0f;
  parm.elevb_fr(1, 1) = 0.5f;
  parm.elevb_fr(2, 1) = 0.0f;
  parm.elevb_fr(3, 1) = 0.5f;
  parm.elevb_fr(4, 1) = -1.0f;
  parm.tavband(1, 1) = 5.0f;  // rain, melts 28 mm of its pack
  parm.tmxband(1, 1) = 10.0f;
  parm.snoeb(1, 1) = 100.0f;
  parm.tavband(2, 1) = -2.0f;  // snows, weighs nothing
  parm.tavband(3, 1) = -2.0f;  // snows 4 mm
  for (int32_t b = 1; b <= 3; ++b) parm.pcpband(b, 1) = 4.0f;
  test::rain(4.0f, 1);  // all in the first step and the first 12 hours
  snom();
  EXPECT_FLOAT_EQ(parm.snoeb(2, 1), 4.0f);
  EXPECT_FLOAT_EQ(parm.snofall, 2.0f);
  EXPECT_FLOAT_EQ(parm.snomlt, 14.0f);
  EXPECT_FLOAT_EQ(parm.sno_hru(1), 0.5f * 72.0f + 0.5f * 4.0f);
  EXPECT_FLOAT_EQ(parm.precipday, 4.0f + 14.0f - 2.0f);
  EXPECT_FLOAT_EQ(parm.precipdt(2), 4.0f + 6.0f);
  EXPECT_FLOAT_EQ(parm.precipdt(3), 6.0f);
  EXPECT_FLOAT_EQ(parm.hhprecip(1), 4.0f / 12.0f + 0.5f);
  EXPECT_FLOAT_EQ(parm.hhprecip(24), 0.5f);

  // more snowfall than melt: the hours and steps without rain stay at 0
  test::land_hru(720);
  parm.elevb(1, 1) = 200.0f;
  parm.elevb_fr(1, 1) = 1.0f;
  parm.elevb_fr(2, 1) = -1.0f;
  parm.tavband(1, 1) = -2.0f;
  parm.pcpband(1, 1) = 4.0f;
  test::rain(4.0f, 1);
  snom();
  EXPECT_EQ(parm.precipday, 0.0f);
  EXPECT_FLOAT_EQ(parm.precipdt(2), 2.0f);  // 4 - 4 / 2: the steps keep the HRU's own timing
  EXPECT_EQ(parm.precipdt(3), 0.0f);
  EXPECT_EQ(parm.hhprecip(13), 0.0f);
}

TEST(Snom, FirstBandWithoutFractionOrElevationMeansNoBands) {
  for (int32_t variant = 0; variant < 2; ++variant) {
    spring_day();
    one_band(-5.0f, -5.0f, 9.0f);  // the band would snow
    if (variant == 0) parm.elevb_fr(1, 1) = 0.0f;
    if (variant == 1) parm.elevb(1, 1) = 0.0f;
    snom();
    EXPECT_FLOAT_EQ(parm.snomlt, 28.0f) << variant;  // the HRU's own pack and weather
    EXPECT_EQ(parm.snoeb(1, 1), 0.0f) << variant;
  }
}

}  // namespace
}  // namespace kavo
