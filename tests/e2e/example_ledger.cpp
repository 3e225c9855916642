/*
 * Runs an example basin in process and books, for each HRU day and each routing command, the water
 * stores, flows and nitrogen and phosphorus changes into a Ledger for the tests to check.
 * example_ledger prepares a scratch copy and fresh global state, and run_in_process puts wrappers
 * into a copy of the land process table. Each wrapper reads parm before and after the real process
 * and writes the difference to the day that day_begins opened and day_ends closes. command_done
 * does the same for the commands, against snapshots taken after the previous one. Changes made to
 * an HRU outside its own day collect in g_pending, so that the next day_begins can tell explained
 * changes from unexplained ones. All of this goes through file-level variables, so runs cannot
 * overlap.
 */
#include "e2e/example_ledger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "common/error.h"
#include "common/units.h"
#include "driver/driver.h"
#include "e2e/e2e_util.h"
#include "e2e/example_runs.h"
#include "input/input.h"
#include "land/hru_day.h"
#include "land/hydrology.h"
#include "land/impoundments.h"
#include "land/management.h"
#include "land/nutrients.h"
#include "land/plants.h"
#include "output/output.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo::e2e {

// The names are looked up by position, so their order must follow the store constants. The array
// is sized by kStores: a new store without a name here would give a null pointer, not "?", which
// covers only indices out of range.
const char* store_name(int s) {
  static const char* const kNames[kStores] = {
      "canopy",       "snow",     "soil",           "surface lag",
      "lateral lag",  "tile lag", "recharge delay", "shallow aquifer",
      "deep aquifer", "pothole",  "pond",           "wetland"};
  return s >= 0 && s < kStores ? kNames[s] : "?";
}

// Looked up by position like store_name, so the order must follow the NutrientStep constants.
const char* step_name(int s) {
  static const char* const kNames[kSteps] = {"fertiliser",
                                             "continuous fertiliser",
                                             "grazing",
                                             "plant",
                                             "soil evaporation",
                                             "mineralisation and denitrification",
                                             "nitrification and volatilisation",
                                             "mineral P exchange",
                                             "organic N with sediment",
                                             "P with sediment",
                                             "rain",
                                             "nitrate leaching",
                                             "soluble P"};
  return s >= 0 && s < kSteps ? kNames[s] : "?";
}

namespace {

// -- the ledger being filled by the run's hooks (one run at a time)
Ledger* g_led = nullptr;
std::vector<Stores> g_last_end;  // each HRU's stores when its last land day ended
std::vector<Stores> g_pending;   // what changed them since, by the routing and other HRUs
std::vector<Stores> g_snap;      // every HRU's stores after the last command
std::vector<double> g_reach, g_bank, g_res;  // channel stores after the last command [m3]
int g_day = -1;                              // day of the run, from 0
int g_day_key = -1;                          // year and day of the day counted last
// Points into g_led->days from day_begins to day_ends and is null otherwise. The wrappers use it
// unchecked, so a watched process may run only between those two.
HruDay* g_cur = nullptr;                     // the HRU day being simulated

// Counts the run's days as the hooks meet them.
void count_day() {
  // Days of the year stay below 1000, so keys cannot clash: curyr 2 and day 45 give 2045. Further
  // calls on that day find the same key and leave g_day alone; 2046 advances it by one.
  const int key = parm.curyr * 1000 + parm.i;
  if (key != g_day_key) {
    g_day_key = key;
    ++g_day;
  }
}

// One mm over one hectare is 10 m3, so on 50 ha a cubic metre is 1 / 500 = 0.002 mm. The HRU's
// area must not be zero.
double mm_per_m3(int32_t j) {
  return 1.0 / (10.0 * parm.hru_ha(j));
}

double soil_water(int32_t j) {
  double s = 0.0;
  for (int32_t l = 1; l <= parm.sol_nly(j); ++l) s += parm.sol_st(l, j);
  return s;
}

// Every store is given in mm over the HRU, so that differences can be added across stores;
// pothole, pond and wetland volumes are converted from m3.
Stores stores_of(int32_t j) {
  Stores s{};
  s[kCanopy] = parm.canstor(j);
  s[kSnow] = parm.sno_hru(j);
  s[kSoil] = soil_water(j);
  s[kSurfLag] = parm.surf_bs(1, j);
  s[kLatLag] = parm.bss(1, j);
  s[kTileLag] = parm.bss(3, j);
  // Water still on its way to the aquifer is not held in a variable of its own. It is taken as the
  // sum a*r + a^2*r + ... of a recharge r that recedes by the factor a each day, which is a*r / (1
  // - a): with a = 0.9 and r = 2 mm, 18 mm. For a of 1 or more the series has no finite sum and
  // the store counts as zero.
  const double a = parm.gw_delaye(j);
  s[kTransit] = a < 1.0 ? a * parm.rchrg(j) / (1.0 - a) : 0.0;
  s[kShallow] = parm.shallst(j);
  s[kDeep] = parm.deepst(j);
  s[kPothole] = parm.pot_vol(j) * mm_per_m3(j);
  s[kPond] = parm.pnd_vol(j) * mm_per_m3(j);
  s[kWetland] = parm.wet_vol(j) * mm_per_m3(j);
  return s;
}

// Total of reach, bank and reservoir water in m3. The reservoir loop is held to both nres and the
// array's extent, so a basin without reservoirs adds nothing.
double channel_stores() {
  double s = 0.0;
  for (int32_t r = 1; r <= parm.rchstor.extent(); ++r) s += parm.rchstor(r) + parm.bankst(r);
  for (int32_t r = 1; r <= parm.nres && r <= parm.res_vol.extent(); ++r) s += parm.res_vol(r);
  return s;
}

// The vectors get one element more than the state arrays so that the 1-based reach and reservoir
// numbers index them directly; element 0 is unused.
void snap_channels() {
  g_reach.assign(static_cast<size_t>(parm.rchstor.extent()) + 1, 0.0);
  g_bank.assign(g_reach.size(), 0.0);
  for (int32_t r = 1; r <= parm.rchstor.extent(); ++r) {
    g_reach[r] = parm.rchstor(r);
    g_bank[r] = parm.bankst(r);
  }
  g_res.assign(static_cast<size_t>(parm.res_vol.extent()) + 1, 0.0);
  for (int32_t r = 1; r <= parm.res_vol.extent(); ++r) g_res[r] = parm.res_vol(r);
}

// g_snap must already have nhru + 1 elements, which run_in_process sees to before the first call.
void snap_hrus() {
  for (int32_t j = 1; j <= parm.nhru; ++j) g_snap[j] = stores_of(j);
}

NP np_of(int32_t j);

// Adds to the total instead of setting it, so a step that runs twice in a day is booked in full. A
// loss is negative.
void add_change(NP& to, const NP& before, const NP& after) {
  to.soil_n += after.soil_n - before.soil_n;
  to.plant_n += after.plant_n - before.plant_n;
  to.soil_p += after.soil_p - before.soil_p;
  to.plant_p += after.plant_p - before.plant_p;
}

// A land-day step watched for the N and P it moves.
template <void (*Op)(), NutrientStep S>
void step_watched() {
  // Op is a template argument, not a captured value, so each instance is a plain function that
  // fits a slot of the process table.
  const NP before = np_of(parm.ihru);
  Op();
  add_change(g_cur->step[S], before, np_of(parm.ihru));
}
template <void (*Op)(int32_t&), NutrientStep S>
void wave_step_watched(int32_t& iwave) {
  const NP before = np_of(parm.ihru);
  Op(iwave);
  add_change(g_cur->step[S], before, np_of(parm.ihru));
}

// -- the land processes watched

void day_begins() {
  // Stands in albedo's slot, so the record opens when the land day reaches albedo, which must come
  // before every other watched process. The real albedo is called last, after the starting stores
  // are taken.
  count_day();
  const int32_t j = parm.ihru;
  g_led->days[j].emplace_back();
  HruDay& d = g_led->days[j].back();
  g_cur = &d;
  d.day = g_day;
  d.start = stores_of(j);
  d.n0 = np_of(j);
  d.subp = parm.subp(j);
  const int32_t k = parm.hru_sub(j);
  d.precip = parm.subp(j);
  // With elevation bands the precipitation is the mean weighted by band fraction: 10 mm on 0.4 and
  // 20 mm on 0.6 of the area give 16 mm. A negative fraction ends the list before the tenth band.
  if (parm.elevb(1, k) > 0.0f && parm.elevb_fr(1, k) > 0.0f) {
    d.precip = 0.0;
    for (int32_t b = 1; b <= 10 && parm.elevb_fr(b, k) >= 0.0f; ++b)
      d.precip += static_cast<double>(parm.pcpband(b, j)) * parm.elevb_fr(b, k);
  }
  d.ovrlnd = parm.ovrlnd(j);
  // what changed the stores since the HRU's last day, besides the causes watched
  Between& bw = g_led->between[j];
  // A store that ended its last day at 100 mm and has 3 mm pending should start at 103 mm; a start
  // at 103.5 mm leaves a gap of 0.5 mm. On the first day the comparison is with the initial
  // stores.
  for (int s = 0; s < kStores; ++s) {
    const double gap = d.start[s] - g_last_end[j][s] - g_pending[j][s];
    bw.gap[s] += gap;
    bw.largest_gap = std::max(bw.largest_gap, std::abs(gap));
  }
  // The pending changes are now accounted for; kept any longer, they would be subtracted again the
  // next day.
  g_pending[j] = Stores{};
  albedo();
}

// Runoff and transmission loss are read right after surface, before a later process can change
// qday; day_ends records the final qday separately.
void surface_watched() {
  surface();
  g_cur->surface_ran = true;
  g_cur->released = parm.qday + parm.tloss;
}

// Handles three cases: no pothole (p below 1), the HRU's own pothole, and a pothole in another
// HRU. The volume and qday are saved first because the call may change both.
void pothole_watched() {
  const int32_t j = parm.ihru;
  const int32_t p = parm.ipot(j);
  const double before = p >= 1 ? parm.pot_vol(p) : 0.0;
  const double q = parm.qday;
  pothole();
  if (p < 1) return;
  if (p == j) {
    // the HRU's own runoff into its own pothole
    const double a = std::fabs(parm.pot_fr(j));
    // Only a pothole whose trigger is 0 counts as impounding. With pot_fr at 0.5 or -0.5 and 8 mm
    // of runoff, 4 mm is booked both as sent and as received.
    if (parm.imp_trig(parm.nro(j), parm.nrelease(j), p) == 0) {
      g_cur->own_impounding = true;
      g_cur->pot_sent = a * q;
      g_cur->pot_own_in = a * q;
    }
    return;
  }
  // The same volume is a different depth on each side: 100 m3 is 2 mm on a sending HRU of 5 ha and
  // 0.5 mm on a pothole HRU of 20 ha. The receiver's share goes to g_pending, or its next day
  // would show it as a gap.
  const double sent = parm.pot_vol(p) - before;  //[m3]
  g_cur->pot_sent = sent * mm_per_m3(j);
  g_pending[p][kPothole] += sent * mm_per_m3(p);
  g_led->between[p].others[kPothole] += sent * mm_per_m3(p);
}

// latq and qtile hold the water generated before substor and the water released after it; the
// differences are what the lag stores took up or gave back.
void substor_watched() {
  g_cur->lat_gen = parm.latq(parm.ihru);
  g_cur->tile_gen = parm.qtile;
  substor();
  g_cur->lat_rel = parm.latq(parm.ihru);
  g_cur->tile_rel = parm.qtile;
}

// The surface area follows from the volume, so it has to be worked out before wetlan changes that
// volume.
void wetlan_watched() {
  const int32_t j = parm.ihru;
  g_cur->qdr_before_wet = parm.qdr(j);
  if (parm.wet_fr(j) > 0.0f) g_cur->wet_sa = parm.bw1(j) * std::pow(parm.wet_vol(j), parm.bw2(j));
  wetlan();
  g_cur->qdr_after_wet = parm.qdr(j);
}

// The area is taken before the call as for the wetland; the 0.01 threshold is the one
// run_in_process uses for has_pond.
void hrupond_watched() {
  const int32_t j = parm.ihru;
  if (parm.pnd_fr(j) > 0.01f) g_cur->pnd_sa = parm.bp1(j) * std::pow(parm.pnd_vol(j), parm.bp2(j));
  hrupond();
  g_cur->qdr_after_pnd = parm.qdr(j);
}

// An irrigation operation: what the HRU received, what each aquifer gave.
template <void (*Op)()>
void irrigation_watched() {
  // The aquifers of all HRUs are saved, not just this one's, because the water may be drawn from
  // under another HRU.
  const int32_t j = parm.ihru;
  const double soil0 = soil_water(j), pot0 = parm.pot_vol(j);
  std::vector<double> sh(static_cast<size_t>(parm.nhru) + 1), dp(sh.size());
  for (int32_t i = 1; i <= parm.nhru; ++i) {
    sh[i] = parm.shallst(i);
    dp[i] = parm.deepst(i);
  }
  Op();
  const double soil = soil_water(j) - soil0, pot = (parm.pot_vol(j) - pot0) * mm_per_m3(j);
  g_cur->irr_soil += soil;
  g_cur->irr_pot += pot;
  double given = 0.0;  //[m3]
  for (int32_t i = 1; i <= parm.nhru; ++i) {
    const double ds = parm.shallst(i) - sh[i], dd = parm.deepst(i) - dp[i];
    // A withdrawal makes ds or dd negative, so given grows: 1 mm taken from under 20 ha adds 200
    // m3.
    given -= (ds + dd) * 10.0 * parm.hru_ha(i);
    // The HRU's own aquifers belong to its open day. Those of other HRUs are changed outside their
    // day and so go to their pending changes.
    if (i == j) {
      g_cur->irr_shallow -= ds;
      g_cur->irr_deep -= dd;
    } else {
      g_pending[i][kShallow] += ds;
      g_pending[i][kDeep] += dd;
      g_led->between[i].others[kShallow] += ds;
      g_led->between[i].others[kDeep] += dd;
    }
  }
  // What the aquifers did not give came from elsewhere: if 5 mm arrive on 10 ha and 200 m3, or 2
  // mm, came from aquifers, 3 mm are from outside. All irrigation figures are summed, since both
  // irrsub and autoirr use this wrapper.
  g_cur->irr_from_outside += soil + pot - given * mm_per_m3(j);
}

// Saves the stores first so that the water taken comes out positive; only the pond needs
// converting from m3 to mm.
void watuse_watched() {
  const int32_t j = parm.ihru;
  const double s = parm.shallst(j), d = parm.deepst(j), p = parm.pnd_vol(j);
  watuse();
  g_cur->use_shallow = s - parm.shallst(j);
  g_cur->use_deep = d - parm.deepst(j);
  g_cur->use_pond = (p - parm.pnd_vol(j)) * mm_per_m3(j);
}

// Plant, biomass, root fraction and heat units are read before crpmd, because a harvest or kill
// can reset them and icr can move on to the next crop. The crop tests rely on these earlier values
// for biomass and maturity at harvest.
void crpmd_watched() {
  const int32_t j = parm.ihru;
  HruDay& d = *g_cur;
  d.crp_grows = parm.igro(j) == 1;
  d.crp_plant = parm.idplt(parm.nro(j), parm.icr(j), j);
  d.crp_bio0 = parm.bio_ms(j);
  d.crp_rwt0 = parm.rwt(j);
  d.crp_phuacc0 = parm.phuacc(j);
  const int32_t dorm0 = parm.idorm(j), icr0 = parm.icr(j);
  const double yield0 = parm.yldanu(j), rsd0 = parm.sol_rsd(1, j);
  const double yn0 = parm.wshd_yldn, yp0 = parm.wshd_yldp;
  const NP before = np_of(j);
  crpmd();
  add_change(d.step[kStepCrpmd], before, np_of(j));
  // The basin totals are weighted by each HRU's share of the basin, so dividing by hru_dafr
  // restores the HRU's own amount: a rise of 0.5 at a share of 0.01 is 50.
  d.yieldn = (parm.wshd_yldn - yn0) / parm.hru_dafr(j);
  d.yieldp = (parm.wshd_yldp - yp0) / parm.hru_dafr(j);
  d.planted = parm.icr(j) != icr0;
  d.crp_bio1 = parm.bio_ms(j);
  d.crp_killed = d.crp_grows && parm.igro(j) == 0;
  // True only on the day the flag goes from 0 to 1, so each dormancy is reported once.
  d.crp_dormant = dorm0 == 0 && parm.idorm(j) == 1;
  // yldanu is a running sum in t/ha, so its rise is this day's yield: from 2.0 to 11.2 is 9200
  // kg/ha.
  d.crp_yield = (parm.yldanu(j) - yield0) * 1000.0;
  d.crp_residue = parm.sol_rsd(1, j) - rsd0;
}

// Biomass lost but not found again as surface residue was eaten: a loss of 80 with 30 more residue
// gives 30 trampled and 50 grazed.
void graze_watched() {
  const int32_t j = parm.ihru;
  const double b0 = parm.bio_ms(j), rsd0 = parm.sol_rsd(1, j);
  const NP before = np_of(j);
  graze();
  add_change(g_cur->step[kStepGraze], before, np_of(j));
  g_cur->trampled = parm.sol_rsd(1, j) - rsd0;
  g_cur->grazed = b0 - parm.bio_ms(j) - g_cur->trampled;
}

// watbal runs first, so the record shows the day after its last calculation. plant is the crop at
// the day's end and can differ from crp_plant, which was read before crpmd.
void day_ends() {
  watbal();
  const int32_t j = parm.ihru;
  HruDay& d = *g_cur;
  d.end = stores_of(j);
  d.n1 = np_of(j);
  d.plant = parm.idplt(parm.nro(j), parm.icr(j), j);
  d.lai = parm.laiday(j);
  d.bio = parm.bio_ms(j);
  d.snofall = parm.snofall;
  d.snomlt = parm.snomlt;
  d.snoev = parm.snoev;
  d.canev = parm.canev;
  d.es = parm.es_day;
  d.ep = parm.ep_day;
  d.et = parm.etday;
  d.surfq = parm.surfq(j);
  d.qday = parm.qday;
  d.tloss = parm.tloss;
  d.latq = parm.latq(j);
  d.gwq = parm.gw_q(j);
  d.qtile = parm.qtile;
  d.qdr = parm.qdr(j);
  d.sepbtm = parm.sepbtm(j);
  d.rchrg = parm.rchrg(j);
  d.gwseep = parm.gwseep;
  d.revap = parm.revapday;
  d.aird = parm.aird(j);
  d.potpcp = parm.potpcpmm;
  d.potev = parm.potevmm;
  d.potsep = parm.potsepmm;
  d.potflwo = parm.potflwo;
  // Pond and wetland flows are kept in m3 and are converted to mm to match the rest of the record.
  const double c = mm_per_m3(j);
  d.pndpcp = parm.pndpcp * c;
  d.pndflwi = parm.pndflwi * c;
  d.pndev = parm.pndev * c;
  d.pndsep = parm.pndsep * c;
  d.pndflwo = parm.pndflwo * c;
  d.wetpcp = parm.wetpcp * c;
  d.wetflwi = parm.wetflwi * c;
  d.wetev = parm.wetev * c;
  d.wetsep = parm.wetsep * c;
  d.wetflwo = parm.wetflwo * c;
  d.fertn = parm.fertn;
  d.fertp = parm.fertp;
  d.cfertn = parm.cfertn;
  d.cfertp = parm.cfertp;
  d.auton = parm.auton;
  d.autop = parm.autop;
  d.grazn = parm.grazn;
  d.grazp = parm.grazp;
  d.fixn = parm.fixn;
  d.nplnt = parm.nplnt(j);
  d.pplnt = parm.pplnt(j);
  d.no3pcp = parm.no3pcp;
  d.wdntl = parm.wdntl;
  // The next day_begins of this HRU measures its gap from here.
  g_last_end[j] = d.end;
  g_cur = nullptr;
}

NP np_of(int32_t j) {
  NP x;
  for (int32_t l = 1; l <= parm.sol_nly(j); ++l) {
    // The cast on the first term makes the whole sum run in double, which keeps small daily
    // changes from being lost in float rounding of large pools.
    x.soil_n += static_cast<double>(parm.sol_no3(l, j)) + parm.sol_nh3(l, j) +
                parm.sol_aorgn(l, j) + parm.sol_orgn(l, j) + parm.sol_fon(l, j);
    x.soil_p += static_cast<double>(parm.sol_solp(l, j)) + parm.sol_actp(l, j) +
                parm.sol_stap(l, j) + parm.sol_orgp(l, j) + parm.sol_fop(l, j);
  }
  x.plant_n = parm.plantn(j);
  x.plant_p = parm.plantp(j);
  return x;
}

// Volatilised nitrogen is known only through the basin total, so its rise is divided by the HRU's
// share as in crpmd_watched.
void nitvol_watched() {
  const double v0 = parm.wshd_voln;
  step_watched<nitvol, kStepNitvol>();
  g_cur->voln = (parm.wshd_voln - v0) / parm.hru_dafr(parm.ihru);
}

// The rain's nitrogen: nitrate and ammonium at the subbasin's rain concentrations [mg/L] over
// the day's water input, as the HRU's state holds them when the step begins.
void nrain_watched() {
  const int32_t j = parm.ihru;
  const int32_t k = parm.hru_sub(j);
  // One mg/L in one mm of rain is 0.01 kg/ha, so 2 mg/L in 15 mm bring 0.3 kg/ha.
  g_cur->rain_no3 = 0.01 * parm.rcn_sub(k) * parm.precipday;
  g_cur->rain_nh3 = 0.01 * parm.rammo_sub(k) * parm.precipday;
  step_watched<nrain, kStepNrain>();
}

// latno3 may already hold an amount when the step starts, so only its rise is booked; the other
// two are read as they stand afterwards.
void nlch_watched() {
  const int32_t j = parm.ihru;
  const double lat0 = parm.latno3(j);
  step_watched<nlch, kStepNlch>();
  g_cur->surqno3 = parm.surqno3(j);
  g_cur->latno3 = parm.latno3(j) - lat0;
  g_cur->percn = parm.percn(j);
}

void solp_watched() {
  step_watched<solp, kStepSolp>();
  g_cur->surqsolp = parm.surqsolp(parm.ihru);
}

void orgn_watched(int32_t& iwave) {
  wave_step_watched<orgn, kStepOrgn>(iwave);
  g_cur->sedorgn = parm.sedorgn(parm.ihru);
}

void psed_watched(int32_t& iwave) {
  wave_step_watched<psed, kStepPsed>(iwave);
  const int32_t j = parm.ihru;
  g_cur->sedp = static_cast<double>(parm.sedorgp(j)) + parm.sedminpa(j) + parm.sedminps(j);
}

// -- after every command of the day's list

void command_done(int32_t e) {
  count_day();
  const int32_t code = parm.icodes(e);
  CommandDay c;
  c.entry = e;
  c.code = code;
  c.day = g_day;
  const bool hourly = parm.ievent > 2;
  const int32_t in = parm.inum2s(e), out = parm.ihouts(e);
  auto hourly_sum = [](int32_t slot) {
    double s = 0.0;
    for (int32_t h = 1; h <= 24; ++h) s += parm.hhvaroute(2, slot, h);
    return s;
  };
  // A subbasin command (code 1) runs the land days, which book their own changes. Any other
  // command's changes are made between days and go to g_pending, and in m3 to to_hrus: 0.5 mm on
  // 20 ha is 100 m3.
  if (code != 1) {
    // what the command changed in the HRUs' stores
    for (int32_t i = 1; i <= parm.nhru; ++i) {
      const Stores now = stores_of(i);
      for (int s = 0; s < kStores; ++s) {
        const double d = now[s] - g_snap[i][s];
        if (d == 0.0) continue;
        g_pending[i][s] += d;
        g_led->between[i].routing[s] += d;
        c.to_hrus += d * 10.0 * parm.hru_ha(i);
      }
    }
  }
  if (code == 1) {
    g_led->subbasin_yield += parm.varoute(2, out);
  } else if (code == 2) {
    const int32_t r = parm.inum1s(e);
    const float f = parm.rnum1s(e);
    c.object = r;
    // The fraction f of the inflow spreads over land and the rest enters the reach: with f = 0.2,
    // 1000 m3 split into 200 and 800. The overland part is booked only if f exceeds 0.0001 and the
    // subbasin has an area.
    c.in = (1.0 - f) * parm.varoute(2, in);
    if (hourly) c.in_hourly = (1.0 - f) * hourly_sum(in);
    const float area = parm.da_ha * parm.sub_fr(r);
    if (f > 0.0001f && area != 0.0f) c.overland = f * parm.varoute(2, in);
    c.out = hourly ? hourly_sum(out) : parm.varoute(2, out);
    c.evap = parm.rtevp;
    c.tloss = parm.rttlc;
    c.bank_revap = parm.revapday;
    if (parm.rttlc > 0.0f && area != 0.0f) c.to_deep = parm.rttlc * parm.trnsrch;
    c.use_max = 10000.0 * parm.wurch(parm.i_mo, r);
    // The snapshot from the previous command is this command's starting store.
    c.store0 = g_reach[r];
    c.store1 = parm.rchstor(r);
    c.bank0 = g_bank[r];
    c.bank1 = parm.bankst(r);
    g_led->outlet = 0.0;
  } else if (code == 3) {
    const int32_t r = parm.inum1s(e);
    c.object = r;
    c.in = parm.resflwi;
    if (hourly) c.in_hourly = hourly_sum(in);
    c.out = hourly ? hourly_sum(out) : parm.varoute(2, out);
    c.evap = parm.resev;
    c.seep = parm.ressep;
    c.rain = parm.respcp;
    c.use_max = parm.wuresn(parm.i_mo, r);
    c.use_return = parm.wurtnf(r);
    c.store0 = g_res[r];
    c.store1 = parm.res_vol(r);
  } else if (code >= 6 && code <= 11 && code != 9) {
    g_led->record_water += parm.varoute(2, out);
  }
  // Overwritten by each route and reservoir command, so after the run it holds the outflow of the
  // last one.
  if (code == 2 || code == 3) g_led->outlet = c.out;
  g_led->commands[e].push_back(c);
  // Taken after every command, subbasins included; otherwise the changes of the land days would be
  // charged to the next routing command.
  snap_hrus();
  snap_channels();
}

// The folder's run in process, as the program runs it, with the hooks in.
void run_in_process(Ledger& led) {
  // The input must be read first, because nhru and the array extents size everything below.
  read_basin();
  std1();
  std2();
  openwth();
  headout();
  led.nhru = parm.nhru;
  const size_t n = static_cast<size_t>(parm.nhru) + 1;
  led.hru_ha.assign(n, 0.0);
  led.hru_sub.assign(n, 0);
  led.pothole_hru.assign(n, false);
  led.has_pond.assign(n, false);
  led.has_wetland.assign(n, false);
  led.has_bands.assign(n, false);
  led.days.assign(n, {});
  led.between.assign(n, {});
  led.initial.assign(n, {});
  led.commands.assign(static_cast<size_t>(parm.icodes.extent()) + 1, {});
  g_last_end.assign(n, {});
  g_pending.assign(n, {});
  g_snap.assign(n, {});
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    led.hru_ha[j] = parm.hru_ha(j);
    led.hru_sub[j] = parm.hru_sub(j);
    led.pothole_hru[j] = parm.ipot(j) == j;
    led.has_pond[j] = parm.pnd_fr(j) > 0.01f;
    led.has_wetland[j] = parm.wet_fr(j) > 0.0f;
    const int32_t k = parm.hru_sub(j);
    led.has_bands[j] = parm.elevb(1, k) > 0.0f && parm.elevb_fr(1, k) > 0.0f;
    // The initial stores also serve as the end of a day before the first, so that the first gap
    // has something to be measured from.
    led.initial[j] = g_last_end[j] = stores_of(j);
  }
  snap_hrus();
  snap_channels();
  led.channel_store0 = channel_stores();
  for (int32_t p = 1; p <= parm.bio_e.extent(); ++p) {
    led.plant_names[p] = parm.cpnm(p);
    led.plant_class[p] = parm.idc(p);
  }

  // A copy, so the shared table stays as it is and processes not replaced below run unwatched. It
  // must outlive simulate, as hooks holds only its address.
  LandProcesses land = kLandProcesses;
  land.albedo = day_begins;
  land.surface = surface_watched;
  land.pothole = pothole_watched;
  land.substor = substor_watched;
  land.wetlan = wetlan_watched;
  land.hrupond = hrupond_watched;
  land.irrsub = irrigation_watched<irrsub>;
  land.autoirr = irrigation_watched<autoirr>;
  land.watuse = watuse_watched;
  land.crpmd = crpmd_watched;
  land.graze = graze_watched;
  land.fert = step_watched<fert, kStepFert>;
  land.confert = step_watched<confert, kStepConfert>;
  land.etact = step_watched<etact, kStepEtact>;
  land.nminrl = step_watched<nminrl, kStepNminrl>;
  land.nitvol = nitvol_watched;
  land.pminrl = step_watched<pminrl, kStepPminrl>;
  land.orgn = orgn_watched;
  land.psed = psed_watched;
  land.nrain = nrain_watched;
  land.nlch = nlch_watched;
  land.solp = solp_watched;
  land.watbal = day_ends;
  parm.scenario = 1;
  parm.iscen = 1;
  RunHooks hooks;
  hooks.land = &land;
  hooks.after_command = command_done;
  simulate(hooks);
  finalbal();
  writeaa();
  pestw();

  led.final.assign(n, {});
  for (int32_t j = 1; j <= parm.nhru; ++j) {
    led.final[j] = stores_of(j);
    // Overland flow still waiting for a land day when the run ends, turned from mm into m3 so that
    // it can enter the basin's balance.
    led.overland_pending += parm.ovrlnd(j) * 10.0 * parm.hru_ha(j);
  }
  led.channel_store1 = channel_stores();
}

}  // namespace

// Cuts at the first underscore, so "name_overland" uses the folder "name". A folder name cannot
// itself contain an underscore; a name without one is returned whole.
std::string example_folder(const std::string& name) {
  return name.substr(0, name.find('_'));
}

// Each example runs once per process and later calls get the stored ledger, including that of a
// failed run, whose status is 1. The ledgers live on the heap in a static map, so returned
// references stay valid as more are added.
const Ledger& example_ledger(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Ledger>> ledgers;
  auto it = ledgers.find(name);
  if (it != ledgers.end()) return *it->second;

  auto led = std::make_unique<Ledger>();
  led->example = name;
  {
    test::ScratchDir dir;
    dir.copy_from(std::filesystem::path(KAVO_EXAMPLES) / example_folder(name));
    daily_print_edits(dir.path());
    if (name.size() > 9 && name.compare(name.size() - 9, 9, "_overland") == 0) {
      // a fifth of the inflow of every route command but the first spread as overland flow
      // over the reach's subbasin
      std::vector<std::string> lines = test::lines_of(dir.read("basin.fig"));
      bool first = true;
      for (std::string& l : lines) {
        // Keeps the first 40 columns and puts the fraction in the next six, so the field must
        // start at column 41.
        if (l.rfind(" route ", 0) != 0) continue;
        if (!first) l = l.substr(0, 40) + "   0.2";
        first = false;
      }
      dir.write("basin.fig", test::joined(lines));
    }
    units().close_all();
    // A fresh state keeps values of an earlier example out of this run; the hook counters are
    // reset for the same reason.
    parm = Parm();
    g_led = led.get();
    g_day = -1;
    g_day_key = -1;
    testing::internal::CaptureStdout();
    // An exception becomes a status and message, so the capture is still ended, the files closed
    // and g_led cleared below.
    try {
      run_in_process(*led);
    } catch (const std::exception& e) {
      led->status = 1;
      led->error = e.what();
    }
    testing::internal::GetCapturedStdout();
    units().close_all();
    g_led = nullptr;
    // Read after the units are closed, so the files are complete, and before dir goes out of
    // scope.
    led->output_hru = dir.read("output.hru");
    led->output_wtr = dir.read("output.wtr");
    led->output_std = dir.read("output.std");
  }
  return *ledgers.emplace(name, std::move(led)).first->second;
}

}  // namespace kavo::e2e
