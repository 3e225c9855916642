// Conservative in-stream pass-through, hourly: with the in-stream quality switched off each
// hour's inflow is mixed with the water stored in the reach at the start of the hour, without
// transformation; the hour-24 concentrations become the reach's quality state.
#include <algorithm>

#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

void hhnoqual() {
  const int32_t j = parm.inum1;
  const int32_t in = parm.inum2;
  const float f = 1.0f - parm.rnum1;

  Array<float, 1>* const hour[] = {&parm.halgae, &parm.horgn, &parm.hnh4, &parm.hno2,  &parm.hno3,
                                   &parm.horgp,  &parm.hsolp, &parm.hbod, &parm.hdisox};
  float* const state[] = {&parm.algae(j),    &parm.organicn(j), &parm.ammonian(j),
                          &parm.nitriten(j), &parm.nitraten(j), &parm.organicp(j),
                          &parm.disolvp(j),  &parm.rch_cbod(j), &parm.rch_dox(j)};

  for (int32_t h = 1; h <= 24; ++h) {
    // 1. an hour of too little flow carries no quality
    if (parm.hrtwtr(h) / 3600.0f <= 0.01f) {
      for (auto* a : hour) (*a)(h) = 0.0f;
      parm.hchla(h) = 0.0f;
      continue;
    }

    // 2. inflow concentrations [mg/L] (0 for an inflow of 0.001 m3 or less, which only
    // dilutes), mixed with the stored water of the start of the hour
    const float vs = parm.hrchwtr(h);               // [m3]
    const float vi = parm.hhvaroute(2, in, h) * f;  // [m3]
    float inflow[9] = {};
    if (vi > 0.001f) {
      auto conc = [&](int32_t row) { return parm.hhvaroute(row, in, h) * 1000.0f * f / vi; };
      inflow[0] = 1000.0f * conc(13) / parm.ai0;
      const int32_t rows[] = {4, 14, 15, 6, 5, 7, 16, 17};
      for (int32_t k = 0; k < 8; ++k) inflow[k + 1] = conc(rows[k]);
    }
    for (int32_t k = 0; k < 9; ++k) {
      const float stored = h == 1 ? *state[k] : (*hour[k])(h - 1);
      (*hour[k])(h) = std::max(0.0f, (stored * vs + inflow[k] * vi) / (vi + vs));
    }
    parm.hchla(h) = parm.halgae(h) * parm.ai0 / 1000.0f;
  }

  // 3. the reach's quality state is that of hour 24
  for (int32_t k = 0; k < 9; ++k) *state[k] = (*hour[k])(24);
  parm.chlora(j) = parm.hchla(24);
}

}  // namespace kavo
