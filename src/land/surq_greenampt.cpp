// Green & Ampt infiltration (Green and Ampt 1911, with the Mein-Larson ponding time) of a land
// HRU over the day's sub-daily steps; the excess over the infiltration is surface runoff.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/error.h"
#include "land/hydrology.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Far-off limit of the fixed-point iteration of the cumulative infiltration; real soils need up
// to some 150 iterations.
constexpr int32_t kMaxIterations = 10000;

// Cumulative infiltration [mm] at the end of a ponded step: the root of
// F = f0 + tst + psidt ln((F + psidt) / (f0 + psidt)) by fixed-point iteration from F = tst,
// f0 being the cumulative infiltration [mm] at the start of the step, tst the conductivity
// times the step length [mm] and psidt the wetting-front potential times the moisture deficit
// [mm]. Without a wetting-front term the equation's limit, f0 + tst, holds.
float ponded_infiltration(float f0, float tst, float psidt) {
  if (psidt <= 0.0f) return f0 + tst;
  float prev = tst;
  for (int32_t n = 1; n <= kMaxIterations; ++n) {
    const float next = f0 + tst + psidt * std::log((prev + psidt) / (f0 + psidt));
    if (std::fabs(next - prev) <= 0.001f) return next;
    prev = next;
  }
  throw InputError("Green & Ampt infiltration of HRU " + std::to_string(parm.ihru) + " on day " +
                   std::to_string(parm.iida) + " does not converge in " +
                   std::to_string(kMaxIterations) +
                   " iterations (wetting-front potential times moisture deficit " +
                   std::to_string(psidt) + " mm)");
}

}  // namespace

// Surface runoff [mm] of HRU ihru by Green & Ampt, step by step over the day's rain precipdt,
// summed for the day (surfq) and per hour (hhqday). A day with more than 12 mm of rain leaves
// the soil near saturation for the next rainy day (swtrg, newrti).
void surq_greenampt() {
  const int32_t j = parm.ihru;
  const int32_t nstep = parm.nstep;
  const float dt = static_cast<float>(parm.idt);  // step length [min]

  // -- 1. the day's rain [mm]
  float total = 0.0f;
  for (int32_t k = 1; k <= nstep + 1; ++k) total += parm.precipdt(k);
  if (total <= 0.1f) return;

  // -- 2. effective hydraulic conductivity [mm/h]
  float ke = 56.82f * std::pow(parm.sol_k(1, j), 0.286f) /
                 (1.0f + 0.051f * std::exp(0.062f * parm.cnday(j))) -
             2.0f;
  if (ke <= 0.0f) ke = 0.001f;

  // -- 3. moisture deficit and the infiltration rate before the first step [mm/h]
  float deficit;
  float rate;  // infiltration rate at the end of the previous step [mm/h]
  if (parm.swtrg(j) == 1) {
    parm.swtrg(j) = 0;
    deficit = 9.5e-4f * parm.sol_por(1, j);
    rate = parm.newrti(j);
    parm.newrti(j) = 0.0f;
  } else {
    float w = parm.sol_sw(j);
    if (parm.sol_sw(j) >= parm.sol_sumfc(j)) w = 0.999f * parm.sol_sumfc(j);
    deficit = (1.0f - w / parm.sol_sumfc(j)) * 0.95f * parm.sol_por(1, j);
    rate = 2000.0f;
  }

  // -- 4. wetting-front term [mm] and conductivity over one step [mm]
  const float psidt = deficit * parm.wfsh(j);
  const float tst = ke * dt / 60.0f;

  // -- 5.-6. the steps; element k holds the rain of step k - 1
  float rain_rate = 60.0f * parm.precipdt(2) / dt;  // intensity of the rain of element k [mm/h]
  float cum_rain = 0.0f;
  float cum_infil = 0.0f;
  float cum_excess = 0.0f;
  float rate_next_to_last = rate;  // rate at the end of element nstep [mm/h]
  for (int32_t k = 2; k <= nstep + 1; ++k) {
    cum_rain += parm.precipdt(k);
    const float rain_rate_k = rain_rate;
    rain_rate = k + 1 <= nstep + 1 ? 60.0f * parm.precipdt(k + 1) / dt : 0.0f;

    if (rate < rain_rate_k) {
      // ponding: the soil takes what Green & Ampt allows, the rest runs off
      const float f = ponded_infiltration(cum_infil, tst, psidt);
      const float excess = cum_rain - f;
      const float step_excess = std::max(0.0f, excess - cum_excess);
      cum_infil = f;
      cum_excess = excess;
      const int32_t h = (parm.idt * (k - 1) + 59) / 60;  // hour in which the step ends
      parm.surfq(j) += step_excess;
      parm.hhqday(h) += step_excess;
    } else {
      // no ponding: all the step's rain infiltrates
      cum_infil += rain_rate_k * dt / 60.0f;
      if (!(cum_excess > 0.0f)) cum_excess = 0.0f;
    }
    rate = ke * (psidt / (cum_infil + 1e-6f) + 1.0f);
    if (k == nstep) rate_next_to_last = rate;
  }

  // -- 7. a wet day is remembered
  if (total > 12.0f) {
    parm.swtrg(j) = 1;
    parm.newrti(j) = rate_next_to_last;
  }
}

}  // namespace kavo
