// Daily plant growth: heat units, temperature stress, biomass from intercepted radiation
// (radiation-use efficiency with CO2 and vapour-pressure deficit), nutrient uptake, the
// stress-limited biomass gain, root fraction, leaf area, canopy height and harvest index.
#include <algorithm>
#include <cmath>

#include "land/management.h"
#include "land/plant_values.h"
#include "land/plants.h"
#include "state/parm.h"

namespace kavo {

// Advances the plant of HRU ihru by one day; nothing happens while it is dormant, and only the
// heat units advance once it is mature.
void grow() {
  const int32_t j = parm.ihru;
  const int32_t nro = parm.nro(j);
  const int32_t icr = parm.icr(j);
  const int32_t sb = parm.hru_sub(j);

  // -- 1. a dormant plant does not grow
  if (parm.idorm(j) == 1) return;

  const int32_t p = current_plant(j);
  if (p == 0) return;  // an empty crop slot has nothing to grow

  // -- 2. heat units since planting [fraction of phu_plt]
  const float phu = parm.phu_plt(nro, icr, j);
  if (phu > 0.1f) parm.phuacc(j) += std::max(0.0f, (parm.tmpav(j) - parm.t_base(p)) / phu);

  // -- 3. a mature plant grows no more
  if (parm.phuacc(j) > 1.0f) return;
  const float hu = parm.phuacc(j);

  // -- 4. temperature stress
  tstr(p);

  // -- 5. photosynthetically active radiation intercepted by the canopy [MJ/m2]
  const float par =
      0.5f * parm.hru_ra(j) * (1.0f - std::exp(-parm.ext_coef(p) * (parm.laiday(j) + 0.05f)));

  // -- 6. radiation-use efficiency [(kg/ha)/(MJ/m2)] under the CO2 of the subbasin [ppm] and
  //    the vapour-pressure deficit of the day [kPa]
  const float c = parm.co2(sb);
  float rue;
  if (c > 330.0f) {
    rue = 100.0f * c / (c + std::exp(parm.wac21(p) - parm.wac22(p) * c));
  } else {
    rue = parm.bio_e(p);
  }
  if (parm.vpd > 1.0f) {
    rue = std::max(rue - parm.wavp(p) * (parm.vpd - 1.0f), 0.27f * parm.bio_e(p));
  }

  // -- 7. potential biomass of the day [kg/ha]
  parm.bioday = std::max(0.0f, par * rue);

  // -- 8. nitrogen and phosphorus uptake
  nup(p);
  npup(p);

  // -- 9. automatic nitrogen fertilisation of annuals, perennials and trees
  const int32_t cls = parm.idc(p);
  if (cls >= 4 && cls <= 7 && parm.auto_nstrs(j) > 0.0f) anfert();

  // -- 10. growth regulator: a target biomass, or the strongest of the stresses
  float reg;
  const float targ = parm.bio_targ(nro, icr, j);
  if (targ > 0.01f) {
    parm.bioday = parm.bioday * (targ - parm.bio_ms(j)) / targ;
    reg = 1.0f;
  } else {
    const float s = std::min({parm.strsw(j), parm.strstmp(j), parm.strsn(j), parm.strsp(j)});
    reg = std::min(1.0f, std::max(0.0f, s));
  }

  // -- 11. biomass [kg/ha]
  parm.bio_ms(j) += parm.bioday * reg;

  // -- 12. trees grow toward the mature stand over mat_yrs years
  float f = 1.0f;
  if (cls == 7 && parm.mat_yrs(p) >= 1) {
    f = static_cast<float>(parm.curyr_mat(j)) / static_cast<float>(parm.mat_yrs(p));
    parm.bio_ms(j) = std::min(parm.bio_ms(j), parm.bmx_trees(p) * f);
  }

  // -- 13.
  parm.bio_ms(j) = std::max(0.0f, parm.bio_ms(j));

  // -- 14. root fraction of the biomass; it only splits the biomass for the harvests, which
  //    do not return the roots to the residue
  parm.rwt(j) = 0.4f - 0.2f * hu;

  // -- 15. leaf development curve and its change since yesterday
  const float fr = hu / (hu + std::exp(parm.leaf1(p) - parm.leaf2(p) * hu));
  const float dfr = fr - parm.laimxfr(j);
  parm.laimxfr(j) = fr;

  // -- 16. canopy height [m]
  parm.cht(j) = cls == 7 ? parm.chtmx(p) * f : parm.chtmx(p) * std::sqrt(fr);

  // -- 17. leaf area index: development until dlai, then a linear decline to 0 at maturity
  float lai;
  if (hu <= parm.dlai(p)) {
    float lmax = parm.blai(p);
    if (cls == 7) lmax *= f;
    const float l = std::min(parm.laiday(j), lmax);
    lai = std::min(lmax, l + dfr * lmax * (1.0f - std::exp(5.0f * (l - lmax))) * std::sqrt(reg));
    parm.olai(j) = lai;
    parm.lai_yrmx(j) = std::max(parm.lai_yrmx(j), lai);
  } else {
    lai = parm.olai(j) * (1.0f - hu) / (1.0f - parm.dlai(p));
  }
  parm.laiday(j) = std::max(0.0f, lai);

  // -- 18. actual and potential ET over the middle of the season [mm]
  if (hu > 0.5f && hu < parm.dlai(p)) {
    parm.plt_et(j) += parm.ep_day + parm.es_day;
    parm.plt_pet(j) += parm.pet_day;
  }

  // -- 19. harvest index reached so far
  parm.hvstiadj(j) = parm.hvsti(p) * 100.0f * hu / (100.0f * hu + std::exp(11.1f - 10.0f * hu));

  // -- 20. basin stress days, weighted by area, in reported years
  if (parm.curyr > parm.nyskip) {
    const float w = parm.hru_dafr(j);
    parm.wshd_wstrs += (1.0f - parm.strsw(j)) * w;
    parm.wshd_tstrs += (1.0f - parm.strstmp(j)) * w;
    parm.wshd_nstrs += (1.0f - parm.strsn(j)) * w;
    parm.wshd_pstrs += (1.0f - parm.strsp(j)) * w;
  }
}

// Temperature stress of the plant of HRU ihru: 0 at and below the base temperature, 1 at the
// optimum, mirrored above it; 0 on frost days (minimum 15 deg C or more below the annual mean).
// grow calls it only for an HRU carrying a plant.
void tstr() {
  tstr(current_plant(parm.ihru));
}

void tstr(int32_t p) {
  const int32_t j = parm.ihru;
  const float t = parm.tmpav(j);
  const float tb = parm.t_base(p);
  const float to = parm.t_opt(p);

  // -- 1. no growth at or below the base temperature
  float td = t - tb;
  if (td <= 0.0f) {
    parm.strstmp(j) = 0.0f;
    return;
  }
  // -- 2. above the optimum the curve is mirrored
  if (t > to) td = 2.0f * to - tb - t;
  // -- 3., 4.
  const float q = (to - t) / (td + 1e-6f);
  const float ratio = q * q;
  parm.strstmp(j) = (ratio <= 200.0f && td > 0.0f) ? std::exp(-0.1054f * ratio) : 0.0f;
  // -- 5. frost
  if (parm.tmn(j) <= parm.tmp_an(parm.hru_sub(j)) - 15.0f) parm.strstmp(j) = 0.0f;
}

}  // namespace kavo
