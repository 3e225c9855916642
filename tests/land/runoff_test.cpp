// Curve number of the day, daily curve-number runoff and soil cracks of a land HRU.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "land/hydrology.h"
#include "land/land_setup.h"

namespace kavo {
namespace {

TEST(Dailycn, RetentionFromSoilWaterOrPlantMethod) {
  // soil-water method with a dry profile: the retention for dry conditions
  test::land_hru();
  parm.icn = 0;
  parm.sol_sw(1) = 0.0f;
  parm.wrt(1, 1) = 5.0f;
  parm.wrt(2, 1) = 0.05f;
  dailycn();
  EXPECT_FLOAT_EQ(parm.cnday(1), 25400.0f / (200.0f + 254.0f));
  EXPECT_EQ(parm.sol_cnsw(1), 0.0f);

  // soil-water method, half full: r = smx (1 - sw / (sw + exp(w1 - w2 sw)))
  parm.sol_sw(1) = 50.0f;
  dailycn();
  const float r = 200.0f * (1.0f - 50.0f / (50.0f + std::exp(5.0f - 0.05f * 50.0f)));
  EXPECT_FLOAT_EQ(parm.cnday(1), 25400.0f / (r + 254.0f));
  EXPECT_FLOAT_EQ(parm.sol_cnsw(1), 50.0f);

  // plant method: the retention index, at least 3 mm
  parm.icn = 1;
  parm.sci(1) = 2.0f;
  dailycn();
  EXPECT_FLOAT_EQ(parm.cnday(1), 25400.0f / 257.0f);
  parm.sci(1) = 50.0f;
  dailycn();
  EXPECT_FLOAT_EQ(parm.cnday(1), 25400.0f / 304.0f);
}

TEST(Dailycn, FrozenSoilLowersTheRetention) {
  test::land_hru();
  parm.cn_froz = 8.62e-4f;
  parm.sci(1) = 100.0f;
  parm.smx(1) = 100.0f;
  parm.sol_tmp(2, 1) = 0.0f;  // exactly 0 deg C counts as frozen
  dailycn();
  const float r = 100.0f * (1.0f - std::exp(-8.62e-4f * 100.0f));
  EXPECT_NEAR(r / 100.0f, 0.0826f, 1e-4f);  // about 8.3 % of smx
  EXPECT_FLOAT_EQ(parm.cnday(1), 25400.0f / (r + 254.0f));

  parm.sol_tmp(2, 1) = 0.01f;
  dailycn();
  EXPECT_FLOAT_EQ(parm.cnday(1), 25400.0f / 354.0f);
}

TEST(SurqDaycn, RunoffOfTheCurveNumberEquation) {
  const struct {
    float rain, want;
  } cases[] = {{10.0f, 0.0f}, {10.1f, 0.1f * 0.1f / (10.1f + 40.0f)}, {60.0f, 25.0f}};
  for (const auto& c : cases) {
    test::land_hru();
    parm.cnday(1) = 25400.0f / (50.0f + 254.0f);  // retention 50 mm
    test::rain(c.rain);
    surq_daycn();
    EXPECT_NEAR(parm.surfq(1), c.want, 1e-3f) << c.rain;
  }
}

TEST(SurqDaycn, ConnectedImperviousAreaRunsOffAsCurveNumber98) {
  const struct {
    float fcimp, rain, want;
  } cases[] = {
      {1.0f, 1.0367f, 0.0f},  // impervious runoff starts only above 1.0367371 mm
      {1.0f, 11.0367371f, 100.0f / (11.0367371f + 4.1469483f)},
      // half impervious, 60 mm: half the pervious 25 mm and half the impervious runoff
      {0.5f, 60.0f, 0.5f * 25.0f + 0.5f * (58.9632629f * 58.9632629f) / 64.1469483f},
  };
  for (const auto& c : cases) {
    test::land_hru();
    parm.cnday(1) = 25400.0f / (50.0f + 254.0f);
    parm.iurban(1) = 1;
    parm.urblu(1) = 1;
    parm.fcimp(1) = c.fcimp;
    test::rain(c.rain);
    surq_daycn();
    EXPECT_NEAR(parm.surfq(1), c.want, 2e-3f) << c.fcimp << " " << c.rain;
  }
}

TEST(Volq, ChoosesTheRunoffMethodByTheRainfallOption) {
  test::land_hru(60);
  parm.cnday(1) = 25400.0f / (50.0f + 254.0f);
  test::rain(60.0f);  // daily only: no sub-daily steps
  parm.ievent = 0;
  volq();
  EXPECT_NEAR(parm.surfq(1), 25.0f, 1e-3f);
  parm.surfq(1) = 0.0f;
  parm.ievent = 2;
  volq();  // Green & Ampt sees no steps of rain
  EXPECT_EQ(parm.surfq(1), 0.0f);
}

// Two layers of 100 mm field capacity, each able to crack by 10 mm.
void cracking_soil(float st1, float st2, float vol1, float vol2) {
  test::land_hru();
  parm.sol_nly(1) = 2;
  for (int32_t l = 1; l <= 2; ++l) {
    parm.sol_fc(l, 1) = 100.0f;
    parm.crdep(l, 1) = 10.0f;
  }
  parm.sol_st(1, 1) = st1;
  parm.sol_st(2, 1) = st2;
  parm.volcr(1, 1) = vol1;
  parm.volcr(2, 1) = vol2;
  parm.sol_sumfc(1) = 200.0f;
  parm.sol_sw(1) = st1 + st2;
}

TEST(Crackvol, CracksOpenSlowlyInADryProfileAndCloseAtOnce) {
  // dry profile (sw 100 < 0.9 x 200): growing cracks keep 99 % of yesterday's volume
  cracking_soil(50.0f, 50.0f, 1.0f, 8.0f);
  crackvol();
  EXPECT_FLOAT_EQ(parm.volcr(1, 1), 0.99f * 1.0f + 0.01f * 5.0f);
  EXPECT_FLOAT_EQ(parm.volcr(2, 1), 5.0f);  // shrinking cracks take the new volume at once
  EXPECT_FLOAT_EQ(parm.voltot, parm.volcr(1, 1) + parm.volcr(2, 1));

  // wet profile (sw 180 = 0.9 x 200): no lag even for growing cracks
  cracking_soil(90.0f, 90.0f, 0.0f, 0.0f);
  crackvol();
  EXPECT_FLOAT_EQ(parm.volcr(1, 1), 1.0f);
  EXPECT_FLOAT_EQ(parm.voltot, 2.0f);

  // above field capacity the volume is 0, never negative
  cracking_soil(120.0f, 100.0f, 3.0f, 0.0f);
  crackvol();
  EXPECT_EQ(parm.volcr(1, 1), 0.0f);
  EXPECT_EQ(parm.voltot, 0.0f);

  // no layers: no cracks
  cracking_soil(50.0f, 50.0f, 1.0f, 1.0f);
  parm.voltot = 7.0f;
  parm.sol_nly(1) = 0;
  crackvol();
  EXPECT_EQ(parm.voltot, 0.0f);
}

TEST(Crackflow, CracksTakeRunoffAndInHourlyModeFromTheFirstHours) {
  const struct {
    int32_t ievent;
    float voltot;
    float want_q, want_h1, want_h2, want_h3;
  } cases[] = {
      {3, 1.5f, 1.5f, 0.0f, 0.5f, 1.0f},
      {3, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f},  // the cracks hold more than the day's runoff
      {2, 1.5f, 1.5f, 1.0f, 1.0f, 1.0f},  // hourly runoff only changed for hourly routing
  };
  for (const auto& c : cases) {
    test::land_hru(60);
    parm.ievent = c.ievent;
    parm.surfq(1) = 3.0f;
    parm.hhqday(1) = 1.0f;
    parm.hhqday(2) = 1.0f;
    parm.hhqday(3) = 1.0f;
    parm.voltot = c.voltot;
    crackflow();
    EXPECT_FLOAT_EQ(parm.surfq(1), c.want_q) << c.ievent << " " << c.voltot;
    EXPECT_FLOAT_EQ(parm.hhqday(1), c.want_h1) << c.ievent << " " << c.voltot;
    EXPECT_FLOAT_EQ(parm.hhqday(2), c.want_h2) << c.ievent << " " << c.voltot;
    EXPECT_FLOAT_EQ(parm.hhqday(3), c.want_h3) << c.ievent << " " << c.voltot;
    EXPECT_EQ(parm.voltot, c.voltot);  // kept for the bypass flow
  }
}

}  // namespace
}  // namespace kavo
