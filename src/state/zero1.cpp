#include <string>

#include "state/reset_fill.h"
#include "state/state.h"

namespace kavo {

// Second reset routine: start values of the reach rate constants, the weather-generator
// statistics and their snapshot copies, the soil chemistry, the pond, wetland and pothole
// parameters, the heat-unit triggers of the schedules (300: no trigger) and six name tables.
// Every assignment covers the whole variable over its allocated extents.
void zero1() {
  // reaches, gauges and record files
  reset::zero(parm.orig_sedpstconc, parm.rchaao, parm.rchyro, parm.rk1, parm.rk2, parm.rk3,
              parm.rk4, parm.rk5, parm.rk6, parm.rs1, parm.rs2, parm.rs3, parm.rs4, parm.rs5,
              parm.rs6, parm.rs7, parm.sedpst_act, parm.sedpst_bry, parm.sedpst_conc,
              parm.sedpst_rea, parm.sedst, parm.vel_chan, parm.wurch);
  // subbasins
  reset::zero(parm.opcp_stat, parm.opr_w, parm.otmpmn, parm.otmpmx, parm.otmpstdmn, parm.otmpstdmx,
              parm.pcp_stat, parm.phutot, parm.plaps, parm.pr_w, parm.radinc, parm.rfinc,
              parm.solarav, parm.sub_fr, parm.sub_km, parm.subaao, parm.subyro, parm.tlaps,
              parm.tmp_an, parm.tmpinc, parm.tmpmn, parm.tmpmx, parm.tmpstdmn, parm.tmpstdmx,
              parm.wndav);
  // soil layers
  reset::zero(parm.orig_solactp, parm.orig_solaorgn, parm.orig_solfon, parm.orig_solfop,
              parm.orig_solno3, parm.orig_solorgn, parm.orig_solorgp, parm.orig_solpst,
              parm.orig_solrsd, parm.orig_solsolp, parm.orig_solstap, parm.sol_actp, parm.sol_aorgn,
              parm.sol_bd, parm.sol_cbn, parm.sol_fon, parm.sol_fop, parm.sol_hum, parm.sol_k,
              parm.sol_kp, parm.sol_nh3, parm.sol_no3, parm.sol_orgn, parm.sol_orgp, parm.sol_por,
              parm.sol_pst, parm.sol_rsd, parm.sol_solp, parm.sol_stap, parm.sol_up, parm.sol_wp,
              parm.sol_z);
  // reservoirs
  reset::zero(parm.resouta, parm.resouty);
  // plant, pesticide, fertiliser, urban and tillage databases
  reset::zero(parm.pst_wof, parm.pst_wsol, parm.rdmx, parm.skoc, parm.t_base, parm.t_opt,
              parm.thalf, parm.tnconc, parm.tno3conc, parm.tpconc, parm.urbcn2, parm.urbcoef,
              parm.vpd2, parm.wac21, parm.wac22, parm.wavp, parm.wsyf);
  // management schedules
  reset::zero(parm.manure_kg, parm.orig_phu, parm.orig_tnylda, parm.phu_plt, parm.pst_kg,
              parm.sweepeff, parm.tnyld, parm.tnylda, parm.yldkg);
  // routing-command list and hydrograph records
  reset::zero(parm.rnum1s);
  // HRUs
  reset::zero(parm.hru_slp, parm.orig_phuacc, parm.orig_pndsed, parm.orig_pndvol, parm.orig_potno3,
              parm.orig_potsed, parm.orig_potvol, parm.orig_shallst, parm.orig_snohru,
              parm.orig_solcov, parm.orig_sumix, parm.orig_wetsed, parm.orig_wetvol, parm.phuacc,
              parm.pnd_esa, parm.pnd_evol, parm.pnd_fr, parm.pnd_k, parm.pnd_nsed, parm.pnd_psa,
              parm.pnd_pvol, parm.pnd_sed, parm.pnd_vol, parm.pot_fr, parm.pot_no3, parm.pot_no3l,
              parm.pot_nsed, parm.pot_sed, parm.pot_tile, parm.pot_vol, parm.rch_dakm, parm.rchrg,
              parm.rchrg_dp, parm.revapmn, parm.rip_fr, parm.rock, parm.rsdin, parm.shallst,
              parm.shallst_n, parm.silt, parm.slsoil, parm.slsubbsn, parm.sno_hru, parm.sol_alb,
              parm.sol_cov, parm.sol_crk, parm.sol_nly, parm.sol_sumwp, parm.sol_zmx, parm.sumix,
              parm.swtrg, parm.t_ov, parm.tconc, parm.tdrain, parm.trapeff, parm.usle_k,
              parm.usle_ls, parm.usle_p, parm.wet_fr, parm.wet_k, parm.wet_mxsa, parm.wet_mxvol,
              parm.wet_nsa, parm.wet_nsed, parm.wet_nvol, parm.wet_sed, parm.wet_vol, parm.wfsh);
  // multi-dimensional HRU, HRU output and pesticide arrays
  reset::zero(parm.hruaao, parm.hruyro, parm.orig_pltpst, parm.orig_snoeb, parm.plt_pst,
              parm.pst_enr, parm.pst_lag, parm.snoeb, parm.wshd_pstap, parm.wudeep, parm.wushal);
  // point-source load tables
  reset::zero(parm.solpstcnst, parm.solpstmon, parm.solpstyr, parm.srbpstcnst, parm.srbpstmon,
              parm.srbpstyr);
  // basin output tables and snapshot values
  reset::zero(parm.rvar_orig);
  // name tables, file names and title
  parm.pname.fill(std::string(17, ' '));
  parm.rfile.fill(std::string(13, ' '));
  parm.snam.fill(std::string(16, ' '));
  parm.tfile.fill(std::string(13, ' '));
  parm.tillnm.fill(std::string(8, ' '));
  parm.title.fill(std::string(4, ' '));
  // heat-unit triggers of the schedules: 300 lies above any heat-unit fraction, so a slot
  // starts only on its date
  parm.phup.fill(300.0f);
  parm.phuirr.fill(300.0f);
  parm.phun.fill(300.0f);
  parm.phupst.fill(300.0f);
  parm.phuh.fill(300.0f);
  parm.phut.fill(300.0f);
  parm.phuho.fill(300.0f);
  parm.phuk.fill(300.0f);
  parm.phug.fill(300.0f);
  parm.phuai.fill(300.0f);
  parm.phuaf.fill(300.0f);
  parm.phusw.fill(300.0f);
  parm.phuimp.fill(300.0f);
  parm.phucf.fill(300.0f);
  parm.phucp.fill(300.0f);
}

}  // namespace kavo
