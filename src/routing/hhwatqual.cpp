// Hourly in-stream water quality of a reach, full kinetics: each hour's inflow is mixed into
// the water stored in the reach at the start of the hour, then one hour of QUAL2E-type
// first-order kinetics of algae, nitrogen, phosphorus, CBOD and dissolved oxygen follows with
// the hour's depth and radiation. The rates are per hour (the readers divide them by 24 under
// hourly routing); the hour-24 concentrations become the reach's quality state.
#include <algorithm>
#include <cmath>
#include <limits>

#include "routing/reach_weather.h"
#include "routing/routing.h"
#include "routing/wq_kinetics.h"
#include "state/parm.h"

namespace kavo {

namespace {

// A concentration [mg/L] floored at 0: a loss larger than the store ends at 0.
float non_negative(float c) {
  return std::max(0.0f, c);
}

// Light factor of algal growth over the depth for the hour (Smith function): ipar the hour's
// photosynthetically active radiation [MJ/m2/h], l the extinction [1/m], dep the depth [m]. In
// an hour without light the quotient in the logarithm is k_l / k_l, exactly 1 for a
// half-saturation that is finite and not 0, so the logarithm is 0 and the factor 0 / (l dep);
// where l dep is above 0 and finite (its exponential then lies within 0..1) that is taken
// without the exponential and the logarithm, the same value. plain_k_l says that the
// half-saturation is finite and not 0 (the same for every hour of the day).
float hour_light_factor(float ipar, float l, float dep, bool plain_k_l) {
  const float ld = l * dep;
  const bool dark =
      ipar == 0.0f && ld > 0.0f && ld <= std::numeric_limits<float>::max() && plain_k_l;
  if (dark) return 0.0f / ld;
  return std::log((ipar + parm.k_l) / (ipar * std::exp(-l * dep) + parm.k_l)) / (l * dep);
}

}  // namespace

void hhwatqual() {
  using namespace wq;
  const int32_t j = parm.inum1;
  const int32_t in = parm.inum2;
  const float g = 1.0f - parm.rnum1;       // share of the inflow kept in the channel
  const int32_t k = reach_weather_hru(j);  // the HRU whose climate the reach takes
  const QualityArrays hours = hourly_results();

  // water temperature [deg C], the same for every hour
  float tw = 0.75f * parm.tmpav(k) + 5.0f;
  if (tw <= 0.0f) tw = 0.1f;
  const TemperatureFactors factors = temperature_factors(tw);
  // saturation oxygen [mg/L] of that temperature; unlike the daily step a small value is kept
  const float soxy = std::max(0.0f, oxygen_saturation_polynomial(tw));
  // the rates that neither the algae nor the oxygen of the hour change
  CorrectedRates rate = day_rates(j, factors);
  const bool plain_k_l = parm.k_l != 0.0f && std::isfinite(parm.k_l);

  // the concentrations of the hour before, as stored: the reach state before hour 1
  Quality last = reach_quality(j);
  for (int32_t h = 1; h <= 24; ++h) {
    // 1. an hour of too little flow carries no quality, and the chain starts again
    if (parm.hrtwtr(h) / 3600.0f <= 0.01f) {
      last = Quality{};
      store_quality(hours, h, last);
      parm.soxy = 0.0f;
      continue;
    }

    // 2. inflow concentrations [mg/L]; an inflow of 0.001 m3 or less only dilutes
    const float vi = parm.hhvaroute(2, in, h) * g;  // [m3]
    const float vs = parm.hrchwtr(h);               // [m3]
    const float* load = &parm.hhvaroute(1, in, h);  // the hour's routing record, row 1 first
    const Inflow inflow = inflow_quality([load](int32_t row) { return load[row - 1]; }, g, vi);

    // 3. mixing with the stored water: the reach state in hour 1, the previous hour after
    const Quality c = mixed(last, vs, inflow.c, vi);

    // 4. saturation oxygen [mg/L] of the day's water temperature
    parm.soxy = soxy;

    // 5. low oxygen slows nitrification (the mixed oxygen itself, unbounded)
    const float fnit = nitrification_factor(c.dox);

    // 6., 7. light extinction, nutrient limits, light of the hour and algal growth [1/h]
    const float dep = parm.hdepth(h);
    const float l = light_extinction(c.algae);
    const float fn = nitrogen_factor(c.nh4, c.no3);
    const float fp = phosphorus_factor(c.solp);
    const float ipar = parm.frad(k, h) * parm.hru_ra(k) * parm.tfact;  // [MJ/m2/h]
    const float fl = hour_light_factor(ipar, l, dep, plain_k_l);
    const float gr = growth_rate(fl, fn, fp);

    // 8. rates corrected to the water temperature
    step_rates(rate, j, factors, gr, fnit);

    // 9. one hour of kinetics from the mixed concentrations, floored at 0, the oxygen from
    // the mixed value itself; algal uptake takes ammonium first by the preference p_n
    const float f1 = parm.p_n * c.nh4 / (0.000001f + parm.p_n * c.nh4 + (1.0f - parm.p_n) * c.no3);
    last = full_kinetics(c, c.dox, f1, rate, dep, non_negative);
    store_quality(hours, h, last);
  }

  // the reach's quality state at the end of the day is that of hour 24
  store_reach_quality(j, last);
}

}  // namespace kavo
