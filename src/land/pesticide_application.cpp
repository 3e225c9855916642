// Pesticide applications: one scheduled operation (apply) and the continuous periods
// (conapply), each split between the foliage and the top soil layer by the leaf area.
#include <algorithm>
#include <cmath>

#include "land/management.h"
#include "state/parm.h"

namespace kavo {

float foliage_share(float lai) {
  return std::max(0.0f, (1.99532f - std::erfc(1.333f * lai - 2.0f)) / 2.1f);
}

void pesticide_application(int32_t id, float m, int32_t j) {
  const int32_t k = parm.nope(id);
  const float a = m * parm.ap_ef(id);  // effective amount [kg/ha]
  const float g = foliage_share(parm.laiday(j));
  parm.plt_pst(k, j) += g * a;
  parm.sol_pst(k, j, 1) += (1.0f - g) * a;
  if (parm.curyr > parm.nyskip) parm.wshd_pstap(k) += a * parm.hru_dafr(j);
}

// Scheduled pesticide application of the current pesticide slot of HRU ihru.
void apply() {
  const int32_t j = parm.ihru;
  const int32_t y = parm.nro(j);
  const int32_t s = parm.npest(j);
  pesticide_application(parm.ipest(y, s, j), parm.pst_kg(y, s, j), j);
  parm.npest(j) += 1;
}

// Continuous pesticide of HRU ihru: an application every ipst_freq days over pest_days days.
void conapply() {
  const int32_t j = parm.ihru;
  const int32_t y = parm.nro(j);
  const int32_t s = parm.ncpest(j);
  if (s > parm.icpest.extent(2)) return;  // past the last continuous-pesticide slot

  const PeriodCounters c{parm.icpst(j), parm.ndcpst(j), &parm.iday_pest(j), parm.ncpest(j)};
  // -- 1. start, or the next day of the running period
  const int32_t n = period_day(c,
                               {.start = parm.icpest,
                                .trigger = parm.phucp,
                                .length = parm.pest_days,
                                .freq = &parm.ipst_freq,
                                .y = y,
                                .s = s},
                               j);
  if (n == 0) return;
  // -- 2. application day
  if (period_application_due(c, parm.ipst_freq(y, s, j))) {
    pesticide_application(parm.cpst_id(y, s, j), parm.cpst_kg(y, s, j), j);
  }
  // -- 3. end of the period
  period_close(c, n, parm.pest_days(y, s, j));
}

}  // namespace kavo
