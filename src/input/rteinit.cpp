// Area fractions of subbasins and HRUs, and drainage areas along the routing-command list.
#include "input/input.h"
#include "state/parm.h"

namespace kavo {

// Watershed area [ha], the area fractions of every subbasin and HRU, the land share of each
// subbasin, and in two walks of the command list the drainage area [km2] above every
// hydrograph slot and every reach. The walks cover the list as the daily command loop does,
// up to its first code 0.
void rteinit() {
  // 1. watershed area [ha]
  parm.da_ha = 100.0f * parm.da_km;

  // 2. subbasin fractions of the watershed
  for (int32_t k = 1; k <= parm.subtot; ++k) parm.sub_fr(k) = parm.sub_km(k) / parm.da_km;

  // 3. HRU fractions; the land HRUs also add to their subbasin's land fraction (which starts
  // from the start-up zero)
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    parm.hru_dafr(j) = parm.hru_km(j) / parm.da_km;
    if (!water_hru(j)) parm.subfr_nowtr(parm.hru_sub(j)) += parm.hru_dafr(j);
  }

  const int32_t entries = parm.icodes.extent(1);

  // 4. first walk: record commands carry the drainage area given on their line
  for (int32_t e = 1; e <= entries && parm.icodes(e) != 0; ++e) {
    switch (parm.icodes(e)) {
      case 6:   // hourly record
      case 7:   // monthly record
      case 8:   // yearly record
      case 10:  // daily record
      case 11:  // constant record
        parm.hyd_dakm(parm.ihouts(e)) = parm.rnum1s(e);
        break;
      default:
        break;
    }
  }

  // 5. second walk, in command order: a slot read before any command wrote it adds 0
  for (int32_t e = 1; e <= entries && parm.icodes(e) != 0; ++e) {
    const int32_t out = parm.ihouts(e);
    const int32_t n1 = parm.inum1s(e);
    const int32_t n2 = parm.inum2s(e);
    switch (parm.icodes(e)) {
      case 1:  // subbasin
        parm.hyd_dakm(out) = parm.sub_fr(n1) * parm.da_km;
        parm.rch_dakm(n1) = parm.hyd_dakm(out);
        break;
      case 2:  // route: the reach keeps the area of everything flowing into it
        parm.hyd_dakm(out) = parm.hyd_dakm(n2);
        parm.rch_dakm(n1) = parm.hyd_dakm(n2);
        break;
      case 3:  // reservoir
        parm.hyd_dakm(out) = parm.hyd_dakm(n2);
        break;
      case 5:  // add
        parm.hyd_dakm(out) = parm.hyd_dakm(n1) + parm.hyd_dakm(n2);
        break;
      default:
        break;
    }
  }
}

}  // namespace kavo
