// Transmission losses of the surface runoff in the tributary channels of a land HRU's subbasin
// (Lane's transmission-loss method of the SCS National Engineering Handbook, applied to one
// runoff event of the day's volume and duration).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "land/hydrology.h"
#include "state/parm.h"

namespace kavo {

// Transmission loss tloss [mm] of HRU ihru in its tributary channel: reduces the runoff reaching
// the main channel (qday [mm]) and its peak rate (peakr [m3/s]) and recharges the shallow
// aquifer. A bed that leaks faster than the event can supply takes all the runoff.
void tran() {
  const int32_t j = parm.ihru;
  const int32_t k = parm.hru_sub(j);
  const float chk = parm.ch_k(1, k);  // bed conductivity [mm/h]
  if (chk <= 0.0f) return;

  // -- 1. runoff volume [m3] and flow duration [h]
  const float vol = parm.qday * parm.hru_km(j) * 1000.0f;
  const float dur = std::min(24.0f, vol / (parm.peakr * 3600.0f));

  // -- 2. runoff [mm] and peak rate [m3/s] below the tributary channel
  const float x = 2.6466f * chk * dur / vol;
  float q = 0.0f;
  float pk = 0.0f;
  if (x < 1.0f) {
    const float b = -2.22f * std::log(1.0f - x);
    const float e = 1.0f - std::exp(-0.4905f * b);
    if (e > 1e-20f) {
      const float s = b * parm.ch_w(1, k) * (-parm.ch_l1(j));
      if (s >= -30.0f) {
        const float r = std::exp(s);
        const float a = e > 0.01f ? -0.2258f * chk * dur / e * (1.0f - r) : 0.0f;
        if (vol > a / (-r)) {
          q = std::max(0.0f, (r * vol + a) / (parm.hru_km(j) * 1000.0f));
          if (q > 0.0f)
            pk = std::max(0.0f, parm.peakr * r + (a - (1.0f - r) * vol) / (dur * 3600.0f));
        }
      }
    }
  }
  parm.peakr = pk;

  // -- 3. the loss is never negative: a computed gain leaves the runoff as it was
  parm.tloss = parm.qday - q;
  if (parm.tloss < 0.0f) {
    parm.tloss = 0.0f;
  } else {
    parm.qday = q;
  }

  // -- 4. the lost water recharges the shallow aquifer [mm]
  parm.shallst(j) += parm.tloss;
}

}  // namespace kavo
