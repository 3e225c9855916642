// Generated daily precipitation of an HRU (first-order Markov chain for wet and dry days,
// skewed-normal or mixed-exponential amounts) and its split into sub-daily steps and hours.
#include <algorithm>
#include <cmath>

#include "climate/climate.h"
#include "helpers/helpers.h"
#include "state/parm.h"

namespace kavo {

// Precipitation of the day [mm] of HRU j from its subbasin's generator statistics.
void pgen(int32_t j) {
  const int32_t sb = parm.hru_sub(j);
  const int32_t m = parm.i_mo;

  // -- wet or dry day, conditioned on the previous day's state npcp (1 dry, 2 wet)
  const float vv = aunif(parm.rndseed(parm.idg(1), j));
  if (vv > parm.pr_w(parm.npcp(j), m, sb)) {
    parm.subp(j) = 0.0f;
    return;
  }

  // -- amount of a wet day [mm]
  float v8 = aunif(parm.rndseed(parm.idg(3), j));
  float r6;
  if (parm.idist == 0) {
    // skewed normal, scaled by the correction factor of the month
    const float skew = parm.pcp_stat(m, 3, sb);
    r6 = skew / 6.0f;
    const float xx = dstn1(parm.rnd3(j), v8);
    parm.rnd3(j) = v8;
    const float y = (xx - r6) * r6 + 1.0f;
    r6 = ((y * y * y - 1.0f) * 2.0f / skew) * parm.pcp_stat(m, 2, sb) + parm.pcp_stat(m, 1, sb);
    r6 = r6 * parm.pcf(m, sb);
  } else {
    // mixed exponential
    r6 = std::pow(-std::log(v8), parm.rexp) * parm.pcp_stat(m, 1, sb) * parm.rcor;
  }
  parm.subp(j) = std::max(r6, 0.1f);

  // -- sub-daily split for the sub-daily rainfall/runoff options
  if (parm.ievent > 0 && parm.subp(j) >= 0.01f) pgenhr(j);
}

// Splits the day's precipitation of HRU jj over the sub-daily steps rainsub [mm] and adds it
// to the hours hhsubp [mm]: an exponential storm that rises to a peak at a fixed fraction of its
// duration and then decays; the duration follows from the peak intensity, which follows from
// the half-hour fraction al5 drawn from a triangle.
void pgenhr(int32_t jj) {
  const int32_t sb = parm.hru_sub(jj);
  const int32_t m = parm.i_mo;
  const float r = parm.subp(jj);

  // -- fraction of the day's precipitation in its most intense half hour
  parm.al5 = 0.0f;
  float ajp = -125.0f / (r + 5.0f);
  ajp = 1.0f - expo(ajp);
  float lo = 0.02083f;
  parm.al5 = atri(lo, parm.amp_r(m, sb), ajp, parm.rndseed(10, jj));

  // -- peak intensity [mm/h]
  float arg = 2.0f * parm.tconc(jj) * std::log(1.0f - parm.al5);
  float pkrain = (1.0f - expo(arg)) * r / parm.tconc(jj);

  // -- time of the peak as a fraction of the storm; its seed starts afresh on every call,
  //    so the fraction is the same for every storm
  float pt1 = 0.05f, pt2 = 0.25f, pt3 = 0.95f;
  int32_t pseed = 8;
  const float rtp = atri(pt1, pt2, pt3, pseed);

  // -- storm duration [h], at most one day
  const float xa = rtp / 4.605f;
  const float xb = (1.0f - rtp) / 4.605f;
  float dur = r / (pkrain * (xa + xb));
  if (dur > 24.0f) {
    pkrain = r / ((xa + xb) * 24.0f);
    dur = 24.0f;
  }

  // -- time constants of the two limbs [h], precipitation before the peak [mm], times [min]
  const float t1 = xa * dur;
  const float t2 = xb * dur;
  const float rtp_pcp = rtp * r;
  const float tp = rtp * 60.0f * dur;
  const int32_t itp = static_cast<int32_t>(tp);
  const int32_t iend = static_cast<int32_t>(dur * 60.0f);

  // -- cumulative precipitation at the end of each step
  const int32_t nstep = parm.nstep;
  int32_t t = parm.idt;
  int32_t k = 1;
  float c0 = 0.0f;  // cumulative precipitation at the end of the previous step [mm]
  bool day_full = false;
  // One limb of the storm: steps until minute `until` or until the day has no step left, with
  // the cumulative precipitation [mm] at minute t from `cumulative`.
  auto limb = [&](int32_t until, auto cumulative) {
    do {
      const float c = cumulative(static_cast<float>(t));
      t += parm.idt;
      parm.rainsub(jj, k) = c - c0;
      ++k;
      if (k > nstep) {
        day_full = true;
        return;
      }
      c0 = c;
    } while (t < until);
  };
  if (parm.idt < itp) {
    limb(itp, [&](float tm) {
      return rtp_pcp - (1.0f - std::exp((tm - tp) / (60.0f * t1))) * t1 * pkrain;
    });
  }
  if (t < iend && !day_full) {
    limb(iend, [&](float tm) {
      return rtp_pcp + (1.0f - std::exp((tp - tm) / (60.0f * t2))) * t2 * pkrain;
    });
  }
  if (r > c0) {
    if (k <= nstep) {
      parm.rainsub(jj, k) = r - c0;
    } else if (day_full && nstep >= 1) {
      // The storm ran into the day's last step. When the time step does not divide 1440 minutes
      // that step also holds the minutes left over at the end of the day, so it takes the rest
      // of the storm and the steps add up to the day's precipitation.
      parm.rainsub(jj, nstep) = r - c0;
    }
  }

  // -- hours
  const int32_t n = nstep / 24;
  if (n >= 1) {
    for (int32_t h = 1; h <= 24; ++h)
      for (int32_t s = (h - 1) * n + 1; s <= h * n; ++s) parm.hhsubp(jj, h) += parm.rainsub(jj, s);
  }
}

}  // namespace kavo
