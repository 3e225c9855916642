// HRU daily output sums: the HRU's pesticide loads, its month and impoundment sums and the
// watershed's daily (or forecast-period) sums.
#include "land/summation.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Month sums of HRU j: water [mm], sediment [t/ha], nutrients [kg/ha], temperatures [deg C],
// radiation [MJ/m2], stress days, bacteria [count/ha].
void hru_month_sums(int32_t j) {
  auto add = [j](int32_t row, float v) { parm.hrumono(row, j) += v; };
  add(1, parm.subp(j));
  add(2, parm.snofall);
  add(3, parm.snomlt);
  add(4, parm.qday + parm.tloss);
  add(5, parm.latq(j));
  add(6, parm.gw_q(j));
  add(7, parm.revapday);
  add(8, parm.gwseep);
  add(9, parm.rchrg(j));
  add(10, parm.qdr(j));
  add(11, parm.sepbtm(j));
  add(12, parm.etday);
  add(13, parm.tloss);
  add(14, parm.sedyld(j) / parm.hru_ha(j));
  add(15, parm.ep_day);
  add(16, parm.es_day);
  add(17, parm.cfertn);
  add(18, parm.cfertp);
  add(19, parm.surfq(j));
  add(20, parm.cnday(j));
  add(21, parm.sol_cnsw(j));
  add(23, parm.shallirr(j));
  add(24, parm.deepirr(j));
  add(25, parm.pet_day);
  add(26, parm.grazn);
  add(27, parm.grazp);
  add(28, parm.auton);
  add(29, parm.autop);
  add(30, parm.sol_tmp(2, j));
  add(31, 1.0f - parm.strsw(j));
  add(32, 1.0f - parm.strstmp(j));
  add(33, 1.0f - parm.strsn(j));
  add(34, 1.0f - parm.strsp(j));
  add(35, parm.sedorgn(j));
  add(36, parm.sedorgp(j));
  add(37, parm.surqno3(j));
  add(38, parm.latno3(j));
  add(39, parm.surqsolp(j));
  add(40, parm.nplnt(j));
  add(41, parm.percn(j));
  add(42, parm.pplnt(j));
  add(43, parm.rmp1tl);
  add(44, parm.roctl);
  add(45, parm.fertn);
  add(46, parm.fertp);
  add(47, parm.fixn);
  add(48, parm.wdntl);
  add(49, parm.hmntl);
  add(50, parm.rwntl);
  add(51, parm.hmptl);
  add(52, parm.rmn2tl);
  add(53, parm.rmptl);
  add(54, parm.no3pcp);
  add(55, parm.tmx(j));
  add(56, parm.tmn(j));
  add(57, parm.tmpav(j));
  add(58, parm.hru_ra(j));
  add(61, parm.usle);
  add(62, parm.qtile);
  add(63, parm.bactrop + parm.bactsedp);
  add(64, parm.bactrolp + parm.bactsedlp);
  add(65, parm.no3gw(j));
  add(66, parm.minpgw(j));
  add(67, parm.sedminpa(j) + parm.sedminps(j));
}

// Impoundment month sums of HRU j: volumes [m3] as depths over the HRU [mm], sediment [t] per
// hectare [t/ha].
void impoundment_month_sums(int32_t j) {
  const float h = parm.hru_ha(j);  //[ha]
  const float h10 = 10.0f * h;     //[m3/mm]
  auto add = [j](int32_t row, float v) { parm.wtrmon(row, j) += v; };
  add(1, parm.pndev / h10);
  add(2, parm.pndsep / h10);
  add(3, parm.pndpcp / h10);
  add(4, parm.pndflwi / h10);
  add(5, parm.pndsedin / h);
  add(6, parm.pndflwo / h10);
  add(7, parm.pndsedo / h);
  add(8, parm.wetpcp / h10);
  add(9, parm.wetflwi / h10);
  add(10, parm.wetsedi / h);
  add(11, parm.wetev / h10);
  add(12, parm.wetsep / h10);
  add(13, parm.wetflwo / h10);
  add(14, parm.wetsedo / h);
  add(15, parm.potpcpmm);
  add(16, parm.potevmm);
  add(17, parm.potsepmm);
  add(18, parm.potflwo);
  add(19, parm.potflwi(j) / h10);
  add(20, parm.potsedi(j) / h);
  add(21, parm.potsedo / h);
}

// Watershed daily sums: HRU values weighted by the HRU's share w of the watershed; pond,
// wetland and sediment terms [m3, t] unweighted.
void watershed_day_sums(int32_t j) {
  const float w = parm.hru_dafr(j);
  auto add = [](int32_t row, float v) { parm.wshddayo(row) += v; };
  add(1, parm.subp(j) * w);
  add(3, (parm.qday + parm.tloss) * w);
  add(4, parm.latq(j) * w);
  add(5, parm.sepbtm(j) * w);
  add(6, parm.qdr(j) * w);
  add(7, parm.etday * w);
  add(8, parm.tmx(j) * w);
  add(9, parm.tmn(j) * w);
  add(12, parm.sedyld(j));
  add(13, parm.pndsedin);
  add(14, parm.pndsedo);
  add(15, parm.pndsedc);
  add(16, parm.wetsedi);
  add(17, parm.wetsedo);
  add(18, parm.wetsedc);
  add(19, parm.pndev);
  add(20, parm.pndsep);
  add(21, parm.pndpcp);
  add(22, parm.pndflwi);
  add(23, parm.pndflwo);
  add(24, parm.wetev);
  add(25, parm.wetsep);
  add(26, parm.wetpcp);
  add(27, parm.wetflwi);
  add(28, parm.wetflwo);
  add(33, parm.pndflwi - parm.pndflwo);
  add(35, parm.sol_sw(j) * w);
  add(36, parm.snomlt * w);
  add(37, parm.snoev * w);
  add(38, parm.tloss * w);
  add(39, parm.snofall * w);
  add(40, parm.sedorgn(j) * w);
  add(41, parm.sedorgp(j) * w);
  add(42, parm.surqno3(j) * w);
  add(43, parm.surqsolp(j) * w);
  add(44, parm.nplnt(j) * w);
  add(45, parm.latno3(j) * w);
  add(46, parm.percn(j) * w);
  add(104, parm.gw_q(j) * w);
  add(105, parm.revapday * w);
  add(106, parm.gwseep * w);
  add(107, parm.rchrg(j) * w);
  add(108, parm.pet_day * w);
  add(109, parm.qtile * w);
  add(110, parm.no3gw(j) * w);
}

// Watershed water sums over the forecast period [mm], weighted by the HRU's share.
void forecast_sums(int32_t j) {
  const float w = parm.hru_dafr(j);
  const float v[16] = {parm.subp(j),           parm.snofall, parm.snomlt,   parm.snoev,
                       parm.qday + parm.tloss, parm.latq(j), parm.qtile,    parm.gw_q(j),
                       parm.revapday,          parm.gwseep,  parm.rchrg(j), parm.qdr(j),
                       parm.sepbtm(j),         parm.etday,   parm.pet_day,  parm.tloss};
  for (int32_t r = 1; r <= 16; ++r) parm.fcstaao(r) += v[r - 1] * w;
  if (parm.ihru == 1) parm.fcstcnt += 1;
}

}  // namespace

void sumv() {
  const int32_t j = parm.ihru;
  const float ha = parm.hru_ha(j);  //[ha]

  // -- 1. the HRU's pesticide loads of the day [mg, mg/ha], every day
  if (parm.hrupest(j) == 1) {
    for (int32_t k = 1; k <= parm.npmx; ++k) {
      parm.hrupstd(k, 1, j) = parm.pst_surq(k, j) * ha * 1.0e6f;
      parm.hrupstd(k, 2, j) = parm.pst_sed(k, j) * ha * 1.0e6f;
      parm.hrupstd(k, 3, j) = (parm.pst_surq(k, j) + parm.pst_sed(k, j)) * 1.0e6f;
      parm.hrupstd(k, 4, j) = parm.lat_pst(k) * ha * 1.0e6f;
    }
  }

  // -- 2. nothing is accumulated in the years that are not reported
  if (parm.curyr <= parm.nyskip) return;

  // -- 3. month sums of the HRU and of its impoundments
  hru_month_sums(j);
  impoundment_month_sums(j);

  // -- 4. watershed sums: daily in the first run, over the forecast period during a forecast
  if (parm.ffcst == 0) {
    if (parm.iscen == 1) watershed_day_sums(j);
  } else if (parm.ffcst == 1) {
    forecast_sums(j);
  }

  // -- 5. watershed pesticide sums [mg/ha, kg/ha]
  if (parm.hrupest(j) == 1) {
    const float w = parm.hru_dafr(j);
    for (int32_t k = 1; k <= parm.npmx; ++k) {
      parm.wpstdayo(k, 1) += parm.pst_surq(k, j) * w * 1.0e6f;
      parm.wpstdayo(k, 2) += parm.pst_sed(k, j) * w * 1.0e6f;
      parm.wpstdayo(k, 4) += parm.lat_pst(k) * w;
      parm.wpstdayo(k, 3) += parm.pstsol(k) * w;
    }
  }
}

}  // namespace kavo
