// Tillage and biological mixing of the top of the soil profile: a fraction of every nutrient,
// residue and pesticide pool above the mixing depth is taken out and spread evenly over that
// depth, and the surface bacteria lose the same fraction.
#include <algorithm>
#include <array>

#include "input/input.h"
#include "land/land.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Mixes the layers of HRU jj above depth d [mm] with efficiency e.
void mix(int32_t jj, float e, float d) {
  const int32_t nly = parm.sol_nly(jj);

  // -- 3. the surface bacteria lose the mixed fraction
  parm.bactpq(jj) *= 1.0f - e;
  parm.bactps(jj) *= 1.0f - e;
  parm.bactlpq(jj) *= 1.0f - e;
  parm.bactlps(jj) *= 1.0f - e;

  // -- 4. fraction of each layer inside the mixing depth; n is the deepest layer below the
  //    first that the depth reaches (0: none)
  auto fraction = [&](int32_t l) {
    if (l == 1) return 1.0f;
    const float top = parm.sol_z(l - 1, jj);
    const float bottom = parm.sol_z(l, jj);
    if (bottom <= d) return 1.0f;
    if (top < d) return (d - top) / (bottom - top);
    return 0.0f;
  };
  int32_t n = 0;
  for (int32_t l = 2; l <= nly; ++l) {
    if (fraction(l) > 0.0f) n = l;
  }

  // -- 5. and 6. each pool: the mixed amount taken out of the layers and put back evenly per mm
  //    of the mixing depth
  auto mix_pool = [&](auto&& pool, bool floor_zero) {
    float m = 0.0f;  //[kg/ha]
    for (int32_t l = 1; l <= nly; ++l) {
      const float f = fraction(l);
      if (f > 0.0f) m += e * f * pool(l);
    }
    if (n == 0) return;
    for (int32_t l = 1; l <= n; ++l) {
      const float f = fraction(l);
      const float t = l == 1 ? parm.sol_z(1, jj) : parm.sol_z(l, jj) - parm.sol_z(l - 1, jj);
      float v = (1.0f - e * f) * pool(l) + t * f * m / d;
      if (floor_zero) v = std::max(0.0f, v);
      pool(l) = v;
    }
  };
  const std::array<Array<float, 2>*, 10> nutrients = {
      &parm.sol_no3,   &parm.sol_orgn, &parm.sol_nh3, &parm.sol_solp, &parm.sol_orgp,
      &parm.sol_aorgn, &parm.sol_actp, &parm.sol_fon, &parm.sol_fop,  &parm.sol_stap};
  for (Array<float, 2>* a : nutrients) {
    mix_pool([&](int32_t l) -> float& { return (*a)(l, jj); }, false);
  }
  mix_pool([&](int32_t l) -> float& { return parm.sol_rsd(l, jj); }, true);
  if (parm.hrupest(jj) >= 1) {
    for (int32_t k = 1; k <= parm.npmx; ++k) {
      mix_pool([&](int32_t l) -> float& { return parm.sol_pst(k, jj, l); }, false);
    }
  }

  // -- 7. a near-complete mixing buries the surface residue in the second layer
  if (e > 0.9f) {
    parm.sol_rsd(2, jj) += parm.sol_rsd(1, jj);
    parm.sol_rsd(1, jj) = 0.0f;
  }

  // -- 8. sum of the mixing efficiencies of the reported years
  if (parm.curyr > parm.nyskip) parm.sumix(jj) += e;
}

}  // namespace

// Tillage (bmix <= 1e-6: the scheduled operation at tillage slot ntil) or biological mixing
// (bmix > 1e-6: that efficiency down to 300 mm) of the soil of HRU jj.
void tillmix(int32_t jj, float bmix) {
  const bool scheduled = bmix <= 1.0e-6f;
  const int32_t y = parm.nro(jj);
  const int32_t s = parm.ntil(jj);
  const float bottom = parm.sol_z(parm.sol_nly(jj), jj);  // depth of the profile [mm]

  // -- 1. efficiency and depth [mm]; no mixing reaches below the profile, where the mixed
  //    amounts would be lost
  float e = bmix;
  float d = std::min(bottom, 300.0f);
  if (scheduled) {
    const int32_t t = parm.idtill(y, s, jj);
    e = parm.effmix(t);
    d = std::min(parm.deptil(t), bottom);
  }

  // -- 2. to 8. mixing below the top 10 mm only
  if (d > 10.0f) mix(jj, e, d);

  // -- 9. a scheduled tillage sets its curve number and moves to the next tillage slot
  if (scheduled) {
    if (parm.cnop(y, s, jj) > 1.0e-4f) curno(parm.cnop(y, s, jj), jj);
    parm.ntil(jj) += 1;
  }
}

}  // namespace kavo
