// Wetlands: the share wet_fr of the HRU's water yield and loads drains into the HRU's wetland,
// which gains rain, evaporates, seeps into the shallow aquifer, releases the water above its
// normal level and settles sediment and nutrients; the release returns to the HRU's yield.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "land/impoundments.h"
#include "land/store_loads.h"
#include "state/parm.h"

namespace kavo {

void wetlan() {
  const int32_t j = parm.ihru;
  if (parm.wet_fr(j) > 0.0f) {
    const float f = parm.wet_fr(j);
    const float c = 10.0f * parm.hru_ha(j);  //[m3/mm]
    const float u = parm.hru_ha(j) * f;      //[ha] draining to the wetland
    const float ha = parm.hru_ha(j);

    // -- 1. surface [ha], rain on it, inflow (less the runoff of the wetland's own surface),
    // sediment in, evaporation and seepage [m3]
    const float sa = parm.bw1(j) * std::pow(parm.wet_vol(j), parm.bw2(j));
    parm.wetpcp = parm.subp(j) * sa * 10.0f;
    parm.wetflwi = 10.0f * parm.qdr(j) * (u - sa);
    parm.wetsedi = (f - sa / ha) * parm.sedyld(j);
    const float e = parm.evwet(j) * 10.0f * parm.pet_day * sa;
    const float s = parm.wet_k(j) * sa * 240.0f;

    // -- 2. the HRU's yield and sediment lose the share f
    parm.qdr(j) *= 1.0f - f;
    parm.sedyld(j) *= 1.0f - f;

    // -- 3. the diverted loads join the wetland [kg]; the HRU keeps the rest [kg/ha]
    const StoreNutrients nutrients = wetland_nutrients();
    divert_loads(nutrients, j, u, f);

    // -- 4. water before the release [m3]
    const float vol0 = parm.wet_vol(j);
    const float sed0 = parm.wet_sed(j);
    const float v = parm.wet_vol(j) - s - e + parm.wetpcp + parm.wetflwi;

    if (v < 0.001f) {
      // -- 5. the wetland dries: the water left seeps first, what is missing comes off the
      // evaporation; sediment and nutrients are gone and nothing returns to the HRU
      parm.wet_vol(j) = 0.0f;
      if (s + v >= 0.0f) {
        parm.wetsep = s + v;
        parm.wetev = e;
      } else {
        parm.wetsep = 0.0f;
        parm.wetev = e + s + v;
      }
      for (Array<float, 1>* m : {&parm.wet_sed, &parm.wet_solp, &parm.wet_psed, &parm.wet_orgp,
                                 &parm.wet_solpg, &parm.wet_orgn, &parm.wet_no3, &parm.wet_no3s,
                                 &parm.wet_no3g, &parm.wet_chla, &parm.wet_chlc}) {
        (*m)(j) = 0.0f;
      }
    } else {
      // -- 6. release [m3]: a tenth of the water above the normal level a day, all the water
      // above the maximum level at once
      parm.wetsep = s;
      parm.wetev = e;
      float o = 0.0f;
      if (v <= parm.wet_nvol(j)) {
        o = 0.0f;
      } else if (v <= parm.wet_mxvol(j)) {
        o = (v - parm.wet_nvol(j)) / 10.0f;
      } else {
        o = v - parm.wet_mxvol(j);
      }
      parm.wetflwo = o;
      const float w = v - o;  //[m3] that stays

      // -- 7. sediment: the excess above equilibrium settles to the share sed_stl [t/m3]
      float cs = (sed0 * vol0 + parm.wetsedi) / v;
      if (cs > parm.wet_nsed(j)) cs = (cs - parm.wet_nsed(j)) * parm.sed_stl(j) + parm.wet_nsed(j);
      parm.wet_sed(j) = cs;
      parm.wetsedo = cs * o;
      parm.wetsedc = parm.wetsedi - cs * o - cs * w + sed0 * vol0;
      parm.sedyld(j) += cs * o;
      parm.qdr(j) += o / c;

      // -- 8.
      parm.wet_vol(j) = w < 1.0e-6f ? 0.0f : w;

      // -- 9. nutrient settling over the surface of the day's start; traces dropped
      const int k = (parm.ipnd1(j) <= parm.i_mo && parm.i_mo <= parm.ipnd2(j)) ? 1 : 2;
      const float kn = settling_factor(parm.nsetlw(k, j), sa, w);
      const float kp = settling_factor(parm.psetlw(k, j), sa, w);
      parm.wet_orgn(j) *= kn;
      parm.wet_no3(j) *= kn;
      parm.wet_no3s(j) *= kn;
      parm.wet_no3g(j) *= kn;
      parm.wet_orgp(j) *= kp;
      parm.wet_psed(j) *= kp;
      parm.wet_solp(j) *= kp;
      parm.wet_solpg(j) *= kp;
      for (Array<float, 1>* m : {&parm.wet_orgn, &parm.wet_no3, &parm.wet_no3s, &parm.wet_no3g,
                                 &parm.wet_orgp, &parm.wet_psed, &parm.wet_solp, &parm.wet_solpg}) {
        if ((*m)(j) < 1.0e-6f) (*m)(j) = 0.0f;
      }

      // -- 10. chlorophyll-a [kg] from the total phosphorus [mg/m3]; its concentration [mg/m3]
      // gives the Secchi depth of the impoundment table's lines
      const float water = parm.wet_vol(j) + o;  //[m3] of the day
      const float tp =
          water > 0.0f
              ? (parm.wet_solp(j) + parm.wet_orgp(j) + parm.wet_psed(j) + parm.wet_solpg(j)) *
                    1.0e6f / water
              : 0.0f;
      float chl = 0.0f;   //[mg/m3]
      float chla = 0.0f;  //[kg]
      if (tp > 1.0e-4f) {
        chl = parm.chlaw(j) * 0.551f * std::pow(tp, 0.76f);
        chla = water * chl * 1.0e-6f;
      }
      parm.wet_chlc(j) = chl;

      // -- 11. with the share x of the day's water, the same share of the nutrients [kg/ha]
      const float x = water > 0.0f ? o / water : 0.0f;
      return_loads(nutrients, j, x);
      parm.wet_chla(j) = chla * (1.0f - x);
    }

    // -- 12. the seepage recharges the shallow aquifer [mm]
    parm.shallst(j) += parm.wetsep / c;
  }

  // -- 13.
  parm.qdr(j) = std::max(0.0f, parm.qdr(j));
  parm.sedyld(j) = std::max(0.0f, parm.sedyld(j));
}

}  // namespace kavo
