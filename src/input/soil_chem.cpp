// Soil chemical initialisation of HRU i: the layer concentrations of the soil-chemistry file
// [mg/kg] become nitrogen, phosphorus and residue pools [kg/ha], with defaults where the file
// gives nothing; deep-layer organic carbon, pesticide sorption coefficients, the initial soil
// pesticide [kg/ha] and the watershed's initial nutrient totals.
#include <algorithm>
#include <cmath>

#include "input/input.h"
#include "state/parm.h"

namespace kavo {

// Soil chemical initialisation of HRU i.
void soil_chem() {
  const int32_t j = parm.i;
  const int32_t n = parm.sol_nly(j);

  // -- organic carbon [%] of deep layers without a value, decreasing from the bottom of layer 2
  if (n > 2 && parm.sol_cbn(3, j) <= 0.0f) {
    for (int32_t l = 3; l <= n; ++l) {
      if (parm.sol_cbn(l, j) == 0.0f)
        parm.sol_cbn(l, j) =
            parm.sol_cbn(l - 1, j) * std::exp(-0.001f * (parm.sol_z(l, j) - parm.sol_z(2, j)));
    }
  }

  // -- pesticide sorption coefficients [(mg/kg)/(mg/L)] from the organic carbon
  const int32_t nslots = std::min(parm.npmx, parm.npno.extent(1));
  if (parm.hrupest(j) == 1) {
    for (int32_t k = 1; k <= nslots; ++k) {
      const int32_t p = parm.npno(k);
      if (p <= 0) continue;
      for (int32_t l = 1; l <= n; ++l)
        parm.sol_kp(k, j, l) = parm.skoc(p) * parm.sol_cbn(l, j) / 100.0f;
    }
  }

  // -- fresh organic N and P of the residue in the top layer [kg/ha], residue cover
  parm.sol_fop(1, j) = 0.0003f * parm.sol_rsd(1, j);
  parm.sol_fon(1, j) = 0.0015f * parm.sol_rsd(1, j);
  parm.sol_cov(j) = parm.sol_rsd(1, j);

  // -- nitrate, humic organic N and P, soluble P of each layer [kg/ha]
  float no3_sum = 0.0f, orgn_sum = 0.0f, minp_sum = 0.0f, orgp_sum = 0.0f;
  for (int32_t l = 1; l <= n; ++l) {
    const float top = l > 1 ? parm.sol_z(l - 1, j) : 0.0f;
    const float d = parm.sol_z(l, j) - top;
    if (parm.sol_no3(l, j) <= 0.0f)
      parm.sol_no3(l, j) = 7.0f * std::exp(-parm.sol_z(l, j) / 1000.0f);
    const float w = d * parm.sol_bd(l, j) / 100.0f;  // kg/ha per mg/kg
    parm.sol_no3(l, j) *= w;
    parm.conv_wt(l, j) = 1.0e6f * w;
    const float o =
        parm.sol_orgn(l, j) > 1.0e-4f ? parm.sol_orgn(l, j) : parm.sol_cbn(l, j) / 14.0f * 10000.0f;
    parm.sol_aorgn(l, j) = parm.nactfr * o * w;
    parm.sol_orgn(l, j) = o * w * (1.0f - parm.nactfr);
    if (parm.sol_orgp(l, j) > 1.0e-4f)
      parm.sol_orgp(l, j) *= w;
    else
      parm.sol_orgp(l, j) = 0.125f * parm.sol_orgn(l, j);
    if (parm.sol_solp(l, j) > 1.0e-4f)
      parm.sol_solp(l, j) *= w;
    else
      parm.sol_solp(l, j) = 5.0f * w;
    no3_sum += parm.sol_no3(l, j);
    orgn_sum += parm.sol_aorgn(l, j) + parm.sol_orgn(l, j) + parm.sol_fon(l, j);
  }

  // -- active and stable mineral P [kg/ha] from the phosphorus availability index
  for (int32_t l = 1; l <= n; ++l) {
    parm.sol_actp(l, j) = parm.sol_solp(l, j) * (1.0f - parm.psp) / parm.psp;
    parm.sol_stap(l, j) = 4.0f * parm.sol_actp(l, j);
    minp_sum += parm.sol_solp(l, j) + parm.sol_actp(l, j) + parm.sol_stap(l, j);
    orgp_sum += parm.sol_orgp(l, j) + parm.sol_fop(l, j);
  }

  // -- initial soil pesticide: the file gives it as a concentration [mg/kg] of the top layer,
  //    kept there as an amount [kg/ha]
  if (parm.hrupest(j) == 1 && n >= 1) {
    const float w1 = parm.sol_z(1, j) * parm.sol_bd(1, j) / 100.0f;
    for (int32_t k = 1; k <= nslots; ++k) parm.sol_pst(k, j, 1) *= w1;
  }

  // -- the HRU's share of the watershed's initial nutrient totals [kg/ha]
  const float f = parm.hru_km(j) / parm.da_km;
  parm.basno3i += no3_sum * f;
  parm.basorgni += orgn_sum * f;
  parm.basminpi += minp_sum * f;
  parm.basorgpi += orgp_sum * f;
}

}  // namespace kavo
