// Daily in-stream water quality of a reach, full kinetics: the day's inflow is mixed into the
// water stored in the reach, then one day of QUAL2E-type first-order kinetics of algae,
// chlorophyll-a, the nitrogen chain, phosphorus, CBOD and dissolved oxygen runs with
// temperature-corrected rates; the end-of-day concentrations stay as the reach's quality
// state and one line goes to "watqual.out".
#include <algorithm>

#include "common/write.h"
#include "helpers/units.h"
#include "routing/reach_weather.h"
#include "routing/routing.h"
#include "routing/wq_kinetics.h"
#include "state/parm.h"

namespace kavo {

namespace {

// One line of "watqual.out": reach, 0, air temperature, 9 pairs of inflow and reach values,
// the saturation oxygen between CBOD and oxygen, inflow volume [m3], travel time [h].
constexpr const char* kWatqualLine = "('REACH',I4,I5,22E12.4)";

// A concentration [mg/L] below 1e-6 is 0.
float floored(float c) {
  return c < 0.000001f ? 0.0f : c;
}

}  // namespace

void watqual() {
  using namespace wq;
  const int32_t j = parm.inum1;
  const int32_t in = parm.inum2;
  const float g = 1.0f - parm.rnum1;         // share of the inflow kept in the channel
  const float vs = parm.rchwtr;              // water stored at the start of the day [m3]
  const float vi = parm.varoute(2, in) * g;  // inflow kept in the channel [m3]
  const int32_t h = reach_weather_hru(j);    // the HRU whose climate the reach takes
  const float tmp = parm.tmpav(h);           // mean air temperature [deg C]

  // inflow concentrations [mg/L]
  float chlin = 0.0f, orgnin = 0.0f, nh4in = 0.0f, no2in = 0.0f, no3in = 0.0f;
  float orgpin = 0.0f, solpin = 0.0f, cbodin = 0.0f, doxin = 0.0f;

  // 1. too little outflow or inflow: the reach carries no quality today
  if (parm.rtwtr / 86400.0f <= 0.01f || vi <= 0.0001f) {
    parm.algae(j) = 0.0f;
    parm.chlora(j) = 0.0f;
    parm.organicn(j) = 0.0f;
    parm.ammonian(j) = 0.0f;
    parm.nitriten(j) = 0.0f;
    parm.nitraten(j) = 0.0f;
    parm.organicp(j) = 0.0f;
    parm.disolvp(j) = 0.0f;
    parm.rch_cbod(j) = 0.0f;
    parm.rch_dox(j) = 0.0f;
    parm.soxy = 0.0f;
  } else {
    // 2. inflow concentrations; an inflow of 0.001 m3 or less only dilutes
    if (vi > 0.001f) {
      auto conc = [&](int32_t row) { return parm.varoute(row, in) * 1000.0f * g / vi; };
      chlin = conc(13);
      orgnin = conc(4);
      nh4in = conc(14);
      no2in = conc(15);
      no3in = conc(6);
      orgpin = conc(5);
      solpin = conc(7);
      cbodin = conc(16);
      doxin = conc(17);
    }
    const float algin = 1000.0f * chlin / parm.ai0;  // inflow algae [mg/L]

    // 3. volume-weighted mixing of the stored water and the inflow
    parm.rch_cbod(j) = std::max(0.000001f, parm.rch_cbod(j));
    const float wtot = vi + vs;
    auto mix = [&](float stored, float inflow) { return (stored * vs + inflow * vi) / wtot; };
    const float a = mix(parm.algae(j), algin);
    const float orgn = mix(parm.organicn(j), orgnin);
    const float nh4 = mix(parm.ammonian(j), nh4in);
    const float no2 = mix(parm.nitriten(j), no2in);
    const float no3 = mix(parm.nitraten(j), no3in);
    const float orgp = mix(parm.organicp(j), orgpin);
    const float solp = mix(parm.disolvp(j), solpin);
    const float cbod = mix(parm.rch_cbod(j), cbodin);
    const float o = mix(parm.rch_dox(j), doxin);

    // 4. water temperature [deg C] from the subbasin's air temperature
    float tw = 0.75f * tmp + 5.0f;
    if (tw <= 0.0f) tw = 0.1f;

    // 5. saturation oxygen [mg/L]
    parm.soxy = oxygen_saturation(tw);

    // 6. low oxygen slows nitrification
    const float oc = bounded_oxygen(o);
    const float fnit = nitrification_factor(oc);

    // 7.-10. light extinction, nutrient and light limits, algal growth rate [1/day]
    const float dep = parm.rchdep;
    const float l = light_extinction(a);
    const float fn = nitrogen_factor(nh4, no3);
    const float fp = phosphorus_factor(solp);
    const float dayl = parm.dayl(h);
    const float ipar = dayl > 0.0f ? parm.hru_ra(h) * parm.tfact / dayl : 0.0f;  // [MJ/m2/h]
    const float fl = light_factor(ipar, dayl, l, dep);
    const float gr = growth_rate(fl, fn, fp);

    // 11. rates corrected to the water temperature
    const CorrectedRates rate = corrected_rates(j, tw, gr, fnit);

    // 12. one day of kinetics from the mixed concentrations [mg/L]
    const float anew = floored(a + (rate.gra - rate.rho - rate.rs1 / dep) * a);
    const float cbodnew = floored(cbod - rate.rk1 * cbod - rate.rk3 * cbod);
    const float oxnew =
        floored(oc + reaeration(rate.rk2, parm.soxy, oc) +
                (parm.ai3 * rate.gra - parm.ai4 * rate.rho) * a - rate.rk1 * cbod -
                rate.rk4 / (1000.0f * dep) - parm.ai5 * rate.bc1 * nh4 - parm.ai6 * rate.bc2 * no2);
    const float orgnnew =
        floored(orgn + parm.ai1 * rate.rho * a - rate.bc3 * orgn - rate.rs4 * orgn);
    // algal uptake takes ammonium first by the preference p_n
    const float f1 = parm.p_n * nh4 / (parm.p_n * nh4 + (1.0f - parm.p_n) * no3 + 0.000001f);
    const float nh4new = floored(nh4 + rate.bc3 * orgn - rate.bc1 * nh4 +
                                 rate.rs3 / (1000.0f * dep) - f1 * parm.ai1 * a * rate.gra);
    const float no2new = floored(no2 + rate.bc1 * nh4 - rate.bc2 * no2);
    const float no3new = floored(no3 + rate.bc2 * no2 - (1.0f - f1) * parm.ai1 * a * rate.gra);
    const float orgpnew =
        floored(orgp + parm.ai2 * rate.rho * a - rate.bc4 * orgp - rate.rs5 * orgp);
    const float solpnew =
        floored(solp + rate.bc4 * orgp + rate.rs2 / (1000.0f * dep) - parm.ai2 * rate.gra * a);

    // 13. the reach's quality state at the end of the day
    parm.algae(j) = anew;
    parm.chlora(j) = anew * parm.ai0 / 1000.0f;
    parm.rch_cbod(j) = cbodnew;
    parm.rch_dox(j) = oxnew;
    parm.organicn(j) = orgnnew;
    parm.ammonian(j) = nh4new;
    parm.nitriten(j) = no2new;
    parm.nitraten(j) = no3new;
    parm.organicp(j) = orgpnew;
    parm.disolvp(j) = solpnew;
  }

  // 14. the day's line; the first value is the air temperature, not the water temperature
  write_fmt(kWatqualUnit, kWatqualLine, j, int32_t{0}, tmp, chlin, parm.chlora(j), orgnin,
            parm.organicn(j), nh4in, parm.ammonian(j), no2in, parm.nitriten(j), no3in,
            parm.nitraten(j), orgpin, parm.organicp(j), solpin, parm.disolvp(j), cbodin,
            parm.rch_cbod(j), parm.soxy, doxin, parm.rch_dox(j), parm.varoute(2, in), parm.rttime);
}

}  // namespace kavo
