// Dormancy of the plant on short days: by plant class, the plant stops growing, perennials
// lose 70 % of their biomass to the residue, trees shed their leaves; it wakes when the days
// lengthen again.
#include <algorithm>

#include "land/plant_values.h"
#include "land/plants.h"
#include "state/parm.h"

namespace kavo {

// Puts the plant of HRU ihru into dormancy when the day is shorter than the subbasin's shortest
// day plus the dormancy threshold, and wakes it on a longer day. The biomass and residue sums
// are made in every year.
void dormant() {
  const int32_t j = parm.ihru;
  const int32_t nro = parm.nro(j);
  const int32_t icr = parm.icr(j);
  const int32_t p = current_plant(j);
  const int32_t cls = p > 0 ? parm.idc(p) : 0;  // without a plant class 0, never dormant
  const bool short_day = parm.daylmn(parm.hru_sub(j)) > parm.dayl(j) - parm.dormhr(j);

  // -- 1. an active plant on a short day
  if (parm.idorm(j) == 0 && short_day) {
    switch (cls) {
      case 2:
      case 5:
        // annuals late in their season stay active
        if (parm.phuacc(j) < 0.75f) {
          parm.idorm(j) = 1;
          parm.strsw(j) = 1.0f;
        }
        break;
      case 3:
      case 6: {
        // perennials: 70 % of the whole biomass and of the plant N and P go to the top
        // layer's residue and fresh organic pools [kg/ha]; the season starts over
        parm.idorm(j) = 1;
        const float r = 0.7f * parm.bio_ms(j);
        parm.sol_rsd(1, j) = std::max(0.0f, parm.sol_rsd(1, j) + r);
        parm.sol_fon(1, j) += 0.7f * parm.plantn(j);
        parm.sol_fop(1, j) += 0.7f * parm.plantp(j);
        parm.bio_hv(nro, icr, j) += r;
        parm.bio_yrms(j) += r / 1000.0f;  // [t/ha]
        parm.bio_ms(j) *= 0.3f;
        parm.plantn(j) *= 0.3f;
        parm.plantp(j) *= 0.3f;
        parm.strsw(j) = 1.0f;
        parm.laiday(j) = parm.alai_min(p);
        parm.phuacc(j) = 0.0f;
        break;
      }
      case 7: {
        // trees: the leaves fall to the residue with the optimal N and P fractions; the stand
        // keeps 20 % of its other biomass and no N or P. The rest of the wood and roots and
        // the plant N and P are not returned to the soil: they leave the HRU's balance.
        parm.idorm(j) = 1;
        const float r = parm.bio_ms(j) * parm.bio_leaf(p);
        parm.sol_rsd(1, j) = std::max(0.0f, parm.sol_rsd(1, j) + r);
        parm.sol_fon(1, j) += parm.pltfr_n(j) * r;
        parm.sol_fop(1, j) += parm.pltfr_p(j) * r;
        parm.bio_hv(nro, icr, j) += parm.bio_ms(j);
        parm.bio_yrms(j) += parm.bio_ms(j) / 1000.0f;  // [t/ha]
        parm.bio_ms(j) = 0.2f * parm.bio_ms(j) * (1.0f - parm.bio_leaf(p));
        parm.plantn(j) = 0.0f;
        parm.plantp(j) = 0.0f;
        parm.strsw(j) = 1.0f;
        parm.laiday(j) = parm.alai_min(p);
        parm.phuacc(j) = 0.0f;
        break;
      }
      default:
        // classes 1 and 4 never go dormant (the dispatcher harvests and kills them instead)
        break;
    }
  }

  // -- 2. a dormant plant wakes on a long day
  if (parm.idorm(j) == 1 && !short_day) {
    if (cls == 2 || cls == 3 || cls == 5 || cls == 6 || cls == 7) parm.idorm(j) = 0;
  }
}

}  // namespace kavo
