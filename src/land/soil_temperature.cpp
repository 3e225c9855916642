// Albedo of the day and soil temperature at the centre of every soil layer of the current HRU,
// from the day's air temperature and radiation, the surface cover and a damping depth that
// depends on bulk density and soil water.
#include <cmath>

#include "helpers/helpers.h"
#include "land/hydrology.h"
#include "state/parm.h"

namespace kavo {

// Albedo of the HRU surface for the day: snow, else plant cover over moist soil, else soil.
void albedo() {
  const int32_t j = parm.ihru;

  // 1. soil cover index of the residue [kg/ha], taken where the albedo uses it (etact takes the
  //    same exponential of the day's cover: memo cov_memo)
  const float cej = -5.0e-5f;

  // 2. albedo of the day
  if (parm.sno_hru(j) > 0.5f) {
    parm.albday = 0.8f;
  } else if (parm.laiday(j) > 0.0f) {
    const float eaj = memo_exp(cej * (parm.sol_cov(j) + 0.1f), parm.cov_memo(1), parm.cov_memo(2));
    parm.albday = 0.23f * (1.0f - eaj) + parm.sol_alb(j) * eaj;
  } else {
    parm.albday = parm.sol_alb(j);
  }
}

// Soil temperature [deg C] at the centre of every layer of the HRU: each day every layer moves
// a fifth of the way towards a target between the surface temperature and the average annual
// air temperature, weighted by its depth relative to the damping depth.
void solt() {
  const int32_t j = parm.ihru;
  const int32_t nly = parm.sol_nly(j);
  // an HRU without soil layers has no temperature to update (and no profile depth)
  if (nly < 1) return;
  const float b = parm.sol_avbd(j);  // [Mg/m3]

  // 1. maximum damping depth [mm], set with the profile (sol_dmx; sol_dlog is the logarithm of
  //    500 mm over it)
  const float dp = parm.sol_dmx(j);

  // 2. scaling water content and damping depth of the day [mm]
  const float wc = parm.sol_sw(j) / ((0.356f - 0.144f * b) * parm.sol_z(nly, j));
  const float ratio = (1.0f - wc) / (1.0f + wc);
  const float dd = dp * std::exp(parm.sol_dlog(j) * ratio * ratio);

  // 3. cover weight of residue, replaced by the snow weight when that is larger
  const float cov = parm.sol_cov(j);
  float bcv = cov / (cov + std::exp(7.563f - 1.297e-4f * cov));
  const float sno = parm.sno_hru(j);
  if (sno != 0.0f) {
    const float bcvs = sno > 120.0f ? 1.0f : sno / (sno + std::exp(6.055f - 0.3002f * sno));
    if (bcvs > bcv) bcv = bcvs;
  }

  // 4. bare-soil and covered-surface temperatures [deg C]
  const float tbare = parm.tmpav(j) + (parm.tmx(j) - parm.tmn(j)) / 2.0f *
                                          ((1.0f - parm.albday) * parm.hru_ra(j) - 14.0f) / 20.0f;
  const float tcov = (1.0f - bcv) * tbare + bcv * parm.sol_tmp(2, j);

  // 5. surface temperature: a covered surface is never warmer than bare soil
  float tsurf = tbare;
  if (cov > 0.01f || sno > 0.01f) tsurf = fmin_inline(tbare, tcov);

  // 6. layer temperatures
  const float tan = parm.tmp_an(parm.hru_sub(j));
  float ztop = 0.0f;
  for (int32_t ly = 1; ly <= nly; ++ly) {
    const float zd = ((ztop + parm.sol_z(ly, j)) / 2.0f) / dd;
    const float df = zd / (zd + std::exp(-0.8669f - 2.0775f * zd));
    parm.sol_tmp(ly, j) = 0.8f * parm.sol_tmp(ly, j) + (1.0f - 0.8f) * (df * (tan - tsurf) + tsurf);
    ztop = parm.sol_z(ly, j);
  }
}

}  // namespace kavo
