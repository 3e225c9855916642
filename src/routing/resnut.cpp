// Reservoir nutrients: the day's nitrogen and phosphorus inflow mixed into the stored water,
// settled at the season's rates, chlorophyll-a and the Secchi depth derived from the total
// phosphorus concentration, and every nutrient released in proportion to the outflow.
#include <algorithm>
#include <array>
#include <cmath>

#include "helpers/helpers.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

void resnut() {
  const int32_t j = parm.inum1;
  const int32_t in = parm.inum2;
  const float v = parm.res_vol(j);  // [m3], end of the day

  // 1. a reservoir holding less than 1 m3 loses its nutrients and releases none
  if (v < 1.0f) {
    for (auto* a : {&parm.res_orgn, &parm.res_orgp, &parm.res_no3, &parm.res_nh3, &parm.res_no2,
                    &parm.res_solp, &parm.res_chla, &parm.res_seci})
      (*a)(j) = 0.0f;
    return;
  }

  // 2. settling season: 1 in months ires1..ires2, else 2
  const int32_t season = parm.ires1(j) <= parm.i_mo && parm.i_mo <= parm.ires2(j) ? 1 : 2;

  // 3. masses present: inflow and store [kg]
  float orgn = parm.varoute(4, in) + parm.res_orgn(j);
  float orgp = parm.varoute(5, in) + parm.res_orgp(j);
  float no3 = parm.varoute(6, in) + parm.res_no3(j);
  float nh3 = parm.varoute(14, in) + parm.res_nh3(j);
  float no2 = parm.varoute(15, in) + parm.res_no2(j);
  float solp = parm.varoute(7, in) + parm.res_solp(j);

  // 4. the water the masses are mixed in: store and outflow [m3]
  const float vt = v + parm.resflwo;

  // 5. fractions settled over the surface today, at most all of it
  const float fp = std::min(1.0f, parm.psetlr(season, j) * parm.ressa * 10000.0f / vt);
  const float fn = std::min(1.0f, parm.nsetlr(season, j) * parm.ressa * 10000.0f / vt);
  solp = solp * (1.0f - fp);
  orgp = orgp * (1.0f - fp);
  orgn = orgn * (1.0f - fn);
  no3 = no3 * (1.0f - fn);
  nh3 = nh3 * (1.0f - fn);
  no2 = no2 * (1.0f - fn);

  // 6. total phosphorus concentration [mg/m3]
  const float p = (solp + orgp) * 1000000.0f / vt;

  // 7. chlorophyll-a concentration [mg/m3] and mass [kg]
  float ca = 0.0f, chla = 0.0f;
  if (p > 0.0001f) {
    ca = parm.chlar(j) * 0.551f * std::pow(p, 0.76f);
    chla = vt * ca * 0.000001f;
  }

  // 8. Secchi depth [m]
  parm.res_seci(j) = secchi_depth(parm.seccir(j), ca);

  // 9.-10. each mass [kg] below 0.0001 is dropped; the rest leaves in proportion to the outflow
  struct Pool {
    float mass;
    float& out;
    float& store;
  };
  const std::array<Pool, 7> pools = {{{no3, parm.resno3o, parm.res_no3(j)},
                                      {orgn, parm.resorgno, parm.res_orgn(j)},
                                      {orgp, parm.resorgpo, parm.res_orgp(j)},
                                      {solp, parm.ressolpo, parm.res_solp(j)},
                                      {chla, parm.reschlao, parm.res_chla(j)},
                                      {nh3, parm.resnh3o, parm.res_nh3(j)},
                                      {no2, parm.resno2o, parm.res_no2(j)}}};
  for (const Pool& x : pools) {
    const float m = x.mass < 0.0001f ? 0.0f : x.mass;
    x.out = m * parm.resflwo / vt;
    x.store = m - m * parm.resflwo / vt;
  }
}

}  // namespace kavo
