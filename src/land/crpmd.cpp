// Plant driver of the HRU day and the dispatcher of the plant operations that the management
// schedule fires by date or by heat units.
#include <algorithm>

#include "land/land.h"
#include "land/management.h"
#include "land/plant_values.h"
#include "land/plants.h"
#include "state/parm.h"

namespace kavo {

// Base heat units of the year, residue cover, the operations due today and, while a plant
// grows, its water uptake and growth (HRU ihru).
void crpmd() {
  const int32_t j = parm.ihru;
  const int32_t sb = parm.hru_sub(j);

  // -- 1. fraction of the year's potential heat units [deg C days / deg C days]
  if (parm.tmpav(j) > 0.0f && parm.phutot(sb) > 0.01f) {
    parm.phubase(j) += parm.tmpav(j) / parm.phutot(sb);
  }

  // -- 2. residue cover of the soil surface [kg/ha]
  parm.sol_cov(j) = std::max(0.0f, 0.8f * parm.bio_ms(j) + parm.sol_rsd(1, j));

  // -- 3. scheduled operations; an HRU without a rotation runs none, so its plant grows but
  //    never goes dormant (dormancy is one of the dispatched steps)
  if (parm.nrot(j) > 0) operatn();

  // -- 4. water uptake and growth of a growing plant
  if (parm.igro(j) == 1) {
    swu();
    if (parm.igro(j) == 1) grow();
  }
}

// Fires the plant operations of the rotation year nro that are due today: planting, dormancy,
// harvest and kill (at the onset of short days and as scheduled), harvest only, kill and the
// tillage operations. Each test reads the state as the step before left it.
void operatn() {
  const int32_t j = parm.ihru;
  const int32_t nro = parm.nro(j);

  // -- 1. planting of the next crop slot, compared with the year's base heat units
  if (parm.igro(j) == 0) {
    const int32_t c = parm.icr(j) + 1;
    const int32_t d = parm.iplant(nro, c, j);
    if (d >= 1) {
      if (parm.iida == d) plantop();
    } else if (parm.phup(nro, c, j) > 0.0f && parm.phubase(j) > parm.phup(nro, c, j) &&
               parm.idplt(nro, c, j) >= 1) {
      // (the trigger first: the days before it do not read the plant of the slot)
      plantop();
    }
  }

  // -- 2. operations on a growing plant; the growing test is made once, so after a kill the
  //    later steps still run on the killed state (phuacc 0: only their dates can fire)
  if (parm.igro(j) == 1) {
    // 2.1 dormancy on short days
    dormant();

    // 2.2 annuals past three quarters of their season are harvested and killed when the short
    //     days begin
    const int32_t sb = parm.hru_sub(j);
    if (parm.daylmn(sb) > parm.dayl(j) - parm.dormhr(j) && parm.phuacc(j) > 0.75f) {
      const int32_t cls = plant_idc(j);
      if (cls == 1 || cls == 4 || cls == 5) harvkillop();
    }

    // 2.3 scheduled harvest and kill of the current crop slot
    int32_t d = parm.ihv(nro, parm.icr(j), j);
    if (d >= 1) {
      if (parm.iida == d) harvkillop();
    } else if (parm.phuacc(j) > parm.phuh(nro, parm.icr(j), j)) {
      harvkillop();
    }

    // 2.4 harvest only at the next harvest-only slot
    d = parm.ihvo(nro, parm.ncut(j), j);
    if (d >= 1) {
      if (parm.iida == d) harvestop();
    } else if (parm.phuacc(j) > parm.phuho(nro, parm.ncut(j), j)) {
      harvestop();
    }

    // 2.5 kill of the current crop slot
    d = parm.ikill(nro, parm.icr(j), j);
    if (d >= 1) {
      if (parm.iida == d) killop();
    } else if (parm.phuacc(j) > parm.phuk(nro, parm.icr(j), j)) {
      killop();
    }
  }

  // -- 3. tillage: the operations due today run in schedule order; a dated tillage also fires
  //    by its heat-unit trigger when one is stored
  if (parm.iop(nro, parm.ntil(j), j) < 1 && parm.phut(nro, parm.ntil(j), j) <= 0.0f) return;
  const int32_t slots = parm.iop.extent(2);
  for (;;) {
    const int32_t k = parm.ntil(j);
    if (k > slots) break;  // past the last tillage slot of the table
    const float h = parm.igro(j) != 0 ? parm.phuacc(j) : parm.phubase(j);
    if (parm.iida != parm.iop(nro, k, j) && !(h > parm.phut(nro, k, j))) break;
    // a slot without a tillage keeps its never-reached trigger, which a heat-unit sum from
    // extreme temperatures can pass: it holds no operation to run (tested only on a day the
    // slot is due, so that the other days do not read the tillage table)
    if (parm.idtill(nro, k, j) < 1) break;
    tillmix(j, 0.0f);
    // a scheduled tillage advances ntil; one that did not would fire again for ever
    if (parm.ntil(j) == k) break;
  }
}

}  // namespace kavo
