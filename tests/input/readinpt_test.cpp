#include <gtest/gtest.h>

#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// Places HRU j in subbasin 1 of area_km [km2], the basin's only subbasin, with the slopes and
// roughnesses its subbasin and HRU files would give (the area and time initialisation after
// the soils needs them).
void in_subbasin_1(int32_t j, float area_km) {
  parm.subtot = 1;
  parm.sub_km(1) = area_km;
  parm.hru1(1) = 1;
  parm.hru_sub(j) = 1;
  parm.ch_s(1, 1) = 0.01f;
  parm.ch_n(1, 1) = 0.05f;
  parm.hru_slp(j) = 0.05f;
  parm.slsubbsn(j) = 50.0f;
  parm.ov_n(j) = 0.1f;
}

class ReadInpt : public ::testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhru = 2;
    c.mlyr = 5;
    c.mpdb = 20;
    c.mpst = 3;
    test::fresh_parm(c);
    parm.da_km = 2.0f;
    parm.psp = 0.4f;
    parm.nactfr = 0.02f;
  }
  // A two-layer loam for HRU j, in subbasin 1.
  void soil(int32_t j) {
    in_subbasin_1(j, 2.0f);
    parm.hru_km(j) = 1.0f;
    parm.ffc(j) = 0.5f;
    parm.cn2(j) = 75.0f;
    parm.sol_nly(j) = 2;
    const float z[] = {10.0f, 300.0f};
    for (int l = 1; l <= 2; ++l) {
      parm.sol_z(l, j) = z[l - 1];
      parm.sol_bd(l, j) = 1.5f;
      parm.sol_clay(l, j) = 20.0f;
      parm.sol_awc(l, j) = 0.15f;
      parm.sol_k(l, j) = 10.0f;
      parm.sol_cbn(l, j) = 1.0f;
    }
  }
};

TEST_F(ReadInpt, RoutedPesticideBecomesItsSlotAndInUseCountComesFromTheFlags) {
  parm.npmx = 3;  // next free slot after two registrations
  parm.npno(1) = 7;
  parm.nope(7) = 1;
  parm.npno(2) = 12;
  parm.nope(12) = 2;
  parm.pstflg(7) = 1;
  parm.pstflg(12) = 1;
  parm.irtpest = 12;
  readinpt();
  EXPECT_EQ(parm.irtpest, 2);
  EXPECT_EQ(parm.npmx, 2);
}

TEST_F(ReadInpt, NoPesticidesAndNoHrus) {
  parm.npmx = 1;
  readinpt();
  EXPECT_EQ(parm.irtpest, 0);
  EXPECT_EQ(parm.npmx, 0);
  EXPECT_EQ(parm.wshd_sw, 0.0f);
  EXPECT_EQ(parm.basno3i, 0.0f);
}

TEST_F(ReadInpt, RoutedPesticideOutsideTheDatabaseIsRefused) {
  parm.irtpest = 21;
  EXPECT_THROW(readinpt(), InputError);
}

TEST_F(ReadInpt, InitialisesTheSoilOfEveryHru) {
  parm.nhru = 2;
  soil(1);
  soil(2);
  parm.sol_no3(1, 2) = 10.0f;  // mg/kg, HRU 2 only
  readinpt();
  for (int j = 1; j <= 2; ++j) {
    EXPECT_NEAR(parm.sol_sumfc(j), 45.0f, 1e-3f) << "HRU " << j;
    EXPECT_NEAR(parm.sol_sw(j), 22.5f, 1e-3f) << "HRU " << j;
    EXPECT_NEAR(parm.sol_solp(1, j), 5.0f * 0.15f, 1e-5f) << "HRU " << j;
  }
  EXPECT_NEAR(parm.sol_no3(1, 2), 10.0f * 0.15f, 1e-5f);
  EXPECT_NEAR(parm.wshd_sw, 22.5f, 1e-3f);
}

// A silt loam HRU read from its soil and soil-chemistry files and initialised: the profile is
// reshaped to 10/300/450/600/1000 mm, and splitting layers neither creates nor loses water,
// nitrate or phosphorus.
TEST(ReadInptSoilFiles, SiltLoamHruFromItsFiles) {
  test::Counts c;
  c.mlyr = 5;
  c.mpdb = 20;
  c.mpst = 2;
  test::fresh_parm(c);
  test::ScratchDir dir;
  dir.copy_from(KAVO_FIXTURES "/soil_loam");
  parm.npmx = 1;
  parm.ihru = 1;
  units().open(kChmUnit, "loam.chm");
  readchm();
  units().open(kSolUnit, "loam.sol");
  readsol();
  ASSERT_EQ(parm.sol_nly(1), 5);
  const float z[] = {10, 300, 450, 600, 1000};
  for (int l = 1; l <= 5; ++l) EXPECT_FLOAT_EQ(parm.sol_z(l, 1), z[l - 1]) << "layer " << l;

  parm.nhru = 1;
  in_subbasin_1(1, 5.0f);
  parm.hru_km(1) = 5.0f;
  parm.da_km = 5.0f;
  parm.ffc(1) = 0.5f;
  parm.cn2(1) = 75.0f;
  parm.psp = 0.4f;
  parm.nactfr = 0.02f;
  parm.pstflg(12) = 1;
  parm.skoc(12) = 100.0f;
  readinpt();

  // field capacity: 0.20 x 300 + 0.18 x 300 + 0.16 x 400 mm
  EXPECT_NEAR(parm.sol_sumfc(1), 178.0f, 1e-3f);
  EXPECT_NEAR(parm.sol_sw(1), 89.0f, 1e-3f);
  // nitrate: 8, 4, 2 mg/kg over the three layers of the file
  EXPECT_NEAR(parm.basno3i, 8 * 4.2f + 4 * 4.35f + 2 * 6.0f, 1e-3f);
  float solp = 0.0f;
  for (int l = 1; l <= 5; ++l) solp += parm.sol_solp(l, 1);
  EXPECT_NEAR(solp, 15 * 4.2f + 6 * 4.35f + 5 * 6.0f, 1e-3f);  // layer 3 takes 5 mg/kg
  // pesticide 12: slot 1, 1 mg/kg in the 10 mm top layer
  EXPECT_EQ(parm.npmx, 1);
  EXPECT_FLOAT_EQ(parm.plt_pst(1, 1), 0.5f);
  EXPECT_NEAR(parm.sol_pst(1, 1, 1), 0.14f, 1e-6f);
  EXPECT_NEAR(parm.sol_kp(1, 1, 4), 0.8f, 1e-6f);
}

}  // namespace
}  // namespace kavo
