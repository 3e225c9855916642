// Potential evapotranspiration of the day of the current land HRU by the basin's method:
// Priestley-Taylor, Penman-Monteith (with the maximum plant transpiration), Hargreaves, or the
// measured value; also the day's vapour-pressure deficit.
#include <cmath>

#include "helpers/helpers.h"
#include "land/hydrology.h"
#include "state/parm.h"

namespace kavo {

// Potential evapotranspiration pet_day [mm] of HRU ihru by the method ipet, and vpd [kPa].
void etpot() {
  const int32_t j = parm.ihru;
  const int32_t k = parm.hru_sub(j);
  float tk = parm.tmpav(j);  // [deg C]

  // -- saturation and actual vapour pressure, vapour-pressure deficit [kPa]; the HRUs of a
  //    subbasin mostly share the day's temperature, so the last pressure is kept (ee_memo)
  const float ea = memo_value(tk, parm.ee_memo(1), parm.ee_memo(2), [](float t) { return ee(t); });
  const float ed = parm.rhd(j) * ea;
  parm.vpd = ea - ed;

  // -- latent heat of vaporisation [MJ/kg]
  const float xl = 2.501f - 0.002361f * tk;

  // -- air pressure [kPa] and psychrometric constant [kPa/deg C]
  const float elev = parm.sub_elev(k);
  const float pb = 101.3f - elev * (0.01152f - 5.44e-7f * elev);
  const float gma = 0.001013f * pb / (0.622f * xl);

  // -- slope of the saturation vapour-pressure curve [kPa/deg C]
  const float dlt = 4098.0f * ea / ((tk + 237.3f) * (tk + 237.3f));

  // -- net long-wave radiation [MJ/m2]; in polar night (no possible radiation) the cloud
  // factor takes its floor instead of a division by zero
  const float rbo = -(0.34f - 0.139f * std::sqrt(ed));
  const float rmx = parm.hru_rmx(j);
  const float rto = rmx > 0.0f ? 0.9f * parm.hru_ra(j) / rmx + 0.1f : 0.1f;
  const float tabs = tk + 273.15f;
  const float rout = rbo * rto * 4.9e-9f * (tabs * tabs * tabs * tabs);

  // -- net short-wave radiation of the reference surface [MJ/m2]
  const float ralb =
      parm.sno_hru(j) <= 0.5f ? 0.77f * parm.hru_ra(j) : (1.0f - 0.8f) * parm.hru_ra(j);

  switch (parm.ipet) {
    case 0: {  // Priestley-Taylor
      parm.pet_day = fmax_inline(0.0f, 1.28f * dlt / (dlt + gma) * (ralb + rout) / xl);
      break;
    }
    case 1: {  // Penman-Monteith
      // 1. wind at least 0.01 m/s, aerodynamic term, CO2 factor of the stomatal resistance
      parm.u10(j) = fmax_inline(0.01f, parm.u10(j));
      const float u10 = parm.u10(j);
      const float fvpd = (1710.0f - 6.85f * tk) * gma * parm.vpd;
      const float fco2 = 1.4f - 0.4f * parm.co2(k) / 330.0f;

      // 2. reference crop
      {
        const float rv = 114.0f / u10;
        const float rc = 49.0f / fco2;
        parm.pet_day = fmax_inline(
            0.0f, ((ralb + rout) * dlt + fvpd / rv) / (xl * (dlt + gma * (1.0f + rc / rv))));
      }

      // 3. maximum plant transpiration [mm]
      if (parm.igro(j) < 1) {
        parm.ep_max = 0.0f;
      } else {
        const int32_t p = parm.idplt(parm.nro(j), parm.icr(j), j);
        const float cht = parm.cht(j);
        // net radiation of the crop [MJ/m2]
        const float rn = (1.0f - parm.albday) * parm.hru_ra(j) + rout;
        // the wind-height factor and the logarithms of the aerodynamic resistance depend on the
        // canopy height alone, which often stays from one day to the next: they are kept per
        // HRU with the height they were worked out for (pet_memo)
        float lg = 0.0f;  // product of the two logarithms [-]
        float wf = 1.0f;  // wind-height factor [-]
        if (same_bits(cht, parm.pet_memo(1, j)) && parm.pet_memo(2, j) != 0.0f) {
          lg = parm.pet_memo(2, j);
          wf = parm.pet_memo(3, j);
        } else {
          // height of the wind measurement [cm]
          float zz = 170.0f;
          if (cht > 1.0f) {
            zz = 100.0f * cht + 100.0f;
            wf = std::pow(zz / 170.0f, 0.2f);
          }
          // canopy height [cm], roughness lengths and displacement [cm]
          const float chz = cht < 0.01f ? 1.0f : 100.0f * cht;
          const float zom = chz <= 200.0f ? 0.123f * chz : 0.058f * std::pow(chz, 1.19f);
          const float d = 0.667f * chz;
          const float zov = 0.1f * zom;
          lg = std::log((zz - d) / zom) * std::log((zz - d) / zov);
          parm.pet_memo(1, j) = cht;
          parm.pet_memo(2, j) = lg;
          parm.pet_memo(3, j) = wf;
        }
        // wind at the measurement height [m/s] and the aerodynamic resistance [s/m]
        const float uzz = cht > 1.0f ? u10 * wf : u10;
        const float rv = lg / (0.1681f * uzz);
        // stomatal conductance reduced by the vapour-pressure deficit, canopy resistance [s/m]
        float gsi_adj = 1.0f;
        if (parm.vpd > 1.0f) gsi_adj = fmax_inline(0.1f, 1.0f - parm.vpd2(p) * (parm.vpd - 1.0f));
        const float rc =
            (1.0f / (gsi_adj * parm.gsi(p))) / (0.5f * (parm.laiday(j) + 0.01f) * fco2);
        const float epm =
            fmax_inline(0.0f, (rn * dlt + fvpd / rv) / (xl * (dlt + gma * (1.0f + rc / rv))));
        parm.ep_max = fmin_inline(parm.pet_day, epm);
      }
      break;
    }
    case 2: {  // Hargreaves
      if (parm.tmx(j) > parm.tmn(j)) {
        const float dtr = parm.tmx(j) - parm.tmn(j);
        parm.pet_day = fmax_inline(0.0f, parm.hru_rmx(j) * 37.59f / 30.0f / xl *
                                             parm.harg_petco(k) * (tk + 17.8f) * std::sqrt(dtr));
      } else {
        parm.pet_day = 0.0f;
      }
      break;
    }
    case 3:  // measured
      parm.pet_day = parm.petmeas;
      break;
    default:  // no method: pet_day stays as it is (0 from the HRU's daily reset)
      break;
  }
}

}  // namespace kavo
