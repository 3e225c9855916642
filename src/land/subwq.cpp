// Water quality of the HRU's surface runoff: chlorophyll-a, carbonaceous BOD and dissolved
// oxygen, for the subbasin loads of the routing record.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "helpers/helpers.h"
#include "land/nutrients.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Saturation concentration of dissolved oxygen in fresh water [mg/L] at the runoff
// temperature estimated from the mean air temperature tmpav [deg C] (APHA polynomial).
float oxygen_saturation(float tmpav) {
  const float tk = std::max(0.1f, 0.75f * tmpav + 5.0f) + 273.15f;  // [K]
  const float ln_do = -139.34410f + 157570.1f / tk - 6.642308e7f / (tk * tk) +
                      1.2438e10f / (tk * tk * tk) - 8.621949e11f / (tk * tk * tk * tk);
  return std::max(0.0f, std::exp(ln_do));
}

}  // namespace

// Chlorophyll-a [ug/L], CBOD [mg/L] and dissolved oxygen [mg/L] of the day's surface runoff;
// with subbasin water quality off, only the saturation oxygen.
void subwq() {
  const int32_t j = parm.ihru;

  // -- 3. subbasin water quality off: saturation oxygen, no algae, no CBOD
  if (parm.isubwq != 1) {
    // (the HRUs of a subbasin mostly share the day's temperature: the last value is kept)
    parm.soxy = memo_value(parm.tmpav(j), parm.oxy_memo(1), parm.oxy_memo(2),
                           [](float t) { return oxygen_saturation(t); });
    parm.chl_a(j) = 0.0f;
    parm.cbodu(j) = 0.0f;
    parm.doxq(j) = parm.soxy;
    return;
  }

  // -- 4. no runoff: nothing changes
  if (parm.surfq(j) <= 1e-4f) return;

  // -- 5.1 runoff rate [m3/s] and the nitrogen and phosphorus indices
  const float qq = parm.surfq(j) * parm.hru_km(j) / 86.4f;
  const float tn = (parm.sedorgn(j) + parm.surqno3(j)) * parm.hru_km(j) * 100.0f / 14.0f;
  const float tp = (parm.sedorgp(j) + parm.surqsolp(j)) * parm.hru_km(j) * 100.0f / 31.0f;

  // -- 5.2 chlorophyll-a
  float chl = 0.0f;
  if (qq > 1e-5f) {
    if (tp > 1e-6f) {
      if (tn / tp > 0.0f) chl = 501.1873f / (2.0f * qq);
    } else if (tn > 1e-6f) {
      chl = 3.1622777f / (2.0f * qq);
    }
  }
  parm.chl_a(j) = chl;

  // -- 5.3 CBOD of the sediment's organic carbon
  parm.cbodu(j) = parm.sol_cbn(1, j) / 100.0f * parm.enratio * parm.sedyld(j) * 1000.0f * 2.7f /
                  (parm.surfq(j) * parm.hru_km(j));

  // -- 5.4 dissolved oxygen, lowered by the CBOD exerted over the overland travel time
  parm.soxy = oxygen_saturation(parm.tmpav(j));
  parm.doxq(j) = std::max(0.0f, parm.soxy - 1.047f * parm.cbodu(j) * parm.t_ov(j) / 24.0f);
}

}  // namespace kavo
