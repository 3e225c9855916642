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

namespace {

// A concentration [mg/L] below 1e-6 is 0.
float floored(float c) {
  return c < 0.000001f ? 0.0f : c;
}

}  // namespace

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
    parm.algae(j) = 0.0f;
    parm.chlora(j) = 0.0f;
    parm.organicn(j) = 0.0f;
    parm.ammonian(j) = 0.0f;
    parm.nitriten(j) = 0.0f;
    parm.nitraten(j) = 0.0f;
    parm.organicp(j) = 0.0f;
    parm.disolvp(j) = 0.0f;
    parm.rch_cbod(j) = 0.0f;
    parm.rch_dox(j) = 0.0f;
    parm.soxy = 0.0f;
    return;
  }

  // 2. start from the concentrations that stayed in the reach [mg/L]
  float a = parm.algae(j);
  const float orgn = parm.organicn(j);
  float nh4 = parm.ammonian(j);
  const float no2 = parm.nitriten(j);
  const float no3 = parm.nitraten(j);
  const float orgp = parm.organicp(j);
  const float solp = parm.disolvp(j);
  const float cbod = parm.rch_cbod(j);
  const float o = parm.rch_dox(j);

  // 3. the reach's water temperature [deg C] and saturation oxygen [mg/L]
  float tw = parm.wattemp(j);
  if (tw <= 0.0f) tw = 0.1f;
  parm.soxy = oxygen_saturation(tw);

  // 4. low oxygen slows nitrification
  const float oc = bounded_oxygen(o);
  const float fnit = nitrification_factor(oc);

  // 5.-6. light extinction, nutrient and light limits, algal growth rate [1/day]
  const float dep = parm.rchdep;
  const float l = light_extinction(a);
  const float fn = nitrogen_factor(nh4, no3);
  const float fp = phosphorus_factor(solp);
  const int32_t h = reach_weather_hru(j);
  const float dayl = parm.dayl(h);
  const float ipar = dayl > 0.0f ? parm.hru_ra(h) * parm.tfact / dayl : 0.00001f;  // [MJ/m2/h]
  const float fl = light_factor(ipar, dayl, l, dep);
  const float gr = growth_rate(fl, fn, fp);

  // 7. rates corrected to the water temperature
  const CorrectedRates rate = corrected_rates(j, tw, gr, fnit);

  // 8. algae, settling at most the whole biomass in a day
  const float ak =
      std::max(0.00001f, a + (rate.gra - std::min(1.0f, rate.rs1 / dep) - rate.rho) * a);

  // 9. CBOD
  const float bk = std::max(0.00001f, cbod - rate.rk1 * cbod - rate.rk3 * cbod);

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
  const float ok = std::max(0.00001f, oc + reaer + algal - deox - benthic - nh4term - no2term);

  // 11. organic N
  const float nk =
      std::max(0.00001f, orgn + parm.ai1 * rate.rho * a - rate.bc3 * orgn - rate.rs4 * orgn);

  // 12. algal uptake takes ammonium first by the preference p_n
  const float f1 = parm.p_n * nh4 / ((1.0f - parm.p_n) * no3 + 0.000001f + parm.p_n * nh4);

  // 13. ammonium, nitrite, nitrate, organic and dissolved P
  const float nh4k = floored(rate.bc3 * orgn - rate.bc1 * nh4 + rate.rs3 / (1000.0f * dep) -
                             parm.ai1 * f1 * a * rate.gra + nh4);
  const float no2k = floored(rate.bc1 * nh4 - rate.bc2 * no2 + no2);
  const float no3k = floored(no3 + rate.bc2 * no2 - (1.0f - f1) * parm.ai1 * a * rate.gra);
  const float orgpk = floored(parm.ai2 * rate.rho * a - rate.bc4 * orgp - rate.rs5 * orgp + orgp);
  const float solpk =
      floored(solp + rate.bc4 * orgp + rate.rs2 / (1000.0f * dep) - parm.ai2 * rate.gra * a);

  // 14. mixing with the day's inflow [mg/L]
  const float w = vi + vs;
  auto conc = [&](int32_t row) { return parm.varoute(row, in) * 1000.0f * g / vi; };
  auto mix = [&](float kinetic, float inflow) { return (kinetic * vs + inflow * vi) / w; };
  parm.algae(j) = mix(ak, 1000.0f * conc(13) / parm.ai0);
  parm.ammonian(j) = mix(nh4k, conc(14));
  parm.organicn(j) = mix(nk, conc(4));
  parm.nitriten(j) = mix(no2k, conc(15));
  parm.nitraten(j) = mix(no3k, conc(6));
  parm.organicp(j) = mix(orgpk, conc(5));
  parm.disolvp(j) = mix(solpk, conc(7));
  parm.rch_cbod(j) = mix(bk, conc(16));
  parm.rch_dox(j) = mix(ok, conc(17));
  parm.chlora(j) = parm.algae(j) * parm.ai0 / 1000.0f;

  // 15. water temperature of the mixture; the inflow temperature is scaled by the share kept
  // in the channel as well as by its volume
  parm.wattemp(j) = (tw * vs + parm.varoute(1, in) * g * vi) / w;
}

}  // namespace kavo
