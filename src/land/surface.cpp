// Surface processes of a land HRU for the day, and the canopy interception of its rain.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "land/hydrology.h"
#include "land/nutrients.h"
#include "state/parm.h"

namespace kavo {

namespace {

// True when the subbasin of HRU j keeps its snow per elevation band (as the snow routine does).
bool has_bands(int32_t j) {
  const int32_t k = parm.hru_sub(j);
  return parm.elevb(1, k) > 0.0f && parm.elevb_fr(1, k) > 0.0f;
}

// True when each of the n values from v on is a positive zero (all bits clear).
bool all_positive_zeros(const float* v, int32_t n) {
  uint32_t any = 0;
  for (int32_t i = 0; i < n; ++i) {
    uint32_t b = 0;
    std::memcpy(&b, v + i, sizeof b);
    any |= b;
  }
  return any == 0;
}

}  // namespace

// Surface hydrology of HRU ihru: canopy, snow, cracks, overland inflow, curve number, runoff,
// runoff lag, peak rate, tributary losses and erosion, in that order.
void surface() {
  const int32_t j = parm.ihru;
  int32_t iwave = 0;

  // -- 1. canopy interception; icpt is the water the canopy took from the day's input [mm]
  const float before = parm.precipday;
  if (parm.idplt(parm.nro(j), parm.icr(j), j) > 0) canopyint();
  const float icpt = before - parm.precipday;

  // -- 2. snow
  snom();
  if (has_bands(j) && icpt != 0.0f) {
    // With elevation bands the snow step rebuilds the day's input from the band precipitation,
    // which still holds the intercepted water: take it out again. Where the band snowfall leaves
    // less water than the canopy took, the canopy keeps only what there was.
    const float left = parm.precipday - icpt;
    if (left >= 0.0f) {
      parm.precipday = left;
    } else {
      parm.precipday = 0.0f;
      parm.canstor(j) = std::max(0.0f, parm.canstor(j) + left);
    }
  }

  // -- 3. crack volume
  if (parm.icrk == 1) crackvol();

  // -- 4. overland flow put on the HRU by the routing phase [mm]
  parm.precipday += parm.ovrlnd(j);
  if (parm.nstep >= 1) {
    // each hour's and each step's share, worked out once (the hours' stores do not change it)
    const float hour = parm.ovrlnd(j) / 24.0f;
    const float step = parm.ovrlnd(j) / static_cast<float>(parm.nstep);
    for (int32_t h = 1; h <= 24; ++h) parm.hhprecip(h) += hour;
    for (int32_t s = 1; s <= parm.nstep; ++s) parm.precipdt(s + 1) += step;
  }

  // -- 5. curve number of the day
  dailycn();

  // -- 6. surface runoff generated, less what the cracks take
  if (parm.precipday > 0.0f) {
    volq();
    if (parm.surfq(j) > 0.0f && parm.icrk == 1) crackflow();
  }

  // -- 7. runoff lag: also on dry days, releasing stored runoff
  surfst_h2o();

  // -- 8. half-hour rainfall fraction
  if (parm.precipday > 0.01f) alph(iwave);

  // -- 9. peak rate, tributary losses, erosion index
  if (parm.qday > 1e-4f) {
    pkq(iwave);
    if (parm.qday > 1e-4f && parm.peakr > 0.0f) {
      tran();
      eiusle();
    }
  }

  // -- 10. sediment yield
  if (parm.surfq(j) > 1e-6f && parm.peakr > 1e-6f) ysed(iwave);

  // -- 11.
  parm.qday = std::max(0.0f, parm.qday);
}

// Canopy interception of HRU ihru: the canopy fills up to the day's capacity, proportional to
// the leaf area, before rain reaches the ground. Daily runs take it from the day's input, sub-daily
// runs from the time steps in order (and the same amount from the hours and the day's input).
void canopyint() {
  const int32_t j = parm.ihru;
  const int32_t plant = parm.idplt(parm.nro(j), parm.icr(j), j);
  if (plant < 1 || parm.blai(plant) < 0.001f) return;

  // -- 1. storage capacity of the day [mm]
  const float cap = parm.canmx(j) * parm.laiday(j) / parm.blai(plant);

  if (parm.ievent < 2) {
    // -- 2. daily and daily-split runs
    const float s = parm.canstor(j);
    if (parm.precipday - cap + s < 0.0f) {
      parm.canstor(j) = s + parm.precipday;
      parm.precipday = 0.0f;
    } else {
      parm.precipday = parm.precipday - cap + s;
      parm.canstor(j) = cap;
    }
    return;
  }

  // -- 3a. sub-daily runs: the time steps in order. On a day whose steps are all dry (positive
  // zeros) a canopy holding no more than its capacity (and not below 0) takes nothing and gives
  // nothing: each step would add +0 to the storage and keep its own +0, so the walk is skipped.
  const float s0 = parm.canstor(j);
  float u = s0;
  const bool dry = all_positive_zeros(&parm.precipdt(1) + 1, parm.nstep) && u <= cap &&
                   std::isfinite(cap) && !std::signbit(u);
  for (int32_t i = 2; !dry && i <= parm.nstep + 1; ++i) {
    if (parm.precipdt(i) - cap + u < 0.0f) {
      u += parm.precipdt(i);
      parm.precipdt(i) = 0.0f;
    } else {
      parm.precipdt(i) = parm.precipdt(i) - cap + u;
      u = cap;
    }
  }
  parm.canstor(j) = u;

  // -- 3b. the same amount from the hourly rain, earliest hours first
  if (u > s0) {
    float r = s0;
    for (int32_t h = 1; h <= 24; ++h) {
      if (parm.hhprecip(h) - u + r < 0.0f) {
        r += parm.hhprecip(h);
        parm.hhprecip(h) = 0.0f;
      } else {
        parm.hhprecip(h) = parm.hhprecip(h) - u + r;
        r = u;
      }
    }
  }

  // The day's input loses (or, when the canopy held more than today's capacity, gains) the
  // change in canopy storage, as the time steps did: the day's infiltration is reckoned from it.
  parm.precipday = std::max(0.0f, parm.precipday - (u - s0));
}

}  // namespace kavo
