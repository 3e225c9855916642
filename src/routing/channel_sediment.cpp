#include "routing/channel_sediment.h"

#include <algorithm>
#include <cmath>

#include "input/input.h"
#include "state/parm.h"

namespace kavo {

namespace {

// The velocity term v^spexp of the capacity. The library's power of any number to the exponent
// 1 is that number, bit for bit (checked over every single-precision value), so the default
// exponent takes no power; a value that is not a number still goes through the power.
float velocity_term(float v) {
  if (parm.spexp == 1.0f && !std::isnan(v)) return v;
  return std::pow(v, parm.spexp);
}

}  // namespace

float carried_sediment(int32_t j, float vp, float vol, float sin) {
  const float cap = parm.spcon * velocity_term(std::min(vp, 5.0f));  // [t/m3]
  const float net = cap * vol - sin;
  float deg = 0.0f;
  float dep = 0.0f;
  if (net > 0.0f)
    deg = net * parm.ch_erod(j) * parm.ch_cov(j);
  else
    dep = -net;
  return sin + deg - dep;
}

void channel_downcut(int32_t j, float vol) {
  if (parm.ideg == 1 && vol > 1400000.0f &&
      parm.ch_si(j) * parm.ch_li(j) * 1000.0f > parm.ch_d(j) - parm.ch_di(j)) {
    const float cut = parm.rchdep * 358.6f * parm.ch_s(2, j) * parm.ch_erod(j);  // [m]
    parm.ch_d(j) = parm.ch_d(j) + cut;
    parm.ch_w(2, j) = parm.ch_wdr(j) * parm.ch_d(j);
    parm.ch_s(2, j) = std::max(0.0001f, parm.ch_s(2, j) - cut / (1000.0f * parm.ch_l2(j)));
    ttcoef(j);
  }
}

}  // namespace kavo
