#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "state/reset_fill.h"
#include "state/state.h"

namespace kavo {

namespace {

// Days of a leap year before the first day of each month, and the days of the year.
constexpr std::array<int32_t, 13> kLeapDays = {0,   31,  60,  91,  121, 152, 182,
                                               213, 244, 274, 305, 335, 366};

}  // namespace

// Reset of the basin scalars: run settings, basin parameters, run counters and watershed
// totals to 0, six optional file names to blanks, the first-read flags of the humidity,
// evapotranspiration, radiation and wind files and the pesticide sequence to 1, and the
// month table ndays.
void zeroini() {
  // run settings of the master control file
  reset::zero_values(parm.fcstcycles, parm.fcstday, parm.fcstyr, parm.iclb, parm.idaf, parm.idal,
                     parm.idist, parm.idt, parm.igen, parm.ilog, parm.iprint, parm.iprp,
                     parm.isproj, parm.itotb, parm.itoth, parm.itotr, parm.itots, parm.iyr,
                     parm.nbyr, parm.nstep, parm.nyskip, parm.pcpsim, parm.rcor, parm.rexp,
                     parm.rhsim, parm.slrsim, parm.tmpsim, parm.wndsim);
  // run counters
  reset::zero_values(parm.dtot, parm.immo, parm.iskip, parm.nd_30, parm.ogen);
  // object counts
  reset::zero_values(parm.nhru, parm.nrch, parm.nres, parm.subtot);
  // minimum crack volume
  reset::zero_values(parm.volcrmin);
  // process switches
  reset::zero_values(parm.icrk, parm.ideg, parm.ievent, parm.igropt, parm.ipet, parm.irte,
                     parm.irtpest, parm.ised_det, parm.isubwq, parm.iwq, parm.lao);
  // snow parameters
  reset::zero_values(parm.sftmp, parm.smfmn, parm.smfmx, parm.smtmp, parm.sno50cov, parm.snocov1,
                     parm.snocov2, parm.snocovmx, parm.timp);
  // runoff, soil water and plant uptake parameters
  reset::zero_values(parm.adj_pkr, parm.cncoef, parm.evlai, parm.ffcb, parm.n_updis, parm.p_updis,
                     parm.surlag);
  // soil nutrient and pesticide parameters
  reset::zero_values(parm.cmn, parm.nperco, parm.percop, parm.phoskd, parm.pperco, parm.psp,
                     parm.rcn, parm.rsdco);
  // bacteria parameters
  reset::zero_values(parm.bactkdq, parm.bactminlp, parm.bactminp, parm.bactmx, parm.thbact,
                     parm.wdlpf, parm.wdlpq, parm.wdlprch, parm.wdlpres, parm.wdlps, parm.wdpf,
                     parm.wdpq, parm.wdprch, parm.wdpres, parm.wglpf, parm.wglpq, parm.wglps,
                     parm.wgpf, parm.wgpq, parm.wgps, parm.wlpq20, parm.wlps20, parm.wof_lp,
                     parm.wof_p, parm.wp20lp_plt, parm.wp20p_plt, parm.wpq20, parm.wps20);
  // channel parameters
  reset::zero_values(parm.evrch, parm.msk_co1, parm.msk_co2, parm.msk_x, parm.pest_sol, parm.prf,
                     parm.spcon, parm.spexp, parm.trnsrch);
  // in-stream water-quality parameters
  reset::zero_values(parm.ai0, parm.ai1, parm.ai2, parm.ai3, parm.ai4, parm.ai5, parm.ai6, parm.k_l,
                     parm.k_n, parm.k_p, parm.lambda0, parm.lambda1, parm.lambda2, parm.mumax,
                     parm.p_n, parm.rhoq, parm.tfact);
  // watershed areas, stores and soil nutrient totals
  reset::zero_values(parm.basminpf, parm.basminpi, parm.basno3f, parm.basno3i, parm.basorgnf,
                     parm.basorgni, parm.basorgpf, parm.basorgpi, parm.da_ha, parm.da_km,
                     parm.wshd_pndfr, parm.wshd_pndha, parm.wshd_pndsed, parm.wshd_pndv,
                     parm.wshd_resfr, parm.wshd_resha, parm.wshd_ressed, parm.wshd_resv,
                     parm.wshd_snob, parm.wshd_sw, parm.wshd_wetfr);
  // watershed process sums
  reset::zero_values(
      parm.sbactlchlp, parm.sbactlchp, parm.sbactrolp, parm.sbactrop, parm.sbactsedlp,
      parm.sbactsedp, parm.sdiegrolpq, parm.sdiegrolps, parm.sdiegropq, parm.sdiegrops, parm.sno3up,
      parm.spadyev, parm.spadyo, parm.spadyrfv, parm.spadysp, parm.wshd_dnit, parm.wshd_fixn,
      parm.wshd_fminp, parm.wshd_fnh3, parm.wshd_fno3, parm.wshd_forgn, parm.wshd_forgp,
      parm.wshd_ftotn, parm.wshd_ftotp, parm.wshd_hmn, parm.wshd_hmp, parm.wshd_nitn,
      parm.wshd_nstrs, parm.wshd_pal, parm.wshd_pas, parm.wshd_plch, parm.wshd_pstrs, parm.wshd_pup,
      parm.wshd_raino3, parm.wshd_rmn, parm.wshd_rmp, parm.wshd_rwn, parm.wshd_tstrs,
      parm.wshd_voln, parm.wshd_wstrs, parm.wshd_yldn, parm.wshd_yldp);
  // optional file names of the master control file
  parm.atmofile = std::string(13, ' ');
  parm.calfile = std::string(13, ' ');
  parm.petfile = std::string(13, ' ');
  parm.rhfile = std::string(13, ' ');
  parm.slrfile = std::string(13, ' ');
  parm.wndfile = std::string(13, ' ');
  // humidity, evapotranspiration, radiation and wind files not yet positioned; the first
  // registered pesticide gets sequence number 1
  parm.ifirsth = 1;
  parm.ifirstpet = 1;
  parm.ifirsts = 1;
  parm.ifirstw = 1;
  parm.npmx = 1;
  // the month table, element by element over its allocated extent
  for (int32_t m = 1; m <= parm.ndays.extent(1) && m <= 13; ++m)
    parm.ndays(m) = kLeapDays[static_cast<size_t>(m - 1)];
}

}  // namespace kavo
