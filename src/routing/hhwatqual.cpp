// Hourly in-stream water quality of a reach, full kinetics: each hour's inflow is mixed into
// the water stored in the reach at the start of the hour, then one hour of QUAL2E-type
// first-order kinetics of algae, nitrogen, phosphorus, CBOD and dissolved oxygen follows with
// the hour's depth and radiation. The rates are per hour (the readers divide them by 24 under
// hourly routing); the hour-24 concentrations become the reach's quality state.
#include <algorithm>
#include <cmath>

#include "routing/reach_weather.h"
#include "routing/routing.h"
#include "routing/wq_kinetics.h"
#include "state/parm.h"

namespace kavo {

void hhwatqual() {
  using namespace wq;
  const int32_t j = parm.inum1;
  const int32_t in = parm.inum2;
  const float g = 1.0f - parm.rnum1;       // share of the inflow kept in the channel
  const int32_t k = reach_weather_hru(j);  // the HRU whose climate the reach takes

  // water temperature [deg C], the same for every hour
  float tw = 0.75f * parm.tmpav(k) + 5.0f;
  if (tw <= 0.0f) tw = 0.1f;

  for (int32_t h = 1; h <= 24; ++h) {
    // 1. an hour of too little flow carries no quality, and the chain starts again
    if (parm.hrtwtr(h) / 3600.0f <= 0.01f) {
      for (auto* a : {&parm.halgae, &parm.hchla, &parm.horgn, &parm.hnh4, &parm.hno2, &parm.hno3,
                      &parm.horgp, &parm.hsolp, &parm.hbod, &parm.hdisox})
        (*a)(h) = 0.0f;
      parm.soxy = 0.0f;
      continue;
    }

    // 2. inflow concentrations [mg/L]; an inflow of 0.001 m3 or less only dilutes
    const float vi = parm.hhvaroute(2, in, h) * g;  // [m3]
    const float vs = parm.hrchwtr(h);               // [m3]
    float chlin = 0.0f, orgnin = 0.0f, nh4in = 0.0f, no2in = 0.0f, no3in = 0.0f;
    float orgpin = 0.0f, solpin = 0.0f, cbodin = 0.0f, doxin = 0.0f;
    if (vi > 0.001f) {
      auto conc = [&](int32_t row) { return parm.hhvaroute(row, in, h) * 1000.0f * g / vi; };
      chlin = conc(13);
      orgnin = conc(4);
      nh4in = conc(14);
      no2in = conc(15);
      no3in = conc(6);
      orgpin = conc(5);
      solpin = conc(7);
      cbodin = conc(16);
      doxin = conc(17);
    }
    const float algin = 1000.0f * chlin / parm.ai0;

    // 3. mixing with the stored water: the reach state in hour 1, the previous hour after
    const bool first = h == 1;
    const float wtot = vi + vs;
    auto mix = [&](float stored, float inflow) { return (stored * vs + inflow * vi) / wtot; };
    const float a = mix(first ? parm.algae(j) : parm.halgae(h - 1), algin);
    const float orgn = mix(first ? parm.organicn(j) : parm.horgn(h - 1), orgnin);
    const float nh4 = mix(first ? parm.ammonian(j) : parm.hnh4(h - 1), nh4in);
    const float no2 = mix(first ? parm.nitriten(j) : parm.hno2(h - 1), no2in);
    const float no3 = mix(first ? parm.nitraten(j) : parm.hno3(h - 1), no3in);
    const float orgp = mix(first ? parm.organicp(j) : parm.horgp(h - 1), orgpin);
    const float solp = mix(first ? parm.disolvp(j) : parm.hsolp(h - 1), solpin);
    const float cbod = mix(first ? parm.rch_cbod(j) : parm.hbod(h - 1), cbodin);
    const float o = mix(first ? parm.rch_dox(j) : parm.hdisox(h - 1), doxin);

    // 4. saturation oxygen [mg/L]; unlike the daily step a small value is kept
    parm.soxy = std::max(0.0f, oxygen_saturation_polynomial(tw));

    // 5. low oxygen slows nitrification (the mixed oxygen itself, unbounded)
    const float fnit = nitrification_factor(o);

    // 6., 7. light extinction, nutrient limits, light of the hour and algal growth [1/h]
    const float dep = parm.hdepth(h);
    const float l = light_extinction(a);
    const float fn = nitrogen_factor(nh4, no3);
    const float fp = phosphorus_factor(solp);
    const float ipar = parm.frad(k, h) * parm.hru_ra(k) * parm.tfact;  // [MJ/m2/h]
    const float fl =
        std::log((ipar + parm.k_l) / (ipar * std::exp(-l * dep) + parm.k_l)) / (l * dep);
    const float gr = growth_rate(fl, fn, fp);

    // 8. rates corrected to the water temperature
    const CorrectedRates rate = corrected_rates(j, tw, gr, fnit);

    // 9. one hour of kinetics from the mixed concentrations [mg/L], floored at 0
    auto pos = [](float c) { return std::max(0.0f, c); };
    parm.halgae(h) = pos(a + (rate.gra - rate.rho - rate.rs1 / dep) * a);
    parm.hchla(h) = parm.ai0 * parm.halgae(h) / 1000.0f;
    parm.hbod(h) = pos(cbod - rate.rk1 * cbod - rate.rk3 * cbod);
    parm.hdisox(h) =
        pos(o + reaeration(rate.rk2, parm.soxy, o) +
            (parm.ai3 * rate.gra - parm.ai4 * rate.rho) * a - rate.rk1 * cbod -
            rate.rk4 / (1000.0f * dep) - parm.ai5 * rate.bc1 * nh4 - parm.ai6 * rate.bc2 * no2);
    parm.horgn(h) = pos(orgn + parm.ai1 * rate.rho * a - rate.bc3 * orgn - rate.rs4 * orgn);
    // algal uptake takes ammonium first by the preference p_n
    const float f1 = parm.p_n * nh4 / (0.000001f + parm.p_n * nh4 + (1.0f - parm.p_n) * no3);
    parm.hnh4(h) = pos(nh4 + rate.bc3 * orgn - rate.bc1 * nh4 + rate.rs3 / (1000.0f * dep) -
                       f1 * parm.ai1 * a * rate.gra);
    parm.hno2(h) = pos(no2 + rate.bc1 * nh4 - rate.bc2 * no2);
    parm.hno3(h) = pos(no3 + rate.bc2 * no2 - (1.0f - f1) * parm.ai1 * a * rate.gra);
    parm.horgp(h) = pos(orgp + parm.ai2 * rate.rho * a - rate.bc4 * orgp - rate.rs5 * orgp);
    parm.hsolp(h) =
        pos(solp + rate.bc4 * orgp + rate.rs2 / (1000.0f * dep) - parm.ai2 * rate.gra * a);
  }

  // the reach's quality state at the end of the day is that of hour 24
  parm.algae(j) = parm.halgae(24);
  parm.chlora(j) = parm.hchla(24);
  parm.organicn(j) = parm.horgn(24);
  parm.ammonian(j) = parm.hnh4(24);
  parm.nitriten(j) = parm.hno2(24);
  parm.nitraten(j) = parm.hno3(24);
  parm.organicp(j) = parm.horgp(24);
  parm.disolvp(j) = parm.hsolp(24);
  parm.rch_cbod(j) = parm.hbod(24);
  parm.rch_dox(j) = parm.hdisox(24);
}

}  // namespace kavo
