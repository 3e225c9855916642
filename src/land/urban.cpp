// Urban HRUs: the loads of the impervious share of the area, by regional regression equations
// for storm loads or by build-up and wash-off of solids with street sweeping on dry days.
#include "land/urban.h"

#include <algorithm>
#include <cmath>

#include "state/parm.h"

namespace kavo {

namespace {

// Coefficients beta1..beta5 of the storm-load regression equations (USGS regional regressions
// for urban runoff) by constituent (chemical oxygen demand, suspended solids, total nitrogen,
// total phosphorus) and precipitation region 1..3.
constexpr float kStormLoadCoef[4][3][5] = {
    // chemical oxygen demand
    {{407.0f, 0.626f, 0.71f, 0.379f, 1.518f},
     {151.0f, 0.823f, 0.726f, 0.564f, 1.451f},
     {102.0f, 0.851f, 0.601f, 0.528f, 1.978f}},
    // suspended solids
    {{1778.0f, 0.867f, 0.728f, 0.157f, 2.367f},
     {812.0f, 1.236f, 0.436f, 0.202f, 1.938f},
     {97.7f, 1.002f, 1.009f, 0.837f, 2.818f}},
    // total nitrogen
    {{20.2f, 0.825f, 1.07f, 0.479f, 1.258f},
     {4.04f, 0.936f, 0.937f, 0.692f, 1.373f},
     {1.66f, 0.703f, 0.465f, 0.521f, 1.845f}},
    // total phosphorus
    {{1.725f, 0.884f, 0.826f, 0.467f, 2.13f},
     {0.697f, 1.008f, 0.628f, 0.469f, 1.79f},
     {1.618f, 0.954f, 0.789f, 0.289f, 2.247f}},
};

// Solids on the impervious surface [kg/curb km] after a build-up time of twash days.
float solids_built_up(int32_t j, int32_t u) {
  return parm.dirtmx(u) * parm.twash(j) / (parm.twash(j) + parm.thalf(u));
}

// Build-up time [days] that gives the solids b [kg/curb km] on the surface.
float buildup_time(int32_t u, float b) {
  return parm.thalf(u) * b / (parm.dirtmx(u) - b);
}

// Regression method: storm loads of the impervious area on a day with rain and runoff.
void regression_loads(int32_t j, float fimp) {
  if (!(parm.precipday > 0.1f && parm.surfq(j) > 0.1f)) return;

  // -- 1. storm loads [kg] of suspended solids, nitrogen and phosphorus; HRU area [ha]
  const float s = regres(2);
  const float n = regres(3);
  const float p = regres(4);
  const float d = 100.0f * parm.hru_km(j);

  // -- 2. sediment [t]
  const float perv = 1.0f - fimp;
  parm.sedyld(j) = parm.sedyld(j) * perv + 0.001f * s * fimp;

  // -- 3. nitrogen [kg N/ha]: 70 % organic, 30 % nitrate
  parm.sedorgn(j) = parm.sedorgn(j) * perv + 0.7f * n / d * fimp;
  parm.surqno3(j) = parm.surqno3(j) * perv + 0.3f * n / d * fimp;

  // -- 4. phosphorus [kg P/ha]: 75 % organic, 25 % soluble
  parm.sedorgp(j) = parm.sedorgp(j) * perv + 0.75f * p / d * fimp;
  parm.surqsolp(j) = parm.surqsolp(j) * perv + 0.25f * p / d * fimp;
}

// Build-up and wash-off method on a runoff day: the solids washed off the impervious surface
// and their nutrients. Without a peak rate or a peak half-hour share of the rain (al5 of 0, as
// a sub-daily day may give) nothing is washed off and the build-up time stays.
void washoff_loads(int32_t j, int32_t u, float fimp) {
  // -- 1. solids on the surface [kg/curb km]
  const float b = solids_built_up(j, u);

  float r = b;
  if (parm.al5 > 0.0f && parm.peakr > 0.0f) {
    // -- 2. runoff duration [h] and wash-off exponent
    const float t = std::min(24.0f, 4.605f / (-2.0f * std::log(1.0f - parm.al5)) + parm.tconc(j));
    const float x = parm.urbcoef(u) * parm.peakr * 3.6f / parm.hru_km(j) * t;

    // -- 3. solids left [kg/curb km]; the model applies the exponential factor a second time,
    //    unlimited, after the small-amount cut-off: kept as the model computes it
    r = b * std::exp(-std::min(24.0f, x));
    if (r < 1.0e-6f) r = 0.0f;
    r = r * std::exp(-x);

    // -- 4. build-up time that gives the solids left [days]
    parm.twash(j) = buildup_time(u, r);
  }

  // -- 5. solids washed off [kg/ha] and their total N, total P and nitrate [kg/ha]
  const float w = std::max(0.0f, (b - r) * parm.curbden(u));
  const float tn = parm.tnconc(u) * w / 1.0e6f;
  const float tp = parm.tpconc(u) * w / 1.0e6f;
  const float tno3 = parm.tno3conc(u) * w / 1.0e6f;

  // -- 6. pervious loads scaled, impervious loads added
  const float perv = 1.0f - fimp;
  parm.sedyld(j) = parm.sedyld(j) * perv + w * 0.001f * parm.hru_ha(j) * fimp;
  parm.sedorgn(j) = parm.sedorgn(j) * perv + (tn - tno3) * fimp;
  parm.surqno3(j) = parm.surqno3(j) * perv + tno3 * fimp;
  parm.sedorgp(j) = parm.sedorgp(j) * perv + 0.75f * tp * fimp;
  parm.surqsolp(j) = parm.surqsolp(j) * perv + 0.25f * tp * fimp;
}

// Build-up and wash-off method on a dry day: one more day of build-up, and the next street
// sweep of the rotation year when its date has come or its heat units are passed.
void dry_day(int32_t j) {
  // -- 1. build-up time [days]
  parm.twash(j) += 1.0f;

  // -- 2. next sweep; a counter past the last slot of the tables has no sweep left
  const int32_t y = parm.nro(j);
  const int32_t n = parm.nsweep(j);
  if (n < 1 || n > parm.isweep.extent(2)) return;
  if (parm.isweep(y, n, j) >= 1 && parm.iida >= parm.isweep(y, n, j)) {
    sweep();
  } else if (parm.phusw(y, n, j) > 1.0e-4f) {
    const float hu = parm.igro(j) == 1 ? parm.phuacc(j) : parm.phubase(j);
    if (parm.phusw(y, n, j) < hu) sweep();
  }
}

}  // namespace

float regres(int32_t code) {
  const int32_t j = parm.ihru;
  const int32_t reg = parm.ireg(parm.hru_sub(j));
  if (code < 1 || code > 4 || reg < 1 || reg > 3) return 0.0f;
  const float* beta = kStormLoadCoef[code - 1][reg - 1];
  const float fimp = parm.fimp(parm.urblu(j));

  // -- rain [in], impervious area [square miles]; load [lb] to [kg]
  const float p = parm.precipday / 25.4f;
  const float a = parm.hru_km(j) * fimp / 2.589f;
  return beta[0] * beta[4] * std::pow(p, beta[1]) * std::pow(a, beta[2]) *
         std::pow(100.0f * fimp + 1.0f, beta[3]) / 2.205f;
}

void urban() {
  const int32_t j = parm.ihru;
  const int32_t u = parm.urblu(j);
  const float fimp = parm.fimp(u);
  if (parm.iurban(j) == 1) {
    regression_loads(j, fimp);
  } else if (parm.iurban(j) == 2) {
    if (parm.surfq(j) > 0.1f) {
      washoff_loads(j, u, fimp);
    } else {
      dry_day(j);
    }
  }
}

void sweep() {
  const int32_t j = parm.ihru;
  const int32_t u = parm.urblu(j);
  const int32_t y = parm.nro(j);
  const int32_t n = parm.nsweep(j);

  // -- solids left after sweeping the fraction fr_curb of the curbs with efficiency sweepeff
  float b = solids_built_up(j, u) * (1.0f - parm.fr_curb(y, n, j) * parm.sweepeff(y, n, j));
  if (b < 1.0e-6f) b = 0.0f;
  parm.twash(j) = buildup_time(u, b);
  parm.nsweep(j) += 1;
}

}  // namespace kavo
