// Potholes: a closed depression of the subbasin, shaped as an inverted cone, held by its
// pothole HRU. Contributing HRUs send it the share pot_fr of their surface runoff, sediment
// and nitrate; the pothole HRU's pothole gains the water reaching the HRU's ground while it
// impounds (rain, snowmelt and the overland inflow from the reach), spills above its largest
// volume, seeps into the HRU's soil, evaporates, drains through tiles or is released by the
// HRU's schedule, settles sediment and loses nitrate.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "land/impoundments.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Water the soil profile of HRU j can still take before its layers are full [mm]: the pore
// volume (thickness x porosity) less the water held, summed over the layers.
float profile_room(int32_t j) {
  float room = 0.0f;
  float top = 0.0f;
  for (int32_t l = 1; l <= parm.sol_nly(j); ++l) {
    room += (parm.sol_z(l, j) - top) * parm.sol_por(l, j) - parm.sol_st(l, j);
    top = parm.sol_z(l, j);
  }
  return std::max(0.0f, room);
}

// Caps every layer of HRU j at its pore volume from the top down, the surplus going to the
// layer below; the first layer within its pore volume ends the pass. Returns what the bottom
// layer could not hold [mm] (0 while the seepage is kept within profile_room).
float cap_layers(int32_t j) {
  float top = 0.0f;
  const int32_t nly = parm.sol_nly(j);
  for (int32_t l = 1; l <= nly; ++l) {
    const float pore = (parm.sol_z(l, j) - top) * parm.sol_por(l, j);  //[mm]
    top = parm.sol_z(l, j);
    if (parm.sol_st(l, j) <= pore) return 0.0f;
    const float surplus = parm.sol_st(l, j) - pore;
    parm.sol_st(l, j) = pore;
    if (l == nly) return surplus;
    parm.sol_st(l + 1, j) += surplus;
  }
  return 0.0f;
}

// The day's pothole outputs [mm] and their watershed sums in a reported year.
void pothole_outputs(int32_t j, float r, float ev, float s, float out, float h) {
  parm.potpcpmm = r / h;
  parm.potevmm = ev / h;
  parm.potsepmm = s / h;
  parm.potflwo = out / h;
  if (parm.curyr > parm.nyskip) {
    const float w = parm.hru_dafr(j);
    parm.spadyo += parm.potflwo * w;
    parm.spadyev += parm.potevmm * w;
    parm.spadysp += parm.potsepmm * w;
    parm.spadyrfv += parm.potpcpmm * w;
  }
}

// True on the day the pothole HRU p's current release/impound operation, at the rotation year
// y and slot n, switches to release (setting 1 at the next slot).
bool release_day(int32_t y, int32_t n, int32_t p) {
  if (n + 1 > parm.imp_trig.extent(2)) return false;
  return parm.irelease(y, n, p) == parm.iida && parm.imp_trig(y, n + 1, p) == 1;
}

}  // namespace

bool pothole_impounding(int32_t j) {
  return parm.ipot(j) == j && parm.pot_fr(j) > 0.0f &&
         parm.imp_trig(parm.nro(j), parm.nrelease(j), j) == 0;
}

void pothole() {
  const int32_t j = parm.ihru;
  const float h = 10.0f * parm.hru_ha(j);  //[m3/mm]
  const int32_t p = parm.ipot(j);
  const int32_t y = parm.nro(j);
  const int32_t n = parm.nrelease(j);

  // -- 1. the pothole works only while impounding (a subbasin without a pothole has none)
  if (p < 1 || parm.imp_trig(y, n, p) != 0) {
    pothole_outputs(j, 0.0f, 0.0f, 0.0f, 0.0f, h);
    return;
  }

  // -- 2. the share a of the HRU's surface runoff, sediment and nitrate goes to the pothole
  const float a = std::fabs(parm.pot_fr(j));
  const float qin = h * parm.qday * a;  //[m3]
  parm.pot_vol(p) += qin;
  parm.potflwi(p) += qin;
  const float sedin = parm.sedyld(j) * a;  //[t]
  parm.pot_sed(p) += sedin;
  parm.potsedi(p) += sedin;
  parm.pot_no3(p) += parm.hru_ha(j) * parm.surqno3(j) * a;
  parm.qday *= 1.0f - a;
  parm.sedyld(j) *= 1.0f - a;
  parm.surqno3(j) *= 1.0f - a;

  // -- 3. the rest only for an HRU whose own pothole holds water or takes some in today. The
  // pothole HRU's surface processes do not run while its pothole impounds, so the whole of the
  // water reaching its ground (rain, snowmelt and overland inflow, precipday) enters the
  // pothole, not only the rain on the water surface [m3]
  const float r = pothole_impounding(j) ? std::max(0.0f, parm.precipday) * h : 0.0f;
  if (parm.pot_vol(j) <= 0.0f && r <= 0.0f) {
    pothole_outputs(j, 0.0f, 0.0f, 0.0f, 0.0f, h);
    return;
  }
  float v = parm.pot_vol(j);  //[m3]

  // -- 4. water surface of the cone [ha], at most the HRU, before today's water comes in
  parm.potsa(j) =
      std::min(parm.hru_ha(j),
               3.1416f * std::pow(3.0f * v / (3.1416f * parm.hru_slp(j)), 0.66666f) / 10000.0f);
  v += r;

  // -- 5. spill above the largest volume, with the same share of sediment and nitrate
  float out = 0.0f;  //[m3]
  if (v > parm.pot_volx(j)) {
    const float q = v - parm.pot_volx(j);
    // a pothole of no volume spills all it holds
    const float share = parm.pot_volx(j) > 0.0f ? q / parm.pot_volx(j) : 1.0f;
    parm.qday += q / h;
    const float sed = std::min(parm.pot_sed(j), parm.pot_sed(j) * share);
    parm.sedyld(j) += sed;
    parm.potsedo += sed;
    parm.pot_sed(j) -= sed;
    const float no3 = std::min(parm.pot_no3(j), parm.pot_no3(j) * share);
    parm.surqno3(j) += no3 / parm.hru_ha(j);
    parm.pot_no3(j) -= no3;
    v = parm.pot_volx(j);
    out = q;
  }

  // -- 6. seepage into the soil, slowing from half of field capacity and stopping at it, and
  // never more than the profile can hold [m3]
  const float w = parm.sol_sumfc(j) > 0.0f ? parm.sol_sw(j) / parm.sol_sumfc(j) : 1.0f;
  float factor = 0.0f;
  if (w < 0.5f) {
    factor = 1.0f;
  } else if (w < 1.0f) {
    factor = 1.0f - w;
  }
  float s = std::min(v, 240.0f * parm.sol_k(1, j) * parm.potsa(j) * factor);
  s = std::min(s, profile_room(j) * h);
  v -= s;
  parm.sol_st(1, j) += s / h;
  cap_layers(j);
  float sw = 0.0f;
  for (int32_t l = 1; l <= parm.sol_nly(j); ++l) sw += parm.sol_st(l, j);
  parm.sol_sw(j) = sw;

  // -- 7. evaporation, stopping when the leaf area reaches evlai [m3]
  float ev = 0.0f;
  if (parm.laiday(j) < parm.evlai) {
    ev = std::min(v, parm.pet_day * 10.0f * parm.evpot(j) * parm.potsa(j) *
                         (1.0f - parm.laiday(j) / parm.evlai));
    v -= ev;
  }

  if (release_day(y, n, p)) {
    // -- release: all the water, sediment and nitrate leave as surface runoff
    parm.qday += v / h;
    parm.sedyld(j) += parm.pot_sed(j);
    parm.potsedo += parm.pot_sed(j);
    parm.surqno3(j) += parm.pot_no3(j) / parm.hru_ha(j);
    out += v;
    v = 0.0f;
    parm.pot_vol(j) = 0.0f;
    parm.pot_sed(j) = 0.0f;
    parm.pot_no3(j) = 0.0f;
  } else {
    // -- 8. tile outflow [m3], with sediment and nitrate in proportion to the water left; a
    // pothole left with 1 m3 or less gives the HRU no sediment and no surface nitrate today
    const float d = std::min(parm.pot_tile(j), v);
    v -= d;
    parm.pot_vol(j) = v;
    parm.qday += d / h;
    out += d;
    if (v > 1.0f) {
      const float sed = std::min(parm.pot_sed(j), parm.pot_sed(j) * d / v);
      parm.sedyld(j) += sed;
      parm.potsedo += sed;
      parm.pot_sed(j) -= sed;
      const float no3 = std::min(parm.pot_no3(j), parm.pot_no3(j) * d / v);
      parm.surqno3(j) += no3 / parm.hru_ha(j);
      parm.pot_no3(j) -= no3;
    } else {
      parm.sedyld(j) = 0.0f;
      parm.surqno3(j) = 0.0f;
    }
  }

  // -- 9. sediment above the equilibrium mass settles [t]; nitrate is lost [kg]
  const float eq = v * parm.pot_nsed(j) / 1.0e6f;
  if (parm.pot_sed(j) > eq) {
    parm.pot_sed(j) -= std::min(parm.pot_sed(j), (parm.pot_sed(j) - eq) * parm.sed_stl(j));
  }
  parm.pot_no3(j) *= 1.0f - parm.pot_no3l(j);

  // -- 10.
  pothole_outputs(j, r, ev, s, out, h);
}

}  // namespace kavo
