// Grazing: over a scheduled number of days animals eat and trample the plant down to a
// minimum stand, the trampled biomass becomes residue and manure falls on the top layer.
#include <algorithm>

#include "land/management.h"
#include "state/parm.h"

namespace kavo {

// One grazing day of HRU ihru at the current grazing slot.
void graze() {
  const int32_t j = parm.ihru;
  const int32_t y = parm.nro(j);
  const int32_t s = parm.ngr(j);
  if (s > parm.igraz.extent(2)) return;  // past the last grazing slot

  const PeriodCounters c{parm.igrz(j), parm.ndeat(j), nullptr, parm.ngr(j)};
  // -- 1. start, or the next day of the running period
  const int32_t n = period_day(c,
                               {.start = parm.igraz,
                                .trigger = parm.phug,
                                .length = parm.grz_days,
                                .freq = nullptr,
                                .y = y,
                                .s = s},
                               j);
  if (n == 0) return;

  // -- 2. only a stand above the minimum is grazed; the day still counts
  const float bio_min = parm.bio_min(j);
  if (parm.bio_ms(j) > bio_min) {
    const float b0 = parm.bio_ms(j);  //[kg/ha]

    // 2.1 eating: the N and P of the eaten biomass leave the HRU
    const float be = std::max(bio_min, b0 - parm.bio_eat(y, s, j));
    parm.plantn(j) = std::max(0.0f, parm.plantn(j) - parm.pltfr_n(j) * (b0 - be));
    parm.plantp(j) = std::max(0.0f, parm.plantp(j) - parm.pltfr_p(j) * (b0 - be));

    // 2.2 trampling into the residue, never below the minimum stand
    const float trmp = parm.bio_trmp(y, s, j);
    float b1 = 0.0f;
    if (be - trmp < bio_min) {
      b1 = bio_min;
      parm.sol_rsd(1, j) += be - bio_min;
    } else {
      b1 = be - trmp;
      parm.sol_rsd(1, j) += trmp;
    }
    parm.sol_rsd(1, j) = std::max(0.0f, parm.sol_rsd(1, j));
    parm.bio_ms(j) = std::max(0.0f, b1);

    // 2.3 the N and P of the trampled biomass to the fresh organic pools: only what the plant
    //     still holds, so that a plant short of N or P (eating may have taken it all) does
    //     not pass on more than it loses
    const float tr = be - parm.bio_ms(j);
    const float trn = std::min(parm.pltfr_n(j) * tr, std::max(0.0f, parm.plantn(j)));  //[kg N/ha]
    const float trp = std::min(parm.pltfr_p(j) * tr, std::max(0.0f, parm.plantp(j)));  //[kg P/ha]
    parm.plantn(j) = std::max(0.0f, parm.plantn(j) - parm.pltfr_n(j) * tr);
    parm.plantp(j) = std::max(0.0f, parm.plantp(j) - parm.pltfr_p(j) * tr);
    if (tr > 0.0f) {
      parm.sol_fon(1, j) += trn;
      parm.sol_fop(1, j) += trp;
    }

    // 2.4 manure into the top layer; without manure no fertiliser record is read
    const int32_t f = parm.manure_id(y, s, j);
    const float a = parm.manure_kg(y, s, j);  //[kg/ha]
    if (a > 0.0f) {
      parm.sol_no3(1, j) += a * parm.fminn(f) * (1.0f - parm.fnh3n(f));
      parm.sol_nh3(1, j) += a * parm.fminn(f) * parm.fnh3n(f);
      parm.sol_fon(1, j) += a * parm.forgn(f);
      parm.sol_solp(1, j) += a * parm.fminp(f);
      parm.sol_fop(1, j) += a * parm.forgp(f);
      manure_bacteria(f, a, j);
    }

    // 2.5 leaf area and heat units shrink with the stand
    if (b0 > 1.0f) {
      parm.laiday(j) *= parm.bio_ms(j) / b0;
      parm.phuacc(j) *= parm.bio_ms(j) / b0;
    } else {
      parm.laiday(j) = 0.05f;
      parm.phuacc(j) = 0.0f;
    }

    // 2.6 the day's manure N and P [kg/ha], 2.7 watershed sums and the grazed biomass as
    //     yield of crop slot 1
    if (a > 0.0f) {
      parm.grazn += a * (parm.fminn(f) + parm.forgn(f));
      parm.grazp += a * (parm.fminp(f) + parm.forgp(f));
      fertiliser_sums(f, a, j);
    }
    if (parm.curyr > parm.nyskip) parm.yldkg(y, 1, j) += b0 - parm.bio_ms(j);
  }

  // -- 3. end of the period
  period_close(c, n, parm.grz_days(y, s, j));
}

}  // namespace kavo
