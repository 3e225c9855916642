// Land phase: the nutrient exchange of the ponds and wetlands with their HRU: the diverted loads
// that join the store, the share that returns with the release, and the settling factor. In
// line with the pond's and the wetland's day, which know their store's arrays.
#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "common/array.h"
#include "state/parm.h"

namespace kavo {

// Nutrient masses [kg] of a pond or a wetland: soluble P, sediment-bound mineral P, organic P,
// soluble P from groundwater, organic N, NO3 from surface runoff, lateral flow and groundwater.
struct StoreNutrients {
  Array<float, 1>& solp;
  Array<float, 1>& psed;
  Array<float, 1>& orgp;
  Array<float, 1>& solpg;
  Array<float, 1>& orgn;
  Array<float, 1>& no3;
  Array<float, 1>& no3s;
  Array<float, 1>& no3g;
};

// The pond's (pnd_*) and the wetland's (wet_*) nutrient masses.
[[gnu::always_inline]] inline StoreNutrients pond_nutrients() {
  return {parm.pnd_solp, parm.pnd_psed, parm.pnd_orgp, parm.pnd_solpg,
          parm.pnd_orgn, parm.pnd_no3,  parm.pnd_no3s, parm.pnd_no3g};
}

[[gnu::always_inline]] inline StoreNutrients wetland_nutrients() {
  return {parm.wet_solp, parm.wet_psed, parm.wet_orgp, parm.wet_solpg,
          parm.wet_orgn, parm.wet_no3,  parm.wet_no3s, parm.wet_no3g};
}

// The loads of HRU j from the area `u` [ha] draining to the store join it [kg]; the HRU keeps
// the share 1 - f of its loads [kg/ha].
[[gnu::always_inline]] inline void divert_loads(const StoreNutrients& s, int32_t j, float u,
                                                float f) {
  s.solp(j) += (parm.surqsolp(j) + parm.sedminpa(j)) * u;
  s.psed(j) += parm.sedminps(j) * u;
  s.orgp(j) += parm.sedorgp(j) * u;
  s.solpg(j) += parm.minpgw(j) * u;
  s.orgn(j) += parm.sedorgn(j) * u;
  s.no3(j) += parm.surqno3(j) * u;
  s.no3s(j) += parm.latno3(j) * u;
  s.no3g(j) += parm.no3gw(j) * u;
  for (Array<float, 1>* l : {&parm.sedorgn, &parm.surqno3, &parm.latno3, &parm.no3gw, &parm.sedorgp,
                             &parm.sedminpa, &parm.sedminps, &parm.surqsolp, &parm.minpgw}) {
    (*l)(j) *= 1.0f - f;
  }
}

// With the share x of the store's water, the same share of its nutrients leaves the store and
// joins the loads of HRU j [kg/ha].
[[gnu::always_inline]] inline void return_loads(const StoreNutrients& s, int32_t j, float x) {
  const float ha = parm.hru_ha(j);
  parm.sedorgn(j) += s.orgn(j) * x / ha;
  parm.surqno3(j) += s.no3(j) * x / ha;
  parm.latno3(j) += s.no3s(j) * x / ha;
  parm.no3gw(j) += s.no3g(j) * x / ha;
  parm.sedorgp(j) += s.orgp(j) * x / ha;
  parm.sedminps(j) += s.psed(j) * x / ha;
  parm.surqsolp(j) += s.solp(j) * x / ha;
  parm.minpgw(j) += s.solpg(j) * x / ha;
  for (Array<float, 1>* m :
       {&s.orgn, &s.no3, &s.no3s, &s.no3g, &s.orgp, &s.psed, &s.solp, &s.solpg})
    (*m)(j) *= 1.0f - x;
}

// Fraction of a mass that stays after settling at `rate` [m/day] over the surface `sa` [ha]
// from the volume `v` [m3]; 0 from an empty store.
inline float settling_factor(float rate, float sa, float v) {
  if (v <= 0.0f) return 0.0f;
  return 1.0f - std::min(1.0f, rate * sa * 10000.0f / v);
}

}  // namespace kavo
