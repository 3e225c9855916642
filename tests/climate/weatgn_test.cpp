// Generated temperature, radiation, humidity and wind of one HRU.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "climate/climate.h"
#include "helpers/helpers.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

void setup(float lat_deg = 45.0f) {
  test::fresh_parm();
  parm.hru_sub(1) = 1;
  parm.i_mo = 1;
  parm.igen = 0;
  gcycl();
  const float l = lat_deg / 57.296f;
  parm.latsin(1) = std::sin(l);
  parm.latcos(1) = std::cos(l);
  parm.tmpmx(1, 1) = 20.0f;
  parm.tmpmn(1, 1) = 10.0f;
  parm.pr_w(3, 1, 1) = 0.4f;
}

// The normal deviate the stream of purpose k with kept uniform `kept` will give next.
float next_normal(int k, float kept) {
  int32_t x = parm.rndseed(parm.idg(k), 1);
  float u = aunif(x);
  return dstn1(kept, u);
}

TEST(Weatgn, FirstDayAndSerialCorrelation) {
  setup();
  const float e1 = next_normal(8, parm.rnd8(1));
  const float e2 = next_normal(9, parm.rnd9(1));
  const float e3 = next_normal(2, parm.rnd2(1));
  weatgn(1);
  EXPECT_FLOAT_EQ(parm.wgncur(1, 1), 0.781f * e1);
  EXPECT_FLOAT_EQ(parm.wgncur(2, 1), 0.328f * e1 + 0.637f * e2);
  EXPECT_NEAR(parm.wgncur(3, 1), 0.238f * e1 - 0.341f * e2 + 0.873f * e3, 1e-6f);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(parm.wgnold(n, 1), parm.wgncur(n, 1));

  // second day: yesterday's three residuals feed all three rows
  const float o1 = parm.wgnold(1, 1), o2 = parm.wgnold(2, 1), o3 = parm.wgnold(3, 1);
  const float f1 = next_normal(8, parm.rnd8(1));
  const float f2 = next_normal(9, parm.rnd9(1));
  const float f3 = next_normal(2, parm.rnd2(1));
  weatgn(1);
  EXPECT_NEAR(parm.wgncur(1, 1), 0.567f * o1 + 0.086f * o2 - 0.002f * o3 + 0.781f * f1, 1e-6f);
  EXPECT_NEAR(parm.wgncur(2, 1),
              0.253f * o1 + 0.504f * o2 - 0.050f * o3 + 0.328f * f1 + 0.637f * f2, 1e-6f);
  EXPECT_NEAR(parm.wgncur(3, 1),
              -0.006f * o1 - 0.039f * o2 + 0.244f * o3 + 0.238f * f1 - 0.341f * f2 + 0.873f * f3,
              1e-6f);
}

TEST(Tgen, DryAndWetDayMeansAndSwappedExtremes) {
  setup();
  parm.tmpstdmx(1, 1) = 3.0f;
  parm.tmpstdmn(1, 1) = 2.0f;
  parm.subp(1) = 0.0f;
  tgen(1);
  EXPECT_FLOAT_EQ(parm.tmx(1), 22.0f);
  EXPECT_FLOAT_EQ(parm.tmn(1), 10.0f);
  parm.subp(1) = 3.0f;
  tgen(1);
  EXPECT_FLOAT_EQ(parm.tmx(1), 17.0f);
  EXPECT_FLOAT_EQ(parm.tmn(1), 10.0f);
  parm.wgncur(1, 1) = 1.0f;
  parm.wgncur(2, 1) = -1.0f;
  tgen(1);
  EXPECT_FLOAT_EQ(parm.tmx(1), 20.0f);
  EXPECT_FLOAT_EQ(parm.tmn(1), 8.0f);
  // a maximum of -3 below a minimum of -1: the minimum becomes -3 - 0.6
  parm.tmpmx(1, 1) = -3.0f;
  parm.tmpmn(1, 1) = -1.0f;
  parm.pr_w(3, 1, 1) = 0.0f;
  parm.wgncur(1, 1) = 0.0f;
  parm.wgncur(2, 1) = 0.0f;
  parm.subp(1) = 0.0f;
  tgen(1);
  EXPECT_FLOAT_EQ(parm.tmx(1), -3.0f + 0.0f);
  EXPECT_FLOAT_EQ(parm.tmn(1), -3.6f);
}

TEST(Clgen, DayLengthRadiationAndHourlyShares) {
  struct Case {
    float lat;
    int32_t day;
    float dayl;
    bool dark;
  };
  const Case cases[] = {{70.0f, 355, 0.0f, true},
                        {70.0f, 172, 7.6394f * 3.1416f, false},
                        {0.0f, 82, 7.6394f * 1.5707963f, false},
                        {45.0f, 172, 15.4f, false}};
  for (const Case& c : cases) {
    setup(c.lat);
    parm.iida = c.day;
    for (int h = 1; h <= 24; ++h) parm.frad(1, h) = 0.0f;
    clgen(1);
    EXPECT_NEAR(parm.dayl(1), c.dayl, c.lat == 45.0f ? 0.1f : 1e-4f) << c.lat << " " << c.day;
    float sum = 0.0f;
    for (int h = 1; h <= 24; ++h) sum += parm.frad(1, h);
    if (c.dark) {
      EXPECT_EQ(parm.hru_rmx(1), 0.0f);
      EXPECT_EQ(sum, 0.0f);
      // generated radiation at or below 0 becomes 0.05 of the maximum, here 0
      parm.solarav(1, 1) = 1.0f;
      parm.wgncur(3, 1) = 5.0f;
      slrgen(1);
      EXPECT_EQ(parm.hru_ra(1), 0.0f);
    } else {
      EXPECT_GT(parm.hru_rmx(1), 0.0f);
      EXPECT_NEAR(sum, 1.0f, 1e-5f);
      EXPECT_NEAR(parm.frad(1, 12), parm.frad(1, 13), 1e-6f);  // symmetric about noon
    }
  }
  // at the equator at the equinox the hours 7..18 carry the sun
  setup(0.0f);
  parm.iida = 82;
  clgen(1);
  EXPECT_EQ(parm.frad(1, 6), 0.0f);
  EXPECT_GT(parm.frad(1, 7), 0.0f);
  EXPECT_NEAR(parm.hru_rmx(1), 30.0f * (1.0f + 0.033f * std::cos(82.0f / 58.09f)), 1e-3f);
}

// The hourly shares of the day's radiation are, to the last bit, those the hour angle's cosine
// taken at run time gives, at latitudes and days with and without polar day or night; a day
// without sun writes 0 into every hour, whatever the hours held before.
TEST(Clgen, HourlySharesMatchTheRunTimeCosine) {
  for (float lat : {-66.0f, 0.0f, 23.4f, 45.0f, 70.0f})
    for (int32_t day : {1, 82, 172, 266, 355}) {
      setup(lat);
      parm.iida = day;
      for (int h = 1; h <= 24; ++h) parm.frad(1, h) = -1.0f;
      clgen(1);
      const float sd = std::asin(0.4f * std::sin((static_cast<float>(day) - 82.0f) / 58.09f));
      const float ys = parm.latsin(1) * std::sin(sd);
      const float yc = parm.latcos(1) * std::cos(sd);
      float rho[24];
      float total = 0.0f;
      for (int32_t h = 1; h <= 24; ++h) {
        volatile float arg = (12.5f - static_cast<float>(h)) * 0.2618f;
        rho[h - 1] = std::max(0.0f, yc * std::cos(arg) + ys);
        total += rho[h - 1];
      }
      for (int32_t h = 1; h <= 24; ++h)
        EXPECT_EQ(parm.frad(1, h), total > 0.001f ? rho[h - 1] / total : 0.0f)
            << "latitude " << lat << " day " << day << " hour " << h;
    }
}

TEST(Clgen, WetDryStateFromTheDayPrecipitation) {
  setup();
  parm.iida = 10;
  parm.subp(1) = 0.1f;
  clgen(1);
  EXPECT_EQ(parm.npcp(1), 2);
  parm.subp(1) = 0.09f;
  clgen(1);
  EXPECT_EQ(parm.npcp(1), 1);
}

TEST(Slrgen, DryAndWetDayMeans) {
  setup();
  parm.pr_w(3, 1, 1) = 0.5f;
  parm.solarav(1, 1) = 20.0f;
  parm.hru_rmx(1) = 30.0f;
  parm.wgncur(3, 1) = 0.0f;
  parm.subp(1) = 0.0f;
  slrgen(1);
  EXPECT_NEAR(parm.hru_ra(1), 26.6667f, 1e-4f);
  parm.subp(1) = 2.0f;
  slrgen(1);
  EXPECT_NEAR(parm.hru_ra(1), 13.3333f, 1e-4f);
  parm.wgncur(3, 1) = 1.0f;
  slrgen(1);
  EXPECT_NEAR(parm.hru_ra(1), 13.3333f + (30.0f - 13.3333f) * 0.25f, 1e-4f);
}

TEST(Rhgen, SaturatedMonthAndTriangle) {
  setup();
  // dew point equal to the mean temperature, no wet days: hm = rd = 1, draws clamp to 0.99
  parm.dewpt(1, 1) = 15.0f;
  parm.pr_w(3, 1, 1) = 0.0f;
  parm.subp(1) = 0.0f;
  for (int n = 0; n < 20; ++n) {
    const int32_t before = parm.rndseed(parm.idg(7), 1);
    rhgen(1);
    EXPECT_NE(parm.rndseed(parm.idg(7), 1), before);
    EXPECT_GT(parm.rhd(1), 1.0f - std::exp(-1.0f) - 1e-6f);
    EXPECT_LE(parm.rhd(1), 0.99f + 1e-6f);
  }
  // a dry month: the draw is the triangle's deviate between its limits
  setup();
  parm.dewpt(1, 1) = 2.0f;
  parm.subp(1) = 0.0f;
  float t = 15.0f, d = 2.0f;
  const float hm = ee(d) / ee(t);
  const float y = 0.9f * 0.4f;
  float rd = (hm - y) / (1.0f - y);
  float up = rd - (rd - 1.0f) * std::exp(rd - 1.0f);
  float lo = rd * (1.0f - std::exp(-rd));
  int32_t x = parm.rndseed(parm.idg(7), 1);
  const float expect = atri(lo, rd, up, x);
  rhgen(1);
  EXPECT_FLOAT_EQ(parm.rhd(1), expect);
  EXPECT_EQ(parm.rndseed(parm.idg(7), 1), x);
}

TEST(Wndgen, ModifiedExponential) {
  setup();
  parm.wndav(1, 1) = 3.0f;
  int32_t x = parm.rndseed(parm.idg(5), 1);
  const float u = aunif(x);
  wndgen(1);
  EXPECT_FLOAT_EQ(parm.u10(1), 3.0f * std::pow(-std::log(u), 0.3f));
  EXPECT_EQ(parm.rndseed(parm.idg(5), 1), x);
}

}  // namespace
}  // namespace kavo
