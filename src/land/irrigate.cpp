// Irrigation water into the soil profile of one HRU, filling the layers from the top up to
// field capacity.
#include <algorithm>

#include "land/management.h"
#include "state/parm.h"

namespace kavo {

void irrigate(int32_t jj, float& volmm) {
  // -- 1. the layers from the top take what fits up to field capacity [mm]
  float applied = 0.0f;  //[mm]
  for (int32_t k = 1; k <= parm.sol_nly(jj) && volmm > 1.0e-6f; ++k) {
    if (parm.sol_st(k, jj) < parm.sol_fc(k, jj)) {
      const float y = std::min(volmm, parm.sol_fc(k, jj) - parm.sol_st(k, jj));  //[mm]
      parm.sol_st(k, jj) += y;
      volmm -= y;
      applied += y;
    }
  }

  // -- 2. the depth taken in today replaces any earlier one of the day
  parm.aird(jj) = applied;

  // -- 3. profile water [mm]
  float sw = 0.0f;
  for (int32_t k = 1; k <= parm.sol_nly(jj); ++k) sw += parm.sol_st(k, jj);
  parm.sol_sw(jj) = sw;

  // -- 4. sums of the reported years: applications, depth, the month's irrigation row
  if (parm.curyr > parm.nyskip) {
    parm.irn(jj) += 1;
    parm.aairr(jj) += parm.aird(jj);
    parm.hrumono(22, jj) += parm.aird(jj);
  }
}

namespace {

// The HRUs of subbasin n, first and last: the readers number each subbasin's HRUs in one run
// (hru1 .. hru1 + hrutot - 1), so a source subbasin's HRUs are found without a scan of the
// basin's. A number that names no subbasin gives no HRUs.
struct HruRun {
  int32_t first = 1;
  int32_t last = 0;
};
HruRun subbasin_hrus(int32_t n) {
  if (n < 1 || n > parm.hru1.extent()) return {};
  return {parm.hru1(n), parm.hru1(n) + parm.hrutot(n) - 1};
}

// Water of the aquifer source of HRU j [m3]: the shallow (irrsc 3) or deep (irrsc 4) aquifers
// of every HRU of subbasin irrno(j).
float source_volume(int32_t j, HruRun hrus) {
  const bool shallow = parm.irrsc(j) == 3;
  float v = 0.0f;  //[m3]
  for (int32_t i = hrus.first; i <= hrus.last; ++i)
    v += parm.hru_ha(i) * 10.0f * (shallow ? parm.shallst(i) : parm.deepst(i));
  return v;
}

}  // namespace

float irrigation_available(int32_t j, float threshold) {
  const int32_t src = parm.irrsc(j);
  if (src == 5) return parm.sol_sumfc(j);
  if (src != 3 && src != 4) return 0.0f;
  // An aquifer holding no more than the withdrawal threshold gives nothing: water it offered
  // could not be taken from it.
  const float v = source_volume(j, subbasin_hrus(parm.irrno(j)));  //[m3]
  if (!(v > threshold)) return 0.0f;
  return std::min(parm.sol_sumfc(j), v / (10.0f * parm.hru_ha(j)));
}

void irrigation_withdraw(int32_t j, float c, float threshold) {
  const int32_t src = parm.irrsc(j);
  if (src != 3 && src != 4) return;
  const bool shallow = src == 3;
  const HruRun hrus = subbasin_hrus(parm.irrno(j));
  const float v = source_volume(j, hrus);  //[m3]
  if (!(v > threshold)) return;
  for (int32_t i = hrus.first; i <= hrus.last; ++i) {
    // share of the source volume held by HRU i, as a depth over HRU i [mm]; an HRU without
    // area holds none of the volume and gives nothing
    float& store = shallow ? parm.shallst(i) : parm.deepst(i);
    const float ha = parm.hru_ha(i);  //[ha]
    float w = 0.0f;                   //[mm]
    if (ha > 0.0f) w = std::min(store * 10.0f * ha / v * c / (10.0f * ha), store);
    store -= w;
    (shallow ? parm.shallirr(i) : parm.deepirr(i)) += w;
  }
}

}  // namespace kavo
