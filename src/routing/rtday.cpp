// Daily variable-storage channel routing (Williams' variable storage coefficient method) of the
// main channel of one reach: depth and section of the day's flow, travel time, outflow, and
// transmission losses and evaporation shared between the stored and the leaving water.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/error.h"
#include "helpers/helpers.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Depth steps of 0.01 m that no real flow needs (1000 m of depth): the depth searches stop
// there with an error instead of running on for a section that never carries the flow.
constexpr int32_t kMaxDepthSteps = 100000;

[[noreturn]] void no_depth(int32_t j, float q) {
  throw InputError("reach " + std::to_string(j) + ": no flow depth up to " +
                   std::to_string(kMaxDepthSteps / 100) + " m carries the day's flow of " +
                   std::to_string(q) + " m3/s (check the reach's channel dimensions)");
}

}  // namespace

void rtday() {
  const int32_t j = parm.inum1;
  const float win = (1.0f - parm.rnum1) * parm.varoute(2, parm.inum2);  // inflow [m3]
  const float s0 = parm.rchstor(j);                                     // storage [m3]
  const float b = parm.phi(6, j);                                       // bottom width [m]
  const float z = parm.chside(j);                                       // side slope
  const float n = parm.ch_n(2, j);
  const float slope = parm.ch_s(2, j);

  // 1. volume [m3] and mean flow rate [m3/s] of the day
  const float vol = win + s0;
  const float q = vol / 86400.0f;

  // 2. bankfull wetted perimeter [m] and capacity [m3/s]
  const float pb = b + 2.0f * parm.ch_d(j) * std::sqrt(1.0f + z * z);
  const float qb = qman(parm.phi(1, j), parm.phi(1, j) / pb, n, slope);

  // 3. cross-section of the day: wetted perimeter p [m]
  float p = 0.0f;
  if (q >= qb) {
    // bankfull or flood: a floodplain 5 bankfull widths wide with sides of 4 to 1 fills
    // until it carries the day's volume within 24 hours
    parm.rcharea = parm.phi(1, j);
    parm.rchdep = parm.ch_d(j);
    p = pb;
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
    p = pf;
  } else {
    // within the banks: the first centimetre step whose Manning flow reaches the day's flow
    parm.rchdep = 0.0f;
    float flow = 0.0f;
    int32_t steps = 0;
    while (flow < q) {
      if (++steps > kMaxDepthSteps) no_depth(j, q);
      parm.rchdep += 0.01f;
      parm.rcharea = (z * parm.rchdep + b) * parm.rchdep;
      p = b + 2.0f * parm.rchdep * std::sqrt(1.0f + z * z);
      flow = qman(parm.rcharea, parm.rcharea / p, n, slope);
    }
  }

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
