// Pieces shared by the in-stream water-quality steps (watqual, watqual2, hhwatqual): the
// temperature coefficients of the QUAL2E-type rates, the oxygen saturation, the light
// extinction and the algal growth limits. Internal to the routing folder.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "state/parm.h"

namespace kavo::wq {

// Temperature coefficients of the rates, used with theta.
inline constexpr float thgra = 1.047f;  // algal growth
inline constexpr float thrho = 1.047f;  // algal respiration
inline constexpr float thrs1 = 1.024f;  // algal settling rs1
inline constexpr float thrs2 = 1.074f;  // benthic source of dissolved P rs2
inline constexpr float thrs3 = 1.074f;  // benthic source of ammonium rs3
inline constexpr float thrs4 = 1.024f;  // organic N settling rs4
inline constexpr float thrs5 = 1.024f;  // organic P settling rs5
inline constexpr float thrk1 = 1.047f;  // CBOD deoxygenation rk1
inline constexpr float thrk2 = 1.024f;  // reaeration rk2
inline constexpr float thrk3 = 1.024f;  // CBOD settling rk3
inline constexpr float thrk4 = 1.060f;  // benthic oxygen demand rk4
inline constexpr float thbc1 = 1.083f;  // ammonium oxidation bc1
inline constexpr float thbc2 = 1.047f;  // nitrite oxidation bc2
inline constexpr float thbc3 = 1.047f;  // organic N hydrolysis bc3
inline constexpr float thbc4 = 1.047f;  // organic P mineralisation bc4

// Saturation concentration of dissolved oxygen in fresh water [mg/L] at the water temperature
// tw [deg C] (APHA polynomial in the absolute temperature), as the polynomial gives it.
inline float oxygen_saturation_polynomial(float tw) {
  const float tk = tw + 273.15f;
  const float t2 = tk * tk;
  const float t3 = t2 * tk;
  const float t4 = t2 * t2;
  return std::exp(-139.3441f + 157570.1f / tk - 6.642308e7f / t2 + 1.2438e10f / t3 -
                  8.621949e11f / t4);
}

// The saturation of the daily steps: below 1e-6 it is 0.
inline float oxygen_saturation(float tw) {
  float s = oxygen_saturation_polynomial(tw);
  if (s < 0.000001f) s = 0.0f;
  return s;
}

// Nitrification inhibition by low oxygen: the factor 1 - exp(-0.6 Oc) on the ammonium and
// nitrite oxidation rates, Oc the oxygen [mg/L] bounded to 0.001..30.
inline float bounded_oxygen(float o) {
  return std::min(30.0f, std::max(0.001f, o));
}
inline float nitrification_factor(float oc) {
  return 1.0f - std::exp(-0.6f * oc);
}

// Light extinction coefficient [1/m] with algal self-shading, from the algae a [mg/L].
inline float light_extinction(float a) {
  const float chl = parm.ai0 * a;
  if (chl > 0.000001f)
    return parm.lambda0 + parm.lambda1 * chl + parm.lambda2 * std::pow(chl, 0.66667f);
  return parm.lambda0;
}

// Light factor of algal growth, depth- and day-averaged (Smith function): I the hourly
// photosynthetically active radiation [MJ/m2/h], dayl the day length [h], l the extinction
// [1/m], dep the flow depth [m].
inline float light_factor(float i, float dayl, float l, float dep) {
  return 0.92f * (dayl / 24.0f) * std::log((parm.k_l + i) / (parm.k_l + i * std::exp(-l * dep))) /
         (l * dep);
}

// Nitrogen and phosphorus limits of algal growth from ammonium, nitrate and dissolved P
// [mg/L] (Michaelis-Menten).
inline float nitrogen_factor(float nh4, float no3) {
  return (nh4 + no3) / (nh4 + no3 + parm.k_n);
}
inline float phosphorus_factor(float solp) {
  return solp / (solp + parm.k_p);
}

// Algal growth rate at 20 deg C [1/day; 1/h under hourly routing] by the growth-rate option
// igropt: 1 multiplicative, 2 limiting nutrient, 3 harmonic mean of the two nutrient factors;
// any other option grows nothing.
inline float growth_rate(float fl, float fn, float fp) {
  switch (parm.igropt) {
    case 1:
      return parm.mumax * fl * fn * fp;
    case 2:
      return parm.mumax * fl * std::min(fn, fp);
    case 3:
      if (fn > 0.000001f && fp > 0.000001f) return parm.mumax * fl * 2.0f / (1.0f / fn + 1.0f / fp);
      return 0.0f;
    default:
      return 0.0f;
  }
}

}  // namespace kavo::wq
