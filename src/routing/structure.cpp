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

  // -- 4. hourly routing: the hours copied and re-aerated one by one
  if (parm.ievent > 2) {
    float cs_hour = 0.0f;  //[mg/L]
    for (int32_t h = 1; h <= 24; ++h) {
      for (int32_t k = 1; k <= parm.mvaro; ++k)
        parm.hhvaroute(k, out, h) = parm.hhvaroute(k, in, h);
      const float qh = parm.hhvaroute(2, in, h);  //[m3]
      cs_hour = 0.0f;
      if (qh > 0.0001f) {
        const float tk = parm.hhvaroute(1, in, h) + 273.15f;  //[K]
        const float ln_cs = -139.3441f + 157570.1f / tk - 6.642308e7f / (tk * tk) +
                            1.2438e10f / (tk * tk * tk) - 8.621949e11f / (tk * tk * tk * tk);
        cs_hour = std::max(0.0f, std::exp(ln_cs));
        const float c = parm.hhvaroute(17, in, h) * 1000.0f / qh;      //[mg/L]
        const float cn = std::max(0.0f, cs_hour - (cs_hour - c) / a);  //[mg/L]
        parm.hhvaroute(17, out, h) = qh * cn / 1000.0f;                //[kg]
      }
    }
    parm.soxy = cs_hour;
  }
}

}  // namespace kavo
