// Soil physical initialisation of HRU i: water contents and pools of each layer, percolation
// travel times, crack volumes, profile sums, the tile-drain layer, the USLE multiplier, the
// wetting-front suction, the watershed sums and the curve-number parameters.
#include <cmath>

#include "input/input.h"
#include "state/parm.h"

namespace kavo {

// Depth factors of the profile of HRU j that depend on nothing but its depths and bulk density,
// worked out once instead of every day: the maximum damping depth of the soil temperature [mm]
// and its logarithm, the divisor of the soil-evaporation depth distribution of each layer and
// the volatilisation depth factor of each layer (the same single-precision expressions).
void soil_depth_factors(int32_t j) {
  const float b = parm.sol_avbd(j);  //[Mg/m3]
  const float dp = 1000.0f + 2500.0f * b / (b + 686.0f * std::exp(-5.63f * b));
  parm.sol_dmx(j) = dp;
  parm.sol_dlog(j) = std::log(500.0f / dp);
  for (int32_t l = 1; l <= parm.sol_nly(j); ++l) {
    const float z = parm.sol_z(l, j);  //[mm]
    parm.sol_evden(l, j) = z + std::exp(2.374f - 0.00713f * z);
    const float top = l == 1 ? 0.0f : parm.sol_z(l - 1, j);
    const float zmid = (top + z) / 2.0f;
    parm.sol_voldf(l, j) = 1.0f - zmid / (zmid + std::exp(4.706f - 0.0305f * zmid));
  }
}

// Percolation factors of the profile of HRU j that depend on nothing but its travel times and
// depths, worked out once instead of every day: the share of the water above field capacity
// that leaves each layer in a day, and the impervious layer's distance below the profile and the
// divisor of the bottom layer's percolation (the same single-precision expressions).
void soil_percolation_factors(int32_t j) {
  const int32_t n = parm.sol_nly(j);
  for (int32_t l = 1; l <= n; ++l)
    parm.sol_prkf(l, j) = 1.0f - std::exp(-24.0f / parm.sol_hk(l, j));
  if (n < 1) return;
  const float t = (parm.dep_imp(j) - parm.sol_z(n, j)) / 1000.0f;  //[m]
  parm.imp_dist(j) = t;
  parm.imp_div(j) = t < 1.0e-4f ? 0.0f : t + std::exp(8.833f - 2.598f * t);
}

// Soil physical initialisation of HRU i.
void soil_phys() {
  const int32_t j = parm.i;
  const int32_t n = parm.sol_nly(j);

  // -- coarse fragments: rock content [%] becomes the USLE coarse-fragment factor
  parm.rock(j) = std::exp(-0.053f * parm.rock(j));
  parm.usle_mult(j) = parm.rock(j) * 11.8f * parm.usle_k(j) * parm.usle_p(j) * parm.usle_ls(j);

  // -- water contents at wilting point and field capacity [mm/mm], porosity
  for (int32_t l = 1; l <= n; ++l) {
    float wp = 0.4f * parm.sol_clay(l, j) * parm.sol_bd(l, j) / 100.0f;
    if (wp <= 0.0f) wp = 0.005f;
    const float p = 1.0f - parm.sol_bd(l, j) / 2.65f;
    parm.sol_por(l, j) = p;
    const float u = wp + parm.sol_awc(l, j);
    if (u < p) {
      parm.sol_wp(l, j) = wp;
      parm.sol_up(l, j) = u;
    } else {
      // field capacity would reach the porosity: keep 5 % air-filled pores
      const float t = (p - 0.05f) - parm.sol_awc(l, j);
      if (t > 0.0f) {
        parm.sol_wp(l, j) = t;
        parm.sol_up(l, j) = p - 0.05f;
      } else {
        parm.sol_up(l, j) = 0.75f * p;
        parm.sol_wp(l, j) = 0.25f * p;
      }
    }
  }

  // -- water pools [mm] and largest crack volume [mm] of each layer
  float porsum = 0.0f;  // porosity times thickness [mm]
  for (int32_t l = 1; l <= n; ++l) {
    const float top = l > 1 ? parm.sol_z(l - 1, j) : 0.0f;
    const float d = parm.sol_z(l, j) - top;
    parm.sol_ul(l, j) = (parm.sol_por(l, j) - parm.sol_wp(l, j)) * d;
    parm.sol_fc(l, j) = (parm.sol_up(l, j) - parm.sol_wp(l, j)) * d;
    parm.sol_wpmm(l, j) = parm.sol_wp(l, j) * d;
    parm.crdep(l, j) = 0.916f * parm.sol_crk(j) * std::exp(-0.0012f * parm.sol_z(l, j)) * d;
    porsum += parm.sol_por(l, j) * d;
  }

  // -- profile sums [mm], initial soil water [mm], travel time [h], initial crack volume [mm]
  for (int32_t l = 1; l <= n; ++l) {
    parm.sol_sumwp(j) += parm.sol_wpmm(l, j);
    parm.sol_sumul(j) += parm.sol_ul(l, j);
    parm.sol_sumfc(j) += parm.sol_fc(l, j);
    parm.sol_st(l, j) = parm.sol_fc(l, j) * parm.ffc(j);
    parm.sol_hk(l, j) = std::max(1.0f, (parm.sol_ul(l, j) - parm.sol_fc(l, j)) / parm.sol_k(l, j));
    parm.sol_sw(j) += parm.sol_st(l, j);
    parm.volcr(l, j) =
        (parm.sol_fc(l, j) - parm.sol_st(l, j)) * parm.crdep(l, j) / parm.sol_fc(l, j);
  }
  soil_percolation_factors(j);

  // -- average porosity and bulk density [Mg/m3] of the profile
  parm.sol_avpor(j) = porsum / parm.sol_z(n, j);
  parm.sol_avbd(j) = 2.65f * (1.0f - parm.sol_avpor(j));
  soil_depth_factors(j);

  // -- tile drain: the first layer reaching below the drain depth
  if (parm.ddrain(j) <= 0.0f) {
    parm.ldrain(j) = 0;
  } else {
    for (int32_t l = 1; l <= n; ++l) {
      if (parm.ddrain(j) < parm.sol_z(l, j)) {
        parm.ldrain(j) = l;
        break;
      }
    }
  }

  // -- wetting-front suction [mm] (Rawls-Brakensiek) for the Green & Ampt method
  if (parm.ievent > 0) {
    const float p = parm.sol_por(1, j);
    const float c = parm.sol_clay(1, j);
    const float s = 100.0f - parm.silt(j) - parm.sol_clay(1, j);  // sand [%]
    const float c2 = c * c, p2 = p * p, s2 = s * s;  // squares first, as the regression has them
    parm.wfsh(j) = 10.0f * std::exp(6.5309f - 7.32561f * p + 0.001583f * c2 + 3.809479f * p2 +
                                    0.000344f * s * c - 0.049837f * s * p + 0.001608f * s2 * p2 +
                                    0.001602f * c2 * p2 - 0.0000136f * s2 * c - 0.003479f * c2 * p -
                                    0.000799f * s2 * p);
  }

  // -- watershed sums of initial soil water and snow [mm]
  const float w = parm.hru_km(j) / parm.da_km;
  parm.wshd_sw += parm.sol_sw(j) * w;
  parm.wshd_snob += parm.sno_hru(j) * w;

  // -- curve-number parameters from the moisture condition II curve number
  curno(parm.cn2(j), j);
}

}  // namespace kavo
