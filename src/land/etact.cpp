// Actual evapotranspiration of the current land HRU: evaporation of canopy water, the split of
// the remaining demand between plant transpiration and soil evaporation, sublimation of snow,
// and soil evaporation from the layers of the upper 500 mm, which also lifts nitrate from
// layer 2 into layer 1.
#include <cmath>

#include "helpers/helpers.h"
#include "land/hydrology.h"
#include "state/parm.h"

namespace kavo {

namespace {

constexpr int32_t kBands = 10;  // elevation bands per subbasin

}  // namespace

// Spends the day's potential evapotranspiration pet_day [mm] of HRU ihru: canev, ep_max,
// snoev and es_day, and the soil water and nitrate of the evaporating layers.
void etact() {
  const int32_t j = parm.ihru;
  const int32_t k = parm.hru_sub(j);
  const float pet = parm.pet_day;

  // 1. evaporation of the water held on the canopy
  float pet_left = pet - parm.canstor(j);  // demand left after the canopy [mm]
  if (pet_left < 0.0f) {
    parm.canev = pet;
    parm.canstor(j) = -pet_left;
    parm.ep_max = 0.0f;
    pet_left = 0.0f;
  } else {
    parm.canev = parm.canstor(j);
    parm.canstor(j) = 0.0f;
  }
  if (pet_left <= 1.0e-6f) return;

  // 2. maximum plant transpiration (Penman-Monteith keeps its own)
  if (parm.ipet != 1) {
    if (parm.laiday(j) <= 3.0f) {
      parm.ep_max = fmax_inline(0.0f, parm.laiday(j) * pet_left / 3.0f);
    } else {
      parm.ep_max = pet_left;
    }
  }

  // 3. maximum soil evaporation, reduced by snow or residue cover and by transpiration
  float cover = 0.0f;
  if (parm.sno_hru(j) >= 0.5f) {
    cover = 0.5f;
  } else {
    // (the albedo took the same exponential of the day's cover: memo cov_memo)
    cover = memo_exp(-5.0e-5f * (parm.sol_cov(j) + 0.1f), parm.cov_memo(1), parm.cov_memo(2));
  }
  float es_max = cover * pet_left;
  es_max = fmin_inline(es_max, pet_left * es_max / (parm.ep_max + es_max + 1.0e-10f));
  if (parm.pot_vol(j) > 1.0e-4f) {
    es_max = 0.0f;
  } else {
    es_max = fmax_inline(0.0f, es_max);
  }
  if (parm.ep_max + es_max > pet) {
    es_max = pet - parm.ep_max;
    if (parm.ep_max + es_max > pet_left) {
      es_max = es_max * pet_left / (parm.ep_max + es_max);
      parm.ep_max = pet_left * parm.ep_max / (parm.ep_max + es_max);
    }
  }

  // 4. sublimation, taken from the soil evaporation limit; esleft is what the soil may lose
  float esleft = 0.0f;
  if (parm.elevb_fr(1, k) <= 0.0f) {
    if (parm.tmpav(j) > 0.0f) {
      if (parm.sno_hru(j) >= es_max) {
        parm.sno_hru(j) -= es_max;
        parm.snoev += es_max;
        esleft = 0.0f;
      } else {
        parm.snoev += parm.sno_hru(j);
        esleft = es_max - parm.sno_hru(j);
        parm.sno_hru(j) = 0.0f;
      }
    } else {
      esleft = es_max;
    }
  } else {
    // snow of the bands warmer than 0 deg C, weighted by their fractions [mm]
    float snow = 0.0f;
    for (int32_t b = 1; b <= kBands; ++b) {
      if (parm.elevb_fr(b, k) <= 0.0f) break;
      if (parm.tavband(b, j) > 0.0f) snow += parm.snoeb(b, j) * parm.elevb_fr(b, k);
    }
    float subl = 0.0f;  // sublimation of the bands today [mm]
    for (int32_t b = 1; b <= kBands; ++b) {
      const float fr = parm.elevb_fr(b, k);
      if (fr <= 0.0f) break;
      if (parm.tavband(b, j) <= 0.0f) continue;
      if (snow < es_max || snow <= 0.01f) {
        subl += parm.snoeb(b, j) * fr;
        parm.snoeb(b, j) = 0.0f;
      } else {
        const float loss = es_max / snow * parm.snoeb(b, j);
        parm.snoeb(b, j) -= loss;
        subl += fr * loss;
      }
    }
    parm.snoev += subl;
    parm.sno_hru(j) -= subl;
    // a band pack of 0.01 mm or less sublimates whole and may exceed the limit: the soil
    // then loses nothing, it never gains
    esleft = fmax_inline(0.0f, es_max - subl);
  }

  // 5. soil evaporation by layer from the layers whose bottom lies above 500 mm
  const float evzp = esleft;  // demand of the soil for the day [mm]
  float eosl = esleft;        // demand still to be met [mm]
  float dep_prev = 0.0f;      // depth demand of the layers above [mm]
  float evz = 0.0f;           // amount of the last layer computed [mm]
  const int32_t nly = parm.sol_nly(j);
  for (int32_t ly = 1; ly <= nly; ++ly) {
    const float z = parm.sol_z(ly, j);
    if (z < 500.0f) {
      // (sol_evden: z + exp(2.374 - 0.00713 z), set with the profile)
      const float dep = evzp * z / parm.sol_evden(ly, j);
      evz = dep - dep_prev * parm.esco(j);
      dep_prev = dep;
      const float st = parm.sol_st(ly, j);
      const float fc = parm.sol_fc(ly, j);
      if (st < fc) {
        float xx = 2.5f * (st - fc) / fc;
        evz = evz * expo(xx);
      }
      evz = fmin_inline(evz, 0.8f * st);
      if (evz < 0.0f) evz = 0.0f;
      if (evz > eosl) evz = eosl;
      if (st > evz) {
        eosl -= evz;
        parm.sol_st(ly, j) = fmax_inline(1.0e-6f, st - evz);
      } else {
        eosl -= st;
        parm.sol_st(ly, j) = 0.0f;
      }
    }
    // nitrate lifted from layer 2 into layer 1 with the evaporating water [kg N/ha]
    if (ly == 2) {
      const float no3 = parm.sol_no3(2, j);
      const float no3up = fmin_inline(no3, 0.1f * evz * no3 / (parm.sol_st(2, j) + 1.0e-6f));
      parm.sol_no3(2, j) -= no3up;
      parm.sol_no3(1, j) += no3up;
      parm.sno3up += no3up * parm.hru_dafr(j);
    }
  }

  // 6. profile water [mm]
  float sw = 0.0f;
  for (int32_t ly = 1; ly <= nly; ++ly) sw += parm.sol_st(ly, j);
  parm.sol_sw(j) = sw;

  // 7. soil evaporation of the day, sublimation included [mm]
  parm.es_day = fmax_inline(0.0f, es_max - eosl);
}

}  // namespace kavo
