// Pieces shared by the in-stream water-quality steps (watqual, watqual2, hhwatqual): the
// concentrations of the quality constituents, the reach state and the inflow they are read from
// and the mixing of the two, the temperature coefficients of the QUAL2E-type rates and the rates
// corrected with them, the oxygen saturation, the light extinction, the algal growth limits and
// the full kinetic step of the daily and the hourly method. Internal to the routing folder.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/array.h"
#include "helpers/helpers.h"
#include "state/parm.h"

namespace kavo::wq {

// Concentrations of the quality constituents of reach water [mg/L]: algal biomass, organic N,
// ammonium, nitrite, nitrate, organic P, dissolved P, CBOD and dissolved oxygen.
struct Quality {
  float algae, orgn, nh4, no2, no3, orgp, solp, cbod, dox;
};

// The arrays that hold sets of concentrations [mg/L], one set an index: the reach quality
// state by reach, or the hourly results of the current reach by hour.
struct QualityArrays {
  Array<float, 1>&algae, &chla, &orgn, &nh4, &no2, &no3, &orgp, &solp, &cbod, &dox;
};
inline QualityArrays reach_state() {
  return {parm.algae,    parm.chlora,   parm.organicn, parm.ammonian, parm.nitriten,
          parm.nitraten, parm.organicp, parm.disolvp,  parm.rch_cbod, parm.rch_dox};
}
inline QualityArrays hourly_results() {
  return {parm.halgae, parm.hchla, parm.horgn, parm.hnh4, parm.hno2,
          parm.hno3,   parm.horgp, parm.hsolp, parm.hbod, parm.hdisox};
}

// The concentrations of set i.
inline Quality quality_at(const QualityArrays& s, int32_t i) {
  return {s.algae(i), s.orgn(i), s.nh4(i),  s.no2(i), s.no3(i),
          s.orgp(i),  s.solp(i), s.cbod(i), s.dox(i)};
}

// Stores q as set i, its chlorophyll-a [mg/L] from the algae.
inline void store_quality(const QualityArrays& s, int32_t i, const Quality& q) {
  s.algae(i) = q.algae;
  s.chla(i) = q.algae * parm.ai0 / 1000.0f;
  s.orgn(i) = q.orgn;
  s.nh4(i) = q.nh4;
  s.no2(i) = q.no2;
  s.no3(i) = q.no3;
  s.orgp(i) = q.orgp;
  s.solp(i) = q.solp;
  s.cbod(i) = q.cbod;
  s.dox(i) = q.dox;
}

// The quality state that reach j carries from day to day.
inline Quality reach_quality(int32_t j) {
  return quality_at(reach_state(), j);
}

// Stores q as the quality state of reach j.
inline void store_reach_quality(int32_t j, const Quality& q) {
  store_quality(reach_state(), j, q);
}

// A day on which reach j carries no quality: its state and the saturation oxygen are 0.
inline void clear_reach_quality(int32_t j) {
  store_reach_quality(j, Quality{});
  parm.soxy = 0.0f;
}

// The concentrations of an inflow [mg/L]: its chlorophyll-a, and the constituents with the
// algae from the chlorophyll-a.
struct Inflow {
  float chla = 0.0f;
  Quality c{};
};

// The concentrations of the inflow vi [m3] kept in the channel, the share g of the routed
// inflow whose loads load(row) gives (rows of the routing record: chlorophyll-a 13, organic N 4,
// ammonium 14, nitrite 15, nitrate 6, organic P 5, dissolved P 7, CBOD 16, oxygen 17): each is
// load x 1000 x g / vi. An inflow of 0.001 m3 or less only dilutes: all its concentrations are 0.
template <class Load>
Inflow inflow_quality(Load load, float g, float vi) {
  Inflow in;
  if (vi > 0.001f) {
    auto conc = [&](int32_t row) { return load(row) * 1000.0f * g / vi; };
    in.chla = conc(13);
    in.c = {0.0f, conc(4), conc(14), conc(15), conc(6), conc(5), conc(7), conc(16), conc(17)};
  }
  in.c.algae = 1000.0f * in.chla / parm.ai0;
  return in;
}

// Volume-weighted mixing of the water c stored [m3 vs] with the inflow i [m3 vi].
inline Quality mixed(const Quality& c, float vs, const Quality& i, float vi) {
  const float w = vi + vs;
  auto mix = [&](float stored, float inflow) { return (stored * vs + inflow * vi) / w; };
  return {mix(c.algae, i.algae), mix(c.orgn, i.orgn), mix(c.nh4, i.nh4),
          mix(c.no2, i.no2),     mix(c.no3, i.no3),   mix(c.orgp, i.orgp),
          mix(c.solp, i.solp),   mix(c.cbod, i.cbod), mix(c.dox, i.dox)};
}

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

// The distinct values among the coefficients above.
inline constexpr float kCoefficients[] = {1.047f, 1.024f, 1.074f, 1.060f, 1.083f};
inline constexpr int kNumCoefficients = sizeof(kCoefficients) / sizeof(kCoefficients[0]);

// Position of coefficient thk in kCoefficients; a coefficient missing there does not build.
consteval int coefficient_slot(float thk) {
  for (int i = 0; i < kNumCoefficients; ++i)
    if (kCoefficients[i] == thk) return i;
  throw "a rate coefficient missing from kCoefficients";
}

// The temperature factors (theta_factor) of the distinct coefficients at one water
// temperature: the fifteen rates take five powers, and a rate r20 times its factor is exactly
// theta(r20, thk, tw).
struct TemperatureFactors {
  float f[kNumCoefficients];
  // The corrected rate r20 x thk^(tw - 20) of a coefficient thk of kCoefficients.
  template <int Slot>
  float rate(float r20) const {
    return r20 * f[Slot];
  }
};

inline TemperatureFactors temperature_factors(float tw) {
  TemperatureFactors t;
  for (int i = 0; i < kNumCoefficients; ++i) t.f[i] = theta_factor(kCoefficients[i], tw);
  return t;
}

// A concentration [mg/L] below 1e-6 is 0: the floor of the daily steps.
inline float floored(float c) {
  return c < 0.000001f ? 0.0f : c;
}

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

// Reaeration over one step [mg/L]: the rate rk2 [1/step] times the deficit (or surplus) of the
// oxygen o against the saturation sat [mg/L]. The rate counts at most 1 a step, so reaeration
// closes at most the whole gap and never carries the oxygen past saturation (the default rate
// is 50 a day).
inline float reaeration(float rk2, float sat, float o) {
  return std::min(1.0f, rk2) * (sat - o);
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

// Algal growth rate at 20 deg C [1/day] of the daily steps, from the concentrations c [mg/L]
// and the flow depth dep [m], under the light of the day of HRU h; dark is the photosynthetically
// active radiation [MJ/m2/h] taken on a day without daylight.
inline float daily_growth_rate(const Quality& c, int32_t h, float dep, float dark) {
  const float l = light_extinction(c.algae);
  const float fn = nitrogen_factor(c.nh4, c.no3);
  const float fp = phosphorus_factor(c.solp);
  const float dayl = parm.dayl(h);
  const float ipar = dayl > 0.0f ? parm.hru_ra(h) * parm.tfact / dayl : dark;
  return growth_rate(light_factor(ipar, dayl, l, dep), fn, fp);
}

// The rates of one step of the kinetics, each corrected to the water temperature by its own
// coefficient: algal growth and respiration, algal settling rs1, the benthic sources of
// dissolved P rs2 and ammonium rs3, the organic N and P settling rs4 and rs5, CBOD
// deoxygenation rk1, reaeration rk2, CBOD settling rk3, benthic oxygen demand rk4, ammonium
// and nitrite oxidation bc1 and bc2, organic N hydrolysis bc3 and organic P mineralisation bc4.
// Per day, or per hour under hourly routing, as the rates were read (the readers divide them
// by 24 there).
struct CorrectedRates {
  float gra, rho, rs1, rs2, rs3, rs4, rs5, rk1, rk2, rk3, rk4, bc1, bc2, bc3, bc4;
};

// The rates of reach j at the water temperature of the factors t that the step's algal growth
// and oxygen leave alone: every rate but gra, bc1 and bc2 (left 0), the same for every hour of
// a day.
inline CorrectedRates day_rates(int32_t j, const TemperatureFactors& t) {
  CorrectedRates r{};
  r.rho = t.rate<coefficient_slot(thrho)>(parm.rhoq);
  r.rs1 = t.rate<coefficient_slot(thrs1)>(parm.rs1(j));
  r.rs2 = t.rate<coefficient_slot(thrs2)>(parm.rs2(j));
  r.rs3 = t.rate<coefficient_slot(thrs3)>(parm.rs3(j));
  r.rs4 = t.rate<coefficient_slot(thrs4)>(parm.rs4(j));
  r.rs5 = t.rate<coefficient_slot(thrs5)>(parm.rs5(j));
  r.rk1 = t.rate<coefficient_slot(thrk1)>(parm.rk1(j));
  r.rk2 = t.rate<coefficient_slot(thrk2)>(parm.rk2(j));
  r.rk3 = t.rate<coefficient_slot(thrk3)>(parm.rk3(j));
  r.rk4 = t.rate<coefficient_slot(thrk4)>(parm.rk4(j));
  r.bc3 = t.rate<coefficient_slot(thbc3)>(parm.bc3(j));
  r.bc4 = t.rate<coefficient_slot(thbc4)>(parm.bc4(j));
  return r;
}

// The three rates of the step: the algal growth from its rate gr at 20 deg C, and the ammonium
// and nitrite oxidation slowed first by the low-oxygen factor fnit.
inline void step_rates(CorrectedRates& r, int32_t j, const TemperatureFactors& t, float gr,
                       float fnit) {
  r.gra = t.rate<coefficient_slot(thgra)>(gr);
  r.bc1 = t.rate<coefficient_slot(thbc1)>(parm.bc1(j) * fnit);
  r.bc2 = t.rate<coefficient_slot(thbc2)>(parm.bc2(j) * fnit);
}

// The rates of reach j at the water temperature of the factors t, from the algal growth rate
// gr at 20 deg C and the low-oxygen factor fnit that slows the ammonium and nitrite oxidation
// first.
inline CorrectedRates corrected_rates(int32_t j, const TemperatureFactors& t, float gr,
                                      float fnit) {
  CorrectedRates r = day_rates(j, t);
  step_rates(r, j, t, gr, fnit);
  return r;
}

// The rates of reach j at the water temperature tw [deg C] (corrected_rates above).
inline CorrectedRates corrected_rates(int32_t j, float tw, float gr, float fnit) {
  return corrected_rates(j, temperature_factors(tw), gr, fnit);
}

// One step of the full kinetics (the daily watqual and the hourly hhwatqual), every term from
// the mixed concentrations c [mg/L]: o the oxygen that the oxygen balance and its reaeration
// start from, f1 the algal preference for ammonium, dep the flow depth [m]; each new value
// passes through bound, which keeps it from going below 0.
template <class Floor>
Quality full_kinetics(const Quality& c, float o, float f1, const CorrectedRates& rate, float dep,
                      Floor bound) {
  const float a = c.algae, nh4 = c.nh4, no2 = c.no2, no3 = c.no3;
  Quality n;
  n.algae = bound(a + (rate.gra - rate.rho - rate.rs1 / dep) * a);
  n.cbod = bound(c.cbod - rate.rk1 * c.cbod - rate.rk3 * c.cbod);
  n.dox = bound(o + reaeration(rate.rk2, parm.soxy, o) +
                (parm.ai3 * rate.gra - parm.ai4 * rate.rho) * a - rate.rk1 * c.cbod -
                rate.rk4 / (1000.0f * dep) - parm.ai5 * rate.bc1 * nh4 - parm.ai6 * rate.bc2 * no2);
  n.orgn = bound(c.orgn + parm.ai1 * rate.rho * a - rate.bc3 * c.orgn - rate.rs4 * c.orgn);
  n.nh4 = bound(nh4 + rate.bc3 * c.orgn - rate.bc1 * nh4 + rate.rs3 / (1000.0f * dep) -
                f1 * parm.ai1 * a * rate.gra);
  n.no2 = bound(no2 + rate.bc1 * nh4 - rate.bc2 * no2);
  n.no3 = bound(no3 + rate.bc2 * no2 - (1.0f - f1) * parm.ai1 * a * rate.gra);
  n.orgp = bound(c.orgp + parm.ai2 * rate.rho * a - rate.bc4 * c.orgp - rate.rs5 * c.orgp);
  n.solp = bound(c.solp + rate.bc4 * c.orgp + rate.rs2 / (1000.0f * dep) - parm.ai2 * rate.gra * a);
  return n;
}

}  // namespace kavo::wq
