// The weather generator of one HRU from a generator file: the first days draw for draw, and the
// statistics of a long run against the file's monthly statistics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "climate/climate.h"
#include "common/units.h"
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

const std::filesystem::path kStation = std::filesystem::path(KAVO_FIXTURES) / "wgn_station";

// One HRU in subbasin 1 whose statistics come from the fixture station; fixed seeds.
void setup_station(const test::ScratchDir& dir) {
  dir.copy_from(kStation);
  test::fresh_parm();
  test::weather_defaults();
  parm.igen = 0;
  gcycl();
  parm.i = 1;
  parm.nhru = 0;
  parm.hrutot(1) = 1;
  parm.sol_nly(1) = 2;
  units().open(kWgnUnit, "station.wgn");
  readwgn();
  parm.nhru = 1;
  parm.hru_sub(1) = 1;
  parm.npcp(1) = 1;
}

// One generated day of HRU 1, in the order of the daily climate driver.
void generate_day(int32_t iida, int32_t month) {
  parm.iida = iida;
  parm.i_mo = month;
  parm.subp(1) = 0.0f;
  pgen(1);
  weatgn(1);
  tgen(1);
  clgen(1);
  slrgen(1);
  rhgen(1);
  wndgen(1);
}

// The first eight January days, values of an independent single-precision computation of the
// same draws: day 1 floors a negative skewed-normal amount at 0.1 mm, days 3 to 7 are dry.
TEST(WeatherGenerator, FirstDaysDrawForDraw) {
  test::ScratchDir dir;
  setup_station(dir);
  struct Day {
    int32_t day;
    float subp, tmx, tmn, ra, rhd, u10;
  };
  const Day days[] = {
      {1, 0.1f, 1.225635f, -4.316819f, 3.831806f, 0.99f, 2.879562f},
      {2, 0.1937728f, -0.1841164f, -10.10229f, 3.302205f, 0.8160493f, 6.254329f},
      {3, 0.0f, -0.5958842f, -8.185904f, 7.949445f, 0.6567824f, 5.506512f},
      {4, 0.0f, 3.752071f, -13.68142f, 8.145632f, 0.7135874f, 5.442308f},
      {5, 0.0f, 3.562559f, -16.1322f, 8.099095f, 0.6520826f, 4.787836f},
      {6, 0.0f, 3.784744f, -9.159066f, 7.866461f, 0.7060019f, 5.302268f},
      {7, 0.0f, 2.610431f, -14.32758f, 7.922758f, 0.672479f, 6.13405f},
      {8, 4.012134f, 4.180099f, -3.356883f, 3.848253f, 0.99f, 4.266404f},
  };
  for (const Day& d : days) {
    generate_day(d.day, 1);
    const float tol = 2e-5f;
    EXPECT_NEAR(parm.subp(1), d.subp, tol * std::max(1.0f, d.subp)) << "day " << d.day;
    EXPECT_NEAR(parm.tmx(1), d.tmx, tol * 10.0f) << "day " << d.day;
    EXPECT_NEAR(parm.tmn(1), d.tmn, tol * 10.0f) << "day " << d.day;
    EXPECT_NEAR(parm.hru_ra(1), d.ra, tol * 10.0f) << "day " << d.day;
    EXPECT_NEAR(parm.rhd(1), d.rhd, tol) << "day " << d.day;
    EXPECT_NEAR(parm.u10(1), d.u10, tol * 10.0f) << "day " << d.day;
    EXPECT_EQ(parm.npcp(1), d.subp >= 0.1f ? 2 : 1) << "day " << d.day;
  }
  EXPECT_NEAR(parm.dayl(1), 8.739313f, 1e-4f);
  EXPECT_NEAR(parm.hru_rmx(1), 8.839331f, 1e-4f);
}

// Expected amount of a generated wet day [mm] in month m: the skewed-normal amount scaled by the
// correction factor and floored at 0.1 mm, integrated over the standard normal deviate.
double expected_wet_day_amount(int m) {
  const double mean = parm.pcp_stat(m, 1, 1), sd = parm.pcp_stat(m, 2, 1);
  const double skew = parm.pcp_stat(m, 3, 1), pcf = parm.pcf(m, 1);
  const double g = skew / 6.0;
  const int n = 8000;
  const double h = 16.0 / n;
  double e = 0.0;
  for (int k = 0; k <= n; ++k) {
    const double x = -8.0 + k * h;
    const double y = (x - g) * g + 1.0;
    const double a = ((y * y * y - 1.0) * 2.0 / skew) * sd + mean;
    const double w =
        std::exp(-0.5 * x * x) / std::sqrt(2.0 * M_PI) * h * (k == 0 || k == n ? 0.5 : 1.0);
    e += w * std::max(0.1, pcf * a);
  }
  return e;
}

// Two hundred generated years: per calendar month the chain's wet-day fraction and transition
// probabilities, the mean temperatures and the mean precipitation of a wet day approach the
// file's statistics. Each tolerance is four standard errors of its estimate over the run.
TEST(WeatherGenerator, LongRunMatchesTheMonthlyStatistics) {
  test::ScratchDir dir;
  setup_station(dir);
  const int32_t nd[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
  struct Sums {
    double days = 0, wet = 0, after_dry = 0, wet_after_dry = 0, after_wet = 0, wet_after_wet = 0;
    double tmx = 0, tmn = 0, pcp = 0;
  } s[13];
  bool wet_before = false;
  for (int year = 1; year <= 200; ++year) {
    int32_t m = 1;
    for (int32_t day = 1; day <= 365; ++day) {
      while (day > nd[m]) ++m;
      generate_day(day, m);
      const bool wet = parm.subp(1) > 0.0f;
      Sums& t = s[m];
      t.days += 1;
      t.tmx += parm.tmx(1);
      t.tmn += parm.tmn(1);
      if (wet) {
        t.wet += 1;
        t.pcp += parm.subp(1);
      }
      if (wet_before) {
        t.after_wet += 1;
        if (wet) t.wet_after_wet += 1;
      } else {
        t.after_dry += 1;
        if (wet) t.wet_after_dry += 1;
      }
      wet_before = wet;
    }
  }
  for (int m = 1; m <= 12; ++m) {
    const Sums& t = s[m];
    const double p1 = parm.pr_w(1, m, 1), p2 = parm.pr_w(2, m, 1);
    const double f = p1 / (1.0 - p2 + p1);  // stationary wet-day fraction of the chain
    EXPECT_NEAR(parm.pr_w(3, m, 1), f, 1e-6) << "month " << m;

    // wet-day fraction: binomial error inflated by the chain's day-to-day correlation p2 - p1
    const double r = p2 - p1;
    EXPECT_NEAR(t.wet / t.days, f, 4.0 * std::sqrt(f * (1 - f) / t.days * (1 + r) / (1 - r)))
        << "month " << m;
    EXPECT_NEAR(t.wet_after_dry / t.after_dry, p1, 4.0 * std::sqrt(p1 * (1 - p1) / t.after_dry))
        << "month " << m;
    EXPECT_NEAR(t.wet_after_wet / t.after_wet, p2, 4.0 * std::sqrt(p2 * (1 - p2) / t.after_wet))
        << "month " << m;

    // temperatures: the residuals' lag-1 correlation (about 0.6) inflates the variance of the
    // mean about fourfold
    EXPECT_NEAR(t.tmx / t.days, parm.tmpmx(m, 1),
                4.0 * parm.tmpstdmx(m, 1) * std::sqrt(4.0 / t.days))
        << "month " << m;
    EXPECT_NEAR(t.tmn / t.days, parm.tmpmn(m, 1),
                4.0 * parm.tmpstdmn(m, 1) * std::sqrt(4.0 / t.days))
        << "month " << m;

    // precipitation per wet day. The generator follows its own expectation within the run's
    // error; that expectation meets the file's mean within the error of the 1000 draws that
    // set the correction factor.
    const double mean = parm.pcp_stat(m, 1, 1);
    const double cv = parm.pcp_stat(m, 2, 1) / mean;
    const double generated = t.pcp / t.wet;
    const double expected = expected_wet_day_amount(m);
    EXPECT_NEAR(generated, expected, 4.0 * cv * expected / std::sqrt(t.wet)) << "month " << m;
    EXPECT_NEAR(generated, mean, 4.0 * cv * mean * std::sqrt(1.0 / 1000.0 + 1.0 / t.wet))
        << "month " << m;
  }
}

}  // namespace
}  // namespace kavo
