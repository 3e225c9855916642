// Bacteria of the HRU day: persistent and less persistent bacteria on the foliage, in the soil
// solution and sorbed to the soil of the surface layer [count/ha] are washed off the foliage,
// die off (net of regrowth) with temperature-corrected first-order rates and a minimum daily
// loss, and leave with surface runoff, eroded sediment and percolation out of layer 1.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "helpers/helpers.h"
#include "land/pesticides.h"
#include "state/parm.h"

namespace kavo {

namespace {

// One day of die-off of a pool [count/ha] with the net rate r20 [1/day] at 20 deg C corrected
// by the day's temperature factor cf (theta_factor of the day's air temperature), less the
// minimum daily loss bmin; a pool that falls below the minimum loss (or below 0) is emptied.
void die_off(float& pool, float r20, float bmin, float cf) {
  const float x = -(r20 * cf);
  // an empty pool stays empty before the minimum loss: exp(x) * 0 is 0 of the pool's sign
  // for every x whose exponential is finite (x <= 88), so that exponential is not taken
  const float kept = pool == 0.0f && x <= 88.0f ? pool : std::exp(x) * pool;
  pool = kept - bmin;
  if (pool < bmin || pool < 0.0f) pool = 0.0f;
}

// The part `load` [count/ha] of a pool, limited to 0..pool.
float limited(float load, float pool) {
  return std::clamp(load, 0.0f, pool);
}

}  // namespace

void bacteria() {
  const int32_t j = parm.ihru;
  const float tmp = parm.tmpav(j);  //[deg C]

  // -- 0. negligible counts in solution are dropped
  if (parm.bactpq(j) < 1.0e-6f) parm.bactpq(j) = 0.0f;
  if (parm.bactlpq(j) < 1.0e-6f) parm.bactlpq(j) = 0.0f;

  // -- 1. wash-off from the foliage into the soil solution, on days of at least 2.54 mm
  if (parm.precipday >= 2.54f) {
    const float wp = std::min(parm.bactp_plt(j), parm.wof_p * parm.bactp_plt(j));
    parm.bactp_plt(j) -= wp;
    parm.bactpq(j) += wp;
    const float wlp = std::min(parm.bactlp_plt(j), parm.wof_lp * parm.bactlp_plt(j));
    parm.bactlp_plt(j) -= wlp;
    parm.bactlpq(j) += wlp;
  }
  const float pq0 = parm.bactpq(j), lpq0 = parm.bactlpq(j);
  const float ps0 = parm.bactps(j), lps0 = parm.bactlps(j);

  // -- 2. die-off and regrowth of the six pools, all six rates corrected by one factor; the
  //    HRUs of a subbasin mostly share the day's temperature, so the last factor is kept
  //    (bact_memo)
  if (!same_bits(parm.thbact, parm.bact_memo(1)) || !same_bits(tmp, parm.bact_memo(2)) ||
      parm.bact_memo(3) == 0.0f) {
    parm.bact_memo(3) = theta_factor(parm.thbact, tmp);
    parm.bact_memo(1) = parm.thbact;
    parm.bact_memo(2) = tmp;
  }
  const float cf = parm.bact_memo(3);
  die_off(parm.bactp_plt(j), parm.wp20p_plt, parm.bactminp, cf);
  die_off(parm.bactlp_plt(j), parm.wp20lp_plt, parm.bactminlp, cf);
  die_off(parm.bactpq(j), parm.wpq20, parm.bactminp, cf);
  die_off(parm.bactlpq(j), parm.wlpq20, parm.bactminlp, cf);
  die_off(parm.bactps(j), parm.wps20, parm.bactminp, cf);
  die_off(parm.bactlps(j), parm.wlps20, parm.bactminlp, cf);

  // -- 3. surface runoff takes a share of the solution pools
  const float w = parm.sol_bd(1, j) * parm.sol_z(1, j);  // soil of layer 1 [Mg/m3 x mm]
  parm.bactrop = limited(parm.bactpq(j) * parm.surfq(j) / (parm.bactkdq * w), parm.bactpq(j));
  parm.bactrolp = limited(parm.bactlpq(j) * parm.surfq(j) / (parm.bactkdq * w), parm.bactlpq(j));
  parm.bactpq(j) -= parm.bactrop;
  parm.bactlpq(j) -= parm.bactrolp;

  // -- 4. eroded sediment takes the sorbed bacteria, enriched
  if (parm.enratio > 0.0f) {
    const float ha = parm.hru_ha(j);
    const float sed = parm.sedyld(j);  //[t]
    parm.bactsedp = std::min(parm.bactps(j),
                             parm.enratio * parm.bactps(j) / (w / 1000.0f) * 1.0e-4f * sed / ha);
    parm.bactsedlp = std::min(parm.bactlps(j),
                              parm.enratio * parm.bactlps(j) / (w / 1000.0f) * 1.0e-4f * sed / ha);
    parm.bactps(j) -= parm.bactsedp;
    parm.bactlps(j) -= parm.bactsedlp;
  }

  // -- 5. percolation out of layer 1 takes a share of the solution pools
  const float m = parm.conv_wt(1, j) / 1000.0f * parm.bactmx;
  parm.bactlchp = limited(parm.bactpq(j) * parm.sol_prk(1, j) / m, parm.bactpq(j));
  parm.bactlchlp = limited(parm.bactlpq(j) * parm.sol_prk(1, j) / m, parm.bactlpq(j));
  parm.bactpq(j) -= parm.bactlchp;
  parm.bactlpq(j) -= parm.bactlchlp;

  // -- 6. watershed sums of the reported years; the die-off sums of the soil pools include
  //       the runoff, sediment and leaching losses
  if (parm.curyr > parm.nyskip) {
    const float f = parm.hru_dafr(j);
    parm.sbactlchp += parm.bactlchp * f;
    parm.sbactlchlp += parm.bactlchlp * f;
    parm.sdiegropq += (pq0 - parm.bactpq(j)) * f;
    parm.sdiegrolpq += (lpq0 - parm.bactlpq(j)) * f;
    parm.sdiegrops += (ps0 - parm.bactps(j)) * f;
    parm.sdiegrolps += (lps0 - parm.bactlps(j)) * f;
  }
}

}  // namespace kavo
