// Yearly and daily resets of the simulation loop.
#include "driver/driver.h"
#include "state/parm.h"

namespace kavo {

namespace {

// True when a routine of the day may read the elevation-band values of HRU j: the
// evapotranspiration reads them when the first band of the HRU's subbasin has a fraction not
// at or below 0, and the snow routine (like the climate, which writes them) only when that
// band also has an elevation above 0. An HRU outside the subbasins is taken as read.
bool band_values_read(int32_t j) {
  const int32_t k = parm.hru_sub(j);
  if (k < 1 || k > parm.elevb_fr.extent(2)) return true;
  return !(parm.elevb_fr(1, k) <= 0.0f);
}

// The day's elevation-band precipitation and temperatures to 0, of the HRUs whose bands a
// routine may read; the others' are never read (nor written), so their values stay.
void clear_band_values() {
  const int32_t bands = parm.pcpband.extent(1);
  const int32_t nhru = parm.pcpband.extent(2);
  for (int32_t j = 1; j <= nhru; ++j) {
    if (!band_values_read(j)) continue;
    for (int32_t b = 1; b <= bands; ++b) {
      parm.pcpband(b, j) = 0.0f;
      parm.tavband(b, j) = 0.0f;
      parm.tmnband(b, j) = 0.0f;
      parm.tmxband(b, j) = 0.0f;
    }
  }
}

}  // namespace

// Start of a simulated year: operation counters back to the first operation of the rotation
// year, yearly per-HRU sums to 0; once per run, at the first reported year, the monthly and
// average-annual output accumulators to 0.
void sim_inityr() {
  for (auto* a : {&parm.npest, &parm.ncpest, &parm.nfert, &parm.nrelease, &parm.nsweep, &parm.nirr,
                  &parm.ngr, &parm.ncf, &parm.nair})
    a->fill(1);
  for (auto* a : {&parm.phubase, &parm.yldanu, &parm.bio_yrms, &parm.lai_yrmx, &parm.anano3})
    a->fill(0.0f);

  if (parm.iskip == 0 && parm.curyr > parm.nyskip) {
    for (auto* a : {&parm.hrumono, &parm.wtrmon, &parm.submono, &parm.rchmono, &parm.resoutm})
      a->fill(0.0f);
    for (auto* a : {&parm.yldaa, &parm.bio_aams, &parm.lai_aamx}) a->fill(0.0f);
    parm.iskip = 1;
  }
}

// Start of a simulated day: the HRUs' weather of the day to 0 (the hourly and sub-daily
// precipitation in sub-daily runs that do not measure it by time step and on a forecast's first
// day, the hourly radiation shares in runs without radiation, the elevation-band ones
// where a routine reads them), their water stress factors to 1 (no stress), every daily sum of the
// subbasins, reaches and the basin to 0, and the month of the day kept for the month-end test of
// the output writers. The HRU's other daily fluxes and stress factors are reset at the start of its
// own day (reset_hru_day), where its day is about to use them: no routine reads them for another
// HRU in between.
void sim_initday() {
  // -- HRU values of the day that the climate writes, or that routines read for other HRUs
  //    before those HRUs' days (the water stress factor: reach and reservoir irrigation); the
  //    HRU's other fluxes are cleared at the start of its own day (varinit)
  for (auto* a : {&parm.dayl, &parm.hru_ra, &parm.hru_rmx, &parm.rhd, &parm.subp, &parm.tmn,
                  &parm.tmpav, &parm.tmx, &parm.u10})
    a->fill(0.0f);
  parm.wpstdayo.fill(0.0f);
  clear_band_values();
  // -- hourly and sub-daily precipitation, in sub-daily runs only: nothing writes hhsubp and
  //    rainsub in a daily run (ievent 0), so they stay 0 there; measured sub-daily precipitation
  //    (pcpsim 1, ievent 2 or more) writes every HRU's 24 hours and nstep steps each day, as read,
  //    generated or copied, so only the generator and the daily split need them cleared (and the
  //    forecast's first day, whose switch to generated weather comes after this start)
  const bool measured_steps = parm.pcpsim == 1 && parm.ievent >= 2 && !forecast_start_day();
  if (parm.ievent > 0 && !measured_steps) {
    parm.hhsubp.fill(0.0f);
    parm.rainsub.fill(0.0f);
  }
  // -- hourly radiation shares: measured or generated radiation (slrsim 1 or 2) writes all 24
  //    hours of every HRU each day; a run without radiation writes none, and clears them here,
  //    since an earlier run of the same process (a forecast's generated weather, a scenario) may
  //    have left shares in them
  if (parm.slrsim != 1 && parm.slrsim != 2) parm.frad.fill(0.0f);
  parm.strsw.fill(1.0f);

  // -- subbasin sums of the day
  for (auto* a :
       {&parm.sub_bactlp, &parm.sub_bactp,  &parm.sub_cbod,   &parm.sub_chl,   &parm.sub_dox,
        &parm.sub_etday,  &parm.sub_gwno3,  &parm.sub_gwsolp, &parm.sub_gwq,   &parm.sub_latno3,
        &parm.sub_latq,   &parm.sub_no3,    &parm.sub_pet,    &parm.sub_qd,    &parm.sub_sedpa,
        &parm.sub_sedps,  &parm.sub_sedy,   &parm.sub_sep,    &parm.sub_snom,  &parm.sub_solp,
        &parm.sub_solpst, &parm.sub_sorpst, &parm.sub_subp,   &parm.sub_sumfc, &parm.sub_sw,
        &parm.sub_wtmp,   &parm.sub_wyld,   &parm.sub_yorgn,  &parm.sub_yorgp})
    a->fill(0.0f);
  parm.sub_hhqd.fill(0.0f);
  parm.sub_hhwtmp.fill(0.0f);

  // -- reach and basin values of the day
  parm.rchdy.fill(0.0f);
  parm.wshddayo.fill(0.0f);
  parm.petmeas = 0.0f;
  parm.mo_chk = parm.i_mo;
}

}  // namespace kavo
