// Irrigation diversions from the reach of the current route command, and the trigger and
// application rules shared with the diversions from reservoirs.
#include <algorithm>
#include <cmath>

#include "land/management.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

int32_t irrigation_kind(int32_t i) {
  const int32_t y = parm.nro(i);
  int32_t kind = 0;

  // -- 1. scheduled: a dated operation on its date, an undated one by heat units (the land
  // phase's rule); a counter past the schedule tables finds no operation
  const int32_t n = parm.nirr(i);
  if (n >= 1 && n <= parm.iir.extent(2)) {
    const int32_t date = parm.iir(y, n, i);
    if (date >= 1) {
      if (date == parm.iida) kind = 1;
    } else if (parm.phuacc(i) > parm.phuirr(y, n, i)) {
      kind = 1;
    }
  }

  // -- 2. automatic: plant water stress below the threshold, or a profile deficit [mm] above
  const int32_t a = parm.nair(i);
  const float threshold = parm.auto_wstr(y, a, i);
  if (threshold > 0.0f) {
    const int32_t id = parm.wstrs_id(y, a, i);
    if ((id == 1 && threshold > parm.strsw(i)) ||
        (id == 2 && parm.sol_sumfc(i) - parm.sol_sw(i) > threshold))
      kind = 2;
  }
  return kind;
}

float irrigation_request(int32_t i, int32_t kind) {
  if (kind != 1) return parm.sol_sumfc(i);
  const float amt = parm.irr_amt(parm.nro(i), parm.nirr(i), i);  //[mm]
  return amt < 1.0e-6f ? parm.sol_sumfc(i) : amt;
}

float irrigation_apply(int32_t i, float d) {
  const float per_mm = 10.0f * parm.hru_ha(i);  //[m3/mm]
  if (parm.ipot(i) == i) {
    parm.pot_vol(i) += per_mm * d;
    return per_mm * d;
  }
  irrigate(i, d);
  return parm.aird(i) * per_mm;
}

void irr_rch() {
  const int32_t r = parm.inum1;

  // -- 1. the day's outflow before any diversion [m3]
  const float q0 = parm.rtwtr;

  // -- 2. every HRU drawing on the reach, each on what the ones before it left
  for (int32_t i = parm.irr_first_rch(r); i != 0; i = parm.irr_next(i)) {
    const int32_t kind = irrigation_kind(i);
    if (kind == 0) continue;

    // minimum flow that stays in the reach [m3]
    const float fm = parm.flowmin(i) * 86400.0f;
    if (!(parm.rtwtr > fm)) continue;

    // largest depth of the day [mm]
    const float per_mm = 10.0f * parm.hru_ha(i);  //[m3/mm]
    const float dm =
        parm.divmax(i) < 0.0f ? std::fabs(parm.divmax(i)) * 10000.0f / per_mm : parm.divmax(i);

    // Water that may be diverted [m3]: a share of the water above the minimum flow. The share
    // is at most all of it and the water at most what the reach holds, so a diversion never
    // takes the reach below its minimum flow, nor more than it has.
    const float water = parm.rtwtr + parm.rchstor(r);  //[m3]
    const float above = std::min(water - fm, water);   //[m3]
    const float share = std::min(parm.flowfr(i), 1.0f);
    const float d = std::min(std::min(above * share / per_mm, dm), irrigation_request(i, kind));
    if (!(d > 0.0f)) continue;  // also a depth that is not a number (an HRU without area)

    const float u = irrigation_apply(i, d);  //[m3]

    // the used water leaves the storage first, then the outflow
    if (u > parm.rchstor(r)) {
      parm.rtwtr = std::max(0.0f, parm.rtwtr - (u - parm.rchstor(r)));
      parm.rchstor(r) = 0.0f;
    } else {
      parm.rchstor(r) -= u;
    }
    if (kind == 1) parm.nirr(i) += 1;
  }

  // -- with hourly routing the hours' outflows lose the share the day's outflow lost (water
  // taken from the storage leaves the outflow, daily and hourly, untouched)
  if (parm.ievent > 2 && parm.rtwtr != q0) {
    const float ratio = q0 > 0.0f ? parm.rtwtr / q0 : 0.0f;
    for (int32_t h = 1; h <= 24; ++h) parm.hrtwtr(h) = std::max(0.0f, parm.hrtwtr(h) * ratio);
  }

  // -- 3. sediment leaves in proportion to the water left, hour by hour alike
  if (parm.rtwtr != q0 && q0 > 0.01f) {
    parm.sedrch = std::max(0.0f, parm.sedrch * parm.rtwtr / q0);
    if (parm.ievent > 2)
      for (int32_t h = 1; h <= 24; ++h) parm.hsedyld(h) *= parm.rtwtr / q0;
  }
}

}  // namespace kavo
