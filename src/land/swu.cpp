// Plant water uptake: rooting depth, aeration stress, transpiration taken layer by layer along
// an exponential demand curve over the rooting depth, and the water stress of the plant.
#include <algorithm>
#include <cmath>

#include "helpers/helpers.h"
#include "land/plant_values.h"
#include "land/plants.h"
#include "state/parm.h"

namespace kavo {

// Takes the day's transpiration ep_day [mm] of the plant of HRU ihru out of the layers within
// its rooting depth sol_rd [mm] and sets the aeration and water stress factors.
void swu() {
  const int32_t j = parm.ihru;
  const int32_t cls = plant_idc(j);

  // -- 1. rooting depth [mm]: annuals and the classes rooting with heat units reach the
  //    maximum at 0.4 of their season, the others root to the full depth at once
  const float zmx = parm.sol_zmx(j);
  if (cls == 1 || cls == 2 || cls == 4 || cls == 5) {
    parm.sol_rd = std::max(10.0f, std::min(zmx, 2.5f * parm.phuacc(j) * zmx));
  } else {
    parm.sol_rd = zmx;
  }

  // -- 2. no demand worth taking
  if (parm.ep_max <= 0.01f) {
    parm.strsw(j) = 1.0f;
    return;
  }

  // -- 3. aeration stress of a profile wetter than field capacity
  if (parm.sol_sw(j) > parm.sol_sumfc(j)) {
    const float room = parm.sol_sumul(j) - parm.sol_sumfc(j);  // [mm]
    // a profile without water between field capacity and saturation counts as saturated
    const float s = room > 0.0f ? (parm.sol_sw(j) - parm.sol_sumfc(j)) / room : 1.0f;
    parm.strsa(j) = 1.0f - s / (s + std::exp(0.176f - 4.544f * s));
  } else {
    parm.strsa(j) = 1.0f;
  }

  // -- 4. uptake by layer down to the rooting depth; a layer short of its share passes the
  //    unmet part, scaled by epco, to the layers below
  const float rd = parm.sol_rd;
  float taken = 0.0f;   // water taken so far [mm]
  float demand = 0.0f;  // cumulative demand down to the layer above [mm]
  const int32_t nly = parm.sol_nly(j);
  for (int32_t k = 1; k <= nly; ++k) {
    const bool last = parm.sol_z(k, j) >= rd;
    const float gx = last ? rd : parm.sol_z(k, j);
    float cum;
    if (rd <= 0.01f) {
      cum = parm.ep_max / parm.uobw;
    } else {
      // (the exponential recurs for the layer while the rooting depth stays: memo swu_memo)
      const float x = memo_exp(-parm.ubw * gx / rd, parm.swu_memo(1, k, j), parm.swu_memo(2, k, j));
      cum = parm.ep_max * (1.0f - x) / parm.uobw;
    }
    float w = (cum - demand) + (demand - taken) * parm.epco(j);
    w = std::min(w, parm.sol_st(k, j));
    // a dry layer keeps at least 1e-6 mm
    parm.sol_st(k, j) = std::max(1e-6f, parm.sol_st(k, j) - w);
    taken += w;
    demand = cum;
    if (last) break;
  }

  // -- 5. profile water [mm]
  float sw = 0.0f;
  for (int32_t k = 1; k <= nly; ++k) sw += parm.sol_st(k, j);
  parm.sol_sw(j) = sw;

  // -- 6. transpiration and water stress
  parm.ep_day = taken;
  parm.strsw(j) = parm.strsa(j) * parm.ep_day / parm.ep_max;
}

}  // namespace kavo
