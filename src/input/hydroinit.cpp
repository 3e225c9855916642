// Hydrologic initialisation: travel times and times of concentration of HRUs and subbasins,
// runoff, lateral-flow and tile-flow lag factors, channel coefficients, bank-storage
// recession and, for sub-daily runs, the triangular unit hydrograph of every subbasin.
#include <algorithm>
#include <cmath>

#include "input/input.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Travel time [h] in a tributary channel of length l [km] with roughness n and slope s [m/m]
// draining an area of area_km [km2].
float tributary_time(float l, float n, float area_km, float s) {
  return l * 0.62f * std::pow(n, 0.75f) / (std::pow(area_km, 0.125f) * std::pow(s, 0.375f));
}

// Triangular unit hydrograph of subbasin s in hourly ordinates, from its time of concentration:
// base time tb [h] (at most 48), peak at 0.375 tb; each ordinate is the triangle's mean over
// its hour and the ordinates add up to 1. A base time of 1 h or less leaves no triangle above
// 0 at the end of any hour; the whole runoff then goes into the first hour.
void unit_hydrograph(int32_t s) {
  const float tb = std::min(48.0f, 0.6f * parm.sub_tc(s) + (parm.tb_adj + 0.5f));
  const float tp = 0.375f * tb;
  // truncation towards zero; a base time far below 0 cannot overflow the cast
  parm.itb(s) = tb > -1.0f ? static_cast<int32_t>(tb) + 1 : 0;

  float sum = 0.0f;
  if (tb > 1.0f) {
    float q_prev = 0.0f;  // triangle at the end of the previous hour
    for (int32_t k = 1; k <= parm.itb(s); ++k) {
      const float t = static_cast<float>(k);
      float q = t < tp ? t / tp : (tb - t) / (tb - tp);
      if (q < 0.0f) q = 0.0f;
      parm.uh(s, k) = 0.5f * (q_prev + q);
      sum += parm.uh(s, k);
      q_prev = q;
    }
  }

  if (sum > 0.0f) {
    for (int32_t k = 1; k <= parm.itb(s); ++k) parm.uh(s, k) = parm.uh(s, k) / sum;
  } else {
    parm.itb(s) = std::max(parm.itb(s), 1);
    parm.uh(s, 1) = 1.0f;
    for (int32_t k = 2; k <= parm.itb(s); ++k) parm.uh(s, k) = 0.0f;
  }
}

}  // namespace

// Time constants of every HRU, subbasin and reach from the slopes, roughnesses, lengths and
// areas read; runs once after the area fractions, since it rewrites ch_l1 and lat_ttime in
// place (subbasin tributary length -> HRU tributary length, days -> daily release fraction).
void hydroinit() {
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    const int32_t s = parm.hru_sub(j);

    // 1. overland flow travel time [h]
    parm.t_ov(j) =
        0.0556f * std::pow(parm.slsubbsn(j) * parm.ov_n(j), 0.6f) / std::pow(parm.hru_slp(j), 0.3f);

    // 2. subbasin time of concentration [h] with the subbasin's tributary length; the last
    // HRU of the subbasin sets it
    parm.sub_tc(s) = tributary_time(parm.ch_l1(j), parm.ch_n(1, s), parm.da_km * parm.sub_fr(s),
                                    parm.ch_s(1, s)) +
                     parm.t_ov(j);

    // 3. the HRU's share of the tributary length [km]
    parm.ch_l1(j) = parm.ch_l1(j) * parm.hru_dafr(j) / parm.sub_fr(s);

    // 4. HRU time of concentration [h]
    parm.tconc(j) = parm.t_ov(j) + tributary_time(parm.ch_l1(j), parm.ch_n(1, s),
                                                  parm.da_km * parm.hru_dafr(j), parm.ch_s(1, s));

    // 5. daily release fraction of the stored surface runoff
    if (parm.isproj == 2)
      parm.brt(j) = 1.0f;
    else
      parm.brt(j) = 1.0f - std::exp(-parm.surlag / parm.tconc(j));

    // 6. lateral flow: travel time [days] as read, else from the slope length [m] and the
    // most conductive layer [mm/h]; then the daily release fraction. With no conducting layer
    // the travel time is endless and nothing is released; a zero travel time releases all.
    float tt = parm.lat_ttime(j);
    bool conducts = true;
    if (!(tt > 0.0f)) {
      float kmax = 0.0f;
      for (int32_t ly = 1; ly <= parm.sol_nly(j); ++ly) kmax = std::max(kmax, parm.sol_k(ly, j));
      conducts = kmax > 0.0f;
      if (conducts) tt = 10.4f * parm.slsoil(j) / kmax;
    }
    if (!conducts)
      parm.lat_ttime(j) = 0.0f;
    else if (tt > 0.0f)
      parm.lat_ttime(j) = 1.0f - std::exp(-1.0f / tt);
    else
      parm.lat_ttime(j) = 1.0f;

    // 7. tile flow: daily release fraction from the drain lag [h]
    if (parm.ldrain(j) >= 1 && parm.gdrain(j) > 0.01f)
      parm.tile_ttime(j) = 1.0f - std::exp(-24.0f / parm.gdrain(j));
    else
      parm.tile_ttime(j) = 0.0f;

    // 8. channel coefficients of the subbasin's reach
    if (parm.ch_l2(s) > 0.0f) ttcoef(s);

    // 9. bank storage of the reach: the first HRU's groundwater recession when not given
    if (j == parm.hru1(s)) {
      if (parm.alpha_bnk(s) <= 0.0f) parm.alpha_bnk(s) = parm.alpha_bf(j);
      parm.alpha_bnke(s) = std::exp(-parm.alpha_bnk(s));
    }
  }

  // -- sub-daily runs: unit hydrograph of every subbasin
  if (parm.ievent >= 2)
    for (int32_t s = 1; s <= parm.msub - 1; ++s) unit_hydrograph(s);
}

}  // namespace kavo
