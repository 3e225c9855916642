// Daily reset of the working values of the HRU being simulated.
#include <algorithm>
#include <type_traits>

#include "land/summation.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Sets every real named to 0, each by its own store.
template <class... T>
requires(std::is_same_v<T, float>&&...) void zero(T&... v) {
  ((v = 0.0f), ...);
}

}  // namespace

// Every HRU's day starts from zero in the working values; the day's precipitation [mm] of HRU
// ihru is copied in, by day, by hour and by sub-daily step (step s in precipdt(s + 1)).
void varinit() {
  const int32_t j = parm.ihru;

  // -- precipitation of the day
  parm.precipday = parm.subp(j);
  parm.hhprecip.fill(0.0f);
  // a daily run (ievent 0) never writes hhsubp, so its hours stay 0 there
  if (parm.ievent > 0)
    for (int32_t h = 1; h <= 24; ++h) parm.hhprecip(h) = parm.hhsubp(j, h);
  parm.precipdt.fill(0.0f);
  const int32_t steps = std::min(parm.nstep, parm.rainsub.extent(2));
  for (int32_t s = 1; s <= steps; ++s) parm.precipdt(s + 1) = parm.rainsub(j, s);

  // -- arrays of the day
  parm.hhqday.fill(0.0f);
  parm.lat_pst.fill(0.0f);
  parm.pstsol.fill(0.0f);

  // -- scalars of the day
  zero(parm.al5, parm.albday, parm.auton, parm.autop, parm.bactlchlp, parm.bactlchp, parm.bactrolp,
       parm.bactrop, parm.bactsedlp, parm.bactsedp, parm.bioday, parm.canev, parm.cfertn,
       parm.cfertp, parm.crk, parm.enratio, parm.ep_day, parm.ep_max, parm.es_day, parm.etday,
       parm.fertn, parm.fertp, parm.fixn, parm.grazn, parm.grazp, parm.gwseep, parm.hmntl,
       parm.hmptl, parm.inflpcp, parm.latlyr, parm.lyrtile, parm.no3pcp, parm.peakr, parm.pet_day,
       parm.pndev, parm.pndflwi, parm.pndflwo, parm.pndpcp, parm.pndsedc, parm.pndsedin,
       parm.pndsedo, parm.pndsep, parm.potevmm, parm.potflwo, parm.potpcpmm, parm.potsedo,
       parm.potsepmm, parm.qday, parm.qdfr, parm.qtile, parm.revapday, parm.rmn2tl, parm.rmp1tl,
       parm.rmptl, parm.roctl, parm.rwntl, parm.sepday, parm.snoev, parm.snofall, parm.snomlt,
       parm.sol_rd, parm.soxy, parm.sw_excess, parm.tloss, parm.uno3d, parm.usle, parm.usle_ei,
       parm.vpd, parm.voltot, parm.wdntl, parm.wetev, parm.wetflwi, parm.wetflwo, parm.wetpcp,
       parm.wetsedc, parm.wetsedi, parm.wetsedo, parm.wetsep);
}

}  // namespace kavo
