// Erosion of the HRU day: the rainfall erosion index, the sediment yield by the Modified
// Universal Soil Loss Equation (MUSLE, Williams 1975) and the sediment of lateral and
// groundwater flow.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "helpers/helpers.h"
#include "land/nutrients.h"
#include "land/plant_values.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Cover factor of the day [-]: falls from 0.8 on bare soil towards the plant's minimum cover
// factor as the residue cover sol_cov [kg/ha] grows; an HRU without a plant keeps the
// bare-soil factor whatever its residue.
float cover_factor(int32_t j) {
  const float cvm = plant_cvm(j);
  return std::exp((-0.2231f - cvm) * std::exp(-0.00115f * parm.sol_cov(j)) + cvm);
}

}  // namespace

// Rainfall erosion index of the day from the rain p [mm] and a drawn half-hour rainfall
// fraction; one draw of the half-hour stream of the HRU whenever p is above 1e-4 mm.
void eiusle() {
  const int32_t j = parm.ihru;

  // -- 1. rain of the day, without snow melt and overland inflow [mm]
  const float preceff = parm.precipday - parm.snomlt - parm.ovrlnd(j);
  if (preceff <= 1e-4f) return;

  // -- 2. upper bound of the half-hour fraction
  float arg = -125.0f / preceff;
  float ajp = 1.0f - expo(arg);

  // -- 3. half-hour fraction of the day's rain, a triangular deviate
  float ab = 0.02083f;
  float amp = parm.amp_r(parm.i_mo, parm.hru_sub(j));
  const float pkrf = atri(ab, amp, ajp, parm.rndseed(parm.idg(4), j));

  // -- 4. peak rainfall intensity [mm/h]
  const float pkrr = -2.0f * preceff * std::log(1.0f - pkrf);

  // -- 5. erosion index
  parm.usle_ei =
      (12.1f + 8.9f * (std::log10(pkrr) - 0.4343f)) * preceff * (2.0f * preceff * pkrf) / 1000.0f;
  if (parm.usle_ei < 1e-4f) parm.usle_ei = 0.0f;
}

// MUSLE sediment yield of the day [t] from the surface runoff [mm] and the peak rate [m3/s],
// reduced under snow; and the USLE soil loss [t/ha] for the report.
void ysed(int32_t& iwave) {
  (void)iwave;  // only the HRU form exists
  const int32_t j = parm.ihru;

  // -- 1. cover factor and the combined factor of the day
  parm.cklsp(j) = cover_factor(j) * parm.usle_mult(j);

  // -- 2. MUSLE yield [t]
  float y = std::max(
      0.0f, std::pow(parm.surfq(j) * parm.peakr * 1000.0f * parm.hru_km(j), 0.56f) * parm.cklsp(j));

  // -- 3. snow cover
  if (parm.sno_hru(j) <= 0.0f) {
    if (y < 1e-6f) y = 0.0f;
  } else if (parm.sno_hru(j) > 100.0f) {
    y = 0.0f;
  } else {
    y = y / std::exp(3.0f * parm.sno_hru(j) / 25.4f);
  }
  parm.sedyld(j) = y;

  // -- 4. USLE soil loss [t/ha], reported only
  parm.usle = 1.292f * parm.usle_ei * parm.cklsp(j) / 11.8f;
}

// Sediment carried by lateral and groundwater flow [t]: mm x km2 x g/L gives tons.
void latsed() {
  const int32_t j = parm.ihru;
  parm.sedyld(j) = std::max(
      0.0f, parm.sedyld(j) + (parm.latq(j) + parm.gw_q(j)) * parm.hru_km(j) * parm.lat_sed(j));
}

}  // namespace kavo
