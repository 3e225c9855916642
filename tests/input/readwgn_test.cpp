// Weather-generator file: fixed-column reading and the values derived from the statistics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "climate/climate.h"
#include "common/error.h"
#include "common/units.h"
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

const std::filesystem::path kStation = std::filesystem::path(KAVO_FIXTURES) / "wgn_station";

// The rows of a weather-generator file, months 1..12.
struct Wgn {
  float lat = 45.0f, elev = 300.0f, yrs = 20.0f;
  float tmpmx[12], tmpmn[12], stdmx[12], stdmn[12], pmo[12], pstd[12], pskw[12];
  float pw1[12], pw2[12], pcpd[12], hhmx[12], solar[12], dew[12], wnd[12];
  Wgn() {
    for (int m = 0; m < 12; ++m) {
      tmpmx[m] = 20.0f;
      tmpmn[m] = 10.0f;
      stdmx[m] = 3.0f;
      stdmn[m] = 3.0f;
      pmo[m] = 50.0f;
      pstd[m] = 8.0f;
      pskw[m] = 1.5f;
      pw1[m] = 0.25f;
      pw2[m] = 0.55f;
      pcpd[m] = 8.0f;
      hhmx[m] = 10.0f;
      solar[m] = 15.0f;
      dew[m] = 5.0f;
      wnd[m] = 3.0f;
    }
  }
  std::string text() const {
    char buf[64];
    std::string s = "Weather generator statistics\n";
    const char* labels[3] = {"  LATI (deg)", "  ELEV [m]  ", "  RAIN_YRS  "};
    const float heads[3] = {lat, elev, yrs};
    for (int k = 0; k < 3; ++k) {
      std::snprintf(buf, sizeof buf, "%s%7.2f\n", labels[k], heads[k]);
      s += buf;
    }
    const float* rows[14] = {tmpmx, tmpmn, stdmx, stdmn, pmo,   pstd, pskw,
                             pw1,   pw2,   pcpd,  hhmx,  solar, dew,  wnd};
    for (const float* r : rows) {
      for (int m = 0; m < 12; ++m) {
        std::snprintf(buf, sizeof buf, "%6.2f", r[m]);
        s += buf;
      }
      s += "\n";
    }
    return s;
  }
};

// Model state of one subbasin with `nhru_sub` HRUs of 3 soil layers, after `earlier` HRUs of
// other subbasins; the defaults that the reset routines give.
void setup(int32_t nhru_sub = 1, int32_t earlier = 0) {
  test::Counts c;
  c.mhru = nhru_sub + earlier;
  test::fresh_parm(c);
  test::weather_defaults();
  parm.i = 1;
  parm.nhru = earlier;
  parm.hrutot(1) = nhru_sub;
  for (int j = 1; j <= c.mhru; ++j) parm.sol_nly(j) = 3;
  parm.igen = 0;
  gcycl();
}

void read_file(const test::ScratchDir& dir, const std::string& text) {
  dir.write("test.wgn", text);
  units().open(kWgnUnit, "test.wgn");
  readwgn();
}

// The fixture station: values read from the fixed columns and everything derived from them.
TEST(Readwgn, FixtureStation) {
  test::ScratchDir dir;
  dir.copy_from(kStation);
  setup(2, 1);
  units().open(kWgnUnit, "station.wgn");
  readwgn();
  EXPECT_FALSE(units().is_open(kWgnUnit));

  EXPECT_FLOAT_EQ(parm.wlat(1), 45.0f);
  EXPECT_FLOAT_EQ(parm.welev(1), 300.0f);
  EXPECT_FLOAT_EQ(parm.sub_lat(1), 45.0f);  // none given: the station's
  EXPECT_NEAR(parm.daylmn(1), 8.5636f, 1e-3f);
  EXPECT_NEAR(parm.latsin(1), std::sqrt(0.5f), 1e-4f);
  EXPECT_FLOAT_EQ(parm.tmpmx(1, 1), -1.5f);
  EXPECT_FLOAT_EQ(parm.tmpmn(1, 1), -10.5f);
  EXPECT_FLOAT_EQ(parm.tmpstdmx(12, 1), 5.4f);
  EXPECT_FLOAT_EQ(parm.tmpstdmn(12, 1), 5.9f);
  EXPECT_FLOAT_EQ(parm.pcp_stat(6, 2, 1), 11.5f);
  EXPECT_FLOAT_EQ(parm.pcp_stat(6, 3, 1), 1.8f);
  EXPECT_FLOAT_EQ(parm.solarav(7, 1), 23.6f);
  EXPECT_FLOAT_EQ(parm.dewpt(3, 1), -2.5f);
  EXPECT_FLOAT_EQ(parm.wndav(5, 1), 4.3f);
  // June: 105 mm, read from a field that touches its neighbours
  const float w6 = 30.0f * 0.27f / (1.0f - 0.57f + 0.27f);
  EXPECT_NEAR(parm.pcp_stat(6, 1, 1), 105.0f / w6, 1e-4f);
  EXPECT_NEAR(parm.pr_w(3, 6, 1), w6 / 30.0f, 1e-6f);
  EXPECT_FLOAT_EQ(parm.pr_w(1, 6, 1), 0.27f);
  EXPECT_FLOAT_EQ(parm.pr_w(2, 6, 1), 0.57f);
  EXPECT_NEAR(parm.pcpdays(1), 132.0473f, 1e-3f);
  EXPECT_NEAR(parm.tmp_an(1), 8.625f, 1e-5f);
  EXPECT_NEAR(parm.phutot(1), 3571.75f, 1e-2f);
  EXPECT_EQ(parm.ireg(1), 2);  // 865 mm a year

  // correction factors and half-hour fractions, from an independent computation of the sampling
  const float pcf[12] = {1.0197923f, 1.0755072f, 0.9676063f, 0.9935344f, 1.0439589f, 0.9983521f,
                         1.0429245f, 1.0183820f, 0.9914824f, 0.9807397f, 1.0248990f, 1.0000513f};
  const float amp[12] = {0.1343358f, 0.2275336f, 0.1953398f, 0.2059264f, 0.2562168f, 0.2674612f,
                         0.2807240f, 0.2669682f, 0.2396301f, 0.2141648f, 0.1891037f, 0.2013957f};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_NEAR(parm.pcf(m, 1), pcf[m - 1], 2e-4f) << "month " << m;
    EXPECT_NEAR(parm.amp_r(m, 1), amp[m - 1], 1e-5f) << "month " << m;
  }

  // the subbasin's HRUs 2 and 3 (HRU 1 belongs to an earlier subbasin)
  for (int j = 2; j <= 3; ++j) {
    for (int l = 1; l <= 3; ++l) EXPECT_FLOAT_EQ(parm.sol_tmp(l, j), -6.0f);  // January mean
    EXPECT_NEAR(parm.ffc(j), 0.3932919f, 1e-5f);
    EXPECT_EQ(parm.dormhr(j), 1.0f);  // above 40 degrees
  }
  EXPECT_EQ(parm.sol_tmp(1, 1), 0.0f);
  EXPECT_EQ(parm.ffc(1), 0.0f);
  EXPECT_EQ(parm.ihru, 3);

  // the HRU seeds are not advanced by the sampling
  EXPECT_EQ(parm.rndseed(parm.idg(3), 1), 857034417);
}

// Worked values: day length, heat units, precipitation region, soil water, dormancy.
TEST(Readwgn, WorkedValues) {
  struct Case {
    float lat, sub_lat, annual, dorm_hr, ffcb;
    float daylmn, sub_lat_after, dormhr, ffc;
    int32_t ireg;
  };
  const float nan = -999.0f;  // value not checked
  const Case cases[] = {
      // latitude 45 from the station: shortest day about 8.5636 h
      {45.0f, 0.0f, 600.0f, -1.0f, 0.0f, 8.5636f, 45.0f, 1.0f, nan, 2},
      {45.0f, 0.0f, 1200.0f, -1.0f, 0.0f, nan, 45.0f, 1.0f, nan, 3},
      {45.0f, 0.0f, 500.0f, -1.0f, 0.0f, nan, 45.0f, 1.0f, nan, 1},
      // annual precipitation 1000 mm and no basin value: half of field capacity
      {45.0f, 0.0f, 1000.0f, -1.0f, 0.0f, nan, 45.0f, 1.0f, 0.5f, 2},
      {45.0f, 0.0f, 1000.0f, -1.0f, 0.7f, nan, 45.0f, 1.0f, 0.7f, 2},
      // beyond the polar circle: no minimum day length
      {70.0f, 0.0f, 600.0f, -1.0f, 0.0f, 0.0f, 70.0f, 1.0f, nan, 2},
      // the subbasin's own latitude wins when it is given
      {45.0f, 30.0f, 600.0f, -1.0f, 0.0f, nan, 30.0f, 0.5f, nan, 2},
      {45.0f, 10.0f, 600.0f, -1.0f, 0.0f, nan, 10.0f, 0.0f, nan, 2},
      {45.0f, 30.0f, 600.0f, 2.5f, 0.0f, nan, 30.0f, 2.5f, nan, 2},
      {45.0f, 30.0f, 600.0f, 0.0f, 0.0f, nan, 30.0f, 0.0f, nan, 2},
      // a southern subbasin latitude is replaced by the station's
      {-33.87f, -33.9f, 600.0f, -1.0f, 0.0f, nan, -33.87f, (33.87f - 20.0f) / 20.0f, nan, 2},
  };
  for (const Case& c : cases) {
    test::ScratchDir dir;
    setup();
    parm.sub_lat(1) = c.sub_lat;
    parm.dorm_hr = c.dorm_hr;
    parm.ffcb = c.ffcb;
    Wgn w;
    w.lat = c.lat;
    for (float& p : w.pmo) p = c.annual / 12.0f;
    read_file(dir, w.text());
    const std::string what = "lat " + std::to_string(c.lat) + " A " + std::to_string(c.annual);
    if (c.daylmn != nan) {
      EXPECT_NEAR(parm.daylmn(1), c.daylmn, 1e-3f) << what;
    }
    EXPECT_NEAR(parm.sub_lat(1), c.sub_lat_after, 1e-5f) << what;
    EXPECT_NEAR(parm.dormhr(1), c.dormhr, 1e-5f) << what;
    if (c.ffc != nan) {
      EXPECT_NEAR(parm.ffc(1), c.ffc, 1e-4f) << what;
    }
    EXPECT_EQ(parm.ireg(1), c.ireg) << what;
    // monthly means of 20 and 10 deg C: 15 deg C over 366 days
    EXPECT_NEAR(parm.phutot(1), 5490.0f, 1e-2f) << what;
  }
}

// The annual mean temperature is the sum of the twelve maxima plus the sum of the twelve
// minima, over 24; these months give a different last digit when all 24 values go into one sum.
TEST(Readwgn, AnnualMeanTemperature) {
  test::ScratchDir dir;
  setup();
  Wgn w;
  const float mx[12] = {11.68f, 23.81f, -5.00f, 7.09f,  0.87f,  -1.31f,
                        2.45f,  8.82f,  10.87f, 16.55f, 11.77f, 22.41f};
  const float mn[12] = {14.92f, 12.98f, -11.16f, 14.97f, -7.92f, -3.10f,
                        -3.36f, 5.09f,  13.07f,  10.39f, -5.60f, 0.74f};
  float summx = 0.0f, summn = 0.0f;
  for (int m = 0; m < 12; ++m) {
    // a mean maximum below the mean minimum is rejected: each month's pair in order
    w.tmpmx[m] = std::max(mx[m], mn[m]);
    w.tmpmn[m] = std::min(mx[m], mn[m]);
    summx += w.tmpmx[m];
    summn += w.tmpmn[m];
  }
  read_file(dir, w.text());
  EXPECT_EQ(parm.tmp_an(1), (summx + summn) / 24.0f);
}

TEST(Readwgn, WetDayChainAndSkewFloor) {
  test::ScratchDir dir;
  setup();
  Wgn w;
  w.pw1[0] = 0.2f;  // January in order
  w.pw2[0] = 0.5f;
  w.pw1[3] = 0.6f;  // April out of order, 8 wet days in 30
  w.pw2[3] = 0.5f;
  w.pcpd[3] = 8.0f;
  w.pw1[4] = 0.0f;  // May: no probabilities and no wet days
  w.pw2[4] = 0.0f;
  w.pcpd[4] = 0.0f;
  w.pskw[5] = 0.0f;  // June: no skew
  w.pskw[6] = -0.5f;
  read_file(dir, w.text());
  EXPECT_NEAR(parm.pr_w(3, 1, 1), (31.0f * 0.2f / 0.7f) / 31.0f, 1e-6f);
  EXPECT_NEAR(parm.pcp_stat(1, 1, 1), 50.0f / (31.0f * 0.2f / 0.7f), 1e-4f);
  EXPECT_NEAR(parm.pr_w(1, 4, 1), 0.2f, 1e-6f);
  EXPECT_NEAR(parm.pr_w(2, 4, 1), 0.45f, 1e-6f);
  EXPECT_NEAR(parm.pr_w(3, 4, 1), 8.0f / 30.0f, 1e-6f);
  EXPECT_NEAR(parm.pr_w(1, 5, 1), 0.75f * 0.1f / 31.0f, 1e-7f);
  EXPECT_NEAR(parm.pr_w(2, 5, 1), 0.75f * 0.1f / 31.0f + 0.25f, 1e-6f);
  EXPECT_NEAR(parm.pr_w(3, 5, 1), 0.1f / 31.0f, 1e-7f);
  EXPECT_NEAR(parm.pcp_stat(5, 1, 1), 500.0f, 1e-2f);
  EXPECT_EQ(parm.pcp_stat(6, 3, 1), 0.2f);
  EXPECT_EQ(parm.pcp_stat(7, 3, 1), 0.2f);
  EXPECT_TRUE(std::isfinite(parm.pcf(6, 1)));
  EXPECT_GT(parm.pcf(6, 1), 0.5f);
}

// The start month holds the first simulated day; its mean temperature starts the soil.
TEST(Readwgn, StartMonthOfTheSoilTemperature) {
  const struct {
    int32_t idaf, month;
  } cases[] = {{0, 1}, {1, 1}, {31, 1}, {32, 2}, {60, 2}, {61, 3}, {335, 11}, {366, 12}};
  for (const auto& c : cases) {
    test::ScratchDir dir;
    setup();
    parm.idaf = c.idaf;
    Wgn w;
    for (int m = 0; m < 12; ++m) {
      w.tmpmx[m] = static_cast<float>(m + 1);
      w.tmpmn[m] = static_cast<float>(m + 1);
    }
    read_file(dir, w.text());
    EXPECT_FLOAT_EQ(parm.sol_tmp(2, 1), static_cast<float>(c.month)) << "idaf " << c.idaf;
  }
}

TEST(Readwgn, HalfHourFractionAndRecordYears) {
  test::ScratchDir dir;
  setup();
  Wgn w;
  w.yrs = 10.0f;
  w.pmo[1] = 0.0f;  // February without rain
  read_file(dir, w.text());
  const float w1 = 31.0f * 0.25f / 0.7f;
  const float a = 1.0f - std::exp(10.0f / (std::log((0.5f / 10.0f) / w1) * (50.0f / w1)));
  EXPECT_NEAR(parm.amp_r(1, 1), a, 1e-5f);
  EXPECT_EQ(parm.amp_r(2, 1), 0.95f);
  float ten[12];
  for (int m = 1; m <= 12; ++m) ten[m - 1] = parm.amp_r(m, 1);

  // no record length: taken as 10 years
  test::ScratchDir dir2;
  setup();
  w.yrs = 0.0f;
  read_file(dir2, w.text());
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(parm.amp_r(m, 1), ten[m - 1]);

  // the adjustment factor scales the fraction, which stays within 0.1..0.95
  test::ScratchDir dir3;
  setup();
  parm.adj_pkr = 0.0f;
  read_file(dir3, w.text());
  EXPECT_EQ(parm.amp_r(1, 1), 0.1f);
}

// The correction factors of every seed are those of the 12 x 1000 draws taken straight from a
// copy of it, whichever seed the subbasins read before drew their deviates from; the seed
// itself is not advanced.
TEST(Readwgn, CorrectionFactorsOfEachSeedAsDrawnFromIt) {
  test::ScratchDir dir;
  setup();
  Wgn w;
  for (int m = 0; m < 12; ++m) w.pskw[m] = 0.3f * static_cast<float>(m) - 1.2f;
  const int32_t start = parm.rndseed(parm.idg(3), 1);
  const int32_t seeds[] = {start, 12345, 2147483646, start};
  for (const int32_t seed : seeds) {
    parm.rndseed(parm.idg(3), 1) = seed;
    read_file(dir, w.text());
    int32_t x = seed;
    float r6 = aunif(x);
    for (int m = 1; m <= 12; ++m) {
      const float skew = parm.pcp_stat(m, 3, 1);
      const float g = skew / 6.0f;
      float sum = 0.0f;
      for (int n = 1; n <= 1000; ++n) {
        float xr = aunif(x);
        const float xn = dstn1(r6, xr);
        r6 = xr;
        const float y = (xn - g) * g + 1.0f;
        sum += std::max(0.01f, ((y * y * y - 1.0f) * 2.0f / skew) * parm.pcp_stat(m, 2, 1) +
                                   parm.pcp_stat(m, 1, 1));
      }
      const float pcf = sum <= 0.0f ? 1.0f : parm.pcp_stat(m, 1, 1) * 1000.0f / sum;
      EXPECT_EQ(parm.pcf(m, 1), pcf) << "seed " << seed << ", month " << m;
    }
    EXPECT_EQ(parm.rndseed(parm.idg(3), 1), seed);
  }
}

TEST(Readwgn, MixedExponentialKeepsTheCorrectionFactor) {
  test::ScratchDir dir;
  setup();
  parm.idist = 1;
  read_file(dir, Wgn().text());
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(parm.pcf(m, 1), 1.0f);
}

TEST(Readwgn, ShortFileStopsTheRun) {
  test::ScratchDir dir;
  setup();
  std::string text = Wgn().text();
  text.resize(text.rfind('\n', text.size() - 2) + 1);  // drop the wind line
  dir.write("short.wgn", text);
  units().open(kWgnUnit, "short.wgn");
  EXPECT_THROW(readwgn(), InputError);
}

TEST(Readwgn, BadNumberNamesFileAndLine) {
  test::ScratchDir dir;
  setup();
  std::string text = Wgn().text();
  const size_t at = text.find("  3.00");  // first field of the maximum-temperature deviations
  text.replace(at, 6, "  abcd");
  dir.write("bad.wgn", text);
  units().open(kWgnUnit, "bad.wgn");
  const InputError e = test::input_error_of([&] { readwgn(); });
  EXPECT_EQ(e.file(), "bad.wgn");
  EXPECT_EQ(e.line(), 7);
}

}  // namespace
}  // namespace kavo
