// Nitrogen cycle of the HRU day: humus and residue mineralisation with residue decay and
// denitrification, nitrification and ammonia volatilisation, nitrogen in rainfall, and nitrate
// carried out of the soil layers by runoff, lateral and tile flow and percolation.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "land/nutrients.h"
#include "land/plant_values.h"
#include "land/soil_layers.h"
#include "state/parm.h"

namespace kavo {

namespace {

// True in the years whose sums are reported.
bool reported_year() {
  return parm.curyr > parm.nyskip;
}

// Mobile nitrate concentration [kg N/ha per mm] of layer k carried by ww [mm] of water.
[[gnu::always_inline]] inline float mobile_no3(int32_t k, int32_t j, float ww) {
  const float vv = (1.0f - parm.anion_excl(j)) * parm.sol_ul(k, j);
  // no water leaves the layer (ww is the 1e-10 mm guard alone) and the layer holds at least
  // 1 mm: exp(-ww / vv) is exactly 1 and the concentration 0, so the exponential is not taken
  if (ww == 1e-10f && vv >= 1.0f) return 0.0f;
  return std::max(0.0f, parm.sol_no3(k, j) * (1.0f - std::exp(-ww / vv)) / ww);
}

// Temperature (ft), water (fw) and combined (f) factors of mineralisation in a layer of
// temperature t [deg C], water st [mm] and field capacity fc [mm].
struct MineralisationFactors {
  float ft, fw, f;
};

MineralisationFactors mineralisation_factors(float t, float st, float fc) {
  const float ft = std::max(0.1f, 0.9f * t / (t + std::exp(9.93f - 0.312f * t)) + 0.1f);
  float fw = 0.1f + 0.9f * std::sqrt(st / fc);
  fw = std::min(1.0f, std::max(0.05f, fw));
  const float f = std::sqrt(std::min(1e6f, std::max(0.0f, ft * fw)));
  return {ft, fw, f};
}

}  // namespace

// Mineralisation of the humus and fresh-residue nitrogen and phosphorus of every layer, the
// flow between the active and the stable humus pools, residue decay (layers 1 and 2) and
// denitrification; a frozen environmental layer stops all of it for the layer.
void nminrl() {
  const int32_t j = parm.ihru;
  const int32_t nly = parm.sol_nly(j);
  const bool reported = reported_year();
  const float dafr = parm.hru_dafr(j);
  const float rsdco = plant_rsdco(j);  // residue decay coefficient of the plant [1/day]
  // the HRU's layers of the arrays the loop reads and changes
  const LayerColumn tmp(parm.sol_tmp, j), st(parm.sol_st, j), fc(parm.sol_fc, j);
  const LayerColumn aorgn(parm.sol_aorgn, j), orgn(parm.sol_orgn, j), orgp(parm.sol_orgp, j);
  const LayerColumn no3(parm.sol_no3, j), rsd(parm.sol_rsd, j), fon(parm.sol_fon, j);
  const LayerColumn solp(parm.sol_solp, j), fop(parm.sol_fop, j), cbn(parm.sol_cbn, j);
  // the day's totals and watershed sums, carried through the layers and stored back at the
  // end (the same additions in the same order)
  float hmntl = parm.hmntl, rwntl = parm.rwntl, hmptl = parm.hmptl, rmn2tl = parm.rmn2tl,
        rmptl = parm.rmptl, wdntl = parm.wdntl;
  float wshd_hmn = parm.wshd_hmn, wshd_rwn = parm.wshd_rwn, wshd_hmp = parm.wshd_hmp,
        wshd_rmn = parm.wshd_rmn, wshd_rmp = parm.wshd_rmp, wshd_dnit = parm.wshd_dnit;
  // the basin's rate constants, read once for the layers
  const float stable_ratio = 1.0f / parm.nactfr - 1.0f;  // stable to active humus at equilibrium
  const float cmn = parm.cmn, cdn = parm.cdn, sdnco = parm.sdnco;
  MineralisationFactors m{};
  for (int32_t k = 1; k <= nly; ++k) {
    // the thin top layer takes the temperature and water of the layer below it; a one-layer
    // profile has no layer below and takes its own
    const int32_t e = (k == 1 && nly > 1) ? 2 : k;
    if (tmp(e) <= 0.0f) continue;

    // -- 1. temperature, water and combined factors; layer 2 keeps those that layer 1 took
    //    from it (layer 1 ran past the same frozen test, and the day changes no temperature
    //    or water of layer 2 in between)
    if (k != 2) m = mineralisation_factors(tmp(e), st(e), fc(e));
    const auto [ft, fw, f] = m;

    // -- 2. flow from the active to the stable humus pool [kg N/ha]
    float trans_n = 1e-5f * (stable_ratio * aorgn(k) - orgn(k));
    if (trans_n > 0.0f)
      trans_n = std::min(trans_n, aorgn(k));
    else
      trans_n = std::max(trans_n, -orgn(k));
    orgn(k) = std::max(1e-6f, orgn(k) + trans_n);
    aorgn(k) = std::max(1e-6f, aorgn(k) - trans_n);

    // -- 3. mineralisation of the active humus and of the matching humic P
    const float hum_n = std::min(cmn * f * aorgn(k), aorgn(k));
    float hum_p = 0.0f;
    const float humus_n = orgn(k) + aorgn(k);
    if (humus_n > 1e-6f) hum_p = 1.4f * orgp(k) * hum_n / humus_n;
    hum_p = std::min(hum_p, orgp(k));
    aorgn(k) = std::max(1e-6f, aorgn(k) - hum_n);
    float n = no3(k) + hum_n;  // nitrate of the layer [kg N/ha]

    // -- 4. fresh residue: decay and mineralisation (layers 1 and 2)
    float res_n = 0.0f, res_p = 0.0f;
    if (k <= 2) {
      const float r = rsd(k);
      // -- C:N and C:P factors; a ratio at or below its threshold gives a factor of at least
      //    1, which the decay rate below does not use (it takes the least of the factors and
      //    1), so that factor is taken as 1 without its exponential
      float a = 1.0f;
      if (fon(k) + n > 1e-4f) {
        const float cn_ratio = std::min(500.0f, 0.58f * r / (fon(k) + n));
        if (cn_ratio > 25.0f) a = std::exp(-0.693f * (cn_ratio - 25.0f) / 25.0f);
      }
      float b = 1.0f;
      const float p = solp(k) + hum_p + fop(k);
      if (p > 1e-4f) {
        const float cp_ratio = std::min(5000.0f, 0.58f * r / p);
        if (cp_ratio > 200.0f) b = std::exp(-0.693f * (cp_ratio - 200.0f) / 200.0f);
      }
      // -- decay rate of the day, 1 % to all
      float d = rsdco * f * std::min({a, b, 1.0f});
      d = std::min(1.0f, std::max(0.01f, d));
      rsd(k) = std::max(0.0f, std::max(1e-6f, r) * (1.0f - d));
      // -- fresh organic P and N released
      res_p = d * std::max(1e-6f, fop(k));
      fop(k) = std::max(1e-6f, fop(k)) - res_p;
      res_n = d * fon(k);
      fon(k) = std::max(1e-6f, fon(k)) - res_n;
      // -- 80 % mineralised, 20 % to the humus pools
      aorgn(k) += 0.2f * res_n;
      n += 0.8f * res_n;
      solp(k) += hum_p + 0.8f * res_p;
      orgp(k) += -hum_p + 0.2f * res_p;
    } else {
      solp(k) += hum_p;
      orgp(k) -= hum_p;
    }

    // -- 5. denitrification
    float denit = 0.0f;
    if (fw >= sdnco) denit = n * (1.0f - std::exp(-cdn * ft * cbn(k)));
    no3(k) = n - denit;

    // -- 6. daily totals and watershed sums
    if (reported) {
      hmntl += hum_n;
      rwntl += trans_n;
      hmptl += hum_p;
      rmn2tl += res_n;
      rmptl += res_p;
      wdntl += denit;
      wshd_hmn += hum_n * dafr;
      wshd_rwn += trans_n * dafr;
      wshd_hmp += hum_p * dafr;
      wshd_rmn += res_n * dafr;
      wshd_rmp += res_p * dafr;
      wshd_dnit += denit * dafr;
    }
  }
  parm.hmntl = hmntl;
  parm.rwntl = rwntl;
  parm.hmptl = hmptl;
  parm.rmn2tl = rmn2tl;
  parm.rmptl = rmptl;
  parm.wdntl = wdntl;
  parm.wshd_hmn = wshd_hmn;
  parm.wshd_rwn = wshd_rwn;
  parm.wshd_hmp = wshd_hmp;
  parm.wshd_rmn = wshd_rmn;
  parm.wshd_rmp = wshd_rmp;
  parm.wshd_dnit = wshd_dnit;
}

// Nitrification and ammonia volatilisation of the ammonium of every layer, driven by soil
// temperature, water and (volatilisation) depth.
void nitvol() {
  const int32_t j = parm.ihru;
  for (int32_t k = 1; k <= parm.sol_nly(j); ++k) {
    if (parm.sol_nh3(k, j) <= 0.0f) continue;

    // -- 1. temperature factor
    const float tf = 0.41f * (parm.sol_tmp(k, j) - 5.0f) / 10.0f;
    if (tf < 0.001f) continue;

    // -- 2. water factor: reduced below the wilting point plus a quarter of field capacity
    float swf = 1.0f;
    const float sw25 = parm.sol_wpmm(k, j) + 0.25f * parm.sol_fc(k, j);
    const float swwp = parm.sol_wpmm(k, j) + parm.sol_st(k, j);
    if (swwp < sw25) swf = parm.sol_st(k, j) / (0.25f * parm.sol_fc(k, j));

    // -- 3. depth factor at the mid-depth of the layer, set with the profile (sol_voldf)
    const float depth_f = parm.sol_voldf(k, j);

    // -- 4. rates, fractions and the ammonium transformed [kg N/ha]
    const float akn = tf * swf;
    const float akv = 0.15f * tf * depth_f;
    const float rnit = 1.0f - std::exp(-akn);
    const float rvol = 1.0f - std::exp(-akv);
    const float rnv = parm.sol_nh3(k, j) * (1.0f - std::exp(-akn - akv));

    float rvol_n, rnit_n;
    if (rnit + rvol > 1e-6f) {
      // -- 5. the transformed ammonium split by the two fractions
      rvol_n = rnv * rvol / (rnit + rvol);
      rnit_n = std::max(0.0f, rnv - rvol_n);
      parm.sol_nh3(k, j) = std::max(1e-6f, std::max(1e-6f, parm.sol_nh3(k, j) - rnit_n) - rvol_n);
    } else {
      // -- 6. vanishing fractions: the fractions themselves are the amounts
      rnit_n = rnit;
      rvol_n = rvol;
      parm.sol_nh3(k, j) = std::max(1e-6f, parm.sol_nh3(k, j) - rvol_n);
    }
    parm.sol_no3(k, j) += rnit_n;

    // -- 7. watershed sums
    if (reported_year()) {
      parm.wshd_voln += rvol_n * parm.hru_dafr(j);
      parm.wshd_nitn += rnit_n * parm.hru_dafr(j);
    }
  }
}

// Nitrate and ammonium of the day's rain added to the top layer [kg N/ha] (mg/L x mm / 100).
void nrain() {
  const int32_t j = parm.ihru;
  const int32_t s = parm.hru_sub(j);
  parm.no3pcp = 0.01f * parm.rcn_sub(s) * parm.precipday;
  parm.sol_no3(1, j) += parm.no3pcp;
  parm.sol_nh3(1, j) += 0.01f * parm.rammo_sub(s) * parm.precipday;
  if (reported_year()) parm.wshd_raino3 += parm.no3pcp * parm.hru_dafr(j);
}

// Nitrate carried out of every layer by the day's water: surface runoff (top layer), lateral
// flow, tile flow (the drain layer) and percolation into the layer below or out of the profile.
void nlch() {
  const int32_t j = parm.ihru;
  const int32_t nly = parm.sol_nly(j);
  float percnlyr = 0.0f;          // nitrate percolating out of the layer above [kg N/ha]
  float latno3 = parm.latno3(j);  // lateral nitrate of the day, stored back at the end
  for (int32_t k = 1; k <= nly; ++k) {
    if (k == 1) {
      // -- 1. top layer: runoff, lateral flow and percolation share one mobile concentration
      const float ww = 1e-10f + parm.surfq(j) + parm.sol_prk(1, j) + parm.flat(1, j);
      const float c = mobile_no3(1, j, ww);
      // -- 2. runoff, lateral and percolating nitrate, each at most what remains
      parm.surqno3(j) = std::min(parm.surfq(j) * parm.nperco * c, parm.sol_no3(1, j));
      float left = parm.sol_no3(1, j) - parm.surqno3(j);
      const float latlyr = std::min(parm.flat(1, j) * parm.nperco * c, left);
      latno3 += latlyr;
      left -= latlyr;
      percnlyr = std::min(parm.sol_prk(1, j) * c, left);
      parm.sol_no3(1, j) -= parm.surqno3(j) + latlyr + percnlyr;
    } else {
      // -- 3. lower layers: nitrate from above, then lateral (and tile) flow and percolation
      parm.sol_no3(k, j) += percnlyr;
      const float ww = 1e-10f + parm.sol_prk(k, j) + parm.flat(k, j);
      const float c = mobile_no3(k, j, ww);
      float latw = parm.flat(k, j);
      if (k == parm.ldrain(j)) latw += parm.qtile;
      const float latlyr = std::min(latw * c, parm.sol_no3(k, j));
      latno3 += latlyr;
      percnlyr = std::min(parm.sol_prk(k, j) * c, parm.sol_no3(k, j) - latlyr);
      parm.sol_no3(k, j) -= latlyr + percnlyr;
    }
  }
  parm.latno3(j) = latno3;
  // -- 4. nitrate leaving the bottom of the profile
  parm.percn(j) = percnlyr;
}

}  // namespace kavo
