// Internal to the routing phase: the closed-form section and losses of one hour of hourly
// channel routing, shared by the variable-storage and Muskingum hourly routers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "helpers/helpers.h"
#include "state/parm.h"

namespace kavo {

// The main channel of reach j as every hour of its day takes it: the geometry does not change
// within the day's routing, so the terms of the depth that depend on it alone are worked out
// once (the same operations on the same values as each hour would take).
struct HourChannel {
  float b;          // bottom width [m]
  float z;          // side slope
  float w;          // bankfull width [m]
  float len;        // length [km]
  float full_area;  // bankfull flow area [m2]
  float d;          // bankfull depth [m]
  float n;          // Manning roughness
  float slope;      // slope [m/m]
  float bb_4zz;     // b^2 / (4 z^2) [m2], for z > 0
  float b_2z;       // b / (2 z) [m], for z > 0
  float side;       // wetted perimeter of the two sides per metre of depth
};

inline HourChannel hour_channel(int32_t j) {
  HourChannel c{};
  c.b = parm.phi(6, j);
  c.z = parm.chside(j);
  c.w = parm.ch_w(2, j);
  c.len = parm.ch_l2(j);
  c.full_area = parm.phi(1, j);
  c.d = parm.ch_d(j);
  c.n = parm.ch_n(2, j);
  c.slope = parm.ch_s(2, j);
  if (c.z > 0.0f) {
    c.bb_4zz = c.b * c.b / (4.0f * c.z * c.z);
    c.b_2z = c.b / (2.0f * c.z);
  }
  c.side = 2.0f * std::sqrt(1.0f + c.z * c.z);
  return c;
}

// The section of one hour as hour_section works it out.
struct HourSection {
  float sh;     // water stored at the start of the hour [m3]
  float wh;     // inflow of the hour [m3]
  float area;   // flow area [m2]
  float depth;  // flow depth [m]
  float p;      // wetted perimeter [m]
  float q;      // Manning flow [m3/s]
};

// Section of hour h (channel c) from the water stored at the start of the hour, `stored` [m3]
// (the reach's storage in hour 1, the storage the hour before left after that), and the
// hour's inflow [m3]: the flow area [m2] from the volume in the reach, the depth [m] of a
// trapezoid (or of the floodplain above bankfull), and the Manning flow [m3/s]. The values are
// kept in the hour's arrays and handed back, so the hour's later steps need not read them again.
inline HourSection hour_section(const HourChannel& c, int32_t h, float stored) {
  HourSection s{};
  // 1. inflow and the storage at the start of the hour
  s.wh = (1.0f - parm.rnum1) * parm.hhvaroute(2, parm.inum2, h);
  s.sh = stored;
  parm.hrchwtr(h) = s.sh;

  // 2. flow area from the volume in the reach
  const float vol = s.sh + s.wh;
  const float a = std::max(0.0001f, vol) / (1000.0f * c.len);
  parm.hharea(h) = a;
  s.area = a;

  // 3. depth within the banks (a rectangle where the sides are vertical) or on the floodplain
  float depth = 0.0f;
  if (a <= c.full_area) {
    float d = 0.0f;
    if (c.z > 0.0f)
      d = std::sqrt(c.bb_4zz + a / c.z) - c.b_2z;
    else if (c.b > 0.0f)
      d = a / c.b;
    depth = std::max(0.0f, d);
  } else {
    depth = c.d + std::max(0.0f, std::sqrt((a - c.full_area) * 0.25f + 0.390625f * c.w * c.w) -
                                     0.625f * c.w);
  }
  parm.hdepth(h) = depth;
  s.depth = depth;

  // 4. wetted perimeter
  float p = 0.0f;
  if (depth <= c.d)
    p = c.b + c.side * depth;
  else
    p = 4.0f * c.w + c.b + c.side * c.d + (depth - c.d) * 8.246211f;
  s.p = p;

  // 5. hydraulic radius and Manning flow
  const float rh = p > 0.01f ? a / p : 0.0f;
  s.q = qman(a, rh, c.n, c.slope);
  parm.hsdti(h) = s.q;
  return s;
}

// Travel time [h] of hour h (section s) when the hour's flow exceeds the threshold; the day's
// travel time grows by at most one hour. Below the threshold the hour keeps the time it holds.
inline float hour_travel_time(const HourChannel& c, int32_t h, const HourSection& s,
                              float threshold) {
  if (!(s.q > threshold)) return parm.hhtime(h);
  const float t = s.area * c.len / (3.6f * s.q);
  parm.hhtime(h) = t;
  parm.rttime += std::min(1.0f, t);
  return t;
}

// Transmission loss tl and evaporation e [m3] of hour h of reach j (channel c, section s, travel
// time `time` [h]), taken from the hour's outflow o [m3] only.
inline void hour_losses(const HourChannel& c, int32_t j, const HourSection& s, float time, float& o,
                        float& tl, float& e) {
  const float t = std::min(1.0f, time);
  tl = std::min(s.p * c.len * parm.ch_k(2, j) * t, o);
  parm.rttlc += tl;
  o -= tl;
  e = 0.0f;
  if (o > 0.0f) {
    float top = 0.0f;  // top width [m]
    if (s.depth <= c.d)
      top = c.b + 2.0f * c.z * s.depth;
    else
      top = 5.0f * c.w + 8.0f * (s.depth - c.d);
    e = c.len * t * top * parm.evrch * parm.pet_day / 24.0f;
    e = std::min(std::max(0.0f, e), o);
    parm.rtevp += e;
    o -= e;
  }
}

// End of the hourly day: a small last storage leaves with hour 24, then the day's totals and
// means for the daily steps of the route command.
inline void hour_day_totals(int32_t j) {
  if (parm.hhstor(24) < 10.0f) {
    parm.hrtwtr(24) += parm.hhstor(24);
    parm.hhstor(24) = 0.0f;
  }
  parm.hrtwtr(24) = std::max(0.0f, parm.hrtwtr(24));
  parm.rchstor(j) = parm.hhstor(24);
  float q = 0.0f, area = 0.0f, dep = 0.0f, flow = 0.0f;
  for (int32_t h = 1; h <= 24; ++h) {
    q += parm.hrtwtr(h);
    area += parm.hharea(h);
    dep += parm.hdepth(h);
    flow += parm.hsdti(h);
  }
  parm.rtwtr = q;
  parm.rcharea = area / 24.0f;
  parm.rchdep = dep / 24.0f;
  parm.sdti = flow / 24.0f;
}

}  // namespace kavo
