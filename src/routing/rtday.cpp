// Daily variable-storage channel routing (Williams' variable storage coefficient method) of the
// main channel of one reach: depth and section of the day's flow, travel time, outflow, and
// transmission losses and evaporation shared between the stored and the leaving water.
#include <algorithm>

#include "routing/channel_section.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

void rtday() {
  const int32_t j = parm.inum1;
  const float win = (1.0f - parm.rnum1) * parm.varoute(2, parm.inum2);  // inflow [m3]
  const float s0 = parm.rchstor(j);                                     // storage [m3]
  const float b = parm.phi(6, j);                                       // bottom width [m]
  const float z = parm.chside(j);                                       // side slope

  // 1. volume [m3] and mean flow rate [m3/s] of the day
  const float vol = win + s0;
  const float q = vol / 86400.0f;

  // 2, 3. bankfull capacity and the cross-section of the day: wetted perimeter p [m]
  const float p = channel_section(j, vol, q);

  float out = 0.0f;  // outflow [m3]
  float stor = s0;   // storage at the end of the day [m3]
  if (q > 0.0f) {
    // 4. velocity [m/s], travel time [h], storage coefficient and outflow
    parm.sdti = q;
    const float v = q / parm.rcharea;
    parm.vel_chan(j) = v;
    parm.rttime = 1000.0f * parm.ch_l2(j) / (3600.0f * v);
    const float c = std::min(48.0f / (2.0f * parm.rttime + 24.0f), 1.0f);
    out = vol * c;
    float left = win + s0 - out;  // water staying in the reach [m3]

    if (out > 0.0f) {
      // transmission loss [m3] (mm/h x 24 h x m x km), first from the staying water in
      // proportion to the two volumes, the rest from the outflow
      const float tl = parm.ch_k(2, j) * 24.0f * p * parm.ch_l2(j);
      const float ts = std::min(left * tl / (left + out), left);
      left -= ts;
      const float to = std::min(tl - ts, out);
      out -= to;
      parm.rttlc = ts + to;

      if (out > 0.0f) {
        // evaporation [m3] (mm x km x m) from the water surface, shared the same way
        float top = 0.0f;  // top width [m]
        if (parm.rchdep <= parm.ch_d(j))
          top = b + 2.0f * parm.rchdep * z;
        else
          top = 5.0f * parm.ch_w(2, j) + 8.0f * (parm.rchdep - parm.ch_d(j));
        const float e = parm.evrch * parm.pet_day * parm.ch_l2(j) * top;
        const float es = std::min(left * e / (left + out), left);
        stor = left - es;
        const float eo = std::min(e - es, out);
        out -= eo;
        parm.rtevp = es + eo;
      } else {
        stor = left;
        parm.rtevp = 0.0f;
      }
    } else {
      stor = left;
      parm.rttlc = 0.0f;
      parm.rtevp = 0.0f;
    }
  } else {
    // 5. no water: nothing flows, the storage stays
    parm.sdti = 0.0f;
    out = 0.0f;
  }

  // 6. a storage below 10 m3 leaves with the outflow
  if (stor < 10.0f) {
    out += stor;
    stor = 0.0f;
  }

  // 7. results
  parm.rtwtr = std::max(0.0f, out);
  parm.rchstor(j) = std::max(0.0f, stor);
}

}  // namespace kavo
