// Conservative in-stream pass-through, daily: with the in-stream quality switched off the day's
// inflow is mixed with the water stored in the reach, without transformation, and the mixed
// concentrations become the reach's quality state.
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

namespace {

// A concentration [mg/L] below 1e-6 counts as 0.
float floored(float c) {
  return c < 0.000001f ? 0.0f : c;
}

}  // namespace

void noqual() {
  const int32_t j = parm.inum1;
  const int32_t in = parm.inum2;
  const float f = 1.0f - parm.rnum1;
  const float vs = parm.rchwtr;              // stored water [m3]
  const float vi = parm.varoute(2, in) * f;  // inflow staying in the channel [m3]

  float* const state[] = {&parm.algae(j),    &parm.organicn(j), &parm.ammonian(j),
                          &parm.nitriten(j), &parm.nitraten(j), &parm.organicp(j),
                          &parm.disolvp(j),  &parm.rch_cbod(j), &parm.rch_dox(j)};

  // 1. too little flow or inflow: the reach carries no quality
  if (parm.rtwtr / 86400.0f <= 0.01f || vi <= 0.01f) {
    for (float* s : state) *s = 0.0f;
    parm.chlora(j) = 0.0f;
    return;
  }

  // 2. tiny negative or near-zero chlorophyll-a, CBOD and oxygen of the inflow read 0, in the
  // slot itself
  for (int32_t k : {13, 16, 17})
    if (parm.varoute(k, in) < 0.000001f) parm.varoute(k, in) = 0.0f;

  // 3. inflow concentrations [mg/L]; chlorophyll-a turned into algal biomass
  auto conc = [&](int32_t row) { return parm.varoute(row, in) * 1000.0f * f / vi; };
  const float inflow[] = {1000.0f * conc(13) / parm.ai0,
                          conc(4),
                          conc(14),
                          conc(15),
                          conc(6),
                          conc(5),
                          conc(7),
                          conc(16),
                          conc(17)};

  // 4. volume-weighted mixing with the stored water
  for (int32_t k = 0; k < 9; ++k)
    *state[k] = floored((floored(*state[k]) * vs + inflow[k] * vi) / (vi + vs));
  parm.chlora(j) = parm.algae(j) * parm.ai0 / 1000.0f;
}

}  // namespace kavo
