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

    channel_losses(j, p, out, left);
    stor = left;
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
