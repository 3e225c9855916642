// End-of-run balances of the watershed's soil water, ponds and reservoirs. They write nothing:
// the totals are kept in the model state for a reader of the state after the run.
#include <cstdint>

#include "output/output.h"
#include "state/parm.h"

namespace kavo {

// Final soil water of the watershed [mm] (area-weighted over the HRUs); the pond and the
// reservoir balances: the store at the start, less what left, plus what came in, less the
// store at the end, over the draining area (water [mm], sediment [t/ha]). A balance is made
// only when some area drains into ponds or reservoirs. In- and outflows are the run's sums of
// the basin record (ponds) and of the reservoir records [m3, t].
void finalbal() {
  // -- soil water
  if (parm.da_km > 0.0f) {
    float sw = 0.0f;
    for (int32_t j = 1; j <= parm.nhru; ++j) sw += parm.sol_sw(j) * parm.hru_km(j) / parm.da_km;
    parm.wshd_sw = sw;
  }

  // -- ponds: evaporation, seepage and outflow leave; rainfall and inflow enter
  if (parm.wshd_pndha > 0.0001f) {
    float water = 0.0f, sed = 0.0f;
    for (int32_t j = 1; j <= parm.nhru; ++j) {
      water += parm.pnd_vol(j);
      sed += parm.pnd_vol(j) * parm.pnd_sed(j);
    }
    const Array<float, 1>& a = parm.wshdaao;
    const float out = a(19) + a(20) + a(23);
    const float in = a(21) + a(22);
    parm.wshd_pndv = (parm.wshd_pndv - out + in - water) * 0.1f / parm.wshd_pndha;
    parm.wshd_pndsed = (parm.wshd_pndsed + a(13) - a(14) - sed) / parm.wshd_pndha;
  }

  // -- reservoirs: evaporation, seepage and outflow leave; rainfall and inflow enter
  if (parm.wshd_resha > 0.0001f) {
    float water = 0.0f, sed = 0.0f, out = 0.0f, in = 0.0f, sed_in = 0.0f, sed_out = 0.0f;
    for (int32_t j = 1; j <= parm.nres; ++j) {
      water += parm.res_vol(j);
      sed += parm.res_vol(j) * parm.res_sed(j);
      out += parm.resouta(17, j) + parm.resouta(18, j) + parm.resouta(21, j);
      in += parm.resouta(19, j) + parm.resouta(20, j);
      sed_in += parm.resouta(3, j);
      sed_out += parm.resouta(4, j);
    }
    parm.wshd_resv = (parm.wshd_resv - out + in - water) * 0.1f / parm.wshd_resha;
    parm.wshd_ressed = (parm.wshd_ressed + sed_in - sed_out - sed) / parm.wshd_resha;
  }
}

}  // namespace kavo
