// Input summary, second part: the subbasin, HRU and channel tables of "input.std" and the
// initial channel dimensions in "chan.deg".
#include <cstdint>
#include <string_view>

#include "common/write.h"
#include "helpers/units.h"
#include "output/output.h"
#include "output/tables.h"
#include "state/parm.h"

namespace kavo {

namespace {

// "x" when the feature is present, a blank otherwise.
const char* flag(bool present) {
  return present ? "x" : " ";
}

// The subbasin summary: latitude, elevation [m], HRU count and the pond, elevation-band and
// wetland flags (ponds and wetlands as given for the subbasin's first HRU). A subbasin
// without HRUs has no first HRU and shows neither flag.
void subbasins() {
  const int u = kInputStdUnit;
  write_fmt(u,
            "(/,T10,'Subbasin Input Summary:',/,T10,' Sub Latitude  Elev(m) #HRUs Ponds Elevbnds "
            "Wetlnd')");
  for (int32_t i = 1; i <= parm.subtot; ++i) {
    const int32_t h = parm.hru1(i);
    const bool first = h >= 1 && h <= parm.nhru;
    write_fmt(u, "(T10,I4,2F9.2,I6,3X,A1,6X,A1,7X,A1,2X)", i, parm.sub_lat(i), parm.sub_elev(i),
              parm.hrutot(i), flag(first && parm.pnd_fr(h) > 0.0f),
              flag(parm.elevb_fr(1, i) > 0.0f), flag(first && parm.wet_fr(h) > 0.0f));
  }
}

// The five HRU tables: shape and runoff, curve numbers and profile water [mm], soil and
// erosion, special features, groundwater.
void hrus() {
  const int u = kInputStdUnit;
  write_fmt(u,
            "(/,T10,'HRU Input Summary Table 1:',/,T10,' Sub   HRU   Area(ha) Slope SlpLgth(m) "
            "Ovrlnd_N CondII_CN',' TimeConc(hr) ESCO EPCO')");
  for (int32_t j = 1; j <= parm.nhru; ++j)
    write_fmt(u, "(T10,I4,1X,I5,F11.2,F6.3,F11.2,F9.3,F10.2,F13.3,2F5.2)", parm.hru_sub(j), j,
              parm.hru_ha(j), parm.hru_slp(j), parm.slsubbsn(j), parm.ov_n(j), parm.cn2(j),
              parm.tconc(j), parm.esco(j), parm.epco(j));

  // -- curve numbers: the land cover of the HRU's first crop, "NOCR" for an HRU without one
  write_fmt(u,
            "(/,T10,'HRU CN Input Summary Table:',/,T10,' Sub   HRU   Area(ha)  LULC      Soil    "
            "CN1    CN2    ','CN3  Wilting Point (mm H2O)  Field Capacity (mm H2O)','  Saturation "
            "(mm H2O)')");
  for (int32_t j = 1; j <= parm.nhru; ++j)
    write_fmt(u, "(T10,I4,1X,I5,F11.2,2X,A4,2X,A8,3F7.1,18X,F6.1,19X,F6.1,15X,F6.1)",
              parm.hru_sub(j), j, parm.hru_ha(j), tables::lulc(j), parm.snam(j), parm.cn1(j),
              parm.cn2(j), parm.cn3(j), parm.sol_sumwp(j), parm.sol_sumfc(j), parm.sol_sumul(j));

  write_fmt(u,
            "(/,T10,'HRU Input Summary Table 2:',/,T10,' Sub   HRU   Area(ha)         SoilName "
            "Hydgrp MaxRtDpth','(mm) Albedo USLE_K USLE_P USLE_LS ProfileAWC(mm) IniSoil','H2O(mm)"
            "')");
  for (int32_t j = 1; j <= parm.nhru; ++j)
    write_fmt(u, "(T10,I4,1X,I5,F11.2,1X,A16,3X,A1,3X,F14.2,3F7.2,F8.2,F11.3,F15.3)",
              parm.hru_sub(j), j, parm.hru_ha(j), parm.snam(j), parm.hydgrp(j), parm.sol_zmx(j),
              parm.sol_alb(j), parm.usle_k(j), parm.usle_p(j), parm.usle_ls(j), parm.sol_sumfc(j),
              parm.sol_sw(j));

  write_fmt(u,
            "(/,T10,'HRU Input Summary Table 3:',/,T10,' Sub   HRU   Area(ha) Urban Irrig "
            "DrainTiles Pothole',' Pstcide Biomix')");
  for (int32_t j = 1; j <= parm.nhru; ++j)
    write_fmt(u, "(T10,I4,1X,I5,F11.2,3X,A1,5X,A1,8X,A1,8X,A1,6X,A1,5X,F6.2)", parm.hru_sub(j), j,
              parm.hru_ha(j), flag(parm.iurban(j) > 0), parm.kirr(j), flag(parm.ddrain(j) > 0.0f),
              flag(parm.ipot(j) == j), flag(parm.hrupest(j) > 0), parm.biomix(j));

  write_fmt(u,
            "(/,T10,'HRU Input Summary Table 4 (Groundwater):',/,T10,' Sub   HRU   Area(ha) "
            "GWdelay(days), GWalpha(days)',' GWQmin(mm) GWrevap Revapmin(mm) Deepfr NO3(ppm)',' "
            "SolP(ppm)')");
  for (int32_t j = 1; j <= parm.nhru; ++j)
    write_fmt(u, "(T10,I4,1X,I5,F11.2,2F14.3,F11.3,F8.3,F13.3,F7.3,F9.3,F10.3)", parm.hru_sub(j), j,
              parm.hru_ha(j), parm.delay(j), parm.alpha_bf(j), parm.gwqmn(j), parm.gw_revap(j),
              parm.revapmn(j), parm.rchrg_dp(j), parm.gwno3(j), parm.gwminp(j));
}

// Tributary and main channels of every subbasin; with Muskingum routing also the storage
// constant [h]. The tributary length [km] is that of the subbasin's first HRU over its share
// of the subbasin (0 for a subbasin without HRUs).
void channels() {
  const int u = kInputStdUnit;
  const bool muskingum = parm.irte == 1;
  write_fmt(u, "(/,T10,'Tributary/Main Channel Characteristics')");
  if (muskingum)
    write_fmt(u,
              "(T10,'     |--------------Tributary--------------------|','---------------------"
              "Main---------------------------','-------|',/,T10,' Sub  Length(km) Slope "
              "Width(m) Cond(mm/hr)     N',1X,'Length(km) Slope Width(m) Depth(m) Cond(mm/hr)   "
              "  N','  MSK_K')");
  else
    write_fmt(u,
              "(T10,'     |--------------Tributary--------------------|','---------------------"
              "Main---------------------------|',/,T10,' Sub  Length(km) Slope Width(m) "
              "Cond(mm/hr)     N',1X,'Length(km) Slope Width(m) Depth(m) Cond(mm/hr)     N')");
  for (int32_t i = 1; i <= parm.subtot; ++i) {
    const int32_t h = parm.hru1(i);
    const float trib = h >= 1 && h <= parm.nhru ? parm.ch_l1(h) / parm.hru_fr(h) : 0.0f;
    FormatWrite w(u, muskingum ? "(T10,I4,2X,F10.2,F6.3,F9.2,F12.4,1X,F5.3,1X,F10.2,F6.3,2F9.2,"
                                 "F12.4,1X,F5.3,1X,F6.3)"
                               : "(T10,I4,2X,F10.2,F6.3,F9.2,F12.4,1X,F5.3,1X,F10.2,F6.3,2F9.2,"
                                 "F12.4,1X,F5.3)");
    w << i << trib << parm.ch_s(1, i) << parm.ch_w(1, i) << parm.ch_k(1, i) << parm.ch_n(1, i)
      << parm.ch_l2(i) << parm.ch_s(2, i) << parm.ch_w(2, i) << parm.ch_d(i) << parm.ch_k(2, i)
      << parm.ch_n(2, i);
    if (muskingum) w << parm.msk_co1 * parm.phi(10, i) + parm.msk_co2 * parm.phi(13, i);
    w.close();
  }
}

}  // namespace

// The input tables of "input.std" and the initial depth [m], width [m] and slope [m/m] of
// every reach in "chan.deg".
void std2() {
  subbasins();
  hrus();
  channels();
  for (int32_t j = 1; j <= parm.nrch; ++j)
    write_fmt(kChanDegUnit, "(I4,3F12.4)", j, parm.ch_d(j), parm.ch_w(2, j), parm.ch_s(2, j));
}

}  // namespace kavo
