// Impoundment initialisation: the spillway and water-level defaults, units, surface-area laws,
// each HRU's share of its subbasin's pond and wetland (initial masses and watershed totals
// included), the settling factor from the top-soil texture and the watershed areas.
#include <gtest/gtest.h>

#include <cmath>

#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// Two HRUs of one subbasin, with fractions 0.25 and 0.75 of it and of the watershed, as the
// pond and wetland reader leaves them (one value set for both).
void two_hrus() {
  test::Counts c;
  c.mhru = 2;
  test::fresh_parm(c);
  parm.nhru = 2;
  parm.hru_fr(1) = 0.25f;
  parm.hru_fr(2) = 0.75f;
  parm.hru_dafr(1) = 0.25f;
  parm.hru_dafr(2) = 0.75f;
  parm.da_ha = 1000.0f;
}

void pond(float fr, float pvol, float evol, float psa, float esa, float vol) {
  for (int32_t j = 1; j <= 2; ++j) {
    parm.pnd_fr(j) = fr;
    parm.pnd_pvol(j) = pvol;
    parm.pnd_evol(j) = evol;
    parm.pnd_psa(j) = psa;
    parm.pnd_esa(j) = esa;
    parm.pnd_vol(j) = vol;
  }
}

void wetland(float fr, float nvol, float mxvol, float nsa, float mxsa, float vol) {
  for (int32_t j = 1; j <= 2; ++j) {
    parm.wet_fr(j) = fr;
    parm.wet_nvol(j) = nvol;
    parm.wet_mxvol(j) = mxvol;
    parm.wet_nsa(j) = nsa;
    parm.wet_mxsa(j) = mxsa;
    parm.wet_vol(j) = vol;
  }
}

// A principal volume of 10 (10^4 m3) and nothing else: emergency volume 11.1, areas 0.8 and
// 1.2 ha; the exponent log10 1.5 / log10 1.11 (about 3.9) is capped at 0.9 with the law
// through the principal spillway; the HRU of fraction 0.25 keeps a quarter.
TEST(ImpndInit, PondDefaultsLawAndShare) {
  two_hrus();
  pond(0.5f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  impnd_init();
  EXPECT_FLOAT_EQ(parm.bp2(1), 0.9f);
  EXPECT_NEAR(parm.bp1(1), 0.8f / std::pow(100000.0f, 0.9f), 1e-9f);
  EXPECT_NEAR(parm.bp1(1), 2.53e-5f, 0.01e-5f);
  EXPECT_FLOAT_EQ(parm.pnd_pvol(1), 25000.0f);
  EXPECT_FLOAT_EQ(parm.pnd_evol(1), 1.11f * 25000.0f);
  EXPECT_FLOAT_EQ(parm.pnd_psa(1), 0.2f);
  EXPECT_FLOAT_EQ(parm.pnd_esa(1), 0.3f);
  EXPECT_FLOAT_EQ(parm.pnd_pvol(2), 75000.0f);
  EXPECT_FLOAT_EQ(parm.pnd_fr(1), 0.5f);
  EXPECT_FLOAT_EQ(parm.wshd_pndfr, 0.5f);
  EXPECT_FLOAT_EQ(parm.wshd_pndha, 500.0f);
}

// A law below the cap passes through the emergency spillway; the initial volume is cut to the
// principal volume plus a tenth of the flood pool before the conversion.
TEST(ImpndInit, PondLawThroughTheEmergencySpillwayAndInitialVolumeCut) {
  two_hrus();
  pond(1.0f, 10.0f, 20.0f, 1.0f, 1.5f, 15.0f);
  impnd_init();
  const float b = std::log10(1.5f) / std::log10(2.0f);
  EXPECT_NEAR(parm.bp2(1), b, 1e-5f);
  EXPECT_NEAR(parm.bp1(1), 1.5f / std::pow(200000.0f, b), 1e-7f);
  EXPECT_FLOAT_EQ(parm.pnd_vol(1), 0.25f * 110000.0f);
  EXPECT_FLOAT_EQ(parm.pnd_vol(2), 0.75f * 110000.0f);
  // the law passes through the subbasin's emergency spillway point
  EXPECT_NEAR(parm.bp1(1) * std::pow(200000.0f, parm.bp2(1)), 1.5f, 1e-4f);
}

// Mended: the initial masses take the HRU's share as the volumes do, so the subbasin holds the
// mass the file gives once, and the watershed totals count each HRU's own pond. The end-of-run
// balance subtracts the sum of the HRUs' volumes, which is the initial total here.
TEST(ImpndInit, InitialMassesAndTotalsTakeTheHrusShare) {
  two_hrus();
  pond(0.5f, 10.0f, 20.0f, 1.0f, 1.5f, 5.0f);
  wetland(0.5f, 10.0f, 20.0f, 1.0f, 1.5f, 8.0f);
  for (int32_t j = 1; j <= 2; ++j) {
    parm.pnd_sed(j) = 200.0f;  // [mg/L]
    parm.pnd_no3(j) = 50.0f;   // [kg] of the whole subbasin pond
    parm.pnd_solp(j) = 10.0f;
    parm.pnd_orgn(j) = 25.0f;
    parm.pnd_orgp(j) = 5.0f;
    parm.wet_no3(j) = 160.0f;
    parm.wet_solp(j) = 8.0f;
    parm.wet_orgn(j) = 80.0f;
    parm.wet_orgp(j) = 24.0f;
  }
  impnd_init();
  EXPECT_FLOAT_EQ(parm.pnd_no3(1), 12.5f);
  EXPECT_FLOAT_EQ(parm.pnd_no3(2), 37.5f);
  EXPECT_FLOAT_EQ(parm.pnd_solp(1) + parm.pnd_solp(2), 10.0f);
  EXPECT_FLOAT_EQ(parm.pnd_orgn(1) + parm.pnd_orgn(2), 25.0f);
  EXPECT_FLOAT_EQ(parm.pnd_orgp(1) + parm.pnd_orgp(2), 5.0f);
  EXPECT_FLOAT_EQ(parm.wet_no3(1), 40.0f);
  EXPECT_FLOAT_EQ(parm.wet_solp(1) + parm.wet_solp(2), 8.0f);
  EXPECT_FLOAT_EQ(parm.wet_orgn(1) + parm.wet_orgn(2), 80.0f);
  EXPECT_FLOAT_EQ(parm.wet_orgp(1) + parm.wet_orgp(2), 24.0f);
  // concentrations are those of the file: 1 mg/L nitrate in both HRUs' ponds
  EXPECT_FLOAT_EQ(1000.0f * parm.pnd_no3(1) / parm.pnd_vol(1), 1.0f);
  EXPECT_FLOAT_EQ(parm.wshd_pndv, 50000.0f);
  EXPECT_FLOAT_EQ(parm.wshd_pndv, parm.pnd_vol(1) + parm.pnd_vol(2));
  EXPECT_FLOAT_EQ(parm.pnd_sed(1), 2.0e-4f);
  EXPECT_FLOAT_EQ(parm.wshd_pndsed, 2.0e-4f * 50000.0f);
}

// A pond or wetland without volume is switched off, its values scaled as they stand; an HRU
// with no pond or wetland fraction loses its initial water only.
TEST(ImpndInit, WithoutVolumeOrFraction) {
  two_hrus();
  pond(0.5f, 0.0f, 0.0f, 2.0f, 0.0f, 3.0f);
  wetland(0.3f, 0.0f, 0.0f, 2.0f, 0.0f, 3.0f);
  parm.pnd_sed(1) = 100.0f;
  impnd_init();
  EXPECT_EQ(parm.pnd_fr(1), 0.0f);
  EXPECT_EQ(parm.wet_fr(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.pnd_psa(1), 0.5f);
  EXPECT_FLOAT_EQ(parm.wet_nsa(2), 1.5f);
  EXPECT_FLOAT_EQ(parm.pnd_vol(2), 2.25f);
  EXPECT_FLOAT_EQ(parm.pnd_sed(1), 100.0f);  // not converted
  EXPECT_EQ(parm.wshd_pndv, 0.0f);
  EXPECT_EQ(parm.wshd_pndfr, 0.0f);
  EXPECT_EQ(parm.wshd_wetfr, 0.0f);

  two_hrus();
  pond(0.0f, 10.0f, 20.0f, 1.0f, 1.5f, 5.0f);
  wetland(0.0f, 10.0f, 20.0f, 1.0f, 1.5f, 5.0f);
  impnd_init();
  EXPECT_EQ(parm.pnd_vol(1), 0.0f);
  EXPECT_EQ(parm.wet_vol(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.pnd_pvol(1), 10.0f);  // nothing else changes
  EXPECT_FLOAT_EQ(parm.wet_nvol(1), 10.0f);
  EXPECT_EQ(parm.bp1(1), 0.0f);
}

// Wetland laws: through the maximum level also when the exponent is capped; defaults of the
// levels, areas and initial volume.
TEST(ImpndInit, WetlandLawsAndDefaults) {
  two_hrus();
  wetland(0.4f, 10.0f, 20.0f, 1.0f, 1.5f, 0.0f);
  impnd_init();
  const float b = std::log10(1.5f) / std::log10(2.0f);  // about 0.58
  EXPECT_NEAR(parm.bw2(1), b, 1e-5f);
  EXPECT_NEAR(parm.bw2(1), 0.585f, 1e-3f);
  EXPECT_NEAR(parm.bw1(1), 1.5f / std::pow(200000.0f, b), 1e-7f);
  EXPECT_FLOAT_EQ(parm.wet_vol(1), 0.25f * 100000.0f);  // the normal volume
  EXPECT_FLOAT_EQ(parm.wet_mxvol(2), 0.75f * 200000.0f);
  EXPECT_FLOAT_EQ(parm.wshd_wetfr, 0.4f);

  two_hrus();
  wetland(0.4f, 10.0f, 11.0f, 1.0f, 3.0f, 30.0f);
  impnd_init();
  EXPECT_FLOAT_EQ(parm.bw2(1), 0.9f);
  EXPECT_NEAR(parm.bw1(1), 3.0f / std::pow(110000.0f, 0.9f), 1e-8f);
  EXPECT_FLOAT_EQ(parm.wet_vol(1), 0.25f * 110000.0f);  // within the maximum volume

  two_hrus();
  wetland(0.4f, 0.0f, 20.0f, 0.0f, 0.0f, 0.0f);
  impnd_init();
  // normal volume 18, normal area 1.44 ha, maximum area 2.16 ha
  EXPECT_FLOAT_EQ(parm.wet_nvol(1), 0.25f * 180000.0f);
  EXPECT_FLOAT_EQ(parm.wet_nsa(1), 0.25f * 1.44f);
  EXPECT_FLOAT_EQ(parm.wet_mxsa(1), 0.25f * 2.16f);
}

// The settling factor from 20 % clay and 40 % silt: a median diameter of about 31.4 um and a
// factor of about 3.1e-3; the soil values become fractions; the reservoir area.
TEST(ImpndInit, SettlingFactorFromTheTopSoil) {
  two_hrus();
  parm.sol_clay(1, 1) = 20.0f;
  parm.silt(1) = 40.0f;
  parm.wshd_resfr = 2.0f;
  impnd_init();
  EXPECT_FLOAT_EQ(parm.sol_clay(1, 1), 0.2f);
  EXPECT_FLOAT_EQ(parm.silt(1), 0.4f);
  EXPECT_NEAR(parm.sed_stl(1), std::exp(-0.184f * 31.38f), 1e-5f);
  EXPECT_NEAR(parm.sed_stl(1), 3.1e-3f, 0.05e-3f);
  // no silt or clay: all sand, diameter exp(5.7)
  EXPECT_NEAR(parm.sed_stl(2), std::exp(-0.184f * std::exp(5.7f)), 1e-20f);
  EXPECT_FLOAT_EQ(parm.wshd_resha, 2000.0f);
}

}  // namespace
}  // namespace kavo
