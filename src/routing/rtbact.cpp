// In-stream bacteria of a reach: the persistent and the less-persistent group of the inflow
// are mixed with the water stored in the reach and die off at a first-order rate corrected
// for the water temperature, over the day's travel time (at most one day).
#include <algorithm>
#include <cmath>

#include "helpers/helpers.h"
#include "routing/reach_weather.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Hourly bacteria chain of the reach under hourly routing: each hour's inflow mixes with the
// water stored at the start of the hour and dies off over one hour; the chain starts from the
// reach state. The reach state itself is left to the daily part. f: the temperature factor of
// the die-off rates at the water temperature (theta_factor).
void hourly_bacteria(float f) {
  const int32_t j = parm.inum1;
  const int32_t in = parm.inum2;
  const float g = 1.0f - parm.rnum1;
  const float kp = std::exp(-(parm.wdprch / 24.0f * f));  // hour's survival
  const float kl = std::exp(-(parm.wdlprch / 24.0f * f));
  // the concentrations of the hour before, carried on: the reach state before hour 1
  float cp = parm.rch_bactp(j);
  float cl = parm.rch_bactlp(j);
  for (int32_t h = 1; h <= 24; ++h) {
    // 1., 2. masses of the inflow kept in the channel and of the stored water, after die-off
    const float win = parm.hhvaroute(2, in, h) * g;  // [m3]
    const float mp = std::max(0.0f, (parm.hhvaroute(18, in, h) * win + cp * parm.hrchwtr(h)) * kp);
    const float ml = std::max(0.0f, (parm.hhvaroute(19, in, h) * win + cl * parm.hrchwtr(h)) * kl);

    // 3. concentrations of the hour's water; under 1 m3 the reach holds none
    const float v = win + parm.hrchwtr(h);
    if (v >= 1.0f) {
      cp = mp / v;
      cl = ml / v;
    } else {
      cp = 0.0f;
      cl = 0.0f;
    }
    parm.hbactp(h) = cp;
    parm.hbactlp(h) = cl;
  }
}

}  // namespace

void rtbact() {
  const int32_t j = parm.inum1;
  const int32_t in = parm.inum2;
  const float g = 1.0f - parm.rnum1;  // share of the inflow kept in the channel

  // water temperature [deg C] from the subbasin's air temperature
  float tw = 0.75f * parm.tmpav(reach_weather_hru(j)) + 5.0f;
  if (tw <= 0.0f) tw = 0.1f;
  // the die-off rates share one coefficient: theta(r20, thbact, tw) is r20 times this factor
  const float f = theta_factor(parm.thbact, tw);

  // 1.-3. the hours, under hourly routing
  if (parm.ievent > 2) hourly_bacteria(f);

  // 4. bacteria of the inflow kept in the channel and of the stored water
  const float win = parm.varoute(2, in) * g;  // [m3]
  float mp = parm.varoute(18, in) * parm.varoute(2, in) * g + parm.rch_bactp(j) * parm.rchwtr;
  float ml = parm.varoute(19, in) * parm.varoute(2, in) * g + parm.rch_bactlp(j) * parm.rchwtr;

  // 5. die-off over the travel time, at most one day
  const float t = std::min(1.0f, parm.rttime / 24.0f);  // [day]
  mp = std::max(0.0f, mp * std::exp(-(parm.wdprch * f) * t));
  ml = std::max(0.0f, ml * std::exp(-(parm.wdlprch * f) * t));
  if (mp < 0.000001f) mp = 0.0f;
  if (ml < 0.000001f) ml = 0.0f;

  // 6. concentrations of the reach water; under 1 m3 the reach holds none
  const float v = win + parm.rchwtr;  // [m3]
  if (v >= 1.0f) {
    parm.rch_bactp(j) = mp / v;
    parm.rch_bactlp(j) = ml / v;
  } else {
    parm.rch_bactp(j) = 0.0f;
    parm.rch_bactlp(j) = 0.0f;
  }
}

}  // namespace kavo
