// Structure command: a flow passes a weir, dam or drop structure and is re-aerated on the way,
// its dissolved oxygen moving towards saturation.
#include <algorithm>
#include <cmath>

#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

void structure() {
  const int32_t in = parm.inum1;
  const int32_t out = parm.ihout;

  // -- 1. the flow passes unchanged
  for (int32_t k = 1; k <= parm.mvaro; ++k) parm.varoute(k, out) = parm.varoute(k, in);

  // -- 2. aeration coefficient: ratio of the oxygen deficit above to that below [-]
  const float a = std::max(1.0f, parm.rnum1);

  // -- 3. daily re-aeration of the water [m3]
  const float q = parm.varoute(2, in);
  float cs = 0.0f;  //[mg/L]
  if (q > 0.001f) {
    // saturation concentration at the water temperature (APHA polynomial) [mg/L]
    const float tk = parm.varoute(1, in) + 273.15f;  //[K]
    const float ln_cs = -139.3441f + 157570.1f / tk - 6.642308e7f / (tk * tk) +
                        1.2438e10f / (tk * tk * tk) - 8.621949e11f / (tk * tk * tk * tk);
    cs = std::max(0.0f, std::exp(ln_cs));
    const float c = parm.varoute(17, in) * 1000.0f / q;  //[mg/L]
    const float cn = std::max(0.0f, cs - (cs - c) / a);  //[mg/L]
    parm.varoute(17, out) = q * cn / 1000.0f;            //[kg]
  } else {
    parm.varoute(17, out) = 0.0f;
  }
  parm.soxy = cs;
  // (with hourly routing the hours are copied and re-aerated one by one: still to come)
}

}  // namespace kavo
