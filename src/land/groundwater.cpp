// Shallow and deep aquifers of the current HRU: delayed recharge from the bottom of the soil
// profile, deep seepage, baseflow to the main channel and revap towards the root zone, and the
// nitrate and soluble phosphorus that the groundwater carries.
#include <cmath>

#include "helpers/helpers.h"
#include "land/hydrology.h"
#include "state/parm.h"

namespace kavo {

// Recharge rchrg, deep seepage gwseep, revap revapday and baseflow gw_q [mm] of HRU ihru, and
// the shallow and deep aquifer stores.
void gwmod() {
  const int32_t j = parm.ihru;

  // 1. recharge: the bottom percolation delayed by the delay factor
  parm.rchrg(j) = (1.0f - parm.gw_delaye(j)) * parm.sepbtm(j) + parm.gw_delaye(j) * parm.rchrg(j);
  if (parm.rchrg(j) < 1.0e-6f) parm.rchrg(j) = 0.0f;

  // 2. deep seepage
  parm.gwseep = parm.rchrg_dp(j) * parm.rchrg(j);
  parm.deepst(j) += parm.gwseep;

  // 3. shallow store before its losses [mm]
  float s = parm.shallst(j) - parm.gwseep + parm.rchrg(j);

  // 4. baseflow candidate: recession of yesterday's baseflow plus the new recharge
  float q = 0.0f;
  if (s > parm.gwqmn(j)) {
    q = parm.gw_q(j) * parm.alpha_bfe(j) +
        (parm.rchrg(j) - parm.gwseep) * (1.0f - parm.alpha_bfe(j));
  }

  // 5. revap, never below its threshold
  const float r = parm.gw_revap(j) * parm.pet_day;
  if (s < parm.revapmn(j)) {
    parm.revapday = 0.0f;
  } else {
    s -= r;
    if (s < parm.revapmn(j)) {
      parm.revapday = r + s - parm.revapmn(j);
      s = parm.revapmn(j);
    } else {
      parm.revapday = r;
    }
  }

  // 6. baseflow, never below its threshold
  if (s >= parm.gwqmn(j)) {
    s -= q;
    if (s < parm.gwqmn(j)) {
      parm.gw_q(j) = q - (parm.gwqmn(j) - s);
      parm.shallst(j) = parm.gwqmn(j);
    } else {
      parm.gw_q(j) = q;
      parm.shallst(j) = s;
    }
  } else {
    parm.gw_q(j) = 0.0f;
    parm.shallst(j) = s;
  }
}

// Nitrate of the shallow aquifer of HRU ihru: delayed nitrate recharge, nitrate in baseflow
// no3gw [kg N/ha] and the store shallst_n, which decays by gw_nloss each day.
void gw_no3() {
  const int32_t j = parm.ihru;

  // 1. nitrate recharge
  const float prev = parm.rchrg_n(j) < 1.0e-6f ? 0.0f : parm.rchrg_n(j);
  parm.rchrg_n(j) = (1.0f - parm.gw_delaye(j)) * parm.percn(j) + parm.gw_delaye(j) * prev;

  // 2. nitrate available [kg N/ha]
  float n = parm.shallst_n(j) + parm.rchrg_n(j);
  if (n < 1.0e-6f) n = 0.0f;

  // 3. tiny water amounts are dropped
  if (parm.shallst(j) < 1.0e-6f) parm.shallst(j) = 0.0f;
  if (parm.gw_q(j) < 1.0e-6f) parm.gw_q(j) = 0.0f;
  if (parm.revapday < 1.0e-6f) parm.revapday = 0.0f;
  if (parm.gwseep < 1.0e-6f) parm.gwseep = 0.0f;

  // 4. concentration in the water that carries nitrate [kg N/ha per mm]
  const float v = parm.revapday + parm.gwseep + parm.shallst(j) + parm.gw_q(j);
  float c = v > 1.0f ? n / v : 0.0f;
  if (c < 1.0e-6f) c = 0.0f;

  // 5. nitrate in baseflow
  parm.no3gw(j) = parm.gw_q(j) * c;

  // 6. what stays in the store, after the day's decay
  const float left = n - parm.gw_q(j) * c - fmax_inline(1.0e-6f, parm.revapday * c) -
                     fmax_inline(1.0e-6f, parm.gwseep * c);
  parm.shallst_n(j) = fmax_inline(0.0f, left) * parm.gw_nloss(j);
}

// Soluble phosphorus in the baseflow of HRU ihru: concentration [mg/L] times baseflow [mm]
// over 100 gives kg P/ha.
void gwnutr() {
  const int32_t j = parm.ihru;
  parm.minpgw(j) = parm.gwminp(j) * parm.gw_q(j) / 100.0f;
}

}  // namespace kavo
