// Percolation, lateral flow, crack bypass flow and tile drainage of the current HRU: the day's
// infiltration moves down the soil profile layer by layer; water above field capacity
// percolates or flows laterally, water above saturation is pushed on, and a perched water
// table above a tile drain is drained.
#include <cmath>

#include "helpers/helpers.h"
#include "land/hydrology.h"
#include "state/parm.h"

namespace kavo {

// Moves the day's infiltration inflpcp [mm] through the profile of HRU ihru: sol_st, sol_prk,
// flat, latq, sepbtm, qtile and sol_sw.
void percmain() {
  const int32_t j = parm.ihru;
  const int32_t nly = parm.sol_nly(j);
  parm.satex_surq = 0.0f;

  // 1. inflow to layer 1 from the surface, after the crack bypass
  float inflow = 0.0f;  // water handed to the next layer down [mm]
  if (parm.icrk == 1) {
    parm.sepday = fmax_inline(0.0f, parm.inflpcp - parm.voltot);
    inflow = parm.sepday;
    percmacro();
  } else {
    parm.sepday = parm.inflpcp;
    inflow = parm.sepday;
  }

  // 2. layer by layer: percolation and lateral flow out of each layer, water above
  // saturation pushed on
  for (int32_t ly = 1; ly <= nly; ++ly) {
    parm.sepday = 0.0f;
    parm.latlyr = 0.0f;
    parm.sol_st(ly, j) += inflow;
    parm.sw_excess = parm.sol_st(ly, j) - parm.sol_fc(ly, j);
    float down = 0.0f;  // water leaving the layer downward [mm]
    float lat = 0.0f;   // lateral flow out of the layer [mm]
    if (parm.sw_excess > 1.0e-5f) {
      int32_t l = ly;
      percmicro(l);
      parm.sol_st(ly, j) = fmax_inline(1.0e-6f, parm.sol_st(ly, j) - parm.sepday - parm.latlyr);
      sat_excess(l);
      down = parm.sepday;
      lat = parm.latlyr;
    }
    if (ly == nly) parm.sepbtm(j) += down;
    parm.latq(j) += lat;
    parm.flat(ly, j) = lat;
    parm.sol_prk(ly, j) += down;
    inflow = down;
  }

  // 3. tile drainage of a perched water table, with the profile water as it stood before
  // today's percolation; a frozen layer 2 stops it
  parm.qtile = 0.0f;
  if (parm.sol_tmp(2, j) > 0.0f) {
    const float sw = parm.sol_sw(j);
    const float sumfc = parm.sol_sumfc(j);
    float tile = 0.0f;  // tile flow of the day [mm]
    if (sw > sumfc && parm.ddrain(j) > 0.0f) {
      // height of the perched water table above the impervious layer [mm]
      const float span = fmax_inline(1.1f * sumfc, 0.5f * parm.sol_sumul(j)) - sumfc;
      const float fill = span > 0.0f ? fmin_inline(1.0f, (sw - sumfc) / span) : 1.0f;
      const float wt = parm.dep_imp(j) * fill;
      const float above = parm.dep_imp(j) - parm.ddrain(j);  // drain height above it [mm]
      if (wt >= above && wt > 0.0f) {
        const float drainable = (sw - sumfc) * (wt - above) / wt;
        tile = drainable * (1.0f - std::exp(-24.0f / parm.tdrain(j)));
      }
    }
    if (tile > 0.0f) {
      // taken from the water above field capacity of the layers, from the top down
      float need = tile;
      for (int32_t ly = 1; ly <= nly; ++ly) {
        if (need <= 0.0f) break;
        const float excess = parm.sol_st(ly, j) - parm.sol_fc(ly, j);
        if (excess > 0.0f) {
          if (excess > need) {
            parm.sol_st(ly, j) -= need;
            need = 0.0f;
          } else {
            parm.sol_st(ly, j) = parm.sol_fc(ly, j);
            need -= excess;
          }
        }
      }
      parm.qtile = need > 0.0f ? fmax_inline(0.0f, tile - need) : tile;
    }
  }

  // 4. profile water [mm]
  float sum = 0.0f;
  for (int32_t ly = 1; ly <= nly; ++ly) sum += parm.sol_st(ly, j);
  parm.sol_sw(j) = sum;
}

// Crack bypass flow: the infiltration that enters the cracks fills the layers below field
// capacity from the bottom of the profile up; part of it leaves the profile at the bottom.
void percmacro() {
  const int32_t j = parm.ihru;
  const int32_t nly = parm.sol_nly(j);
  float bypass = fmin_inline(parm.voltot, parm.inflpcp);  // water in the cracks [mm]
  if (bypass <= 1.0e-4f || nly < 1) return;

  for (int32_t ly = nly; ly >= 1; --ly) {
    // 1. the bottom layer lets a share leave the profile directly
    if (ly == nly) {
      const float ztop = nly > 1 ? parm.sol_z(nly - 1, j) : 0.0f;
      const float thick = parm.sol_z(nly, j) - ztop;  // [mm]
      const float c = thick > 0.0f ? 0.5f * parm.volcr(nly, j) / thick * parm.voltot : 0.0f;
      if (bypass > c) {
        parm.sepbtm(j) += c;
        parm.sol_prk(nly, j) += c;
        bypass -= c;
      } else {
        parm.sepbtm(j) += bypass;
        parm.sol_prk(nly, j) += bypass;
        bypass = 0.0f;
      }
    }
    // 2. the layer is filled up to field capacity; what enters a layer counts as percolation
    // out of the layer above
    const float room = parm.sol_fc(ly, j) - parm.sol_st(ly, j);
    if (room > 0.0f) {
      const float fill = fmin_inline(bypass, room);
      parm.sol_st(ly, j) += fill;
      bypass -= fill;
      if (ly > 1) parm.sol_prk(ly - 1, j) += fill;
    }
    // 3. stop once the cracks are empty
    if (bypass < 1.0e-6f) break;
  }

  // what is still in the cracks leaves at the bottom; a remainder of 1e-4 mm or less is lost
  if (bypass > 1.0e-4f) {
    parm.sepbtm(j) += bypass;
    parm.sol_prk(nly, j) += bypass;
  }
}

// Percolation sepday and lateral flow latlyr [mm] out of soil layer ly of HRU ihru, from the
// water above field capacity sw_excess. Kept out of line: inlined, the set-up of its arrays moves
// to the start of percmain and costs more instructions there than the call does.
[[gnu::noinline]] void percmicro(int32_t& ly) {
  const int32_t j = parm.ihru;

  // 1. a frozen layer passes nothing
  if (parm.sol_tmp(ly, j) <= 0.0f) {
    parm.sepday = 0.0f;
    return;
  }

  // 2. thickness and drainable volume of the layer [mm]
  const float dz = parm.sol_z(ly, j) - (ly > 1 ? parm.sol_z(ly - 1, j) : 0.0f);
  const float dp = parm.sol_ul(ly, j) - parm.sol_fc(ly, j);

  // 3. lateral flow by the kinematic storage model
  const float ho = dp != 0.0f ? 2.0f * parm.sw_excess / (dp / dz) : 0.0f;
  float lat = 0.024f * ho * parm.sol_k(ly, j) * parm.hru_slp(j) / parm.slsoil(j);
  if (lat < 0.0f) lat = 0.0f;
  if (lat > parm.sw_excess) lat = parm.sw_excess;

  // 4. percolation by the storage routing of the layer's travel time: the day's share
  // 1 - exp(-24 / sol_hk) is the profile's (soil set-up)
  float sep = parm.sw_excess * parm.sol_prkf(ly, j);

  // 5. the bottom layer percolates less near the impervious layer, t / (t + exp(8.833 -
  // 2.598 t)) of its rate at the distance t [m] above it (the profile's), nothing on it
  if (ly == parm.sol_nly(j)) {
    const float t = parm.imp_dist(j);  // [m]
    if (t < 1.0e-4f) {
      sep = 0.0f;
    } else {
      sep = sep * t / parm.imp_div(j);
    }
  }

  // 6. both together take at most the water above field capacity
  if (sep + lat > parm.sw_excess) {
    const float sum = sep + lat;
    parm.latlyr = parm.sw_excess * lat / sum;
    parm.sepday = parm.sw_excess * sep / sum;
  } else {
    parm.latlyr = lat;
    parm.sepday = sep;
  }
}

// Water above saturation in soil layer ly of HRU ihru after its percolation: above the bottom
// it goes down with the percolation; in the bottom layer it is pushed up through the layers
// above, and what layer 1 cannot hold leaves as surface runoff: it joins the runoff lag store
// and is counted in the day's generated runoff (by surfstor).
void sat_excess(int32_t& ly) {
  const int32_t j = parm.ihru;
  const int32_t nly = parm.sol_nly(j);
  const float surplus = parm.sol_st(ly, j) - parm.sol_ul(ly, j);
  if (surplus <= 1.0e-4f) return;
  parm.sol_st(ly, j) = parm.sol_ul(ly, j);

  // 1. above the bottom layer: the surplus percolates
  if (ly < nly) {
    parm.sepday += surplus;
    return;
  }

  // 2. bottom layer: the surplus moves up while the layers above are saturated
  float up = surplus;  // water moving up [mm]
  for (int32_t l = ly - 1; l >= 1 && up > 0.0f; --l) {
    parm.sol_st(l, j) += up;
    up = 0.0f;
    if (parm.sol_st(l, j) > parm.sol_ul(l, j)) {
      up = parm.sol_st(l, j) - parm.sol_ul(l, j);
      parm.sol_st(l, j) = parm.sol_ul(l, j);
    }
  }
  if (up > 0.0f) {
    parm.surf_bs(1, j) += up;
    parm.satex_surq += up;
  }
}

}  // namespace kavo
