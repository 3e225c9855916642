// A model state with one reach for the tests of the route command: reach 1 drains subbasin 1
// (two HRUs, 1000 ha); the day's inflow comes in slot 2 and the outflow goes to slot 3.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "state/parm.h"
#include "support/test_support.h"

namespace kavo::test {

// The channel of reach 1 in the worked example: bottom 6 m, side slope 2, bankfull depth 1 m
// (area 8 m2, top width 10 m), n 0.04, slope 0.001, 40 km long, bed conductivity 0.5 mm/h.
inline void worked_channel() {
  parm.phi(6, 1) = 6.0f;
  parm.chside(1) = 2.0f;
  parm.ch_d(1) = 1.0f;
  parm.phi(1, 1) = 8.0f;
  parm.ch_w(2, 1) = 10.0f;
  parm.ch_n(2, 1) = 0.04f;
  parm.ch_s(2, 1) = 0.001f;
  parm.ch_l2(1) = 40.0f;
  parm.ch_k(2, 1) = 0.5f;
}

// The reach of the worked example: bottom 6 m, side slope 2, bankfull depth 1 m (area 8 m2,
// top width 10 m), n 0.04, slope 0.001, 40 km long, bed conductivity 0.5 mm/h; reach
// evaporation factor 0.6 and a potential evapotranspiration of 5 mm.
inline void one_reach() {
  Counts c;
  c.mhru = 2;
  c.mhyd = 4;
  fresh_parm(c);
  parm.nhru = 2;
  parm.hru_sub(1) = 1;
  parm.hru_sub(2) = 1;
  parm.hru1(1) = 1;
  parm.hrutot(1) = 2;
  parm.da_ha = 1000.0f;
  parm.sub_fr(1) = 1.0f;
  parm.i_mo = 1;
  parm.ai0 = 50.0f;
  parm.evrch = 0.6f;

  worked_channel();
  parm.sub_pet(1) = 5.0f;
  parm.pet_day = 5.0f;

  parm.inum1 = 1;
  parm.inum2 = 2;
  parm.ihout = 3;
  parm.rnum1 = 0.0f;
}

// The reach of one_reach as a reach number that drains no subbasin: no channel coefficients,
// no section, so its Manning flow stays 0 at every depth; the day brings `inflow` [m3].
inline void reach_without_channel(float inflow) {
  one_reach();
  parm.phi(1, 1) = 0.0f;
  parm.phi(6, 1) = 0.0f;
  parm.chside(1) = 0.0f;
  parm.ch_d(1) = 0.0f;
  parm.ch_w(2, 1) = 0.0f;
  parm.varoute(2, 2) = inflow;
}

// What the bed of reach r gives (+) or takes (-) on a routed day [t]: the day's water `vol`
// [m3] holds its capacity concentration; a deficit comes from the bed as far as erodibility
// and cover allow, a surplus of the inflow sediment `sed_in` [t] settles.
inline float bed_exchange(int32_t r, float sed_in, float vol) {
  const float vp = parm.rchdep < 0.01f ? 0.01f : parm.prf * parm.sdti / parm.rcharea;
  const float carry = parm.spcon * std::pow(std::min(vp, 5.0f), parm.spexp) * vol;
  if (carry > sed_in) return (carry - sed_in) * parm.ch_erod(r) * parm.ch_cov(r);
  return carry - sed_in;
}

}  // namespace kavo::test
