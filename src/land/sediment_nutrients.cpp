// Nutrients attached to the eroded sediment of the HRU day: the enrichment ratio, the organic
// nitrogen and the organic and mineral phosphorus carried out of the top soil layer.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "land/nutrients.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Soil mass factor of layer 1: a pool [kg/ha] divided by it gives a concentration [mg/kg].
float layer1_mass_factor(int32_t j) {
  return parm.sol_bd(1, j) * parm.sol_z(1, j) / 100.0f;
}

// Takes `loss` [kg/ha] off a pool; a pool that would fall below 0 is set to 0 and its deficit
// returned, to be taken off the matching load.
float take_off(float& pool, float loss) {
  pool -= loss;
  if (pool >= 0.0f) return 0.0f;
  const float deficit = -pool;
  pool = 0.0f;
  return deficit;
}

}  // namespace

// Enrichment ratio of the day from the sediment concentration of the runoff; a yield below
// 1e-4 t is dropped. Only the HRU form (iwave 0) exists.
void enrsb(int32_t& iwave) {
  (void)iwave;
  const int32_t j = parm.ihru;

  // -- 1. negligible sediment
  if (parm.sedyld(j) < 1e-4f) parm.sedyld(j) = 0.0f;

  // -- 2. sediment concentration of the runoff [Mg/m3]
  const float cy = 0.1f * parm.sedyld(j) / (parm.hru_ha(j) * parm.surfq(j) + 1e-6f);

  // -- 3. enrichment ratio, at most 3.5
  if (cy > 1e-6f)
    parm.enratio = std::min(3.5f, 0.78f * std::pow(cy, -0.2468f));
  else
    parm.enratio = 0.0f;
}

// Organic nitrogen leaving with sediment [kg N/ha], taken from the three organic N pools of
// layer 1 in proportion to their size. Only the HRU form (iwave 0) exists.
void orgn(int32_t& iwave) {
  (void)iwave;
  const int32_t j = parm.ihru;

  // -- 1. organic N of layer 1 [kg N/ha]
  const float x = parm.sol_orgn(1, j) + parm.sol_aorgn(1, j) + parm.sol_fon(1, j);

  // -- 2. enrichment ratio
  const float er = parm.erorgn(j) > 0.001f ? parm.erorgn(j) : parm.enratio;

  // -- 3. load: concentration [mg/kg] x enrichment x sediment [t] per ha
  const float w = layer1_mass_factor(j);
  parm.sedorgn(j) = 0.001f * (x * er / w) * parm.sedyld(j) / parm.hru_ha(j);

  // -- 4. the pools lose the load in proportion to their size, never below 0
  if (x > 1e-6f) {
    const float load = parm.sedorgn(j);
    const float l_orgn = parm.sol_orgn(1, j) / x * load;
    const float l_aorgn = parm.sol_aorgn(1, j) / x * load;
    const float l_fon = parm.sol_fon(1, j) / x * load;
    parm.sedorgn(j) -= take_off(parm.sol_orgn(1, j), l_orgn);
    parm.sedorgn(j) -= take_off(parm.sol_aorgn(1, j), l_aorgn);
    parm.sedorgn(j) -= take_off(parm.sol_fon(1, j), l_fon);
  }
}

// Organic, active mineral and stable mineral phosphorus leaving with sediment [kg P/ha],
// taken from the phosphorus pools of layer 1. Only the HRU form (iwave 0) exists.
void psed(int32_t& iwave) {
  (void)iwave;
  const int32_t j = parm.ihru;

  // -- 1. phosphorus of layer 1 [kg P/ha] and the shares of its pools
  const float porg = parm.sol_orgp(1, j) + parm.sol_fop(1, j);
  const float pact = parm.sol_actp(1, j);
  const float psta = parm.sol_stap(1, j);
  const float ptot = porg + pact + psta;
  float s_org = 0.0f, s_act = 0.0f, s_sta = 0.0f;
  if (ptot > 0.001f) {
    s_org = porg / ptot;
    s_act = pact / ptot;
    s_sta = psta / ptot;
  }

  // -- 2. enrichment ratio
  const float er = parm.erorgp(j) > 0.001f ? parm.erorgp(j) : parm.enratio;

  // -- 3. total phosphorus on sediment and its three parts
  const float w = layer1_mass_factor(j);
  const float p = 0.001f * (ptot * er / w) * parm.sedyld(j) / parm.hru_ha(j);
  parm.sedorgp(j) = p * s_org;
  parm.sedminpa(j) = p * s_act;
  parm.sedminps(j) = p * s_sta;

  // -- 4. the pools lose the loads (the two organic pools in proportion to their share)
  float l_orgp = 0.0f, l_fop = 0.0f;
  if (porg > 0.001f) {
    l_orgp = parm.sedorgp(j) * (parm.sol_orgp(1, j) / porg);
    l_fop = parm.sedorgp(j) * (parm.sol_fop(1, j) / porg);
  }

  // -- 5. a pool below 0 is set to 0 and its deficit comes off the matching load
  parm.sedorgp(j) -= take_off(parm.sol_orgp(1, j), l_orgp);
  parm.sedorgp(j) -= take_off(parm.sol_fop(1, j), l_fop);
  parm.sedminpa(j) -= take_off(parm.sol_actp(1, j), parm.sedminpa(j));
  parm.sedminps(j) -= take_off(parm.sol_stap(1, j), parm.sedminps(j));
}

}  // namespace kavo
