// Pesticides of the HRU day: wash-off from the foliage, first-order decay on the foliage and in
// the soil, dissolved transport down the profile and into runoff and lateral flow, and the
// sorbed pesticide carried away with the eroded sediment. Every routine skips an HRU without
// pesticides (hrupest 0) and slots without a database number (npno 0).
#include "land/pesticides.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "state/parm.h"

namespace kavo {

namespace {

// Pools below this amount [kg/ha] are neither washed off, decayed nor moved.
constexpr float kMinPool = 1.0e-4f;

}  // namespace

// Pesticide washed off the foliage onto the top soil layer by the day's rain [kg/ha]; the
// subbasin day calls it on days of at least 2.54 mm of precipitation.
void washp() {
  const int32_t j = parm.ihru;
  if (parm.hrupest(j) == 0) return;
  for (int32_t k = 1; k <= parm.npmx; ++k) {
    const int32_t n = parm.npno(k);
    if (n <= 0) continue;
    if (parm.plt_pst(k, j) >= kMinPool) {
      const float w = std::min(parm.plt_pst(k, j), parm.pst_wof(n) * parm.plt_pst(k, j));
      parm.plt_pst(k, j) -= w;
      parm.sol_pst(k, j, 1) += w;
    }
  }
}

// First-order decay of the pesticide in every soil layer and on the foliage, by the daily
// fractions that remain (from the database half-lives). The amount degraded goes into the
// watershed total in every year, reported or not.
void decay() {
  const int32_t j = parm.ihru;
  if (parm.hrupest(j) == 0) return;
  const float w = parm.hru_dafr(j);
  for (int32_t k = 1; k <= parm.npmx; ++k) {
    const int32_t n = parm.npno(k);
    if (n <= 0) continue;

    // -- 1. soil layers
    for (int32_t ly = 1; ly <= parm.sol_nly(j); ++ly) {
      const float x = parm.sol_pst(k, j, ly);  //[kg/ha]
      if (x >= kMinPool) {
        parm.sol_pst(k, j, ly) = parm.decay_s(n) * x;
        parm.wshd_pstdg(k) += (x - parm.sol_pst(k, j, ly)) * w;
      }
    }

    // -- 2. foliage
    const float x = parm.plt_pst(k, j);  //[kg/ha]
    if (x >= kMinPool) {
      parm.plt_pst(k, j) = parm.decay_f(n) * x;
      parm.wshd_pstdg(k) += (x - parm.plt_pst(k, j)) * w;
    }
  }
}

// Dissolved pesticide of the day: layer by layer from the surface, the mobile part of each
// layer's pesticide goes down with percolation (below the profile from the bottom layer), into
// surface runoff (layer 1) and into lateral flow; concentrations are capped at a hundredth of
// the water solubility [mg/L], i.e. in kg/ha per mm of water.
void pestlch() {
  const int32_t j = parm.ihru;
  if (parm.hrupest(j) == 0) return;
  const int32_t nly = parm.sol_nly(j);
  // Bulk density of layer 1 [Mg/m3]: the model partitions every layer with it, not with the
  // layer's own density; kept so on purpose.
  const float bd1 = parm.sol_bd(1, j);

  for (int32_t i = 1; i <= nly; ++i) {
    const float thick = parm.sol_z(i, j) - (i == 1 ? 0.0f : parm.sol_z(i - 1, j));  //[mm]
    const float prk = parm.sol_prk(i, j);                                           //[mm]
    const float flat = parm.flat(i, j);                                             //[mm]
    const float surq = parm.surfq(j);                                               //[mm]

    for (int32_t k = 1; k <= parm.npmx; ++k) {
      const int32_t n = parm.npno(k);
      if (n <= 0) continue;

      // -- 1. partitioning divisor [mm]; that of layer 1 is kept for the sediment step
      const float zd = bd1 * thick * parm.sol_kp(k, j, i) + parm.sol_ul(i, j);
      if (i == 1) parm.zdb(k, j) = zd;

      // -- 2. nothing to move, or no water leaving the layer
      if (parm.sol_pst(k, j, i) < kMinPool) continue;
      const float q = i == 1 ? prk + flat + surq : prk + flat;  //[mm]
      if (q <= 0.0f) continue;

      // -- 3. mobile pesticide [kg/ha]
      const float m = parm.sol_pst(k, j, i) * (1.0f - std::exp(-q / (zd + 1.0e-6f)));

      // -- 4. concentrations in percolate (c) and in runoff and lateral flow (cs) [kg/ha/mm]
      const float cap = parm.pst_wsol(n) / 100.0f;
      float c, cs;
      if (i == 1) {
        c = std::min(cap, m / (1.0e-6f + prk + (surq + flat) * parm.percop));
        cs = parm.percop * c;
      } else {
        c = std::min(cap, m / (1.0e-6f + prk + flat));
        cs = c;
      }

      // -- 5. leaching to the next layer, or below the profile from the bottom layer
      const float leached = std::min(parm.sol_pst(k, j, i), prk * c);
      parm.sol_pst(k, j, i) -= leached;
      if (i < nly)
        parm.sol_pst(k, j, i + 1) += leached;
      else
        parm.pstsol(k) = leached;

      // -- 6. surface runoff, from layer 1 only
      if (i == 1) {
        parm.pst_surq(k, j) = std::min(parm.sol_pst(k, j, 1), cs * surq);
        parm.sol_pst(k, j, 1) -= parm.pst_surq(k, j);
      }

      // -- 7. lateral flow
      const float lat = std::min(parm.sol_pst(k, j, i), flat * cs);
      parm.sol_pst(k, j, i) -= lat;
      parm.lat_pst(k) += lat;
    }
  }
}

// Pesticide sorbed to the sediment of the day [kg/ha], from the layer-1 pool through the
// sorption coefficient and the partitioning divisor pestlch kept, times the enrichment ratio
// (the chemistry file's, else the day's). Only the HRU form (iwave 0) exists.
void pesty(int32_t& iwave) {
  (void)iwave;
  const int32_t j = parm.ihru;
  if (parm.hrupest(j) == 0) return;
  for (int32_t k = 1; k <= parm.npmx; ++k) {
    if (parm.npno(k) <= 0) continue;
    const float x = parm.sol_pst(k, j, 1);  //[kg/ha]
    if (x < kMinPool) continue;

    // -- 1. enrichment ratio
    const float er = parm.pst_enr(k, j) > 0.0f ? parm.pst_enr(k, j) : parm.enratio;

    // -- 2. sorbed concentration [mg/kg]
    const float cp = 100.0f * parm.sol_kp(k, j, 1) * x / (parm.zdb(k, j) + 1.0e-10f);

    // -- 3. load with the sediment [kg/ha], at most the layer's pesticide
    parm.pst_sed(k, j) =
        std::min(x, std::max(0.0f, 0.001f * parm.sedyld(j) * cp * er / parm.hru_ha(j)));
    parm.sol_pst(k, j, 1) -= parm.pst_sed(k, j);
  }
}

}  // namespace kavo
