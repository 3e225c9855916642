// Rewind of the model state between scenario or forecast runs: accumulators cleared, the saved
// stores put back, counters reset, curve numbers and channel coefficients recomputed from their
// input values, seeds renewed and the measured-data files re-positioned.
#include <cstdint>

#include "helpers/helpers.h"
#include "input/input.h"
#include "scenario/scenario.h"
#include "scenario/snapshot.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Puts a saved copy back into its state variable, every element; called with the pairs of
// the snapshot lists.
constexpr auto restore = [](const auto& copy, auto& var, const char* name) {
  copy_whole(var, copy, name);
};

}  // namespace

// Puts the model state back to the state in which the first run started. Carried over into the
// next run by design, not reset here: the continuous-pesticide periods (icpst, ndcpst,
// iday_pest), the reach bacteria (rch_bactp, rch_bactlp), the aquifer nitrate (shallst_n,
// rchrg_n), the groundwater height gwht, the tree age curyr_mat, the year-end crop carry-over
// (idplt, hi_targ of slot 1), the lake pesticide masses (lkpst_mass, lkspst_mass), the 30-day
// windows (eo_30d, rfqeo_30d, nd_30, wtab), the sub-daily runoff tail hqdsave and the monthly
// sums of the calibration-record command (itelmon, variimon).
void rewind_init() {
  // 1. output accumulators and watershed totals = 0; the monthly sums are cleared by the year
  // initialisation of the next run's first reported year, since iskip is 0 again
  parm.hruyro.fill(0.0f);
  parm.hruaao.fill(0.0f);
  parm.subyro.fill(0.0f);
  parm.subaao.fill(0.0f);
  parm.rchyro.fill(0.0f);
  parm.rchaao.fill(0.0f);
  parm.resouty.fill(0.0f);
  parm.resouta.fill(0.0f);
  parm.wtryr.fill(0.0f);
  parm.wtraa.fill(0.0f);
  parm.hrupstm.fill(0.0f);
  parm.hrupsty.fill(0.0f);
  parm.hrupsta.fill(0.0f);
  parm.wpstmono.fill(0.0f);
  parm.wpstyro.fill(0.0f);
  parm.wpstaao.fill(0.0f);
  parm.wshd_pstdg.fill(0.0f);
  parm.wshdmono.fill(0.0f);
  parm.wshdyro.fill(0.0f);
  parm.wshdaao.fill(0.0f);
  parm.wshd_aamon.fill(0.0f);
  parm.resdata.fill(0.0f);
  parm.aairr.fill(0.0f);
  parm.fcstaao.fill(0.0f);
  for (float* v :
       {&parm.basminpf,   &parm.basno3f,    &parm.basorgnf,    &parm.basorgpf,   &parm.sbactlchlp,
        &parm.sbactlchp,  &parm.sbactrolp,  &parm.sbactrop,    &parm.sbactsedlp, &parm.sbactsedp,
        &parm.sdiegrolpq, &parm.sdiegrolps, &parm.sdiegropq,   &parm.sdiegrops,  &parm.sno3up,
        &parm.spadyev,    &parm.spadyo,     &parm.spadyrfv,    &parm.spadysp,    &parm.wshd_dnit,
        &parm.wshd_fixn,  &parm.wshd_fminp, &parm.wshd_fnh3,   &parm.wshd_fno3,  &parm.wshd_forgn,
        &parm.wshd_forgp, &parm.wshd_ftotn, &parm.wshd_ftotp,  &parm.wshd_hmn,   &parm.wshd_hmp,
        &parm.wshd_nitn,  &parm.wshd_nstrs, &parm.wshd_pal,    &parm.wshd_pas,   &parm.wshd_plch,
        &parm.wshd_pstrs, &parm.wshd_pup,   &parm.wshd_raino3, &parm.wshd_rmn,   &parm.wshd_rmp,
        &parm.wshd_rwn,   &parm.wshd_tstrs, &parm.wshd_voln,   &parm.wshd_wstrs, &parm.wshd_yldn,
        &parm.wshd_yldp})
    *v = 0.0f;
  parm.fcstcnt = 0;
  parm.iskip = 0;

  // 2. watershed start values (the previous run's closing balance replaced them) and run
  // counters: first calendar year again, no day simulated, no month closed, no forecast
  parm.wshd_sw = parm.rvar_orig(1);
  parm.wshd_pndv = parm.rvar_orig(2);
  parm.wshd_resv = parm.rvar_orig(3);
  parm.wshd_ressed = parm.rvar_orig(4);
  parm.iyr = parm.ivar_orig(1);
  parm.dtot = 0.0f;
  parm.immo = 0;
  parm.ndmo.fill(0);
  parm.ffcst = 0;

  // 3. first-read flags of the measured-weather readers; every HRU's previous day dry
  reset_weather_flags();
  parm.npcp.fill(1);

  // 4. weather sources, temperature residuals, generator statistics and cycling code, all of
  // which a forecast start changes
  parm.pcpsim = parm.ivar_orig(2);
  parm.tmpsim = parm.ivar_orig(3);
  parm.rhsim = parm.ivar_orig(4);
  parm.slrsim = parm.ivar_orig(5);
  parm.wndsim = parm.ivar_orig(6);
  parm.wgnold.fill(0.0f);
  for_each_generator_pair(restore);
  parm.igen = parm.ogen;

  // 5. snow [mm] and the temperature memories [deg C]
  for_each_snow_pair(restore);
  parm.snotmp.fill(0.0f);
  parm.snotmpeb.fill(0.0f);
  parm.tmp_hi.fill(0.0f);
  parm.tmp_lo.fill(0.0f);
  parm.tmpavp.fill(0.0f);

  // 6. plants: the saved growth state, leaf area, biomass, heat units and yield back; the
  // rest of the plant state 0
  for_each_plant_pair(restore);
  parm.cht.fill(0.0f);
  parm.canstor.fill(0.0f);
  parm.pltfr_n.fill(0.0f);
  parm.pltfr_p.fill(0.0f);
  parm.plantn.fill(0.0f);
  parm.plantp.fill(0.0f);
  parm.bio_hv.fill(0.0f);
  parm.bio_aahv.fill(0.0f);
  parm.tnyld.fill(0.0f);
  parm.yldkg.fill(0.0f);
  parm.yldn.fill(0.0f);
  parm.hvstiadj.fill(0.0f);
  parm.laimxfr.fill(0.0f);
  parm.olai.fill(0.0f);
  parm.rwt.fill(0.0f);
  parm.plt_et.fill(0.0f);
  parm.plt_pet.fill(0.0f);

  // 7. management state: first crop slot, harvest-only and tillage operation and rotation
  // year; no continuous fertilisation or grazing running, not dormant, nothing counted
  parm.icr.fill(1);
  parm.ncut.fill(1);
  parm.ntil.fill(1);
  parm.nro.fill(1);
  parm.icfrt.fill(0);
  parm.iday_fert.fill(0);
  parm.ndcfrt.fill(0);
  parm.igrz.fill(0);
  parm.ndeat.fill(0);
  parm.idorm.fill(0);
  parm.irn.fill(0);
  parm.ncrops.fill(0);

  // 8. soil; ammonium has no input value, so 0 is its start value; the lag storages are empty
  for_each_soil_pair(restore);
  parm.sol_nh3.fill(0.0f);
  parm.bss.fill(0.0f);
  parm.pst_lag.fill(0.0f);
  parm.surf_bs.fill(0.0f);
  parm.newrti.fill(0.0f);

  // 9. curve numbers of every HRU from its input curve number, undoing the operations' changes
  for (int32_t j = 1; j <= parm.nhru; ++j) curno(parm.cn2(j), j);

  // 10. other HRU carry-over values (sci keeps what curno gave it)
  parm.bactlp_plt.fill(0.0f);
  parm.bactp_plt.fill(0.0f);
  parm.bactlpq.fill(0.0f);
  parm.bactlps.fill(0.0f);
  parm.bactpq.fill(0.0f);
  parm.bactps.fill(0.0f);
  parm.wshd_pstap.fill(0.0f);
  parm.rchrg.fill(0.0f);
  parm.swtrg.fill(0);
  parm.cklsp.fill(0.0f);
  parm.ovrlnd.fill(0.0f);
  parm.twash.fill(0.0f);
  parm.zdb.fill(0.0f);
  parm.aird.fill(0.0f);
  parm.gw_q.fill(0.0f);

  // 11. aquifers [mm] and the irrigation water taken from them
  for_each_aquifer_pair(restore);
  parm.shallirr.fill(0.0f);
  parm.deepirr.fill(0.0f);

  // 12. impoundments of the HRUs: the saved stores of potholes, ponds and wetlands back, their
  // inflows, algae, Secchi depths and sediment-bound masses 0
  for_each_impoundment_pair(restore);
  parm.potflwi.fill(0.0f);
  parm.potsedi.fill(0.0f);
  parm.pnd_chla.fill(0.0f);
  parm.pnd_no3g.fill(0.0f);
  parm.pnd_no3s.fill(0.0f);
  parm.pnd_chlc.fill(0.0f);
  parm.pnd_psed.fill(0.0f);
  parm.pnd_solpg.fill(0.0f);
  parm.wet_chla.fill(0.0f);
  parm.wet_no3g.fill(0.0f);
  parm.wet_no3s.fill(0.0f);
  parm.wet_chlc.fill(0.0f);
  parm.wet_psed.fill(0.0f);
  parm.wet_solpg.fill(0.0f);

  // 13. main channels: depth, slope and width of each route command's own reach back to their
  // input values, then its travel-time coefficients from that geometry. Reach numbers are the
  // route commands' numbers (subbasin numbers, not 1..nrch), so the command list is walked; a
  // reach routed by two commands is set twice, alike.
  for (int32_t k = 1; k <= parm.icodes.extent(); ++k) {
    if (parm.icodes(k) != 2) continue;
    const int32_t r = parm.inum1s(k);
    parm.ch_d(r) = parm.ch_di(r);
    parm.ch_s(2, r) = parm.ch_si(r);
    parm.ch_w(2, r) = parm.ch_wi(r);
    ttcoef(r);
  }

  // 14. reaches: stores, hydrograph summary, Muskingum carry-over and quality state; the
  // routing records empty. The water temperature of the alternative in-stream kinetics goes
  // back to its start value 0 with the other in-stream state.
  parm.rchstor.fill(0.0f);
  parm.bankst.fill(0.0f);
  parm.shyd.fill(0.0f);
  parm.flwin.fill(0.0f);
  parm.flwout.fill(0.0f);
  for_each_reach_bed_pair(restore);
  parm.chpst_conc.fill(0.0f);
  parm.ammonian.fill(0.0f);
  parm.chlora.fill(0.0f);
  parm.disolvp.fill(0.0f);
  parm.nitraten.fill(0.0f);
  parm.nitriten.fill(0.0f);
  parm.organicn.fill(0.0f);
  parm.organicp.fill(0.0f);
  parm.sedst.fill(0.0f);
  parm.algae.fill(0.0f);
  parm.rch_cbod.fill(0.0f);
  parm.rch_dox.fill(0.0f);
  parm.wattemp.fill(0.0f);
  parm.varoute.fill(0.0f);
  parm.hhvaroute.fill(0.0f);

  // 15. reservoirs: the saved stores back, algae and Secchi depth 0
  for_each_reservoir_pair(restore);
  parm.res_chla.fill(0.0f);
  parm.res_seci.fill(0.0f);

  // 16. random numbers: cleared, then the seeds and first deviates of every HRU from the
  // restored igen, the same as at the start of the first run
  parm.rndseed.fill(0);
  parm.rnd2.fill(0.0f);
  parm.rnd3.fill(0.0f);
  parm.rnd8.fill(0.0f);
  parm.rnd9.fill(0.0f);
  gcycl();

  // 17. record readers' first-read flags and the measured-data files back behind their headings
  rewind_files();
}

}  // namespace kavo
