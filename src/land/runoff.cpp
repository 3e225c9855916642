// Curve-number surface runoff of a land HRU and the soil cracks that take part of it: the curve
// number of the day (SCS curve-number method with soil-water or plant-evapotranspiration
// retention), the choice of the runoff method, the daily curve-number runoff, the crack volume
// of the profile and the runoff the cracks take.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "land/hydrology.h"
#include "state/parm.h"

namespace kavo {

// Curve number of the day of HRU ihru from its retention parameter [mm], lowered on frozen soil.
void dailycn() {
  const int32_t j = parm.ihru;
  const float sw = parm.sol_sw(j);

  // -- 1. retention [mm]
  float r = 0.0f;
  if (parm.icn <= 0) {
    const float x = std::clamp(parm.wrt(1, j) - parm.wrt(2, j) * sw, -20.0f, 20.0f);
    const float d = sw + std::exp(x);
    if (d > 0.001f) r = parm.smx(j) * (1.0f - sw / d);
  } else {
    r = std::max(3.0f, parm.sci(j));
  }

  // -- 2. frozen soil (layer 2 at or below 0 deg C)
  if (parm.sol_tmp(2, j) <= 0.0f) r = parm.smx(j) * (1.0f - std::exp(-parm.cn_froz * r));

  // -- 3.
  parm.cnday(j) = 25400.0f / (std::max(3.0f, r) + 254.0f);
  parm.sol_cnsw(j) = sw;
}

// Surface runoff of HRU ihru by the method of the rainfall/runoff option: the daily curve number
// when ievent is 0, Green & Ampt infiltration otherwise.
void volq() {
  if (parm.ievent == 0) {
    surq_daycn();
  } else {
    surq_greenampt();
  }
}

// Daily curve-number runoff [mm] of HRU ihru from the day's water input; the connected
// impervious share of an urban HRU runs off as with curve number 98.
void surq_daycn() {
  const int32_t j = parm.ihru;
  const float p = parm.precipday;

  // -- 1.-2. retention [mm] and runoff [mm]
  const float s = 25400.0f / parm.cnday(j) - 254.0f;
  if (p - 0.2f * s > 0.0f) {
    const float e = p - 0.2f * s;
    parm.surfq(j) = e * e / (p + 0.8f * s);
  }

  // -- 3. urban HRU
  if (parm.iurban(j) >= 1) {
    const float f = parm.fcimp(parm.urblu(j));
    float q98 = 0.0f;
    if (p > 1.0367371f) {
      const float e = p - 1.0367371f;
      q98 = e * e / (p + 4.1469483f);
    }
    parm.surfq(j) = (1.0f - f) * parm.surfq(j) + f * q98;
  }
}

// Crack volume [mm] of every layer of HRU ihru and of the profile (voltot): cracks open slowly
// while a dry profile dries further and close at once when the soil wets.
void crackvol() {
  const int32_t j = parm.ihru;
  const bool dry = parm.sol_sw(j) < 0.9f * parm.sol_sumfc(j);
  parm.voltot = 0.0f;
  for (int32_t ly = 1; ly <= parm.sol_nly(j); ++ly) {
    const float v =
        parm.crdep(ly, j) * (parm.sol_fc(ly, j) - parm.sol_st(ly, j)) / parm.sol_fc(ly, j);
    const float c = (dry && v > parm.volcr(ly, j)) ? 0.99f : 0.0f;
    parm.volcr(ly, j) = std::max(0.0f, c * parm.volcr(ly, j) + (1.0f - c) * v);
    parm.voltot += parm.volcr(ly, j);
  }
}

// Surface runoff [mm] of HRU ihru taken by the crack volume; with hourly routing the same volume
// is taken from the hourly runoff, earliest hours first. voltot stays for the bypass flow.
void crackflow() {
  const int32_t j = parm.ihru;

  // -- 1.
  if (parm.voltot < parm.surfq(j)) {
    parm.surfq(j) -= parm.voltot;
  } else {
    parm.surfq(j) = 0.0f;
  }

  // -- 2. hourly routing
  if (parm.ievent == 3) {
    float c = parm.voltot;
    for (int32_t h = 1; h <= 24; ++h) {
      if (c < parm.hhqday(h)) {
        parm.hhqday(h) -= c;
        c = 0.0f;
      } else {
        c -= parm.hhqday(h);
        parm.hhqday(h) = 0.0f;
      }
    }
  }
}

}  // namespace kavo
