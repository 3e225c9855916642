// Daily in-stream water quality of a reach, alternative kinetics: one day of the QUAL2E-type
// kinetics acts first on the water that stayed in the reach, at the reach's own carried water
// temperature, and the result is then mixed with the day's inflow; several states keep small
// positive floors. Writes no output line.
#include <algorithm>

#include "routing/reach_weather.h"
#include "routing/routing.h"
#include "routing/wq_kinetics.h"
#include "state/parm.h"

namespace kavo {

void watqual2() {
  using namespace wq;
  const int32_t j = parm.inum1;
  const int32_t in = parm.inum2;
  const float g = 1.0f - parm.rnum1;         // share of the inflow kept in the channel
  const float vs = parm.rchwtr;              // water stored at the start of the day [m3]
  const float vi = parm.varoute(2, in) * g;  // inflow kept in the channel [m3]

  // 1. too little outflow or inflow: the reach carries no quality today (its water
  // temperature stays)
  if (parm.rtwtr / 86400.0f <= 0.01f || vi <= 0.001f) {
    clear_reach_quality(j);
    return;
  }

  // 2. start from the concentrations that stayed in the reach [mg/L]
  const Quality c = reach_quality(j);
  float a = c.algae;
  float nh4 = c.nh4;
  const float orgn = c.orgn, no2 = c.no2, no3 = c.no3, orgp = c.orgp, solp = c.solp;
  const float cbod = c.cbod;

  // 3. the reach's water temperature [deg C] and saturation oxygen [mg/L]
  float tw = parm.wattemp(j);
  if (tw <= 0.0f) tw = 0.1f;
  parm.soxy = oxygen_saturation(tw);

  // 4. low oxygen slows nitrification
  const float oc = bounded_oxygen(c.dox);
  const float fnit = nitrification_factor(oc);

  // 5.-6. light extinction, nutrient and light limits, algal growth rate [1/day]
  const float dep = parm.rchdep;
  const float gr = daily_growth_rate(c, reach_weather_hru(j), dep, 0.00001f);

  // 7. rates corrected to the water temperature
  const CorrectedRates rate = corrected_rates(j, tw, gr, fnit);

  // 8. algae, settling at most the whole biomass in a day
  Quality k;
  k.algae = std::max(0.00001f, a + (rate.gra - std::min(1.0f, rate.rs1 / dep) - rate.rho) * a);

  // 9. CBOD
  k.cbod = std::max(0.00001f, cbod - rate.rk1 * cbod - rate.rk3 * cbod);

  // 10. oxygen; scarce algae produce no oxygen and scarce ammonium uses none, both then
  // counting as 0.001 mg/L in the later terms
  const float reaer = reaeration(rate.rk2, parm.soxy, oc);
  float algal = 0.0f;
  if (a > 0.001f)
    algal = (parm.ai3 * rate.gra - parm.ai4 * rate.rho) * a;
  else
    a = 0.001f;
  const float deox = rate.rk1 * cbod;
  const float benthic = dep > 0.001f ? rate.rk4 / (1000.0f * dep) : 0.0f;
  float nh4term = 0.0f;
  if (nh4 > 0.001f)
    nh4term = parm.ai5 * rate.bc1 * nh4;
  else
    nh4 = 0.001f;
  const float no2term = no2 > 0.001f ? parm.ai6 * rate.bc2 * no2 : 0.0f;
  k.dox = std::max(0.00001f, oc + reaer + algal - deox - benthic - nh4term - no2term);

  // 11. organic N
  k.orgn = std::max(0.00001f, orgn + parm.ai1 * rate.rho * a - rate.bc3 * orgn - rate.rs4 * orgn);

  // 12. algal uptake takes ammonium first by the preference p_n
  const float f1 = parm.p_n * nh4 / ((1.0f - parm.p_n) * no3 + 0.000001f + parm.p_n * nh4);

  // 13. ammonium, nitrite, nitrate, organic and dissolved P
  k.nh4 = floored(rate.bc3 * orgn - rate.bc1 * nh4 + rate.rs3 / (1000.0f * dep) -
                  parm.ai1 * f1 * a * rate.gra + nh4);
  k.no2 = floored(rate.bc1 * nh4 - rate.bc2 * no2 + no2);
  k.no3 = floored(no3 + rate.bc2 * no2 - (1.0f - f1) * parm.ai1 * a * rate.gra);
  k.orgp = floored(parm.ai2 * rate.rho * a - rate.bc4 * orgp - rate.rs5 * orgp + orgp);
  k.solp = floored(solp + rate.bc4 * orgp + rate.rs2 / (1000.0f * dep) - parm.ai2 * rate.gra * a);

  // 14. mixing with the day's inflow [mg/L]
  const Inflow inflow = inflow_quality([&](int32_t row) { return parm.varoute(row, in); }, g, vi);
  store_reach_quality(j, mixed(k, vs, inflow.c, vi));

  // 15. water temperature of the mixture; the inflow temperature is scaled by the share kept
  // in the channel as well as by its volume
  parm.wattemp(j) = (tw * vs + parm.varoute(1, in) * g * vi) / (vi + vs);
}

}  // namespace kavo
