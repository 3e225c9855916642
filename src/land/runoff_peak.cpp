// Runoff lag and peak runoff rate of a land HRU: the share of generated and stored surface
// runoff that reaches the main channel today, the fraction of the day's rain in its most intense
// half hour, and the peak rate by the modified rational formula.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "helpers/helpers.h"
#include "land/hydrology.h"
#include "state/parm.h"

namespace kavo {

// Surface-runoff lag of HRU ihru: the store, refilled to at least 1e-6 mm, releases the share brt
// of itself to the main channel (qday [mm]).
void surfst_h2o() {
  const int32_t j = parm.ihru;
  const float s = std::max(1e-6f, parm.surf_bs(1, j) + parm.surfq(j));
  parm.qday = parm.brt(j) * s;
  parm.surf_bs(1, j) = s - parm.qday;
}

// Fraction al5 of the day's rain of HRU ihru that falls in the most intense half hour: drawn from
// a triangle around the month's value (or the month's value itself) for daily rain, the largest
// half-hour window of the time steps for sub-daily rain of steps up to 30 minutes. iwave 0 is the
// HRU form, the only one the surface processes use.
void alph(int32_t& iwave) {
  (void)iwave;
  const int32_t j = parm.ihru;
  const int32_t sb = parm.hru_sub(j);

  // A sub-daily run without a time step has no steps to look at; it takes the daily form.
  if (parm.ievent < 2 || parm.idt > 30 || parm.idt <= 0) {
    // -- 1. daily form: rain of the day without snowmelt and overland inflow [mm]
    const float p = std::max(0.0f, std::max(0.0f, parm.precipday - parm.snomlt) - parm.ovrlnd(j));
    float arg = -125.0f / (p + 5.0f);
    float ajp = 1.0f - expo(arg);
    if (parm.ised_det == 0) {
      float lo = 0.02083f;
      parm.al5 = atri(lo, parm.amp_r(parm.i_mo, sb), ajp, parm.rndseed(parm.idg(6), j));
    } else {
      parm.al5 = parm.amp_r(parm.i_mo, sb);
    }
    return;
  }

  // -- 2. sub-daily form: the wettest window of kk steps; snowmelt and overland inflow, spread
  //    evenly over the steps, are not rain
  const int32_t kk = 30 / parm.idt;
  const float e = (parm.snomlt + parm.ovrlnd(j)) / static_cast<float>(parm.nstep);
  parm.al5 = 0.0f;
  for (int32_t w = 0; w <= parm.nstep - kk + 1; ++w) {
    float sum = 0.0f;
    for (int32_t i = w + 1; i <= w + kk; ++i) sum += std::max(0.0f, parm.precipdt(i) - e);
    parm.al5 = std::max(parm.al5, sum);
  }
  if (parm.subp(j) <= 0.01f) {
    parm.al5 = 0.02083f;
  } else {
    parm.al5 = std::min(0.99f, parm.al5 / parm.subp(j));
  }
}

// Peak runoff rate peakr [m3/s] of HRU ihru by the rational formula: the share of the day's rain
// falling within the time of concentration, applied to the runoff reaching the channel.
// iwave 0 is the HRU form, the only one the surface processes use.
void pkq(int32_t& iwave) {
  (void)iwave;
  const int32_t j = parm.ihru;
  float arg = 2.0f * parm.tconc(j) * std::log(1.0f - parm.al5);
  const float a = 1.0f - expo(arg);
  parm.peakr = a * parm.qday / parm.tconc(j) * parm.hru_km(j) / 3.6f;
}

}  // namespace kavo
