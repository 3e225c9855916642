// Vegetated filter strip along the lower edge of an HRU: what passes the strip of the day's
// runoff loads (filter) and of the nitrate in lateral and groundwater flow (buffer).
#include <algorithm>

#include "land/urban.h"
#include "state/parm.h"

namespace kavo {

// Runoff loads of HRU ihru that pass its filter strip: bacteria by the strip's pass fraction
// fsred, sediment, nutrients and pesticides by 1 - trapeff (dissolved loads as attached ones).
void filter() {
  const int32_t j = parm.ihru;

  // -- 1. bacteria in runoff and on sediment
  const float fs = parm.fsred(j);
  parm.bactrop *= fs;
  parm.bactrolp *= fs;
  parm.bactsedp *= fs;
  parm.bactsedlp *= fs;

  // -- 2. sediment [t] and nutrients [kg/ha]
  const float pass = 1.0f - parm.trapeff(j);
  parm.sedorgn(j) *= pass;
  parm.surqno3(j) *= pass;
  parm.sedorgp(j) *= pass;
  parm.sedminpa(j) *= pass;
  parm.sedminps(j) *= pass;
  parm.surqsolp(j) *= pass;
  parm.sedyld(j) *= pass;

  // -- 3. pesticides dissolved and sorbed [kg/ha]
  if (parm.hrupest(j) == 1) {
    for (int32_t k = 1; k <= parm.npmx; ++k) {
      parm.pst_surq(k, j) *= pass;
      parm.pst_sed(k, j) *= pass;
    }
  }

  // -- 4. watershed sums of the bacteria leaving the strips, in reported years
  if (parm.curyr > parm.nyskip) {
    const float fr = parm.hru_dafr(j);
    parm.sbactrop += parm.bactrop * fr;
    parm.sbactrolp += parm.bactrolp * fr;
    parm.sbactsedp += parm.bactsedp * fr;
    parm.sbactsedlp += parm.bactsedlp * fr;
  }
}

// Nitrate of lateral and groundwater flow [kg N/ha] of HRU ihru that passes its buffer strip of
// width filterw [m]. The trapped fraction grows linearly with the width from 2.37 m on and is
// held to 0..1, so that a wide strip traps all the nitrate and never makes a load negative.
void buffer() {
  const int32_t j = parm.ihru;
  float r = std::max(0.0f, 2.1661f * parm.filterw(j) - 5.1302f) / 100.0f;
  r = std::min(1.0f, r);
  parm.latno3(j) *= 1.0f - r;
  parm.no3gw(j) *= 1.0f - r;
}

}  // namespace kavo
