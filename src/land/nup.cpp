// Plant nitrogen and phosphorus uptake: optimal fractions of the biomass by growth stage, the
// day's demand, uptake by layer along an exponential curve over the rooting depth, legume
// nitrogen fixation and the nutrient stress factors.
#include <algorithm>
#include <cmath>

#include "helpers/helpers.h"
#include "land/plant_values.h"
#include "land/plants.h"
#include "state/parm.h"

namespace kavo {
namespace {

// Fraction of a plant's biomass in a nutrient at heat-unit fraction h, falling from fr1 at
// emergence to fr3 at maturity along the curve of shape coefficients c1, c2.
float stage_fraction(float fr1, float fr3, float c1, float c2, float h) {
  return (fr1 - fr3) * (1.0f - h / (h + std::exp(c1 - c2 * h))) + fr3;
}

// Takes the demand [kg/ha] out of the pool of the layers of HRU j down to the rooting depth
// sol_rd along the cumulative curve of parameter updis (normaliser uob), starting from what
// was already taken up today; a layer short of its share passes the shortfall down. Returns
// the uptake [kg/ha].
float uptake_by_layer(Array<float, 2>& pool, int32_t j, float demand, float updis, float uob,
                      float start) {
  const float rd = parm.sol_rd;
  float up = start;
  const int32_t nly = parm.sol_nly(j);
  for (int32_t k = 1; k <= nly; ++k) {
    const bool last = parm.sol_z(k, j) >= rd;
    const float zr = std::min(parm.sol_z(k, j), rd);
    // with no rooting depth the whole demand lies in the top layer
    const float depth = rd > 0.0f ? zr / rd : 1.0f;
    // (the exponential recurs for the layer while the rooting depth stays, and is the same for
    // N and P when their distribution parameters are: memo upt_memo)
    const float x = memo_exp(-updis * depth, parm.upt_memo(1, k, j), parm.upt_memo(2, k, j));
    float u = (1.0f - x) * demand / uob - up;
    u = std::min(u, pool(k, j));
    pool(k, j) -= u;
    up += u;
    if (last) break;
  }
  return up;
}

bool fixes_nitrogen(int32_t cls) {
  return cls == 1 || cls == 2 || cls == 3;
}

}  // namespace

// Nitrogen uptake of the plant of HRU ihru [kg N/ha]: nitrate from the layers, fixed N for
// legumes, and the nitrogen stress factor. grow calls it only for an HRU carrying a plant.
void nup() {
  nup(current_plant(parm.ihru));
}

void nup(int32_t p) {
  const int32_t j = parm.ihru;
  const float fr1 = parm.pltnfr(1, p);
  const float fr3 = parm.pltnfr(3, p);
  const float c1 = parm.bio_n1(p);
  const float c2 = parm.bio_n2(p);
  const int32_t cls = parm.idc(p);

  // -- 1. optimal N fraction of the biomass for the growth stage
  parm.pltfr_n(j) = stage_fraction(fr1, fr3, c1, c2, parm.phuacc(j));
  // -- 2. optimal N content [kg N/ha]
  float opt = std::max(parm.plantn(j), parm.pltfr_n(j) * parm.bio_ms(j));
  // -- 3. demand of the day, capped by the day's biomass [kg N/ha]
  parm.uno3d = std::min(4.0f * fr3 * parm.bioday, opt - parm.plantn(j));

  // -- 4.
  parm.strsn(j) = 1.0f;
  if (parm.uno3d < 1e-6f) return;

  // -- 5. nitrate uptake by layer
  const float up =
      uptake_by_layer(parm.sol_no3, j, parm.uno3d, parm.n_updis, parm.uobn, parm.nplnt(j));
  parm.nplnt(j) = std::max(0.0f, up);

  // -- 6., 7. fixation by legumes, then the plant's N
  if (fixes_nitrogen(cls)) nfix();
  parm.nplnt(j) += parm.fixn;
  parm.plantn(j) += parm.nplnt(j);

  // -- 8. legumes suffer no nitrogen stress
  if (fixes_nitrogen(cls)) {
    parm.strsn(j) = 1.0f;
    return;
  }

  // -- 9., 10. stress, never below the share of the demand met today
  nuts(parm.plantn(j), opt, parm.strsn(j));
  const float x = parm.uno3d > 1e-5f ? parm.nplnt(j) / parm.uno3d : 1.0f;
  parm.strsn(j) = std::min(1.0f, std::max(parm.strsn(j), x));
}

// Nitrogen fixed today by the legume of HRU ihru [kg N/ha]: the unmet demand scaled by the
// soil nitrate, growth-stage and soil-water factors, at most 6 kg/ha.
void nfix() {
  const int32_t j = parm.ihru;

  // -- 1. the soil met the demand
  if (parm.uno3d <= parm.nplnt(j)) {
    parm.fixn = 0.0f;
    return;
  }

  // -- 2. soil nitrate factor from the profile nitrate [kg N/ha]
  float n = 0.0f;
  for (int32_t k = 1; k <= parm.sol_nly(j); ++k) n += parm.sol_no3(k, j);
  float fxn;
  if (n <= 100.0f) {
    fxn = 1.0f;
  } else if (n <= 300.0f) {
    // 1.45 to 1.35 [-]: above 1, so the cap of step 5 leaves the fixation unlimited by
    // nitrate up to 300 kg N/ha, and it stops above
    fxn = 1.5f - 0.0005f * n;
  } else {
    fxn = 0.0f;
  }

  // -- 3. growth-stage factor
  const float h = parm.phuacc(j);
  float fxg;
  if (h <= 0.15f) {
    fxg = 0.0f;
  } else if (h <= 0.30f) {
    fxg = 6.67f * h - 1.0f;
  } else if (h <= 0.55f) {
    fxg = 1.0f;
  } else if (h <= 0.75f) {
    fxg = 3.75f - 5.0f * h;
  } else {
    fxg = 0.0f;
  }

  // -- 4. soil water factor; over a profile holding no water at field capacity any water is
  //    more than field capacity (factor 1), none is dry (factor 0)
  const float fc = parm.sol_sumfc(j);
  const float sw = parm.sol_sw(j);
  const float fxw = fc > 0.0f ? sw / (0.85f * fc) : (sw > 0.0f ? 1.0f : 0.0f);

  // -- 5. fixed N [kg N/ha]
  const float d = parm.uno3d - parm.nplnt(j);
  const float fxr = std::max(0.0f, std::min({1.0f, fxw, fxn}) * fxg);
  parm.fixn = std::min({6.0f, d, fxr * d});

  // -- 6. basin sum in reported years
  if (parm.curyr > parm.nyskip) parm.wshd_fixn += parm.fixn * parm.hru_dafr(parm.ihru);
}

// Phosphorus uptake of the plant of HRU ihru [kg P/ha] from the labile mineral P of the layers,
// and the phosphorus stress factor. grow calls it only for an HRU carrying a plant.
void npup() {
  npup(current_plant(parm.ihru));
}

void npup(int32_t p) {
  const int32_t j = parm.ihru;
  const float fr1 = parm.pltpfr(1, p);
  const float fr3 = parm.pltpfr(3, p);
  const float c1 = parm.bio_p1(p);
  const float c2 = parm.bio_p2(p);

  // -- 1. optimal P fraction of the biomass for the growth stage
  parm.pltfr_p(j) = stage_fraction(fr1, fr3, c1, c2, parm.phuacc(j));
  // -- 2. optimal P content [kg P/ha]
  float opt = std::max(parm.plantp(j), parm.pltfr_p(j) * parm.bio_ms(j));
  // -- 3. demand of the day [kg P/ha]
  const float demand = 1.5f * std::min(4.0f * fr3 * parm.bioday, opt - parm.plantp(j));

  // -- 4.
  parm.strsp(j) = 1.0f;
  if (demand < 1e-6f) return;

  // -- 5. labile P uptake by layer
  const float up =
      uptake_by_layer(parm.sol_solp, j, demand, parm.p_updis, parm.uobp, parm.pplnt(j));
  parm.pplnt(j) = std::max(0.0f, up);

  // -- 6., 7. the plant's P and its stress
  parm.plantp(j) += parm.pplnt(j);
  nuts(parm.plantp(j), opt, parm.strsp(j));

  // -- 8. basin sum in reported years
  if (parm.curyr > parm.nyskip) parm.wshd_pup += parm.pplnt(j) * parm.hru_dafr(j);
}

// Nutrient stress factor uu from the actual (u1) and optimal (u2) nutrient content [kg/ha]:
// 0 at half the optimum or less, 1 from 99.5 % of it on.
void nuts(float& u1, float& u2, float& uu) {
  const float s = 200.0f * (u1 / (u2 + 1e-4f) - 0.5f);
  if (s <= 0.0f) {
    uu = 0.0f;
  } else if (s < 99.0f) {
    uu = s / (s + std::exp(3.535f - 0.02597f * s));
  } else {
    uu = 1.0f;
  }
  if (u2 <= 1e-6f) uu = 1.0f;
}

}  // namespace kavo
