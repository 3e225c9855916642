// Hourly variable-storage channel routing of the main channel of one reach: the hour's
// section from the volume in the reach, the travel time, the storage-coefficient outflow and
// the losses taken from it.
#include <algorithm>

#include "routing/hourly_section.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

void rthourly() {
  const int32_t j = parm.inum1;
  const HourChannel channel = hour_channel(j);
  for (int32_t h = 1; h <= 24; ++h) {
    // 1. section of the hour; without flow the water stays in the reach
    float sh = 0.0f, wh = 0.0f;
    const float p = hour_section(channel, j, h, sh, wh);
    if (!(parm.hsdti(h) > 0.0f)) {
      parm.hhstor(h) = sh + wh;
      continue;
    }

    // 2. travel time [h], storage coefficient and outflow [m3]
    hour_travel_time(j, h, 0.0f);
    const float c = std::min(2.0f / (2.0f * parm.hhtime(h) + 1.0f), 1.0f);
    const float out = std::max(0.0001f, sh + wh) * c;

    // 3. losses from the outflow
    float o = out, tl = 0.0f, e = 0.0f;
    hour_losses(j, h, p, o, tl, e);
    parm.hrtwtr(h) = o;

    // 4. storage at the end of the hour
    const float f = sh + wh - out;
    if (f < 0.0f) {
      parm.hhstor(h) = 0.0f;
      parm.hrtwtr(h) = std::max(0.0f, parm.hrtwtr(h) + f);
    } else {
      parm.hhstor(h) = f;
    }
  }
  hour_day_totals(j);
}

}  // namespace kavo
