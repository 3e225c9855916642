// Plant-database values of an HRU's current crop, and the values of an HRU without a plant.
#include "land/plant_values.h"

#include "state/parm.h"

namespace kavo {

int32_t current_plant(int32_t j) {
  const int32_t y = parm.nro(j);
  const int32_t c = parm.icr(j);
  if (y < 1 || y > parm.idplt.extent(1) || c < 1 || c > parm.idplt.extent(2)) return 0;
  const int32_t p = parm.idplt(y, c, j);
  return p >= 1 && p <= parm.cvm.extent(1) ? p : 0;
}

float plant_cvm(int32_t j) {
  const int32_t p = current_plant(j);
  return p > 0 ? parm.cvm(p) : kBareSoilCvm;
}

float plant_rsdco(int32_t j) {
  const int32_t p = current_plant(j);
  return p > 0 ? parm.rsdco_pl(p) : parm.rsdco;
}

int32_t plant_idc(int32_t j) {
  const int32_t p = current_plant(j);
  return p > 0 ? parm.idc(p) : 0;
}

}  // namespace kavo
