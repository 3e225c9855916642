#include <string>

#include "state/reset_fill.h"
#include "state/state.h"

namespace kavo {

// Third reset routine: start values of the reach and reservoir state, the soil water,
// the per-HRU water-quality state, the routing records, most point-source tables, the basin
// output sums, the impound switches (1: not impounded) and the precipitation correction (1.0).
// Every assignment covers the whole variable over its allocated extents.
void zero2() {
  // reaches, gauges and record files
  reset::zero(parm.algae, parm.alpha_bnk, parm.alpha_bnke, parm.bankst, parm.ch_l2, parm.elevp,
              parm.elevt, parm.flwin, parm.flwout, parm.icanal, parm.rch_bactlp, parm.rch_bactp,
              parm.rchstor, parm.values);
  // subbasins
  reset::zero(parm.ch_revap, parm.hru1, parm.hrutot, parm.ihgage, parm.isgage, parm.iwgage,
              parm.sub_tc, parm.welev, parm.wlat);
  // soil layers
  reset::zero(parm.crdep, parm.orig_solst, parm.orig_soltmp, parm.orig_volcr, parm.sol_awc,
              parm.sol_fc, parm.sol_hk, parm.sol_st, parm.sol_tmp, parm.sol_ul, parm.sol_wpmm,
              parm.volcr);
  // reservoirs
  reset::zero(parm.br1, parm.br2, parm.chlar, parm.iflod1r, parm.iflod2r, parm.ires1, parm.ires2,
              parm.iresco, parm.iyres, parm.lkpst_conc, parm.lkpst_koc, parm.lkpst_mix,
              parm.lkpst_rea, parm.lkpst_rsp, parm.lkpst_stl, parm.lkpst_vol, parm.lkspst_act,
              parm.lkspst_bry, parm.lkspst_conc, parm.lkspst_rea, parm.mores, parm.ndtargr,
              parm.nsetlr, parm.oflowmn, parm.oflowmx, parm.orig_lkpstconc, parm.orig_lkspstconc,
              parm.orig_resnh3, parm.orig_resno2, parm.orig_resno3, parm.orig_resorgn,
              parm.orig_resorgp, parm.orig_ressed, parm.orig_ressolp, parm.orig_resvol, parm.psetlr,
              parm.res_chla, parm.res_esa, parm.res_evol, parm.res_k, parm.res_nh3, parm.res_no2,
              parm.res_no3, parm.res_nsed, parm.res_orgn, parm.res_orgp, parm.res_out, parm.res_psa,
              parm.res_pvol, parm.res_rr, parm.res_seci, parm.res_sed, parm.res_solp, parm.res_sub,
              parm.res_vol, parm.resdata, parm.seccir, parm.sed_stlr, parm.starg, parm.wuresn,
              parm.wurtnf);
  // plant, pesticide, fertiliser, urban and tillage databases
  reset::zero(parm.fcimp, parm.rsdco_pl);
  // management schedules
  reset::zero(parm.bio_aahv, parm.fr_curb, parm.harveff, parm.irelease, parm.yldn);
  // routing-command list and hydrograph records
  reset::zero(parm.hhvaroute, parm.shyd, parm.varoute);
  // HRUs
  reset::zero(
      parm.aairr, parm.anion_excl, parm.bactlpq, parm.bactlps, parm.bactpq, parm.bactps,
      parm.biomix, parm.bp1, parm.bp2, parm.bw1, parm.bw2, parm.ch_l1, parm.chlap, parm.chlaw,
      parm.cht, parm.cklsp, parm.erorgn, parm.erorgp, parm.flowfr, parm.fsred, parm.gwminp,
      parm.gwno3, parm.hru_seq, parm.hru_sub, parm.hvstiadj, parm.ipnd1, parm.ipnd2, parm.laimxfr,
      parm.ldrain, parm.ndeat, parm.olai, parm.orig_pndno3, parm.orig_pndorgn, parm.orig_pndorgp,
      parm.orig_pndsolp, parm.orig_solsw, parm.orig_wetno3, parm.orig_wetorgn, parm.orig_wetorgp,
      parm.orig_wetsolp, parm.ovrlnd, parm.plantn, parm.plantp, parm.plt_et, parm.plt_pet,
      parm.pltfr_n, parm.pltfr_p, parm.pnd_chla, parm.pnd_no3, parm.pnd_no3g, parm.pnd_no3s,
      parm.pnd_orgn, parm.pnd_orgp, parm.pnd_psed, parm.pnd_seci, parm.pnd_solp, parm.pnd_solpg,
      parm.pot_volx, parm.potflwi, parm.potsedi, parm.rnd2, parm.rnd3, parm.rnd8, parm.rnd9,
      parm.rwt, parm.sci, parm.seccip, parm.secciw, parm.sed_stl, parm.shallirr, parm.smx,
      parm.snotmp, parm.sol_avbd, parm.sol_avpor, parm.sol_sumfc, parm.sol_sumul, parm.sol_sw,
      parm.tmp_hi, parm.tmp_lo, parm.tmpavp, parm.twash, parm.urblu, parm.usle_mult, parm.wet_chla,
      parm.wet_no3, parm.wet_no3g, parm.wet_no3s, parm.wet_orgn, parm.wet_orgp, parm.wet_psed,
      parm.wet_seci, parm.wet_solp, parm.wet_solpg);
  // multi-dimensional HRU, HRU output and pesticide arrays
  reset::zero(parm.nsetlp, parm.nsetlw, parm.phi, parm.psetlp, parm.psetlw, parm.rndseed,
              parm.snotmpeb, parm.surf_bs, parm.wgnold, parm.wrt, parm.wshd_pstdg, parm.wtraa,
              parm.wtryr, parm.wupnd, parm.zdb);
  // point-source load tables
  reset::zero(parm.bactlpcnst, parm.bactlpmon, parm.bactlpyr, parm.bactpcnst, parm.bactpmon,
              parm.bactpyr, parm.cmtl1cnst, parm.cmtl1mon, parm.cmtl1yr, parm.cmtl2cnst,
              parm.cmtl2mon, parm.cmtl2yr, parm.cmtl3cnst, parm.cmtl3mon, parm.cmtl3yr,
              parm.flocnst, parm.floyr, parm.minpcnst, parm.minpmon, parm.minpyr, parm.nh3cnst,
              parm.nh3mon, parm.nh3yr, parm.no2cnst, parm.no2mon, parm.no2yr, parm.no3cnst,
              parm.no3mon, parm.no3yr, parm.orgncnst, parm.orgnmon, parm.orgnyr, parm.orgpcnst,
              parm.orgpmon, parm.orgpyr, parm.sedcnst, parm.sedmon, parm.sedyr);
  // basin output tables and snapshot values
  reset::zero(parm.itelmon, parm.variimon, parm.wpstaao, parm.wpstmono, parm.wpstyro, parm.wshdaao,
              parm.wshdmono, parm.wshdyro);
  // name tables
  parm.hydgrp.fill(std::string(1, ' '));
  parm.urbname.fill(std::string(4, ' '));
  // start values other than zero
  parm.imp_trig.fill(1);  // not impounded
  parm.pcf.fill(1.0f);    // generated precipitation amounts as drawn
}

}  // namespace kavo
