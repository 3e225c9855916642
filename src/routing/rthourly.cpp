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
  float stored = parm.rchstor(j);  // water in the reach at the start of the hour [m3]
  for (int32_t h = 1; h <= 24; ++h) {
    // 1. section of the hour; without flow the water stays in the reach
    const HourSection s = hour_section(channel, h, stored);
    if (!(s.q > 0.0f)) {
      stored = s.sh + s.wh;
      parm.hhstor(h) = stored;
      continue;
    }

    // 2. travel time [h], storage coefficient and outflow [m3]
    const float time = hour_travel_time(channel, h, s, 0.0f);
    const float c = std::min(2.0f / (2.0f * time + 1.0f), 1.0f);
    const float out = std::max(0.0001f, s.sh + s.wh) * c;

    // 3. losses from the outflow
    float o = out, tl = 0.0f, e = 0.0f;
    hour_losses(channel, j, s, time, o, tl, e);

    // 4. storage at the end of the hour
    const float f = s.sh + s.wh - out;
    if (f < 0.0f) {
      stored = 0.0f;
      o = std::max(0.0f, o + f);
    } else {
      stored = f;
    }
    parm.hrtwtr(h) = o;
    parm.hhstor(h) = stored;
  }
  hour_day_totals(j);
}

}  // namespace kavo
