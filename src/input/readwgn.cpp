// Weather-generator file of a subbasin: the monthly climate statistics of its station and the
// values derived from them for the generator, the plants and the initial soil state.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/read.h"
#include "common/units.h"
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/reader_util.h"
#include "state/parm.h"

namespace kavo {

namespace {}  // namespace

// Reads the weather-generator file of subbasin i (open on unit 103) and derives the wet-day
// chain, the precipitation statistics per wet day with the correction factor of skewed-normal
// amounts, the half-hour rainfall fractions, the day-length limits, the heat units, the urban
// precipitation region, and for each HRU of the subbasin its initial soil temperature,
// initial soil-water fraction and dormancy threshold.
void readwgn() {
  const int32_t i = parm.i;
  float pmo[12] = {};      // mean precipitation of the month [mm]
  float pcpd[12] = {};     // mean number of wet days of the month
  float rainhmx[12] = {};  // maximum half-hour rainfall of the month [mm]
  float v[12];
  float rain_yrs = 0.0f;  // years of record of the maximum half-hour rainfall
  std::string titldum;

  // -- station, temperature, precipitation, radiation, dew point and wind statistics
  read_text(kWgnUnit, titldum, ReadMode::mandatory);
  read_fixed(kWgnUnit, "(12X,F7.2)", ReadMode::mandatory, parm.wlat(i));
  reader::check_range(kWgnUnit, parm.wlat(i), -90.0f, 90.0f, "a station latitude [degrees]");
  read_fixed(kWgnUnit, "(12X,F7.2)", ReadMode::mandatory, parm.welev(i));
  read_fixed(kWgnUnit, "(12X,F7.2)", ReadMode::mandatory, rain_yrs);
  reader::warn_negative(kWgnUnit, rain_yrs, "the years of record of the half-hour rainfall",
                        "10 years");
  reader::ClimateMonths c;
  reader::read_climate_months(kWgnUnit, c);
  for (int m = 1; m <= 12; ++m) {
    parm.tmpmx(m, i) = c.tmpmx[m - 1];
    parm.tmpmn(m, i) = c.tmpmn[m - 1];
    parm.tmpstdmx(m, i) = c.tmpstdmx[m - 1];
    parm.tmpstdmn(m, i) = c.tmpstdmn[m - 1];
    pmo[m - 1] = c.pmo[m - 1];
    parm.pcp_stat(m, 2, i) = c.pcpstd[m - 1];
    parm.pcp_stat(m, 3, i) = c.skew[m - 1];
    parm.pr_w(1, m, i) = c.pr_wd[m - 1];
    parm.pr_w(2, m, i) = c.pr_ww[m - 1];
    pcpd[m - 1] = c.pcpd[m - 1];
  }
  reader::read_months(kWgnUnit, rainhmx);
  reader::check_months(kWgnUnit, rainhmx, 0.0f, 1.0e30f, "a maximum half-hour rainfall [mm]");
  reader::read_months(kWgnUnit, v);
  reader::check_months(kWgnUnit, v, 0.0f, 1.0e30f, "a mean daily solar radiation [MJ/m2]");
  for (int m = 1; m <= 12; ++m) parm.solarav(m, i) = v[m - 1];
  reader::read_months(kWgnUnit, v);
  for (int m = 1; m <= 12; ++m) parm.dewpt(m, i) = v[m - 1];
  reader::read_months(kWgnUnit, v);
  reader::check_months(kWgnUnit, v, 0.0f, 1.0e30f, "a mean wind speed [m/s]");
  for (int m = 1; m <= 12; ++m) parm.wndav(m, i) = v[m - 1];

  // -- latitude: the station's when the subbasin gives none (or a southern one)
  if (parm.sub_lat(i) < 0.0001f) parm.sub_lat(i) = parm.wlat(i);
  const float xx = parm.sub_lat(i) / 57.296f;  // [rad]
  parm.latsin(i) = std::sin(xx);
  parm.latcos(i) = std::cos(xx);

  // -- shortest day length of the year [h]
  const float x1 = 0.4348f * std::abs(std::tan(xx));
  parm.daylmn(i) = x1 >= 1.0f ? 0.0f : 7.6394f * std::acos(x1);

  // -- day length above the minimum within which plants are dormant [h]
  float dl;
  if (parm.dorm_hr >= -1.0e-6f) {
    dl = parm.dorm_hr;
  } else {
    const float alat = std::abs(parm.sub_lat(i));
    if (alat > 40.0f) {
      dl = 1.0f;
    } else if (alat < 20.0f) {
      dl = 0.0f;
    } else {
      dl = (alat - 20.0f) / 20.0f;
    }
  }

  // -- maximum half-hour rainfall smoothed over three months [mm]
  float rain_hhsm[12];
  rain_hhsm[0] = (rainhmx[11] + rainhmx[0] + rainhmx[1]) / 3.0f;
  for (int m = 2; m <= 11; ++m)
    rain_hhsm[m - 1] = (rainhmx[m - 2] + rainhmx[m - 1] + rainhmx[m]) / 3.0f;
  rain_hhsm[11] = (rainhmx[10] + rainhmx[11] + rainhmx[0]) / 3.0f;

  // -- per month: skew floor, heat units, wet-day chain, precipitation per wet day
  for (int m = 1; m <= 12; ++m) {
    const int32_t mdays = parm.ndays(m + 1) - parm.ndays(m);
    const float fdays = static_cast<float>(mdays);
    parm.pcp_stat(m, 3, i) = std::max(0.2f, parm.pcp_stat(m, 3, i));
    const float tav = (parm.tmpmx(m, i) + parm.tmpmn(m, i)) * 0.5f;
    if (tav > 0.0f) parm.phutot(i) += tav * fdays;
    parm.pr_w(3, m, i) =
        reader::wet_day_chain(parm.pr_w(1, m, i), parm.pr_w(2, m, i), pcpd[m - 1], fdays);
    parm.pcp_stat(m, 1, i) = pmo[m - 1] / pcpd[m - 1];
  }

  // -- annual mean temperature [deg C] and wet days per year
  float summx = 0.0f, summn = 0.0f;
  for (int m = 1; m <= 12; ++m) summx += parm.tmpmx(m, i);
  for (int m = 1; m <= 12; ++m) summn += parm.tmpmn(m, i);
  parm.tmp_an(i) = (summx + summn) / 24.0f;
  parm.pcpdays(i) = 0.0f;
  for (int m = 1; m <= 12; ++m) parm.pcpdays(i) += pcpd[m - 1];

  // -- initial soil temperature: mean temperature of the month of the first simulated day
  int32_t mon = 1;
  for (int m = 1; m <= 12; ++m)
    if (parm.idaf > parm.ndays(m)) mon = m;
  const float tmpsoil = (parm.tmpmx(mon, i) + parm.tmpmn(mon, i)) * 0.5f;

  // -- correction factor of skewed-normal amounts: the mean of 1000 sampled amounts per month,
  //    drawn from a copy of the precipitation stream's seed (the HRU seeds are not advanced);
  //    every subbasin draws the same deviates, so they are drawn once for the seed
  if (parm.idist == 0) {
    const int32_t seed = parm.rndseed(parm.idg(3), 1);
    if (seed == 0 || parm.pcp_dev_seed != seed) pcp_correction_deviates(seed);
    for (int m = 1; m <= 12; ++m) {
      const float skew = parm.pcp_stat(m, 3, i);
      const float g = skew / 6.0f;
      float summ_p = 0.0f;
      for (int n = 1; n <= 1000; ++n) {
        const float xn = parm.pcp_dev(1000 * (m - 1) + n);
        const float y = (xn - g) * g + 1.0f;
        const float amt =
            ((y * y * y - 1.0f) * 2.0f / skew) * parm.pcp_stat(m, 2, i) + parm.pcp_stat(m, 1, i);
        summ_p += std::max(0.01f, amt);
      }
      parm.pcf(m, i) = summ_p <= 0.0f ? 1.0f : parm.pcp_stat(m, 1, i) * 1000.0f / summ_p;
    }
  }

  // -- mean share of a day's rain in its most intense half hour
  for (int m = 1; m <= 12; ++m) {
    if (rain_yrs < 1.0f) rain_yrs = 10.0f;
    float a;
    if (parm.pcp_stat(m, 1, i) <= 0.0001f) {
      a = 0.95f;
    } else {
      a = parm.adj_pkr *
          (1.0f - std::exp(rain_hhsm[m - 1] /
                           (std::log((0.5f / rain_yrs) / pcpd[m - 1]) * parm.pcp_stat(m, 1, i))));
    }
    parm.amp_r(m, i) = std::min(0.95f, std::max(0.1f, a));
  }

  // -- precipitation region of the urban regression loads
  float annual = 0.0f;
  for (int m = 1; m <= 12; ++m) annual += pmo[m - 1];
  if (annual > 508.0f) parm.ireg(i) = 2;
  if (annual > 1016.0f) parm.ireg(i) = 3;

  // -- initial soil water as a fraction of field capacity
  const float ffcsub =
      parm.ffcb > 0.0f ? parm.ffcb : annual / (annual + std::exp(9.043f - 0.002135f * annual));

  // -- initial soil state and dormancy threshold of the subbasin's HRUs
  for (int32_t j = parm.nhru + 1; j <= parm.nhru + parm.hrutot(i); ++j) {
    parm.ihru = j;
    for (int32_t l = 1; l <= parm.sol_nly(j); ++l) parm.sol_tmp(l, j) = tmpsoil;
    parm.ffc(j) = ffcsub;
    parm.dormhr(j) = dl;
  }

  units().close(kWgnUnit);
}

}  // namespace kavo
