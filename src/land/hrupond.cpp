// HRU ponds: the share pnd_fr of the HRU's water yield and loads drains into the HRU's pond,
// which gains rain, evaporates, seeps into the shallow aquifer, releases by its spillways and
// target storage and settles sediment and nutrients; the release returns to the HRU's yield.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "land/impoundments.h"
#include "land/store_loads.h"
#include "state/parm.h"

namespace kavo {

namespace {

// True in the pond's flood season of HRU j: the months strictly between iflod1 and iflod2,
// counted over the year end when iflod2 is not above iflod1.
bool flood_season(int32_t j) {
  const int32_t m = parm.i_mo;
  if (parm.iflod2(j) > parm.iflod1(j)) return m > parm.iflod1(j) && m < parm.iflod2(j);
  return m > parm.iflod1(j) || m < parm.iflod2(j);
}

// Surface of the pond of HRU j at its present volume [ha].
float pond_surface(int32_t j) {
  return parm.bp1(j) * std::pow(parm.pnd_vol(j), parm.bp2(j));
}

// The pond's day (pond) with its surface sa [ha] at the volume of the day's start. Out of line,
// so that hrupond keeps its values across one call instead of across each library power.
[[gnu::noinline]] void pond_day(int32_t j, float sa) {
  // -- 1. surface [ha], rain on it [m3], seepage [m3] and evaporation [m3]
  parm.pndpcp = parm.subp(j) * sa * 10.0f;
  const float s = parm.pnd_k(j) * sa * 240.0f;
  const float e = parm.evpnd(j) * 10.0f * parm.pet_day * sa;
  const float vol0 = parm.pnd_vol(j);  //[m3]
  const float sed0 = parm.pnd_sed(j);  //[t/m3]

  // -- 2. water left before the release [m3]
  float v = parm.pnd_vol(j) - s - e + parm.pndpcp + parm.pndflwi;

  // -- 3. the pond dries: the water left seeps first, what is missing comes off the
  // evaporation; sediment and nutrients are gone, nothing is released
  if (v < 0.001f) {
    parm.pnd_vol(j) = 0.0f;
    if (s + v < 0.0f) {
      parm.pndsep = 0.0f;
      parm.pndev = e + s + v;
    } else {
      parm.pndsep = s + v;
      parm.pndev = e;
    }
    parm.pnd_sed(j) = 0.0f;
    parm.pnd_solp(j) = 0.0f;
    parm.pnd_psed(j) = 0.0f;
    parm.pnd_orgp(j) = 0.0f;
    parm.pnd_solpg(j) = 0.0f;
    parm.pnd_orgn(j) = 0.0f;
    parm.pnd_no3(j) = 0.0f;
    parm.pnd_no3s(j) = 0.0f;
    parm.pnd_no3g(j) = 0.0f;
    parm.pnd_chla(j) = 0.0f;
    parm.pnd_chlc(j) = 0.0f;
    return;
  }

  // -- 4. seepage and evaporation as computed; sediment concentration of the mixed water
  parm.pndsep = s;
  parm.pndev = e;
  float cs = (sed0 * vol0 + parm.pndsedin) / v;  //[t/m3]

  // -- 5. release [m3]: above the emergency spillway at once, else the water above the target
  // storage over ndtarg days
  float o = 0.0f;
  if (parm.pnd_evol(j) <= 0.0f) {
    o = std::max(0.0f, v - parm.pnd_pvol(j));
  } else if (v > parm.pnd_evol(j)) {
    o = v - parm.pnd_evol(j);
  } else {
    float target = parm.pnd_evol(j);
    if (!flood_season(j)) {
      const float w = parm.sol_sumfc(j) > 0.0f ? parm.sol_sw(j) / parm.sol_sumfc(j) : 1.0f;
      target = parm.pnd_pvol(j) +
               0.5f * (1.0f - std::min(1.0f, w)) * (parm.pnd_evol(j) - parm.pnd_pvol(j));
    }
    if (v > target) o = (v - target) / static_cast<float>(parm.ndtarg(j));
  }

  // -- 6. the pond after the release
  v -= o;
  if (v < 0.0f) {
    o += v;
    v = 0.0f;
  }
  parm.pndflwo = o;
  parm.pnd_vol(j) = v;

  // -- 7. sediment: the excess above equilibrium settles to the share sed_stl in a day [t]
  if (cs > parm.pnd_nsed(j)) cs = (cs - parm.pnd_nsed(j)) * parm.sed_stl(j) + parm.pnd_nsed(j);
  parm.pnd_sed(j) = cs;
  parm.pndsedo = cs * o;
  parm.pndsedc = parm.pndsedin - cs * o - cs * v + sed0 * vol0;

  // -- 8. nutrient settling over the surface of the day's start
  const int k = (parm.ipnd1(j) <= parm.i_mo && parm.i_mo <= parm.ipnd2(j)) ? 1 : 2;
  const float kp = settling_factor(parm.psetlp(k, j), sa, v);
  const float kn = settling_factor(parm.nsetlp(k, j), sa, v);
  parm.pnd_solp(j) *= kp;
  parm.pnd_psed(j) *= kp;
  parm.pnd_orgp(j) *= kp;
  parm.pnd_solpg(j) *= kp;
  parm.pnd_orgn(j) *= kn;
  parm.pnd_no3(j) *= kn;
  parm.pnd_no3s(j) *= kn;
  parm.pnd_no3g(j) *= kn;

  // -- 9. chlorophyll-a [kg] from the total phosphorus [mg/m3]; its concentration [mg/m3] gives
  // the Secchi depth of the impoundment table's lines
  float tp = 0.0f;
  if (o + v > 0.1f) {
    tp = (parm.pnd_solp(j) + parm.pnd_orgp(j) + parm.pnd_psed(j) + parm.pnd_solpg(j)) * 1.0e6f /
         (o + v);
  }
  float chl = 0.0f;  //[mg/m3]
  if (tp > 1.0e-4f) {
    chl = parm.chlap(j) * 0.551f * std::pow(tp, 0.76f);
    parm.pnd_chla(j) = (o + v) * chl * 1.0e-6f;
  } else {
    parm.pnd_chla(j) = 0.0f;
  }
  parm.pnd_chlc(j) = chl;
}

}  // namespace

void pond(int32_t& j) {
  pond_day(j, pond_surface(j));
}

void hrupond() {
  int32_t j = parm.ihru;
  if (parm.pnd_fr(j) > 0.01f) {
    const float f = parm.pnd_fr(j);
    const float c = 10.0f * parm.hru_ha(j);  //[m3/mm]
    const float u = parm.hru_ha(j) * f;      //[ha] draining to the pond

    // -- 1.-3. the share f of the yield and sediment goes to the pond; the runoff of the
    // pond's own surface is not counted as inflow (its rain is counted by the pond)
    const float sa = pond_surface(j);  //[ha]
    parm.pndflwi = 10.0f * parm.qdr(j) * (u - sa);
    parm.qdr(j) -= f * parm.qdr(j);
    parm.pndsedin = (f - sa / parm.hru_ha(j)) * parm.sedyld(j);
    parm.sedyld(j) -= f * parm.sedyld(j);

    // -- 4. pond masses [kg]: traces dropped, then the diverted loads added
    for (Array<float, 1>* m : {&parm.pnd_solp, &parm.pnd_psed, &parm.pnd_orgp, &parm.pnd_solpg,
                               &parm.pnd_orgn, &parm.pnd_no3, &parm.pnd_no3s, &parm.pnd_no3g}) {
      if ((*m)(j) < 1.0e-6f) (*m)(j) = 0.0f;
    }
    // -- 4., 5. the diverted loads join the pond; the HRU keeps the rest of its loads [kg/ha]
    const StoreNutrients nutrients = pond_nutrients();
    divert_loads(nutrients, j, u, f);

    // -- 6. the pond's day; the volume is still the day's start, so is the surface
    pond_day(j, sa);

    // -- 7. the release joins the yield
    parm.qdr(j) += parm.pndflwo / c;
    parm.sedyld(j) += parm.pndsedo;

    // -- 8. with the share x of the pond's water, the same share of its nutrients [kg/ha]
    if (parm.pndflwo > 1.0e-5f) {
      const float x = parm.pndflwo / (parm.pnd_vol(j) + parm.pndflwo);
      return_loads(nutrients, j, x);
      parm.pnd_chla(j) *= 1.0f - x;
    }

    // -- 9. the seepage recharges the shallow aquifer [mm]
    parm.shallst(j) += parm.pndsep / c;
  }

  // -- 10.
  parm.sedyld(j) = std::max(0.0f, parm.sedyld(j));
  parm.qdr(j) = std::max(0.0f, parm.qdr(j));
}

}  // namespace kavo
