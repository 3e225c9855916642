// Phosphorus cycle of the HRU day: the flows between the soluble, active mineral and stable
// mineral P pools of every layer, and soluble P carried off the top layer by runoff and
// percolation.
#include <algorithm>
#include <cstdint>

#include "land/nutrients.h"
#include "state/parm.h"

namespace kavo {

// Equilibration of the three mineral P pools of every layer [kg P/ha]: solution and active
// pools by the availability index psp, active and stable pools at a 1:4 ratio.
void pminrl() {
  const int32_t j = parm.ihru;
  const float rto = parm.psp / (1.0f - parm.psp);
  const bool reported = parm.curyr > parm.nyskip;
  const float dafr = parm.hru_dafr(j);
  // the day's totals and watershed sums, carried through the layers and stored back at the
  // end (the same additions in the same order)
  float roctl = parm.roctl, rmp1tl = parm.rmp1tl, wshd_pas = parm.wshd_pas,
        wshd_pal = parm.wshd_pal;
  const int32_t nly = parm.sol_nly(j);
  for (int32_t l = 1; l <= nly; ++l) {
    // -- 1. solution to active (slow towards the active pool)
    float rmp1 = parm.sol_solp(l, j) - rto * parm.sol_actp(l, j);
    if (rmp1 > 0.0f) rmp1 *= 0.1f;

    // -- 2. active to stable (slow back to the active pool)
    float roc = 0.0006f * (4.0f * parm.sol_actp(l, j) - parm.sol_stap(l, j));
    if (roc < 0.0f) roc *= 0.1f;

    // -- 3. stable pool
    roc = std::min(roc, parm.sol_actp(l, j));
    parm.sol_stap(l, j) = std::max(0.0f, parm.sol_stap(l, j) + roc);

    // -- 4. active and solution pools
    rmp1 = std::min(rmp1, parm.sol_solp(l, j));
    parm.sol_actp(l, j) = std::max(0.0f, parm.sol_actp(l, j) + rmp1 - roc);
    parm.sol_solp(l, j) = std::max(0.0f, parm.sol_solp(l, j) - rmp1);

    // -- 5. daily totals and watershed sums
    if (reported) {
      roctl += roc;
      rmp1tl += rmp1;
      wshd_pas += roc * dafr;
      wshd_pal += rmp1 * dafr;
    }
  }
  parm.roctl = roctl;
  parm.rmp1tl = rmp1tl;
  parm.wshd_pas = wshd_pas;
  parm.wshd_pal = wshd_pal;
}

// Soluble P of the top layer in surface runoff and in percolation to layer 2 [kg P/ha].
void solp() {
  const int32_t j = parm.ihru;

  // -- 1. soluble P in surface runoff, at most all of the layer's
  float surq =
      parm.surfq(j) * parm.sol_solp(1, j) / (parm.sol_bd(1, j) * parm.sol_z(1, j) * parm.phoskd);
  surq = std::min(parm.sol_solp(1, j), std::max(0.0f, surq));
  parm.surqsolp(j) = surq;

  // -- 2. soluble P leached, at most half of what the runoff leaves
  const float left = parm.sol_solp(1, j) - surq;
  float vap = parm.sol_prk(1, j) * left / (parm.conv_wt(1, j) / 1000.0f * parm.pperco);
  vap = std::min(vap, 0.5f * left);

  // -- 3. the top layer loses both; the leached P enters layer 2 (or leaves a one-layer soil)
  parm.sol_solp(1, j) -= surq + vap;
  if (parm.sol_nly(j) > 1) parm.sol_solp(2, j) += vap;

  // -- 4. watershed sum
  if (parm.curyr > parm.nyskip) parm.wshd_plch += vap * parm.hru_dafr(j);
}

}  // namespace kavo
