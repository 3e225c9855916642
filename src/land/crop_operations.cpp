// Planting, harvest and kill, harvest only and kill of the plant of an HRU. What is not
// harvested goes to the residue and the fresh organic pools of the top layer; foliage pesticide
// leaves with the yield or falls to the top layer. The roots (rwt x bio_ms) go to no pool.
#include <algorithm>
#include <cmath>

#include "input/input.h"
#include "land/management.h"
#include "land/plant_values.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Plant-database values of the harvests; an HRU without a plant (number 0) has a harvest index
// of 0 and no N or P in a yield.
struct HarvestValues {
  float hvsti = 0.0f;  // potential harvest index (above 1.001: yield to rest ratio)
  float wsyf = 0.0f;   // lower limit of the harvest index under water stress
  float cnyld = 0.0f;  // N fraction of the yield
  float cpyld = 0.0f;  // P fraction of the yield
};

HarvestValues harvest_values(int32_t j) {
  const int32_t p = current_plant(j);
  if (p == 0) return {};
  return {parm.hvsti(p), parm.wsyf(p), parm.cnyld(p), parm.cpyld(p)};
}

// Harvest index of HRU j reduced by the water deficit of the season.
float water_stressed_hi(int32_t j, const HarvestValues& v) {
  const float w = parm.plt_pet(j) < 10.0f ? 100.0f : 100.0f * parm.plt_et(j) / parm.plt_pet(j);
  return std::min(v.hvsti,
                  (parm.hvstiadj(j) - v.wsyf) * w / (w + std::exp(6.13f - 0.0883f * w)) + v.wsyf);
}

// Yield of HRU j at harvest index hi [kg/ha].
float yield_of(int32_t j, float hi, const HarvestValues& v) {
  if (v.hvsti > 1.001f) return (1.0f - 1.0f / (1.0f + hi)) * parm.bio_ms(j);
  return hi * (1.0f - parm.rwt(j)) * parm.bio_ms(j);
}

// Yield N target t [kg N/ha] into crop slot icr and its neighbour of the same rotation year.
void set_tnyld(int32_t j, float t) {
  const int32_t y = parm.nro(j);
  const int32_t c = parm.icr(j);
  parm.tnyld(y, c, j) = t;
  const int32_t other = c < 2 ? c + 1 : c - 1;
  if (other <= parm.tnyld.extent(2)) parm.tnyld(y, other, j) = t;
}

// The plant of HRU j ends: no growth, no biomass, no plant N or P.
void end_plant(int32_t j) {
  parm.igro(j) = 0;
  parm.idorm(j) = 0;
  parm.bio_ms(j) = 0.0f;
  parm.plantn(j) = 0.0f;
  parm.plantp(j) = 0.0f;
  parm.laiday(j) = 0.0f;
  parm.hvstiadj(j) = 0.0f;
  parm.phuacc(j) = 0.0f;
  parm.strsw(j) = 1.0f;
}

}  // namespace

// Planting of the crop of the next crop slot of HRU ihru.
void plantop() {
  const int32_t j = parm.ihru;

  // -- 1. a new plant grows from nothing
  parm.igro(j) = 1;
  parm.idorm(j) = 0;
  for (auto* a : {&parm.phuacc, &parm.plantn, &parm.plantp, &parm.plt_et, &parm.plt_pet,
                  &parm.laimxfr, &parm.hvstiadj, &parm.olai, &parm.rwt})
    (*a)(j) = 0.0f;

  // -- 2. its crop slot
  parm.icr(j) += 1;
  const int32_t y = parm.nro(j);
  const int32_t c = parm.icr(j);

  // -- 3. leaf area and biomass given at planting [kg/ha]
  if (parm.lai_init(y, c, j) > 0.0f) {
    parm.laiday(j) = parm.lai_init(y, c, j);
    parm.bio_ms(j) = parm.bio_init(y, c, j);
  }

  // -- 4. the planting's curve number
  if (parm.cnop_plt(y, c, j) > 0.0f) curno(parm.cnop_plt(y, c, j), j);
}

// Harvest of the yield of the current crop of HRU ihru and kill of the plant: the rest of the
// shoot to the residue, the plant N and P not in the yield to the fresh organic pools.
void harvkillop() {
  const int32_t j = parm.ihru;
  const int32_t y = parm.nro(j);
  const int32_t c = parm.icr(j);
  const HarvestValues v = harvest_values(j);
  const float bio = parm.bio_ms(j);  //[kg/ha]

  // -- 1. harvest index: the target, else the water-stressed index
  const float hi = parm.hi_targ(y, c, j) > 0.0f ? parm.hi_targ(y, c, j) : water_stressed_hi(j, v);

  // -- 2. yield and residue [kg/ha]
  const float yield = yield_of(j, hi, v);
  const float r = v.hvsti > 1.001f ? bio / (1.0f + hi) : (1.0f - hi) * (1.0f - parm.rwt(j)) * bio;

  // -- 3. residue of the top layer
  parm.sol_rsd(1, j) = std::max(0.0f, parm.sol_rsd(1, j) + std::max(0.0f, r));

  // -- 4. N and P in the yield, at most 90 % of the plant's [kg/ha]
  const float yld = std::max(0.0f, yield);
  const float yn = std::min(v.cnyld * yld, 0.9f * parm.plantn(j));
  const float yp = std::min(v.cpyld * yld, 0.9f * parm.plantp(j));

  // -- 5. the rest of the plant N and P to the fresh organic pools
  if (parm.plantn(j) > yn) parm.sol_fon(1, j) += parm.plantn(j) - yn;
  if (parm.plantp(j) > yp) parm.sol_fop(1, j) += parm.plantp(j) - yp;

  // -- 6. foliage pesticide: the share outside the yield falls to the top layer
  if (parm.hrupest(j) == 1) {
    for (int32_t k = 1; k <= parm.npmx; ++k) {
      const float left = v.hvsti > 1.001f ? 0.0f : std::max(0.0f, parm.plt_pst(k, j) * (1.0f - hi));
      parm.sol_pst(k, j, 1) += left;
      parm.plt_pst(k, j) = 0.0f;
    }
  }

  // -- 7. yield N target of automatic fertilisation [kg N/ha]
  set_tnyld(j, parm.pltfr_n(j) * parm.auto_eff(j) * (1.0f - parm.rwt(j)) * bio);

  // -- 8. sums of the reported years
  if (parm.curyr > parm.nyskip) {
    parm.wshd_yldn += yn * parm.hru_dafr(j);
    parm.wshd_yldp += yp * parm.hru_dafr(j);
    parm.yldkg(y, c, j) += yld;
    parm.bio_hv(y, c, j) += bio;
    parm.yldanu(j) += yld / 1000.0f;  //[t/ha]
    parm.bio_yrms(j) += bio / 1000.0f;
    parm.ncrops(y, c, j) += 1;
  }

  // -- 9. the harvest's curve number
  if (parm.cnop_hv(y, c, j) > 0.0f) curno(parm.cnop_hv(y, c, j), j);

  // -- 10. the plant ends
  end_plant(j);
}

// Harvest of part of the biomass of HRU ihru at the current harvest-only slot; the share
// 1 - harveff of the harvested part stays on the field as clippings and the plant grows on.
void harvestop() {
  const int32_t j = parm.ihru;
  const int32_t y = parm.nro(j);
  const int32_t c = parm.icr(j);
  const int32_t h = parm.ncut(j);
  const HarvestValues v = harvest_values(j);
  const float bio = parm.bio_ms(j);  //[kg/ha]
  const float hi_ovr = parm.hi_ovr(y, h, j);

  // -- 1. harvest index: the override, else the water-stressed index
  const float hi = hi_ovr > 0.0f ? hi_ovr : water_stressed_hi(j, v);

  // -- 2. yield removed and clippings left [kg/ha]
  const float e = parm.harveff(y, h, j);
  float yld = std::max(0.0f, yield_of(j, hi, v));
  const float clip = std::max(0.0f, yld * (1.0f - e));
  yld = std::max(0.0f, yld * e);

  // -- 3. N and P in the yield and in the clippings [kg/ha]
  const float fn = hi_ovr > 0.0f ? parm.pltfr_n(j) : v.cnyld;
  const float fp = hi_ovr > 0.0f ? parm.pltfr_p(j) : v.cpyld;
  const float yn = std::min(yld * fn, 0.9f * parm.plantn(j));
  const float kn = std::min(clip * fn, parm.plantn(j) - yn);
  const float yp = std::min(yld * fp, 0.9f * parm.plantp(j));
  const float kp = std::max(0.0f, std::min(clip * fp, parm.plantp(j) - yp));

  // -- 4. clippings to the residue and the fresh organic pools
  parm.sol_rsd(1, j) += clip;
  parm.sol_fon(1, j) += std::max(0.0f, kn);
  parm.sol_fop(1, j) += kp;

  // -- 5. what the plant keeps
  parm.plantn(j) = std::max(0.0f, parm.plantn(j) - std::max(0.0f, yn) - std::max(0.0f, kn));
  parm.plantp(j) = std::max(0.0f, parm.plantp(j) - std::max(0.0f, yp) - kp);

  // -- 6. foliage pesticide: the harvested part comes off, its clipping share to the top layer
  if (parm.hrupest(j) == 1) {
    for (int32_t k = 1; k <= parm.npmx; ++k) {
      const float taken = v.hvsti > 1.001f ? parm.plt_pst(k, j) : hi * parm.plt_pst(k, j);
      parm.plt_pst(k, j) = std::max(0.0f, parm.plt_pst(k, j) - taken);
      parm.sol_pst(k, j, 1) = std::max(0.0f, parm.sol_pst(k, j, 1) + taken * (1.0f - e));
    }
  }

  // -- 7. yield N target of automatic fertilisation, from the biomass before the harvest
  set_tnyld(j, parm.auto_eff(j) * (1.0f - parm.rwt(j)) * bio * parm.pltfr_n(j));

  // -- 8. sums of the reported years; the clippings count as yield
  if (parm.curyr > parm.nyskip) {
    parm.wshd_yldn += std::max(0.0f, yn) * parm.hru_dafr(j);
    parm.wshd_yldp += std::max(0.0f, yp) * parm.hru_dafr(j);
    parm.yldkg(y, c, j) += yld + clip;
    parm.yldanu(j) += (yld + clip) / 1000.0f;  //[t/ha]
    parm.bio_hv(y, c, j) += bio;
    parm.bio_yrms(j) += bio / 1000.0f;
  }

  // -- 9. the remaining plant; the root mass stays, so its fraction grows. A harvest that
  //    takes all of the biomass leaves an empty plant, whose root fraction is 0.
  if (bio > 0.001f) {
    const float b = std::max(0.0f, bio - yld - clip);
    parm.rwt(j) = b > 0.0f ? parm.rwt(j) * bio / b : 0.0f;
    parm.laiday(j) *= b / bio;
    parm.phuacc(j) *= b / bio;
    parm.bio_ms(j) = b;
  } else {
    parm.bio_ms(j) = 0.0f;
    parm.laiday(j) = 0.0f;
    parm.phuacc(j) = 0.0f;
  }

  // -- 10. next harvest-only slot
  parm.ncut(j) += 1;
}

// Kill of the plant of HRU ihru without a yield: the shoot to the residue, the plant N and P to
// the fresh organic pools, the foliage pesticide to the top layer.
void killop() {
  const int32_t j = parm.ihru;

  // -- 1. counted in the reported years
  if (parm.curyr > parm.nyskip) parm.ncrops(parm.nro(j), parm.icr(j), j) += 1;

  // -- 2. shoot, N and P to the top layer [kg/ha]
  parm.sol_rsd(1, j) = std::max(0.0f, parm.sol_rsd(1, j) + (1.0f - parm.rwt(j)) * parm.bio_ms(j));
  parm.sol_fon(1, j) += parm.plantn(j);
  parm.sol_fop(1, j) += parm.plantp(j);

  // -- 3. foliage pesticide to the top layer
  if (parm.hrupest(j) == 1) {
    for (int32_t k = 1; k <= parm.npmx; ++k) {
      parm.sol_pst(k, j, 1) += parm.plt_pst(k, j);
      parm.plt_pst(k, j) = 0.0f;
    }
  }

  // -- 4. the plant ends
  end_plant(j);
}

}  // namespace kavo
