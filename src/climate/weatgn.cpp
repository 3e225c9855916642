// Generated temperature, radiation, humidity and wind of an HRU from the monthly statistics of
// its subbasin's weather-generator station.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "climate/climate.h"
#include "helpers/helpers.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Serial correlation of the residuals (row n: residual n from the previous day's residuals).
constexpr float kA[3][3] = {
    {0.567f, 0.086f, -0.002f}, {0.253f, 0.504f, -0.050f}, {-0.006f, -0.039f, 0.244f}};
// Cross correlation of the residuals (row n: residual n from today's three normal deviates).
constexpr float kB[3][3] = {
    {0.781f, 0.0f, 0.0f}, {0.328f, 0.637f, 0.0f}, {0.238f, -0.341f, 0.873f}};

// The cosine of the hour angle at the middle of hour ii [rad], 0.2618 rad an hour from noon.
float hour_angle_cosine(int32_t ii) {
  return std::cos((12.5f - static_cast<float>(ii)) * 0.2618f);
}

// The cosines of hours 1 to 24, worked out once when the program starts (by the same cosine as
// a call would take): the same for every HRU and day.
const std::array<float, 24> kHourAngleCosines = [] {
  std::array<float, 24> c{};
  for (int32_t ii = 1; ii <= 24; ++ii) c[ii - 1] = hour_angle_cosine(ii);
  return c;
}();

}  // namespace

// Today's standardised residuals of maximum temperature, minimum temperature and solar
// radiation of HRU j: a first-order multivariate autoregression on yesterday's residuals plus
// correlated normal deviates (each from its own stream, with the stream's kept uniform).
void weatgn(int32_t j) {
  // -- three normal deviates: maximum temperature, minimum temperature, radiation
  float e[3];
  float u = aunif(parm.rndseed(parm.idg(8), j));
  e[0] = dstn1(parm.rnd8(j), u);
  parm.rnd8(j) = u;
  u = aunif(parm.rndseed(parm.idg(9), j));
  e[1] = dstn1(parm.rnd9(j), u);
  parm.rnd9(j) = u;
  u = aunif(parm.rndseed(parm.idg(2), j));
  e[2] = dstn1(parm.rnd2(j), u);
  parm.rnd2(j) = u;

  // -- serial part from yesterday's residuals
  float x[3];
  for (int n = 0; n < 3; ++n) {
    x[n] = 0.0f;
    for (int l = 0; l < 3; ++l) x[n] += kA[n][l] * parm.wgnold(l + 1, j);
  }

  // -- today's residuals
  for (int n = 0; n < 3; ++n) {
    float w = x[n];
    for (int l = 0; l < 3; ++l) w += kB[n][l] * e[l];
    parm.wgncur(n + 1, j) = w;
    parm.wgnold(n + 1, j) = w;
  }
}

// Maximum and minimum air temperature of the day [deg C] of HRU j; the mean maximum of the
// month is shifted up on dry and down on wet days so that the monthly mean is kept.
void tgen(int32_t j) {
  const int32_t sb = parm.hru_sub(j);
  const int32_t m = parm.i_mo;
  const float tamp = (parm.tmpmx(m, sb) - parm.tmpmn(m, sb)) * 0.5f;
  float txxm = parm.tmpmx(m, sb) + parm.pr_w(3, m, sb) * tamp;
  if (parm.subp(j) > 0.0f) txxm = txxm - tamp;
  parm.tmx(j) = txxm + parm.tmpstdmx(m, sb) * parm.wgncur(1, j);
  parm.tmn(j) = parm.tmpmn(m, sb) + parm.tmpstdmn(m, sb) * parm.wgncur(2, j);
  if (parm.tmx(j) < parm.tmn(j)) parm.tmn(j) = parm.tmx(j) - 0.2f * std::abs(parm.tmx(j));
}

// Wet/dry state of the day, day length [h], maximum possible solar radiation [MJ/m2] and the
// hourly distribution of radiation of HRU j from the latitude and the day of the year.
void clgen(int32_t j) {
  const int32_t sb = parm.hru_sub(j);
  parm.npcp(j) = parm.subp(j) >= 0.1f ? 2 : 1;

  // -- solar declination [rad] and earth-sun distance factor
  const float day = static_cast<float>(parm.iida);
  const float sd = std::asin(0.4f * std::sin((day - 82.0f) / 58.09f));
  const float dd = 1.0f + 0.033f * std::cos(day / 58.09f);

  // -- sunset hour angle [rad]: polar night and midnight sun included
  const float ch = -std::tan(sd) * parm.latsin(sb) / parm.latcos(sb);
  float h;
  if (ch > 1.0f) {
    h = 0.0f;
  } else if (ch < -1.0f) {
    h = 3.1416f;
  } else {
    h = std::acos(ch);
  }
  parm.dayl(j) = 7.6394f * h;

  // -- maximum possible radiation of the day [MJ/m2]
  const float ys = parm.latsin(sb) * std::sin(sd);
  const float yc = parm.latcos(sb) * std::cos(sd);
  parm.hru_rmx(j) = 30.0f * dd * (h * ys + yc * std::sin(h));

  // -- share of the day's radiation in each hour
  float cosrho[24];
  float totrho = 0.0f;
  for (int32_t ii = 1; ii <= 24; ++ii) {
    cosrho[ii - 1] = std::max(0.0f, yc * kHourAngleCosines[ii - 1] + ys);
    totrho += cosrho[ii - 1];
  }
  // (a day without sun, the polar night, has no share in any hour: every hour 0, so that each
  // day writes all 24 hours of the HRU and none is left from the day before)
  if (totrho > 0.001f) {
    for (int32_t ii = 1; ii <= 24; ++ii) parm.frad(j, ii) = cosrho[ii - 1] / totrho;
  } else {
    for (int32_t ii = 1; ii <= 24; ++ii) parm.frad(j, ii) = 0.0f;
  }
}

// Solar radiation of the day [MJ/m2] of HRU j from the radiation residual: the dry-day or
// wet-day mean moved toward the maximum possible radiation.
void slrgen(int32_t j) {
  const int32_t sb = parm.hru_sub(j);
  const int32_t m = parm.i_mo;
  float rav = parm.solarav(m, sb) / (1.0f - 0.5f * parm.pr_w(3, m, sb));
  if (parm.subp(j) > 0.0f) rav = 0.5f * rav;
  const float rx = parm.hru_rmx(j) - rav;
  parm.hru_ra(j) = rav + rx * parm.wgncur(3, j) * 0.25f;
  if (parm.hru_ra(j) <= 0.0f) parm.hru_ra(j) = 0.05f * parm.hru_rmx(j);
}

// Relative humidity of the day [fraction] of HRU j: a triangular deviate around the dry-day or
// wet-day mean derived from the dew point and the mean temperature of the month.
void rhgen(int32_t j) {
  const int32_t sb = parm.hru_sub(j);
  const int32_t m = parm.i_mo;

  // -- mean relative humidity of the month
  float tav = (parm.tmpmx(m, sb) + parm.tmpmn(m, sb)) * 0.5f;
  float rhm = ee(parm.dewpt(m, sb)) / ee(tav);

  // -- mean of dry and wet days
  const float yy = 0.9f * parm.pr_w(3, m, sb);
  float rhmo = (rhm - yy) / (1.0f - yy);
  if (rhmo < 0.05f) rhmo = 0.5f * rhm;
  if (parm.subp(j) > 0.0f) rhmo = rhmo * 0.1f + 0.9f;

  // -- limits of the triangle and the draw
  float uplm = rhmo - (rhmo - 1.0f) * std::exp(rhmo - 1.0f);
  float blm = rhmo * (1.0f - std::exp(-rhmo));
  parm.rhd(j) = atri(blm, rhmo, uplm, parm.rndseed(parm.idg(7), j));
}

// Wind speed of the day [m/s] of HRU j from the monthly mean (modified exponential).
void wndgen(int32_t j) {
  const int32_t sb = parm.hru_sub(j);
  const int32_t m = parm.i_mo;
  const float v6 = aunif(parm.rndseed(parm.idg(5), j));
  parm.u10(j) = parm.wndav(m, sb) * std::pow(-std::log(v6), 0.3f);
}

}  // namespace kavo
