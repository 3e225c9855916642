#include <string>

#include "state/reset_fill.h"
#include "state/state.h"

namespace kavo {

// First reset routine: start values of the reach water-quality, pesticide and channel
// parameters, the subbasin climate and band values, the database tables, the management
// schedules, the routing-command list, most per-HRU parameters and operation counters, part of
// the point-source tables, the print lists, six optional basin values and the forecast counters.
// Every assignment covers the whole variable over its allocated extents.
void zero0() {
  // forecast flag and its day counter
  reset::zero_values(parm.fcstcnt, parm.ffcst);
  // optional values of the basin file
  reset::zero_values(parm.ddrain_bsn, parm.depimp_bsn, parm.gdrain_bsn, parm.tb_adj,
                     parm.tdrain_bsn);
  // reaches
  reset::zero(parm.ammonian, parm.bc1, parm.bc2, parm.bc3, parm.bc4, parm.ch_cov, parm.ch_d,
              parm.ch_di, parm.ch_erod, parm.ch_li, parm.ch_si, parm.ch_wdr, parm.ch_wi,
              parm.chlora, parm.chpst_conc, parm.chpst_koc, parm.chpst_mix, parm.chpst_rea,
              parm.chpst_rsp, parm.chpst_stl, parm.chpst_vol, parm.chside, parm.disolvp,
              parm.ipdvar, parm.nitraten, parm.nitriten, parm.organicn, parm.organicp,
              parm.rch_cbod, parm.rch_dox);
  // subbasins
  reset::zero(parm.amp_r, parm.ch_k, parm.ch_n, parm.ch_s, parm.ch_w, parm.co2, parm.daylmn,
              parm.dewpt, parm.elevb, parm.elevb_fr, parm.fcst_reg, parm.fpcp_stat, parm.fpr_w,
              parm.ftmpmn, parm.ftmpmx, parm.ftmpstdmn, parm.ftmpstdmx, parm.hqd, parm.hqdsave,
              parm.huminc, parm.ipdvab, parm.irgage, parm.itb, parm.itgage, parm.latcos,
              parm.latsin, parm.sub_elev, parm.sub_lat, parm.sub_latno3, parm.sub_latq,
              parm.subfr_nowtr, parm.subgis, parm.uh);
  // soil layers
  reset::zero(parm.conv_wt, parm.sol_clay);
  // reservoirs
  reset::zero(parm.evrsv);
  // plant, pesticide, fertiliser, urban and tillage databases
  reset::zero(parm.alai_min, parm.ap_ef, parm.bactkddb, parm.bactlpdb, parm.bactpdb, parm.bio_e,
              parm.bio_leaf, parm.bio_n1, parm.bio_n2, parm.bio_p1, parm.bio_p2, parm.blai,
              parm.chtmx, parm.cnyld, parm.cpyld, parm.curbden, parm.cvm, parm.decay_f,
              parm.decay_s, parm.deptil, parm.dirtmx, parm.dlai, parm.effmix, parm.fimp, parm.fminn,
              parm.fminp, parm.fnh3n, parm.forgn, parm.forgp, parm.gsi, parm.hlife_f, parm.hlife_s,
              parm.hvsti, parm.idc, parm.leaf1, parm.leaf2, parm.nope, parm.pltnfr, parm.pltpfr);
  // management schedules
  reset::zero(parm.auto_wstr, parm.bio_eat, parm.bio_hv, parm.bio_init, parm.bio_targ,
              parm.bio_trmp, parm.cfrt_id, parm.cfrt_kg, parm.cnop, parm.fert_days, parm.frt_kg,
              parm.frt_surface, parm.grz_days, parm.hi_ovr, parm.hi_targ, parm.iafer, parm.iairr,
              parm.icfert, parm.icpest, parm.idplt, parm.idtill, parm.ifert, parm.ifrt_freq,
              parm.ifrttyp, parm.igraz, parm.ihv, parm.ihvo, parm.iir, parm.ikill, parm.iop,
              parm.ipest, parm.iplant, parm.irr_amt, parm.irr_salt, parm.isweep, parm.lai_init,
              parm.manure_id, parm.ncrops, parm.wstrs_id);
  // routing-command list and hydrograph records
  reset::zero(parm.hyd_dakm, parm.icodes, parm.ihouts, parm.inum1s, parm.inum2s, parm.inum3s,
              parm.inum4s, parm.subed);
  // HRUs
  reset::zero(
      parm.afrt_surface, parm.aird, parm.alpha_bf, parm.alpha_bfe, parm.auto_eff, parm.auto_napp,
      parm.auto_nyr, parm.bactlp_plt, parm.bactp_plt, parm.bio_min, parm.bio_ms, parm.brt,
      parm.canmx, parm.canstor, parm.cn1, parm.cn2, parm.cn3, parm.curyr_mat, parm.ddrain,
      parm.deepirr, parm.deepst, parm.delay, parm.dep_imp, parm.divmax, parm.dormhr, parm.driftco,
      parm.epco, parm.esco, parm.evpnd, parm.evpot, parm.evwet, parm.ffc, parm.filterw, parm.fld_fr,
      parm.flowmin, parm.gdrain, parm.gw_delaye, parm.gw_q, parm.gw_revap, parm.gw_spyld, parm.gwht,
      parm.gwqmn, parm.hru_dafr, parm.hru_fr, parm.hru_ha, parm.hru_km, parm.hrugis, parm.hrupest,
      parm.iafrttyp, parm.icfrt, parm.icpst, parm.iday_fert, parm.idorm, parm.ifld, parm.iflod1,
      parm.iflod2, parm.igro, parm.igrz, parm.ipdhru, parm.ipot, parm.irip, parm.irn, parm.irrno,
      parm.irrsc, parm.iurban, parm.laiday, parm.lat_sed, parm.lat_ttime, parm.ndcfrt, parm.ndtarg,
      parm.newrti, parm.nmgt, parm.nrot, parm.orig_alai, parm.orig_bioms, parm.orig_deepst,
      parm.orig_igro, parm.ov_n, parm.rchrg_n, parm.tdrain, parm.tile_ttime);
  // multi-dimensional HRU, HRU output and pesticide arrays
  reset::zero(parm.bss, parm.hrupsta, parm.hrupstm, parm.hrupsty, parm.ipdvas, parm.npno);
  // point-source load tables
  reset::zero(parm.cbodcnst, parm.cbodmon, parm.cbodyr, parm.chlacnst, parm.chlamon, parm.chlayr,
              parm.disoxcnst, parm.disoxmon, parm.disoxyr, parm.flomon);
  // basin output tables and snapshot values
  reset::zero(parm.fcstaao, parm.ivar_orig, parm.ndmo, parm.wshd_aamon);
  // name tables and record names
  parm.cpnm.fill(std::string(4, ' '));
  parm.fertnm.fill(std::string(8, ' '));
  parm.kirr.fill(std::string(1, ' '));
  parm.reccnstps.fill(std::string(10, ' '));
  parm.recmonps.fill(std::string(10, ' '));
  // start values other than zero
  parm.wtab.fill(0.8f);         // water-table depth indicator, moved between 0 and 2.5
  parm.auto_nstrs.fill(-1.0f);  // automatic fertilisation off until scheduled
  // rotation year, crop, harvest-only and tillage positions start at the first; the day
  // before the first simulated day counts as dry
  parm.nro.fill(1);
  parm.icr.fill(1);
  parm.ncut.fill(1);
  parm.ntil.fill(1);
  parm.npcp.fill(1);
  parm.ireg.fill(1);  // precipitation region of the urban load regression
  // measured-weather and record files not yet positioned at the first simulated day
  parm.ifirstpcp.fill(1);
  parm.ifirstt.fill(1);
  parm.ifirstr.fill(1);
  parm.ifirsthr.fill(1);
  parm.ipst.fill(400);   // beyond every day of a year: a slot without a pesticide date
  parm.dorm_hr = -1.0f;  // dormancy threshold [h] derived from each subbasin latitude
}

}  // namespace kavo
