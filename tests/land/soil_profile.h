// A small land fixture for the nutrient and erosion routines: one HRU of 1 km2 in subbasin 1
// with a four-layer loam profile (10, 300, 600, 1000 mm), its nutrient pools, basin constants
// at their defaults and a reported year.
#pragma once

#include <cstdint>

#include "input/input.h"
#include "land/hru_setup.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo::test {

inline void soil_profile(int32_t nly = 4) {
  Counts c;
  c.mhru = 1;
  c.mlyr = 6;
  c.mcrdb = 3;
  one_hru(c);
  const int32_t j = 1;
  parm.hru_km(j) = 1.0f;
  parm.hru_ha(j) = 100.0f;
  parm.hru_dafr(j) = 0.5f;
  parm.sol_nly(j) = nly;
  parm.anion_excl(j) = 0.5f;

  const float z[4] = {10.0f, 300.0f, 600.0f, 1000.0f};
  const float bd = 1.4f;
  for (int32_t l = 1; l <= nly; ++l) {
    const float top = l == 1 ? 0.0f : z[l - 2];
    const float thk = z[l - 1] - top;
    parm.sol_z(l, j) = z[l - 1];
    parm.sol_bd(l, j) = bd;
    parm.conv_wt(l, j) = 1.0e6f * thk * bd / 100.0f;
    parm.sol_fc(l, j) = 0.15f * thk;
    parm.sol_ul(l, j) = 0.30f * thk;
    parm.sol_wpmm(l, j) = 0.10f * thk;
    parm.sol_st(l, j) = 0.12f * thk;
    parm.sol_tmp(l, j) = 18.0f;
    parm.sol_cbn(l, j) = 1.5f / static_cast<float>(l);
    // nutrient pools [kg/ha]
    parm.sol_no3(l, j) = 2.0f + l;
    parm.sol_nh3(l, j) = 0.5f * l;
    parm.sol_orgn(l, j) = 40.0f * thk / 100.0f;
    parm.sol_aorgn(l, j) = 1.2f * thk / 100.0f;
    parm.sol_orgp(l, j) = 5.0f * thk / 100.0f;
    parm.sol_solp(l, j) = 0.8f * thk / 100.0f;
    parm.sol_actp(l, j) = 1.6f * thk / 100.0f;
    parm.sol_stap(l, j) = 6.0f * thk / 100.0f;
  }
  parm.sol_rsd(1, j) = 1500.0f;
  parm.sol_rsd(2, j) = 400.0f;
  parm.sol_fon(1, j) = 6.0f;
  parm.sol_fon(2, j) = 1.0f;
  parm.sol_fop(1, j) = 0.8f;
  parm.sol_fop(2, j) = 0.2f;
  soil_depth_factors(j);  // as the soil set-up works them out from the depths

  // basin constants at the basin file's defaults
  parm.nactfr = 0.02f;
  parm.cmn = 0.0003f;
  parm.cdn = 1.4f;
  parm.sdnco = 1.1f;
  parm.nperco = 0.2f;
  parm.pperco = 10.0f;
  parm.phoskd = 175.0f;
  parm.psp = 0.4f;
  parm.rsdco = 0.05f;
  parm.rcn = 1.0f;

  // a reported year
  parm.curyr = 2;
  parm.nyskip = 0;
}

// Totals of the HRU's layer pools [kg/ha].
inline float layer_n(int32_t l) {
  return parm.sol_no3(l, 1) + parm.sol_nh3(l, 1) + parm.sol_orgn(l, 1) + parm.sol_aorgn(l, 1) +
         parm.sol_fon(l, 1);
}
inline float layer_p(int32_t l) {
  return parm.sol_solp(l, 1) + parm.sol_actp(l, 1) + parm.sol_stap(l, 1) + parm.sol_orgp(l, 1) +
         parm.sol_fop(l, 1);
}
inline float profile_no3() {
  return layer_sum(parm.sol_no3);
}

}  // namespace kavo::test
