// Hourly Muskingum channel routing of the main channel of one reach: the hour's section from
// the volume in the reach, the Muskingum outflow of a one-hour step and the losses taken
// from it, with the inflow and outflow carried hour to hour and day to day.
#include <algorithm>

#include "routing/hourly_section.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

void rthmusk() {
  const int32_t j = parm.inum1;
  const HourChannel channel = hour_channel(j);

  // coefficients of a one-hour step: the storage constant of the reach's day
  const float k2 = 2.0f * (parm.msk_co1 * parm.phi(10, j) + parm.msk_co2 * parm.phi(13, j));
  const float x = parm.msk_x;
  const float den = k2 * (1.0f - x) + 1.0f;
  const float c1 = (1.0f - k2 * x) / den;
  const float c2 = (1.0f + k2 * x) / den;
  const float c3 = (k2 * (1.0f - x) - 1.0f) / den;

  float stored = parm.rchstor(j);  // water in the reach at the start of the hour [m3]
  for (int32_t h = 1; h <= 24; ++h) {
    // 1. section and travel time of the hour
    const HourSection s = hour_section(channel, h, stored);
    const float time = hour_travel_time(channel, h, s, 0.0001f);
    const float sh = s.sh, wh = s.wh;

    // 2., 3., 4. outflow [m3]; the first hour of the simulation starts from the stored water
    float o = 0.0f;
    if (h == 1 && parm.curyr == 1 && parm.i == parm.id1)
      o = (c2 + c3) * parm.rchstor(j) + c1 * wh + parm.phi(5, j) * parm.ch_l2(j) / den;
    else
      o = c1 * wh + c2 * parm.flwin(j) + c3 * parm.flwout(j);
    parm.flwin(j) = wh;
    o = std::max(0.0f, o);
    parm.flwout(j) = o;

    // 5. losses from the outflow
    float tl = 0.0f, e = 0.0f;
    hour_losses(channel, j, s, time, o, tl, e);

    // 6. storage at the end of the hour; an outflow beyond the water of the hour is cut back,
    // and where even the losses exceed that water they are cut back too (evaporation first)
    const float n = sh + wh - o - tl - e;
    if (n < 0.0f) {
      stored = 0.0f;
      float deficit = -(o + n);  // water the losses took beyond what was there [m3]
      o = std::max(0.0f, o + n);
      if (deficit > 0.0f) {
        const float de = std::min(deficit, e);
        parm.rtevp -= de;
        deficit -= de;
        parm.rttlc -= std::min(deficit, tl);
      }
    } else {
      stored = n;
    }
    parm.hhstor(h) = stored;
    parm.hrtwtr(h) = o;
  }
  hour_day_totals(j);
}

}  // namespace kavo
