// Snow of a land HRU: snowfall, snow-pack temperature and snowmelt by a seasonal degree-day
// factor reduced by a snow-cover curve; per elevation band when the subbasin has bands.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "land/hydrology.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Areal snow cover (0..1) of a pack holding w [mm] of water.
float snow_cover(float w) {
  if (w >= parm.snocovmx) return 1.0f;
  const float x = w / parm.snocovmx;
  return x / (x + std::exp(parm.snocov1 - parm.snocov2 * x));
}

// Melt [mm] of a pack of w [mm] at pack temperature tpack and maximum air temperature tmax
// [deg C] with melt factor f [mm/(deg C day)]: at least 0, at most the pack.
float melt_of(float f, float w, float tpack, float tmax) {
  const float m = f * snow_cover(w) * ((tpack + tmax) / 2.0f - parm.smtmp);
  return std::min(w, std::max(0.0f, m));
}

// Melt factor of the day [mm/(deg C day)]: smfmx on 21 June, smfmn on 21 December.
float melt_factor() {
  return (parm.smfmx + parm.smfmn) / 2.0f +
         std::sin(static_cast<float>(parm.iida - 81) / 58.09f) * (parm.smfmx - parm.smfmn) / 2.0f;
}

}  // namespace

// Snowfall and snowmelt of HRU ihru: moves cold-day precipitation into the pack and adds the melt
// to the day's water input (precipday, and the hours and time steps of sub-daily runs).
void snom() {
  const int32_t j = parm.ihru;
  const int32_t k = parm.hru_sub(j);

  // (the melt factor of the day is worked out where a pack melts)
  if (parm.elevb(1, k) > 0.0f && parm.elevb_fr(1, k) > 0.0f) {
    const float f = melt_factor();
    // -- elevation bands: one pack per band, weighted by the band's area fraction
    float p = 0.0f;  // band precipitation of the HRU [mm]
    float w = 0.0f;  // band snow water of the HRU [mm]
    for (int32_t b = 1; b <= 10; ++b) {
      const float fr = parm.elevb_fr(b, k);
      if (fr < 0.0f) break;
      parm.snotmpeb(b, j) =
          (1.0f - parm.timp) * parm.snotmpeb(b, j) + parm.timp * parm.tavband(b, j);
      if (parm.tavband(b, j) < parm.sftmp) {
        parm.snoeb(b, j) += parm.pcpband(b, j);
        parm.snofall += parm.pcpband(b, j) * fr;
      } else if (parm.tmxband(b, j) > parm.smtmp) {
        const float m = melt_of(f, parm.snoeb(b, j), parm.snotmpeb(b, j), parm.tmxband(b, j));
        parm.snoeb(b, j) -= m;
        parm.snomlt += m * fr;
      }
      p += parm.pcpband(b, j) * fr;
      w += parm.snoeb(b, j) * fr;
    }
    // band precipitation replaces the HRU's water input
    parm.precipday = std::max(0.0f, p + parm.snomlt - parm.snofall);
    if (parm.nstep >= 1) {
      const float d = parm.snomlt - parm.snofall;
      for (int32_t h = 1; h <= 24; ++h)
        parm.hhprecip(h) = std::max(0.0f, parm.hhprecip(h) + d / 24.0f);
      for (int32_t s = 1; s <= parm.nstep; ++s)
        parm.precipdt(s + 1) =
            std::max(0.0f, parm.precipdt(s + 1) + d / static_cast<float>(parm.nstep));
    }
    parm.sno_hru(j) = w;
    return;
  }

  // -- 1. snow-pack temperature [deg C]
  parm.snotmp(j) = (1.0f - parm.timp) * parm.snotmp(j) + parm.timp * parm.tmpav(j);

  // -- 2. snowfall: the whole day's input goes into the pack
  if (parm.tmpav(j) <= parm.sftmp) {
    parm.snofall = parm.precipday;
    parm.sno_hru(j) += parm.precipday;
    parm.precipday = 0.0f;
    parm.hhprecip.fill(0.0f);
    parm.precipdt.fill(0.0f);
  }

  // -- 3. snowmelt [mm]
  if (parm.tmx(j) > parm.smtmp && parm.sno_hru(j) > 0.0f) {
    const float m = melt_of(melt_factor(), parm.sno_hru(j), parm.snotmp(j), parm.tmx(j));
    parm.snomlt = m;
    parm.sno_hru(j) -= m;
    if (parm.nstep >= 1) {
      for (int32_t h = 1; h <= 24; ++h) parm.hhprecip(h) += m / 24.0f;
      for (int32_t s = 1; s <= parm.nstep; ++s)
        parm.precipdt(s + 1) += m / static_cast<float>(parm.nstep);
    }
    parm.precipday = std::max(0.0f, parm.precipday + m);
  } else {
    parm.snomlt = 0.0f;
  }
}

}  // namespace kavo
