// Depth search of the daily channel routers (variable storage and Muskingum): the flow depth,
// area and wetted perimeter that carry the day's flow in a trapezoidal main channel and, above
// bankfull, a wide trapezoidal floodplain.
#include "routing/channel_section.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/error.h"
#include "common/text.h"
#include "helpers/helpers.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Depth steps of 0.01 m that no real flow needs (1000 m of depth): the depth searches stop
// there with an error instead of running on for a section that never carries the flow.
constexpr int32_t kMaxDepthSteps = 100000;

[[noreturn]] void no_depth(int32_t j, float q) {
  throw InputError(reach_file_of(j) + ": no flow depth up to " +
                   std::to_string(kMaxDepthSteps / 100) + " m carries the day's flow of " +
                   show(q) + " m3/s in its main channel of width " + show(parm.ch_w(2, j)) +
                   " m (line 2), depth " + show(parm.ch_d(j)) + " m (line 3), slope " +
                   show(parm.ch_s(2, j)) + " (line 4) and roughness " + show(parm.ch_n(2, j)) +
                   " (line 6); check them and the areas of the subbasins that drain to it "
                   "(line 2 of their subbasin files)");
}

}  // namespace

std::string reach_file_of(int32_t j) {
  const std::string reach = "reach " + std::to_string(j);
  if (j < 1 || j > parm.rtefile.extent(1) || blank(parm.rtefile(j))) return reach;
  return std::string(trim(parm.rtefile(j))) + ": " + reach;
}

float channel_section(int32_t j, float vol, float q) {
  const float b = parm.phi(6, j);  // bottom width [m]
  const float z = parm.chside(j);  // side slope
  const float n = parm.ch_n(2, j);
  const float slope = parm.ch_s(2, j);

  // -- bankfull wetted perimeter [m] and capacity [m3/s]
  const float pb = b + 2.0f * parm.ch_d(j) * std::sqrt(1.0f + z * z);
  const float qb = qman(parm.phi(1, j), parm.phi(1, j) / pb, n, slope);

  if (q >= qb) {
    // -- bankfull or flood: a floodplain 5 bankfull widths wide with sides of 4 to 1 fills
    // until it carries the day's volume within 24 hours
    parm.rcharea = parm.phi(1, j);
    parm.rchdep = parm.ch_d(j);
    float qf = qb;
    float d = 0.0f;
    float af = parm.phi(1, j);
    float pf = pb;
    int32_t steps = 0;
    while (vol / (3600.0f * qf) > 24.0f) {
      if (++steps > kMaxDepthSteps) no_depth(j, q);
      d += 0.01f;
      af = parm.phi(1, j) + (5.0f * parm.ch_w(2, j) + 4.0f * d) * d;
      pf = pb + 4.0f * parm.ch_w(2, j) + 2.0f * d * 4.1231055f;
      qf = qman(af, af / pf, n, slope);
    }
    parm.rcharea = af;
    parm.rchdep = parm.ch_d(j) + d;
    return pf;
  }

  // -- within the banks: the first centimetre step whose Manning flow reaches the day's flow
  parm.rchdep = 0.0f;
  float p = 0.0f;
  float flow = 0.0f;
  int32_t steps = 0;
  while (flow < q) {
    if (++steps > kMaxDepthSteps) no_depth(j, q);
    parm.rchdep += 0.01f;
    parm.rcharea = (z * parm.rchdep + b) * parm.rchdep;
    p = b + 2.0f * parm.rchdep * std::sqrt(1.0f + z * z);
    flow = qman(parm.rcharea, parm.rcharea / p, n, slope);
  }
  return p;
}

void channel_losses(int32_t j, float p, float& out, float& left) {
  parm.rttlc = 0.0f;
  parm.rtevp = 0.0f;
  if (out <= 0.0f) return;
  // transmission loss [m3] (mm/h x 24 h x m x km)
  const float tl = parm.ch_k(2, j) * 24.0f * p * parm.ch_l2(j);
  const float ts = std::min(left * tl / (left + out), left);
  left -= ts;
  const float to = std::min(tl - ts, out);
  out -= to;
  parm.rttlc = ts + to;
  if (out <= 0.0f) return;
  // evaporation [m3] (mm x km x m) from the water surface of the day's depth
  float top = 0.0f;  // top width [m]
  if (parm.rchdep <= parm.ch_d(j))
    top = parm.phi(6, j) + 2.0f * parm.rchdep * parm.chside(j);
  else
    top = 5.0f * parm.ch_w(2, j) + 8.0f * (parm.rchdep - parm.ch_d(j));
  const float e = parm.evrch * parm.pet_day * parm.ch_l2(j) * top;
  const float es = std::min(left * e / (left + out), left);
  left -= es;
  const float eo = std::min(e - es, out);
  out -= eo;
  parm.rtevp = es + eo;
}

}  // namespace kavo
