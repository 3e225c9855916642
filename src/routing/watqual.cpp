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

  Inflow inflow;  // inflow concentrations [mg/L]
  if (parm.rtwtr / 86400.0f <= 0.01f || vi <= 0.0001f) {
    // 1. too little outflow or inflow: the reach carries no quality today
    clear_reach_quality(j);
  } else {
    // 2. inflow concentrations; an inflow of 0.001 m3 or less only dilutes
    inflow = inflow_quality([&](int32_t row) { return parm.varoute(row, in); }, g, vi);

    // 3. volume-weighted mixing of the stored water and the inflow
    parm.rch_cbod(j) = std::max(0.000001f, parm.rch_cbod(j));
    const Quality c = mixed(reach_quality(j), vs, inflow.c, vi);

    // 4. water temperature [deg C] from the subbasin's air temperature
    float tw = 0.75f * tmp + 5.0f;
    if (tw <= 0.0f) tw = 0.1f;

    // 5. saturation oxygen [mg/L]
    parm.soxy = oxygen_saturation(tw);

    // 6. low oxygen slows nitrification
    const float oc = bounded_oxygen(c.dox);
    const float fnit = nitrification_factor(oc);

    // 7.-10. light extinction, nutrient and light limits, algal growth rate [1/day]
    const float dep = parm.rchdep;
    const float gr = daily_growth_rate(c, h, dep, 0.0f);

    // 11. rates corrected to the water temperature
    const CorrectedRates rate = corrected_rates(j, tw, gr, fnit);

    // 12. one day of kinetics from the mixed concentrations, the oxygen from its bounded value;
    // algal uptake takes ammonium first by the preference p_n
    const float f1 = parm.p_n * c.nh4 / (parm.p_n * c.nh4 + (1.0f - parm.p_n) * c.no3 + 0.000001f);

    // 13. the reach's quality state at the end of the day
    store_reach_quality(j, full_kinetics(c, oc, f1, rate, dep, floored));
  }

  // 14. the day's line; the first value is the air temperature, not the water temperature
  const Quality& i = inflow.c;
  // (the 22 reals handed to the writer as one run of its repeated field)
  const float v[22] = {tmp,
                       inflow.chla,
                       parm.chlora(j),
                       i.orgn,
                       parm.organicn(j),
                       i.nh4,
                       parm.ammonian(j),
                       i.no2,
                       parm.nitriten(j),
                       i.no3,
                       parm.nitraten(j),
                       i.orgp,
                       parm.organicp(j),
                       i.solp,
                       parm.disolvp(j),
                       i.cbod,
                       parm.rch_cbod(j),
                       parm.soxy,
                       i.dox,
                       parm.rch_dox(j),
                       parm.varoute(2, in),
                       parm.rttime};
  FormatWrite w(kWatqualUnit, kWatqualLine);
  w << j << int32_t{0};
  w.reals(v, 22);
  w.close();
}

}  // namespace kavo
