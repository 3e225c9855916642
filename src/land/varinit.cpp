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

// Sets every value of HRU j, the slowest index, of the array to `v` (its values side by side).
template <class A>
void set_hru_values(A& a, int32_t j, float v) {
  if constexpr (A::rank == 2) {
    if (a.extent(1) > 0) std::fill_n(&a(1, j), a.extent(1), v);
  } else {
    if (a.extent(1) > 0 && a.extent(2) > 0) std::fill_n(&a(1, 1, j), a.extent(1) * a.extent(2), v);
  }
}

}  // namespace

void reset_hru_day(int32_t j) {
  // one statement each, so that each store follows its address (a call with all of them as
  // arguments worked every address out first, through the stack)
  parm.cbodu(j) = 0.0f;
  parm.chl_a(j) = 0.0f;
  parm.doxq(j) = 0.0f;
  parm.cnday(j) = 0.0f;
  parm.latno3(j) = 0.0f;
  parm.latq(j) = 0.0f;
  parm.minpgw(j) = 0.0f;
  parm.no3gw(j) = 0.0f;
  parm.nplnt(j) = 0.0f;
  parm.pplnt(j) = 0.0f;
  parm.percn(j) = 0.0f;
  parm.potsa(j) = 0.0f;
  parm.qdr(j) = 0.0f;
  parm.sedminpa(j) = 0.0f;
  parm.sedminps(j) = 0.0f;
  parm.sedorgn(j) = 0.0f;
  parm.sedorgp(j) = 0.0f;
  parm.sedyld(j) = 0.0f;
  parm.sepbtm(j) = 0.0f;
  parm.sol_cnsw(j) = 0.0f;
  parm.surfq(j) = 0.0f;
  parm.surqno3(j) = 0.0f;
  parm.surqsolp(j) = 0.0f;
  parm.strsn(j) = 1.0f;
  parm.strsp(j) = 1.0f;
  parm.strstmp(j) = 1.0f;
  set_hru_values(parm.flat, j, 0.0f);
  set_hru_values(parm.sol_prk, j, 0.0f);
  set_hru_values(parm.pst_sed, j, 0.0f);
  set_hru_values(parm.pst_surq, j, 0.0f);
  set_hru_values(parm.hrupstd, j, 0.0f);
}

// Every HRU's day starts from zero in the working values; the day's precipitation [mm] of HRU
// ihru is copied in, by day, by hour and by sub-daily step (step s in precipdt(s + 1)).
void varinit() {
  const int32_t j = parm.ihru;
  reset_hru_day(j);

  // -- precipitation of the day; the hours and steps only where a routine writes them: a
  //    daily run (ievent 0) without a time step (nstep 0) writes neither (the snow and surface
  //    routines add to them only with a time step), so they stay 0 there
  parm.precipday = parm.subp(j);
  if (parm.ievent > 0 || parm.nstep > 0) {
    // a daily run never writes hhsubp, so its hours stay 0 there
    if (parm.ievent > 0)
      for (int32_t h = 1; h <= 24; ++h) parm.hhprecip(h) = parm.hhsubp(j, h);
    else
      parm.hhprecip.fill(0.0f);
    // element 1 and the elements past the last step 0, the steps copied in
    const int32_t steps = std::max(0, std::min(parm.nstep, parm.rainsub.extent(2)));
    parm.precipdt(1) = 0.0f;
    for (int32_t s = 1; s <= steps; ++s) parm.precipdt(s + 1) = parm.rainsub(j, s);
    for (int32_t k = steps + 2; k <= parm.precipdt.extent(1); ++k) parm.precipdt(k) = 0.0f;
  }

  // -- arrays of the day; the hourly runoff is written only by Green & Ampt runoff (ievent
  //    above 0), so in a daily run it stays 0
  if (parm.ievent > 0) parm.hhqday.fill(0.0f);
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
