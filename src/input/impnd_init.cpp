// Impoundment initialisation: the missing spillway and water-level areas and volumes of the
// ponds and wetlands, their units and surface-area laws, each HRU's share of its subbasin's
// pond and wetland, the sediment settling factor of the HRU's impoundments and the watershed
// pond and reservoir totals.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "input/input.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Log10 difference of the two volumes of a surface-area law, kept away from 0.
float log_span(float high, float low) {
  float d = std::log10(high) - std::log10(low);
  if (d <= 1.0e-4f) d = 0.001f;
  return d;
}

// Wetland of HRU j: defaults, units, the surface-area law through the normal and maximum
// levels, and the HRU's share of the areas, volumes and initial nutrient masses.
void wetland_init(int32_t j) {
  // 1. no wetland drains the HRU
  if (parm.wet_fr(j) == 0.0f) {
    parm.wet_vol(j) = 0.0f;
    return;
  }
  float mx = parm.wet_mxvol(j);   // [10^4 m3]
  float nv = parm.wet_nvol(j);    // [10^4 m3]
  float nsa = parm.wet_nsa(j);    // [ha]
  float mxsa = parm.wet_mxsa(j);  // [ha]
  float v = parm.wet_vol(j);      // [10^4 m3]
  if (mx + nv <= 0.0f) {
    // 2. a wetland without volume is switched off
    parm.wet_fr(j) = 0.0f;
  } else {
    // 3.1 default levels and areas
    if (mx <= 0.0f) mx = 1.11f * nv;
    if (nv <= 0.0f) nv = 0.9f * mx;
    if (nsa <= 0.0f) nsa = 0.08f * nv;
    if (mxsa <= 0.0f) mxsa = 1.5f * nsa;
    if (v <= 0.0f) v = nv;
    v = std::min(v, mx);
    // 3.2 sediment concentrations [mg/L] -> [t/m3]
    parm.wet_sed(j) = parm.wet_sed(j) * 1.0e-6f;
    parm.wet_nsed(j) = parm.wet_nsed(j) * 1.0e-6f;
    // 3.3 volumes [10^4 m3] -> [m3]
    nv = nv * 10000.0f;
    mx = mx * 10000.0f;
    v = v * 10000.0f;
    // 3.4
    parm.wshd_wetfr += parm.hru_dafr(j) * parm.wet_fr(j);
    // 3.5 surface area [ha] = bw1 x volume [m3] ^ bw2, through the maximum level
    if (mxsa - nsa <= 0.0f || mx - nv <= 0.0f) {
      parm.bw2(j) = 0.9f;
      parm.bw1(j) = nsa / std::pow(nv, 0.9f);
    } else {
      const float b = (std::log10(mxsa) - std::log10(nsa)) / log_span(mx, nv);
      parm.bw2(j) = std::min(b, 0.9f);
      parm.bw1(j) = mxsa / std::pow(mx, parm.bw2(j));
    }
  }
  // 3.6 the HRU's share; the initial masses, formed from the subbasin's initial volume, take
  // the same share as the volume
  const float fr = parm.hru_fr(j);
  parm.wet_nsa(j) = nsa * fr;
  parm.wet_mxsa(j) = mxsa * fr;
  parm.wet_nvol(j) = nv * fr;
  parm.wet_mxvol(j) = mx * fr;
  parm.wet_vol(j) = v * fr;
  parm.wet_no3(j) = parm.wet_no3(j) * fr;
  parm.wet_solp(j) = parm.wet_solp(j) * fr;
  parm.wet_orgn(j) = parm.wet_orgn(j) * fr;
  parm.wet_orgp(j) = parm.wet_orgp(j) * fr;
}

// Pond of HRU j: defaults, units, the watershed totals, the surface-area law through the
// spillways and the HRU's share of the areas, volumes and initial nutrient masses.
void pond_init(int32_t j) {
  // 1. no pond drains the HRU
  if (parm.pnd_fr(j) == 0.0f) {
    parm.pnd_vol(j) = 0.0f;
    return;
  }
  float ev = parm.pnd_evol(j);  // [10^4 m3]
  float pv = parm.pnd_pvol(j);  // [10^4 m3]
  float psa = parm.pnd_psa(j);  // [ha]
  float esa = parm.pnd_esa(j);  // [ha]
  float v = parm.pnd_vol(j);    // [10^4 m3]
  const float fr = parm.hru_fr(j);
  if (ev + pv <= 0.0f) {
    // 2. a pond without volume is no pond
    parm.pnd_fr(j) = 0.0f;
  } else {
    // 3.1 default spillway volumes and areas
    if (ev <= 0.0f) ev = 1.11f * pv;
    if (pv <= 0.0f) pv = 0.9f * ev;
    if (psa <= 0.0f) psa = 0.08f * pv;
    if (esa <= 0.0f) esa = 1.5f * psa;
    // 3.2 sediment concentrations [mg/L] -> [t/m3]
    parm.pnd_sed(j) = parm.pnd_sed(j) * 1.0e-6f;
    parm.pnd_nsed(j) = parm.pnd_nsed(j) * 1.0e-6f;
    // 3.3 the initial volume within a tenth of the flood pool; volumes -> [m3]
    v = std::min(v, pv + 0.1f * (ev - pv));
    ev = ev * 10000.0f;
    pv = pv * 10000.0f;
    v = v * 10000.0f;
    // 3.4 watershed totals of the HRU's share of the pond
    parm.wshd_pndsed += parm.pnd_sed(j) * v * fr;
    parm.wshd_pndv += v * fr;
    parm.wshd_pndfr += parm.hru_dafr(j) * parm.pnd_fr(j);
    // 3.5 surface area [ha] = bp1 x volume [m3] ^ bp2; a capped law passes through the
    // principal spillway
    if (esa - psa <= 0.0f || ev - pv <= 0.0f) {
      parm.bp2(j) = 0.9f;
      parm.bp1(j) = psa / std::pow(pv, 0.9f);
    } else {
      const float b = (std::log10(esa) - std::log10(psa)) / log_span(ev, pv);
      if (b <= 0.9f) {
        parm.bp2(j) = b;
        parm.bp1(j) = esa / std::pow(ev, b);
      } else {
        parm.bp2(j) = 0.9f;
        parm.bp1(j) = psa / std::pow(pv, 0.9f);
      }
    }
  }
  // 3.6 the HRU's share; the initial masses take the same share as the volume
  parm.pnd_psa(j) = psa * fr;
  parm.pnd_esa(j) = esa * fr;
  parm.pnd_pvol(j) = pv * fr;
  parm.pnd_evol(j) = ev * fr;
  parm.pnd_vol(j) = v * fr;
  parm.pnd_no3(j) = parm.pnd_no3(j) * fr;
  parm.pnd_solp(j) = parm.pnd_solp(j) * fr;
  parm.pnd_orgn(j) = parm.pnd_orgn(j) * fr;
  parm.pnd_orgp(j) = parm.pnd_orgp(j) * fr;
}

}  // namespace

// Completes the ponds and wetlands of every HRU after all files are read, derives the daily
// sediment settling factor of each HRU's impoundments from its top-soil texture and forms the
// watershed areas that drain into ponds and that reservoirs stand for. Runs once per reading.
void impnd_init() {
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    wetland_init(j);
    pond_init(j);
  }

  // -- settling factor: exp(-0.184 x median particle diameter [um]), the diameter estimated
  // from the clay, silt and sand (the rest) fractions of the top layer
  for (int32_t j = 1; j <= parm.nhru; ++j) parm.silt(j) = parm.silt(j) / 100.0f;
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    parm.sol_clay(1, j) = parm.sol_clay(1, j) / 100.0f;
    const float c = parm.sol_clay(1, j);
    const float s = parm.silt(j);
    const float d50 = std::exp(0.41f * c + 2.71f * s + 5.7f * (1.0f - s - c));  //[um]
    parm.sed_stl(j) = std::exp(-0.184f * d50);
  }

  // -- watershed areas [ha]
  parm.wshd_pndha = parm.wshd_pndfr * parm.da_ha;
  parm.wshd_resha = parm.wshd_resfr * parm.da_ha;
}

}  // namespace kavo
