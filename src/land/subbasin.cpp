// Subbasin land-phase driver: the day of every HRU of one subbasin, in index order, and the
// summation of the HRUs into the subbasin's outflow.
#include <algorithm>
#include <cmath>

#include "input/input.h"
#include "land/hru_day.h"
#include "land/hydrology.h"
#include "land/impoundments.h"
#include "land/land.h"
#include "land/management.h"
#include "land/nutrients.h"
#include "land/pesticides.h"
#include "land/plants.h"
#include "land/summation.h"
#include "land/urban.h"
#include "state/parm.h"
#include "state/state.h"

namespace kavo {

const LandProcesses kLandProcesses = {
    .albedo = albedo,
    .solt = solt,
    .surface = surface,
    .percmain = percmain,
    .etpot = etpot,
    .etact = etact,
    .fert = fert,
    .confert = confert,
    .conapply = conapply,
    .graze = graze,
    .crpmd = crpmd,
    .nminrl = nminrl,
    .nitvol = nitvol,
    .pminrl = pminrl,
    .gwmod = gwmod,
    .apply = apply,
    .washp = washp,
    .decay = decay,
    .pestlch = pestlch,
    .enrsb = enrsb,
    .pesty = pesty,
    .orgn = orgn,
    .psed = psed,
    .nrain = nrain,
    .nlch = nlch,
    .solp = solp,
    .subwq = subwq,
    .bacteria = bacteria,
    .urban = urban,
    .pothole = pothole,
    .latsed = latsed,
    .gwnutr = gwnutr,
    .gw_no3 = gw_no3,
    .surfstor = surfstor,
    .substor = substor,
    .filter = filter,
    .buffer = buffer,
    .wetlan = wetlan,
    .hrupond = hrupond,
    .irrsub = irrsub,
    .autoirr = autoirr,
    .watuse = watuse,
    .watbal = watbal,
};

namespace {

// True when slot n lies inside the slot extent of the schedule tables.
bool in_slots(int32_t n) {
  return n >= 1 && n <= parm.iairr.extent(2);
}

// Moves a schedule counter to the next slot. A counter already at the last slot of the tables
// stays there, so the day never reads past the schedule.
void next_slot(int32_t& n) {
  if (n < parm.iairr.extent(2)) n += 1;
}

// Runs an operation while the date of its current slot is today. The operation advances the
// slot counter itself; the walk stops when it does not, so a day never repeats one slot.
[[gnu::always_inline]] inline void run_dated_slots(const ScheduleTable<int32_t>& date,
                                                   int32_t& counter, void (*op)()) {
  const int32_t j = parm.ihru;
  while (in_slots(counter) && parm.iida == schedule_value(date, parm.nro(j), counter, j)) {
    const int32_t before = counter;
    op();
    if (counter == before) break;
  }
}

// The surface of an HRU whose surface processes do not run today (its pothole holds water or
// its schedule impounds it). Snow still falls into and melts from its pack; the water that
// reaches the ground, rain and melt, and the overland inflow from its reach stay in precipday
// for the HRU's pothole when that pothole is impounding today, and otherwise infiltrate
// (inflpcp [mm]): impounded water leaves no runoff and none of it is lost.
void impounded_surface(int32_t j) {
  snom();
  parm.precipday += parm.ovrlnd(j);
  if (!pothole_impounding(j)) parm.inflpcp = parm.precipday;
}

// Heat units that the fertiliser, pesticide and release schedules of HRU j compare with their
// triggers: phuacc while a plant grows (igro != 0), else phubase.
[[gnu::always_inline]] inline float schedule_heat_units(int32_t j) {
  return parm.igro(j) != 0 ? parm.phuacc(j) : parm.phubase(j);
}

}  // namespace

void water_hru_day() {
  const int32_t j = parm.ihru;
  parm.albday = 0.08f;
  // -- slope of the saturation vapour pressure curve [kPa/K] at the mean air temperature
  const float tk = parm.tmpav(j) + 273.15f;  //[K]
  const float delta = 5304.0f / (tk * tk) * std::exp(21.255f - 5304.0f / tk);
  // -- Priestley-Taylor potential evaporation of the water surface [mm]
  parm.pet_day = 1.28f * (0.92f * parm.hru_ra(j) / 2.44f) * delta / (delta + 0.68f);
  parm.etday = 0.7f * parm.pet_day;
}

namespace {

// The day of land HRU ihru with the routines of p. It is inlined into its callers, so that the
// subbasin command, which runs the model's own routines (the constant kLandProcesses), calls
// them directly instead of through the table.
[[gnu::always_inline]] inline void hru_day(const LandProcesses& p) {
  const int32_t j = parm.ihru;
  const int32_t y = parm.nro(j);
  int32_t hru_form = 0;

  // -- 1. automatic-irrigation setting: by date, then by heat units at the new slot
  if (parm.iida == schedule_value(parm.iairr, y, parm.nair(j), j)) next_slot(parm.nair(j));
  if (parm.phuacc(j) > schedule_value(parm.phuai, y, parm.nair(j), j)) next_slot(parm.nair(j));

  // -- 2. albedo and soil temperature
  p.albedo();
  p.solt();

  // -- 3. surface processes, unless the pothole holds water or the HRU is impounded
  if (parm.pot_vol(j) < 0.001f && schedule_value(parm.imp_trig, y, parm.nrelease(j), j) == 1) {
    p.surface();
    parm.inflpcp = std::max(0.0f, parm.precipday - parm.surfq(j));
  } else {
    impounded_surface(j);
  }

  // -- 4. soil water routing and evapotranspiration
  p.percmain();
  p.etpot();
  if (parm.pot_vol(j) < 1.0e-6f) p.etact();

  // -- 5. retention index of the plant-evapotranspiration curve-number method [mm]; only that
  //    method (icn above 0, fixed for the run) reads it, so the soil-water method leaves it
  if (parm.icn > 0)
    parm.sci(j) = parm.sci(j) + parm.pet_day * std::exp(-parm.cncoef * parm.sci(j) / parm.smx(j)) -
                  parm.precipday + parm.qday;

  // -- 6. scheduled fertiliser: every slot dated today, then one by heat units
  run_dated_slots(parm.ifert, parm.nfert(j), p.fert);
  // (a slot without a fertiliser keeps its never-reached trigger, which a heat-unit sum from
  // extreme temperatures can pass: it holds no operation to run; the trigger is tested first,
  // so that the days before it do not read the fertiliser table)
  if (in_slots(parm.nfert(j)) &&
      schedule_heat_units(j) > schedule_value(parm.phun, y, parm.nfert(j), j) &&
      schedule_value(parm.ifrttyp, y, parm.nfert(j), j) >= 1)
    p.fert();

  // -- 7. continuous operations, grazing and the plant
  p.confert();
  p.conapply();
  p.graze();
  p.crpmd();

  // -- 8. actual evapotranspiration of the day [mm]
  parm.etday = parm.ep_day + parm.es_day + parm.canev;

  // -- 9. soil nutrient cycling and groundwater
  p.nminrl();
  p.nitvol();
  p.pminrl();
  p.gwmod();

  // -- 10. scheduled pesticide: every slot dated today, then one by heat units
  run_dated_slots(parm.ipst, parm.npest(j), p.apply);
  // (the trigger first, so that the days before it do not read the pesticide table)
  if (in_slots(parm.npest(j))) {
    const float trigger = schedule_value(parm.phupst, y, parm.npest(j), j);
    if (trigger > 0.0f && schedule_heat_units(j) > trigger &&
        schedule_value(parm.ipest, y, parm.npest(j), j) >= 1)
      p.apply();
  }

  // -- 11. pesticide wash-off (rain of at least 2.54 mm), decay and leaching
  if (parm.precipday >= 2.54f) p.washp();
  p.decay();
  p.pestlch();

  // -- 12. loads attached to the sediment of the runoff
  if (parm.surfq(j) > 0.0f && parm.peakr > 1.0e-6f && parm.precipday > 0.0f) {
    p.enrsb(hru_form);
    if (parm.sedyld(j) > 0.0f) p.pesty(hru_form);
    p.orgn(hru_form);
    p.psed(hru_form);
  }

  // -- 13. dissolved nutrients, runoff quality, bacteria, urban loads, pothole
  p.nrain();
  p.nlch();
  p.solp();
  p.subwq();
  p.bacteria();
  if (parm.iurban(j) > 0) p.urban();
  if (parm.pot_fr(j) > 0.0f) p.pothole();

  // -- 14. release/impound counter: by date, else by heat units; one slot a day at most
  if (parm.iida == schedule_value(parm.irelease, y, parm.nrelease(j), j)) {
    next_slot(parm.nrelease(j));
  } else {
    const float trigger = schedule_value(parm.phuimp, y, parm.nrelease(j), j);
    if (trigger > 1.0e-4f && schedule_heat_units(j) > trigger) next_slot(parm.nrelease(j));
  }

  // -- 15. subsurface sediment and nutrients, lag storage, filter strip and buffer
  p.latsed();
  p.gwnutr();
  p.gw_no3();
  p.surfstor();
  p.substor();
  if (parm.filterw(j) > 0.0f) {
    p.filter();
    p.buffer();
  }

  // -- 16. water yield of the HRU [mm] and its surface-runoff share
  parm.qdr(j) = std::max(0.0f, parm.latq(j) + parm.qday + parm.gw_q(j) + parm.qtile);
  parm.qdfr = parm.qdr(j) > 0.0f ? parm.qday / parm.qdr(j) : 0.0f;

  // -- 17. wetland and pond
  p.wetlan();
  p.hrupond();

  // -- 18. irrigation from the aquifers or from outside the basin
  if (parm.irrsc(j) > 2) {
    if (in_slots(parm.nirr(j))) {
      const int32_t date = schedule_value(parm.iir, y, parm.nirr(j), j);
      if (date >= 1) {
        if (date == parm.iida) p.irrsub();
      } else if (parm.phuacc(j) > schedule_value(parm.phuirr, y, parm.nirr(j), j)) {
        p.irrsub();
      }
    }
    if (schedule_value(parm.auto_wstr, y, parm.nair(j), j) > 0.0f) p.autoirr();
  }

  // -- 19. water use and the water balance
  p.watuse();
  p.watbal();
}

// The HRUs of the subbasin of command inum1 in index order, each with its day and sums; each
// first asks the caches for a slice of the state of the HRUs a window ahead.
[[gnu::always_inline]] inline void subbasin_hrus(const LandProcesses& p) {
  const int32_t k = parm.inum1;
  parm.ihru = parm.hru1(k);
  for (parm.iihru = 1; parm.iihru <= parm.hrutot(k); ++parm.iihru) {
    prefetch_hru_state(parm.ihru);
    varinit();
    if (water_hru(parm.ihru)) {
      water_hru_day();
    } else {
      hru_day(p);
    }
    sumv();
    virtual_();
    parm.ihru += 1;
  }
}

}  // namespace

void land_hru_day(const LandProcesses& p) {
  hru_day(p);
}

void subbasin() {
  subbasin_hrus(kLandProcesses);
}

void subbasin(const LandProcesses& p) {
  subbasin_hrus(p);
}

}  // namespace kavo
