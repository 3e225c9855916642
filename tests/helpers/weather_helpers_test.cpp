// Saturation vapour pressure, the clamped exponential and the hourly air temperature.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "climate/climate.h"
#include "helpers/helpers.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

TEST(Ee, SaturationVapourPressure) {
  float t = 0.0f;
  EXPECT_NEAR(ee(t), 0.6111f, 1e-4f);
  t = 20.0f;
  EXPECT_NEAR(ee(t), 2.340f, 1e-3f);
  t = -237.3f;
  EXPECT_EQ(ee(t), 0.0f);
}

TEST(Expo, ClampsItsArgumentInPlace) {
  float x = -50.0f;
  EXPECT_EQ(expo(x), std::exp(-20.0f));
  EXPECT_EQ(x, -20.0f);
  x = 80.0f;
  EXPECT_EQ(expo(x), std::exp(20.0f));
  EXPECT_EQ(x, 20.0f);
  x = 3.0f;
  EXPECT_EQ(expo(x), std::exp(3.0f));
  EXPECT_EQ(x, 3.0f);
}

// Hours 1 and 2 use the previous day's values, hours 3..14 the new minimum with the previous
// maximum, hours 15..24 the new values of both.
TEST(Tair, DailyCurveWithKeptMinimumAndMaximum) {
  test::fresh_parm();
  int32_t j = 1;
  parm.tmn(1) = 5.0f;
  parm.tmx(1) = 20.0f;
  int32_t hr = 1;
  EXPECT_EQ(tair(hr, j), 0.0f);  // nothing kept yet on the first day
  hr = 3;
  EXPECT_NEAR(tair(hr, j), 5.0f * 0.5f + -5.0f * 0.5f * std::cos(0.2618f * -12.0f), 1e-5f);
  EXPECT_EQ(parm.tmp_lo(1), 5.0f);
  hr = 15;
  EXPECT_EQ(tair(hr, j), 20.0f);
  EXPECT_EQ(parm.tmp_hi(1), 20.0f);
  // next day: new minimum 8, new maximum 25
  parm.tmn(1) = 8.0f;
  parm.tmx(1) = 25.0f;
  hr = 2;
  EXPECT_NEAR(tair(hr, j), 12.5f + 7.5f * std::cos(0.2618f * -13.0f), 1e-5f);
  hr = 3;
  EXPECT_NEAR(tair(hr, j), 14.0f + 6.0f * std::cos(0.2618f * -12.0f), 1e-5f);
  EXPECT_NEAR(tair(hr, j), 8.0f, 1e-3f);
  hr = 9;
  EXPECT_NEAR(tair(hr, j), 14.0f, 1e-4f);  // cos(-pi/2): the mean of 8 and 20
  hr = 15;
  EXPECT_EQ(tair(hr, j), 25.0f);
}

// Every hour of the curve, on two days, exactly as the cosine worked out at run time gives it
// (the hours' cosines are worked out when the program is built).
TEST(Tair, EveryHourMatchesTheRunTimeCosine) {
  test::fresh_parm();
  int32_t j = 1;
  for (const auto& [tmn, tmx] : {std::pair{-3.5f, 11.25f}, std::pair{8.0f, 31.7f}}) {
    parm.tmn(1) = tmn;
    parm.tmx(1) = tmx;
    for (int32_t hr = 1; hr <= 24; ++hr) {
      const float hi = hr >= 15 ? tmx : parm.tmp_hi(1);
      const float lo = hr >= 3 ? tmn : parm.tmp_lo(1);
      volatile float arg = 0.2618f * static_cast<float>(hr - 15);
      const float expected = ((hi + lo) + (hi - lo) * std::cos(arg)) / 2.0f;
      EXPECT_EQ(tair(hr, j), expected) << "hour " << hr;
    }
  }
}

// The whole day's curve is what tair gives hour after hour, bit for bit, and keeps the same
// extremes, over a run of days: the first day (nothing kept), a minimum above the maximum,
// signed zeros, equal extremes, large values and values that are not numbers.
TEST(TairDay, IsTairHourAfterHour) {
  const std::pair<float, float> days[] = {
      {5.0f, 20.0f},         {-3.5f, 11.25f},  {8.0f, 31.7f},       {12.0f, 4.0f},
      {-0.0f, 0.0f},         {0.0f, -0.0f},    {7.3f, 7.3f},        {-1.0e30f, 3.0e38f},
      {std::nanf(""), 9.0f}, {2.0f, INFINITY}, {-40.25f, -12.125f}, {1.0e-40f, 6.5f}};
  const auto bits = [](float v) {
    uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
  };
  test::Counts counts;
  counts.mhru = 2;
  test::fresh_parm(counts);
  parm.tmp_hi.fill(0.0f);
  parm.tmp_lo.fill(0.0f);
  int32_t hour_hru = 1;
  const int32_t day_hru = 2;
  for (const auto& [tmn, tmx] : days) {
    for (int32_t j : {hour_hru, day_hru}) {
      parm.tmn(j) = tmn;
      parm.tmx(j) = tmx;
    }
    float t[24];
    tair_day(day_hru, t);
    for (int32_t hr = 1; hr <= 24; ++hr)
      EXPECT_EQ(bits(t[hr - 1]), bits(tair(hr, hour_hru)))
          << "day " << tmn << " " << tmx << " hour " << hr;
    EXPECT_EQ(bits(parm.tmp_lo(day_hru)), bits(parm.tmp_lo(hour_hru)));
    EXPECT_EQ(bits(parm.tmp_hi(day_hru)), bits(parm.tmp_hi(hour_hru)));
  }
}

}  // namespace
}  // namespace kavo
