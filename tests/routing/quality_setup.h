// The reach of reach_setup.h with the basin water-quality constants and the reach rates at
// their input defaults, for the tests of the in-stream water-quality steps; helpers to set
// the reach's quality state and the day's inflow by concentrations.
#pragma once

#include "routing/reach_setup.h"
#include "state/parm.h"

namespace kavo::test {

// Concentrations of the quality constituents [mg/L].
struct Quality {
  float algae = 0, orgn = 0, nh4 = 0, no2 = 0, no3 = 0, orgp = 0, solp = 0, cbod = 0, dox = 0;
};

// Reach 1 with the default constants; the first HRU's day at 20 deg C (water 20 deg C), 12 h
// of daylight and 20 MJ/m2. The day's reach values for a direct call of a quality step: 1 m3/s
// leaving, 1000 m3 stored, 0.5 m deep, 10 h travel time.
inline void quality_reach() {
  one_reach();
  parm.igropt = 2;
  parm.ai0 = 50.0f;
  parm.ai1 = 0.08f;
  parm.ai2 = 0.015f;
  parm.ai3 = 1.6f;
  parm.ai4 = 2.0f;
  parm.ai5 = 3.5f;
  parm.ai6 = 1.07f;
  parm.mumax = 2.0f;
  parm.rhoq = 0.3f;
  parm.tfact = 0.3f;
  parm.k_l = 0.75f * 0.001f * 60.0f;
  parm.k_n = 0.02f;
  parm.k_p = 0.025f;
  parm.lambda0 = 1.0f;
  parm.lambda1 = 0.03f;
  parm.lambda2 = 0.054f;
  parm.p_n = 0.5f;
  parm.rs1(1) = 1.0f;
  parm.rs2(1) = 0.05f;
  parm.rs3(1) = 0.5f;
  parm.rs4(1) = 0.05f;
  parm.rs5(1) = 0.05f;
  parm.rk1(1) = 1.71f;
  parm.rk2(1) = 50.0f;
  parm.rk3(1) = 0.36f;
  parm.rk4(1) = 2.0f;
  parm.bc1(1) = 0.55f;
  parm.bc2(1) = 1.1f;
  parm.bc3(1) = 0.21f;
  parm.bc4(1) = 0.35f;
  parm.tmpav(1) = 20.0f;
  parm.dayl(1) = 12.0f;
  parm.hru_ra(1) = 20.0f;
  parm.rchwtr = 1000.0f;
  parm.rtwtr = 86400.0f;
  parm.rchdep = 0.5f;
  parm.rttime = 10.0f;
}

// Every reach rate and the algal growth and respiration set to 0: nothing transforms.
inline void no_kinetics() {
  for (auto* r : {&parm.rs1, &parm.rs2, &parm.rs3, &parm.rs4, &parm.rs5, &parm.rk1, &parm.rk2,
                  &parm.rk3, &parm.rk4, &parm.bc1, &parm.bc2, &parm.bc3, &parm.bc4})
    (*r)(1) = 0.0f;
  parm.mumax = 0.0f;
  parm.rhoq = 0.0f;
}

inline void set_state(const Quality& q) {
  parm.algae(1) = q.algae;
  parm.chlora(1) = q.algae * parm.ai0 / 1000.0f;
  parm.organicn(1) = q.orgn;
  parm.ammonian(1) = q.nh4;
  parm.nitriten(1) = q.no2;
  parm.nitraten(1) = q.no3;
  parm.organicp(1) = q.orgp;
  parm.disolvp(1) = q.solp;
  parm.rch_cbod(1) = q.cbod;
  parm.rch_dox(1) = q.dox;
}

inline Quality state() {
  return {parm.algae(1),    parm.organicn(1), parm.ammonian(1), parm.nitriten(1), parm.nitraten(1),
          parm.organicp(1), parm.disolvp(1),  parm.rch_cbod(1), parm.rch_dox(1)};
}

// The day's inflow of `vol` m3 in slot 2 with the given concentrations, as loads [kg]
// (algae as chlorophyll-a).
inline void set_inflow(float vol, const Quality& q) {
  parm.varoute(2, 2) = vol;
  const float k = vol / 1000.0f;
  parm.varoute(13, 2) = q.algae * parm.ai0 / 1000.0f * k;
  parm.varoute(4, 2) = q.orgn * k;
  parm.varoute(14, 2) = q.nh4 * k;
  parm.varoute(15, 2) = q.no2 * k;
  parm.varoute(6, 2) = q.no3 * k;
  parm.varoute(5, 2) = q.orgp * k;
  parm.varoute(7, 2) = q.solp * k;
  parm.varoute(16, 2) = q.cbod * k;
  parm.varoute(17, 2) = q.dox * k;
}

// Total nitrogen and phosphorus of a water [mg/L], algal N and P included.
inline float total_n(const Quality& q) {
  return q.orgn + q.nh4 + q.no2 + q.no3 + parm.ai1 * q.algae;
}
inline float total_p(const Quality& q) {
  return q.orgp + q.solp + parm.ai2 * q.algae;
}

}  // namespace kavo::test
