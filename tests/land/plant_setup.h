// A one-HRU model state with a growing plant, set by hand, for the plant routines.
#pragma once

#include <cmath>
#include <cstdint>

#include "input/input.h"
#include "land/hru_setup.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo::test {

// One HRU in subbasin 1, rotation year 1, crop slot 1 holding plant 1 (an annual of class 4)
// of a two-record plant database. Soil: layers to 10/300/1000 mm holding 10/50/100 mm of water,
// field capacity 200 mm and saturation 300 mm above wilting point in the profile, nitrate
// 5/20/20 and labile P 2/8/8 kg/ha. Weather: 20 deg C, radiation 20 MJ/m2, CO2 330 ppm, no
// vapour-pressure deficit. Day length 12 h, shortest day 9 h, dormancy threshold 1 h.
inline void plant_hru() {
  Counts c;
  c.mcrdb = 2;
  c.mlyr = 5;
  c.mcr = 3;
  c.mapp = 3;
  c.mcut = 3;
  one_hru(c);
  parm.hru_dafr(1) = 0.25f;
  parm.curyr = 1;
  parm.nyskip = 0;
  parm.iida = 100;
  parm.nrot(1) = 0;
  parm.igro(1) = 1;
  parm.idorm(1) = 0;
  parm.idplt(1, 1, 1) = 1;
  parm.phu_plt(1, 1, 1) = 1500.0f;

  // -- plant 1: an annual (corn-like)
  parm.idc(1) = 4;
  parm.t_base(1) = 8.0f;
  parm.t_opt(1) = 25.0f;
  parm.ext_coef(1) = 0.65f;
  parm.bio_e(1) = 39.0f;
  parm.wavp(1) = 7.2f;
  ascrv(0.05f, 0.95f, 0.15f, 0.5f, parm.leaf1(1), parm.leaf2(1));
  parm.blai(1) = 6.0f;
  parm.dlai(1) = 0.7f;
  parm.chtmx(1) = 2.5f;
  parm.hvsti(1) = 0.5f;
  parm.pltnfr(1, 1) = 0.047f;
  parm.pltnfr(2, 1) = 0.0177f;
  parm.pltnfr(3, 1) = 0.0138f;
  parm.pltpfr(1, 1) = 0.0048f;
  parm.pltpfr(2, 1) = 0.0018f;
  parm.pltpfr(3, 1) = 0.0014f;
  // the fraction curves through half maturity and near maturity, as the database reader fits
  // them (shape of (fr - fr3) / (fr1 - fr3) rising from 0 to 1)
  ascrv(1.0f - (0.0177f - 0.0138f) / (0.047f - 0.0138f), 1.0f - 0.00001f / (0.047f - 0.0138f), 0.5f,
        1.0f, parm.bio_n1(1), parm.bio_n2(1));
  ascrv(1.0f - (0.0018f - 0.0014f) / (0.0048f - 0.0014f), 1.0f - 0.00001f / (0.0048f - 0.0014f),
        0.5f, 1.0f, parm.bio_p1(1), parm.bio_p2(1));

  // -- soil
  parm.sol_nly(1) = 3;
  const float z[] = {10.0f, 300.0f, 1000.0f};
  const float st[] = {10.0f, 50.0f, 100.0f};
  const float no3[] = {5.0f, 20.0f, 20.0f};
  const float solp[] = {2.0f, 8.0f, 8.0f};
  for (int32_t k = 1; k <= 3; ++k) {
    parm.sol_z(k, 1) = z[k - 1];
    parm.sol_st(k, 1) = st[k - 1];
    parm.sol_no3(k, 1) = no3[k - 1];
    parm.sol_solp(k, 1) = solp[k - 1];
  }
  parm.sol_sw(1) = 160.0f;
  parm.sol_sumfc(1) = 200.0f;
  parm.sol_sumul(1) = 300.0f;
  parm.sol_zmx(1) = 1000.0f;
  parm.epco(1) = 1.0f;
  parm.ubw = 10.0f;
  parm.uobw = 1.0f - std::exp(-10.0f);
  parm.n_updis = 20.0f;
  parm.uobn = 1.0f - std::exp(-20.0f);
  parm.p_updis = 20.0f;
  parm.uobp = 1.0f - std::exp(-20.0f);

  // -- weather of the day
  parm.tmpav(1) = 20.0f;
  parm.tmn(1) = 14.0f;
  parm.tmp_an(1) = 12.0f;
  parm.hru_ra(1) = 20.0f;
  parm.co2(1) = 330.0f;
  parm.vpd = 0.0f;
  parm.phutot(1) = 4000.0f;
  parm.dayl(1) = 12.0f;
  parm.daylmn(1) = 9.0f;
  parm.dormhr(1) = 1.0f;
}

// The daily resets that the day driver makes before the plant routines run: stress factors 1,
// the day's uptakes and the HRU's daily working values 0.
inline void start_day() {
  parm.strsw(1) = parm.strsn(1) = parm.strsp(1) = parm.strstmp(1) = 1.0f;
  parm.nplnt(1) = parm.pplnt(1) = 0.0f;
  parm.ep_day = parm.es_day = parm.fixn = parm.bioday = parm.sol_rd = parm.uno3d = 0.0f;
}

}  // namespace kavo::test
