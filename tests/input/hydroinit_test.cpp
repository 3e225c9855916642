// Hydrologic initialisation: times of concentration, lag and release factors, channel
// coefficients, bank-storage recession, and the sub-daily unit hydrograph; then the whole
// initialisation after reading on the example basin.
#include <gtest/gtest.h>

#include <cmath>

#include "common/units.h"
#include "driver/driver.h"
#include "e2e/e2e_util.h"
#include "input/input.h"
#include "state/parm.h"
#include "state/state.h"
#include "support/test_support.h"

namespace kavo {
namespace {

class Hydroinit : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhru = 3;
    c.msub = 3;
    c.mch = 3;
    c.mlyr = 4;
    test::fresh_parm(c);
    parm.surlag = 4.0f;
  }
  // Subbasin 1 of 10 km2, the whole watershed, with two HRUs of 5 km2 and a 4 km tributary.
  void one_subbasin() {
    parm.da_km = 10.0f;
    parm.sub_fr(1) = 1.0f;
    parm.hru1(1) = 1;
    parm.ch_n(1, 1) = 0.05f;
    parm.ch_s(1, 1) = 0.01f;
    parm.nhru = 2;
    const float slsubbsn[] = {50.0f, 100.0f}, ov_n[] = {0.1f, 0.2f}, slp[] = {0.05f, 0.02f};
    for (int j = 1; j <= 2; ++j) {
      parm.hru_sub(j) = 1;
      parm.hru_dafr(j) = 0.5f;
      parm.ch_l1(j) = 4.0f;
      parm.slsubbsn(j) = slsubbsn[j - 1];
      parm.ov_n(j) = ov_n[j - 1];
      parm.hru_slp(j) = slp[j - 1];
      parm.slsoil(j) = 50.0f;
      parm.sol_nly(j) = 2;
      parm.sol_k(1, j) = 5.0f;
      parm.sol_k(2, j) = 10.4f;
      parm.alpha_bf(j) = 0.02f * j;
    }
  }
};

// Overland time 0.0556 (L n)^0.6 / S^0.3, tributary time L 0.62 n^0.75 / (A^0.125 S^0.375).
TEST_F(Hydroinit, TimesOfConcentrationAndRunoffLag) {
  one_subbasin();
  hydroinit();
  EXPECT_NEAR(parm.t_ov(1), 0.35873f, 1e-4f);
  EXPECT_NEAR(parm.t_ov(2), 1.08489f, 1e-4f);
  EXPECT_NEAR(parm.sub_tc(1), 2.19069f, 1e-4f);  // with the overland time of the last HRU
  EXPECT_FLOAT_EQ(parm.ch_l1(1), 2.0f);          // half the tributary for half the area
  EXPECT_FLOAT_EQ(parm.ch_l1(2), 2.0f);
  EXPECT_NEAR(parm.tconc(1), 0.96167f, 1e-4f);
  EXPECT_NEAR(parm.tconc(2), 1.68783f, 1e-4f);
  EXPECT_NEAR(parm.brt(1), 0.98438f, 1e-4f);
  EXPECT_NEAR(parm.brt(2), 0.90651f, 1e-4f);

  SetUp();
  one_subbasin();
  parm.isproj = 2;
  hydroinit();
  EXPECT_EQ(parm.brt(1), 1.0f);
  EXPECT_EQ(parm.brt(2), 1.0f);
}

TEST_F(Hydroinit, LateralAndTileReleaseFractions) {
  one_subbasin();
  parm.lat_ttime(1) = 2.0f;  // days, as read
  parm.ldrain(1) = 2;
  parm.gdrain(1) = 24.0f;
  parm.ldrain(2) = 2;
  parm.gdrain(2) = 0.01f;  // not above the limit
  hydroinit();
  EXPECT_FLOAT_EQ(parm.lat_ttime(1), 1.0f - std::exp(-0.5f));
  EXPECT_FLOAT_EQ(parm.lat_ttime(2), 1.0f - std::exp(-0.02f));  // 10.4 x 50 m / 10.4 mm/h
  EXPECT_FLOAT_EQ(parm.tile_ttime(1), 1.0f - std::exp(-1.0f));
  EXPECT_EQ(parm.tile_ttime(2), 0.0f);

  // no drain layer; a soil whose layers do not conduct releases no lateral flow
  SetUp();
  one_subbasin();
  parm.gdrain(1) = 24.0f;
  parm.sol_k(1, 2) = 0.0f;
  parm.sol_k(2, 2) = 0.0f;
  hydroinit();
  EXPECT_EQ(parm.tile_ttime(1), 0.0f);
  EXPECT_EQ(parm.lat_ttime(2), 0.0f);
}

TEST_F(Hydroinit, ChannelCoefficientsAndBankStorage) {
  one_subbasin();
  parm.ch_w(2, 1) = 10.0f;
  parm.ch_d(1) = 1.0f;
  parm.ch_s(2, 1) = 0.001f;
  parm.ch_l2(1) = 10.0f;
  parm.ch_n(2, 1) = 0.05f;
  // reach 2 has a channel but no subbasin with HRUs
  parm.ch_w(2, 2) = 10.0f;
  parm.ch_d(2) = 1.0f;
  parm.ch_l2(2) = 5.0f;
  hydroinit();
  EXPECT_FLOAT_EQ(parm.chside(1), 2.0f);
  EXPECT_NEAR(parm.phi(5, 1), 4.228f, 5e-4f);
  EXPECT_FLOAT_EQ(parm.alpha_bnk(1), 0.02f);  // the first HRU's groundwater recession
  EXPECT_FLOAT_EQ(parm.alpha_bnke(1), std::exp(-0.02f));
  EXPECT_EQ(parm.chside(2), 0.0f);
  EXPECT_EQ(parm.phi(5, 2), 0.0f);
  EXPECT_EQ(parm.alpha_bnk(2), 0.0f);
  EXPECT_EQ(parm.alpha_bnke(2), 0.0f);

  SetUp();
  one_subbasin();
  parm.alpha_bnk(1) = 0.3f;  // given in the reach file
  hydroinit();
  EXPECT_FLOAT_EQ(parm.alpha_bnk(1), 0.3f);
  EXPECT_FLOAT_EQ(parm.alpha_bnke(1), std::exp(-0.3f));
  EXPECT_EQ(parm.phi(5, 1), 0.0f);  // no channel length: no coefficients
}

// Unit hydrographs straight from a subbasin's time of concentration (no HRUs to recompute it).
class UnitHydrograph : public Hydroinit {
 protected:
  void run(float tc1, float tc2 = 0.0f, int32_t ievent = 2) {
    parm.ievent = ievent;
    parm.sub_tc(1) = tc1;
    parm.sub_tc(2) = tc2;
    hydroinit();
  }
  float sum(int32_t s) const {
    float total = 0.0f;
    for (int k = 1; k <= 49; ++k) total += parm.uh(s, k);
    return total;
  }
};

// tc 10 h: base time 6.5 h, peak at 2.44 h, seven hourly ordinates.
TEST_F(UnitHydrograph, TriangleOverSevenHours) {
  run(10.0f, 100.0f);
  ASSERT_EQ(parm.itb(1), 7);
  const float expected[] = {0.2051f, 0.6154f, 0.8410f, 0.7385f, 0.4923f, 0.2462f, 0.0615f};
  for (int k = 1; k <= 7; ++k)
    EXPECT_NEAR(parm.uh(1, k), expected[k - 1] / 3.2f, 1e-4f) << "hour " << k;
  EXPECT_EQ(parm.uh(1, 8), 0.0f);
  EXPECT_NEAR(sum(1), 1.0f, 1e-6f);
  // tc 100 h: the base time is capped at 48 h, 49 ordinates, the second subbasin sums to 1 too
  EXPECT_EQ(parm.itb(2), 49);
  EXPECT_NEAR(sum(2), 1.0f, 1e-6f);
  EXPECT_GT(parm.uh(2, 48), 0.0f);
}

TEST_F(UnitHydrograph, DailyRunsHaveNone) {
  for (int32_t ievent : {0, 1}) {
    SetUp();
    run(10.0f, 10.0f, ievent);
    EXPECT_EQ(parm.itb(1), 0);
    EXPECT_EQ(sum(1), 0.0f);
  }
}

// A base time of 1 h or less leaves every ordinate at 0; the runoff then all goes into the
// first hour instead of being divided by a zero sum.
TEST_F(UnitHydrograph, ShortBaseTimePutsTheRunoffInTheFirstHour) {
  struct Case {
    float tc, tb_adj;
    int32_t itb;
  };
  const Case cases[] = {{0.0f, 0.0f, 1},       // tb 0.5 h
                        {1.0f, -0.1f, 2},      // tb exactly 1 h
                        {0.0f, -10.0f, 1},     // tb below 0
                        {0.0f, -1.0e10f, 1}};  // far below 0
  for (const Case& c : cases) {
    SetUp();
    parm.tb_adj = c.tb_adj;
    run(c.tc);
    EXPECT_EQ(parm.itb(1), c.itb) << c.tc << " " << c.tb_adj;
    EXPECT_EQ(parm.uh(1, 1), 1.0f) << c.tc << " " << c.tb_adj;
    EXPECT_EQ(sum(1), 1.0f) << c.tc << " " << c.tb_adj;
  }
}

// The example basin read and initialised in-process: each slot of its command list carries
// the area upstream of it, every reach has its coefficients and bank-storage recession.
TEST(InitialisationOfTheExampleBasin, DrainageAreasAndReachCoefficients) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  units().close_all();
  parm = Parm();
  read_basin();

  const float a1 = 22.406f, a2 = 24.584f, a3 = 8.292f;
  EXPECT_NEAR(parm.da_km, a1 + a2 + a3, 1e-4f);
  // subbasins 1..3 -> slots 1..3; route 1 -> 4; add 4+2 -> 5; route 2 -> 6; add 6+3 -> 7;
  // route 3 -> 8
  const float slot[] = {a1, a2, a3, a1, a1 + a2, a1 + a2, a1 + a2 + a3, a1 + a2 + a3};
  for (int s = 1; s <= 8; ++s) EXPECT_NEAR(parm.hyd_dakm(s), slot[s - 1], 1e-3f) << "slot " << s;
  EXPECT_NEAR(parm.rch_dakm(1), a1, 1e-3f);
  EXPECT_NEAR(parm.rch_dakm(2), a1 + a2, 1e-3f);
  EXPECT_NEAR(parm.rch_dakm(3), a1 + a2 + a3, 1e-3f);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_GT(parm.phi(5, k), 0.0f) << "reach " << k;
    EXPECT_GT(parm.phi(10, k), 0.0f) << "reach " << k;
    EXPECT_GT(parm.alpha_bnk(k), 0.0f) << "reach " << k;
    EXPECT_FLOAT_EQ(parm.alpha_bnke(k), std::exp(-parm.alpha_bnk(k))) << "reach " << k;
    EXPECT_GT(parm.sub_tc(k), 0.0f) << "subbasin " << k;
  }
  EXPECT_FLOAT_EQ(parm.alpha_bnk(1), 0.054f);  // groundwater recession of HRU 1
  float fr = 0.0f;
  for (int j = 1; j <= parm.nhru; ++j) fr += parm.hru_dafr(j);
  EXPECT_NEAR(fr, 1.0f, 1e-5f);
  units().close_all();
}

}  // namespace
}  // namespace kavo
