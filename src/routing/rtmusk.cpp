// Daily Muskingum routing of the main channel of one reach: the depth and section of the day's
// flow as in variable-storage routing, the outflow from the Muskingum equation with a 24-hour
// step, then transmission losses and evaporation shared between the stored and the leaving
// water.
#include <algorithm>

#include "routing/channel_section.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

void rtmusk() {
  const int32_t j = parm.inum1;

  // 1. inflow and storage [m3], volume [m3] and mean flow rate [m3/s] of the day
  const float win = (1.0f - parm.rnum1) * parm.varoute(2, parm.inum2);
  const float s0 = parm.rchstor(j);
  const float vol = win + s0;
  const float q = vol / 86400.0f;

  // 2. the cross-section of the day as in variable-storage routing: wetted perimeter p [m]
  const float p = channel_section(j, vol, q);

  // 3. Muskingum coefficients of a 24-hour step; the storage time constant K [h] weighs the
  // travel times at bankfull and at a tenth of bankfull depth
  const float k = parm.msk_co1 * parm.phi(10, j) + parm.msk_co2 * parm.phi(13, j);
  const float k2 = 2.0f * k;
  const float x = parm.msk_x;
  const float den = k2 * (1.0f - x) + 24.0f;
  const float c1 = (24.0f - k2 * x) / den;
  const float c2 = (24.0f + k2 * x) / den;
  const float c3 = (k2 * (1.0f - x) - 24.0f) / den;

  // 4. outflow before losses [m3]: the first day of the run has no previous day and starts
  // from the storage and the bankfull flow
  float out = 0.0f;
  if (parm.curyr == 1 && parm.i == parm.id1)
    out = c1 * win + (c2 + c3) * s0 + 24.0f * parm.phi(5, j) * parm.ch_l2(j) / den;
  else
    out = c1 * win + c2 * parm.flwin(j) + c3 * parm.flwout(j);

  // 5. carry-over of the day's inflow and outflow; the outflow stays within the water there
  parm.flwin(j) = win;
  out = std::min(std::max(0.0f, out), vol);
  parm.flwout(j) = out;
  float left = std::max(0.0f, vol - out);  // water staying in the reach [m3]

  if (q > 0.0f) {
    // 6. velocity [m/s] and travel time [h], then the losses
    parm.sdti = q;
    const float v = q / parm.rcharea;
    parm.vel_chan(j) = v;
    parm.rttime = 1000.0f * parm.ch_l2(j) / (3600.0f * v);

    channel_losses(j, p, out, left);
  } else {
    // 7. no water: nothing flows
    parm.sdti = 0.0f;
    out = 0.0f;
  }

  // 8. a storage below 10 m3 leaves with the outflow
  if (left < 10.0f) {
    out += left;
    left = 0.0f;
  }
  parm.rtwtr = std::max(0.0f, out);
  parm.rchstor(j) = std::max(0.0f, left);
}

}  // namespace kavo
