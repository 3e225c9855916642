// Irrigation diversions from a reach and a reservoir: the trigger of the land phase, the
// limits of the minimum flow, the diverted share and the largest daily diversion, and only
// the water the HRU used leaving the source.
#include <gtest/gtest.h>

#include "input/input.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// Reach 1 and reservoir 1; HRUs 1 (100 ha) and 2 (50 ha) draw on the reach, HRU 3 (20 ha) is
// the pothole HRU drawing on it, HRU 4 (100 ha) draws on the reservoir. Soils with 40 mm of
// room below field capacity (120 mm). Day 180.
void diversion_hrus() {
  test::Counts c;
  c.mhru = 4;
  c.mlyr = 4;
  c.mapp = 3;
  test::fresh_parm(c);
  parm.nhru = 4;
  parm.curyr = 1;
  parm.iida = 180;
  parm.inum1 = 1;
  const float ha[] = {100.0f, 50.0f, 20.0f, 100.0f};
  for (int32_t j = 1; j <= 4; ++j) {
    parm.hru_ha(j) = ha[j - 1];
    parm.hru_sub(j) = 1;
    parm.ipot(j) = 3;
    parm.irrsc(j) = j == 4 ? 2 : 1;
    parm.irrno(j) = 1;
    parm.flowfr(j) = 1.0f;
    parm.divmax(j) = 120.0f;
    parm.nro(j) = parm.nirr(j) = parm.nair(j) = 1;
    parm.sol_nly(j) = 2;
    parm.sol_fc(1, j) = 40.0f;
    parm.sol_fc(2, j) = 80.0f;
    parm.sol_st(1, j) = 20.0f;
    parm.sol_st(2, j) = 60.0f;
    parm.sol_sumfc(j) = 120.0f;
    parm.sol_sw(j) = 80.0f;
    parm.strsw(j) = 1.0f;
  }
  irr_source_index();
}

// A scheduled irrigation of depth amt [mm] on HRU j, dated day 180.
void schedule(int32_t j, float amt) {
  parm.iir(1, 1, j) = 180;
  parm.irr_amt(1, 1, j) = amt;
}

TEST(IrrRch, NothingAtOrBelowTheMinimumFlow) {
  diversion_hrus();
  schedule(1, 30.0f);
  parm.flowmin(1) = 0.5f;
  parm.rtwtr = 43200.0f;  // 0.5 m3/s
  parm.rchstor(1) = 1.0e6f;
  irr_rch();
  EXPECT_FLOAT_EQ(parm.aird(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.rchstor(1), 1.0e6f);
  EXPECT_EQ(parm.nirr(1), 1);
}

// divmax -1 (10^4 m3) on 100 ha: at most 10 mm; the storage gives first.
TEST(IrrRch, NegativeLargestDiversionIsAVolume) {
  diversion_hrus();
  schedule(1, 30.0f);
  parm.divmax(1) = -1.0f;
  parm.rtwtr = 50000.0f;
  parm.rchstor(1) = 4000.0f;
  parm.sedrch = 10.0f;
  irr_rch();
  EXPECT_FLOAT_EQ(parm.aird(1), 10.0f);
  EXPECT_FLOAT_EQ(parm.rchstor(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.rtwtr, 44000.0f);
  EXPECT_FLOAT_EQ(parm.sedrch, 10.0f * 44000.0f / 50000.0f);
  EXPECT_EQ(parm.nirr(1), 2);
}

// Two HRUs on automatic irrigation (a fill to field capacity each) on 100000 m3 of outflow
// with a minimum of 0.5 m3/s (43200 m3): the first takes the 40 mm its soil holds, the second
// what is left above the minimum; with a diverted share above 1 the minimum still stays.
TEST(IrrRch, SeveralHrusShareTheWaterAboveTheMinimumFlow) {
  for (float share : {1.0f, 3.0f}) {
    diversion_hrus();
    for (int32_t j : {1, 2}) {
      parm.auto_wstr(1, 1, j) = 20.0f;
      parm.wstrs_id(1, 1, j) = 2;
      parm.flowmin(j) = 0.5f;
      parm.flowfr(j) = share;
    }
    parm.sol_st(1, 2) = 0.0f;  // HRU 2: 60 mm of room
    parm.sol_sw(2) = 60.0f;
    parm.rtwtr = 100000.0f;
    irr_rch();
    EXPECT_FLOAT_EQ(parm.aird(1), 40.0f) << share;
    EXPECT_NEAR(parm.aird(2), 16800.0f / 500.0f, 1e-4f) << share;
    EXPECT_NEAR(parm.rtwtr, 43200.0f, 0.01f) << share;
    EXPECT_EQ(parm.nirr(1), 1) << share;  // automatic irrigation advances no operation
  }
}

// A negative minimum flow (-0.5 m3/s) would offer more than the reach holds: the HRU gets
// at most the 10000 m3 of the reach, 10 of the 40 mm its soil could take.
TEST(IrrRch, NegativeMinimumFlowOffersAtMostTheReachWater) {
  diversion_hrus();
  parm.auto_wstr(1, 1, 1) = 20.0f;
  parm.wstrs_id(1, 1, 1) = 2;
  parm.flowmin(1) = -0.5f;
  parm.rtwtr = 10000.0f;
  irr_rch();
  EXPECT_FLOAT_EQ(parm.aird(1), 10.0f);
  EXPECT_FLOAT_EQ(parm.rtwtr, 0.0f);
  EXPECT_FLOAT_EQ(parm.rchstor(1), 0.0f);
}

// The diverted share of the water above the minimum: half of 100000 m3 is 50 mm on 100 ha,
// of which the soil takes 40 mm; only those 40000 m3 leave the reach.
TEST(IrrRch, OnlyWhatTheSoilTookLeavesTheReach) {
  diversion_hrus();
  schedule(1, 0.0f);  // zero depth: a fill to field capacity
  parm.flowfr(1) = 0.5f;
  parm.rtwtr = 100000.0f;
  irr_rch();
  EXPECT_FLOAT_EQ(parm.aird(1), 40.0f);
  EXPECT_FLOAT_EQ(parm.rtwtr, 60000.0f);
  EXPECT_FLOAT_EQ(parm.aairr(1), 40.0f);
  EXPECT_FLOAT_EQ(parm.hrumono(22, 1), 40.0f);
}

// The land phase's rule: a dated operation fires on its date only, whatever the heat units;
// an undated one by heat units.
TEST(IrrRch, ScheduledIrrigationFiresByDateElseByHeatUnits) {
  struct Case {
    const char* name;
    int32_t date, today;
    float phuirr, phuacc;
    bool fires;
  };
  const Case cases[] = {
      {"dated_today", 180, 180, 0.5f, 0.1f, true},
      {"dated_heat_units_passed", 181, 180, 0.5f, 0.9f, false},
      {"undated_heat_units_passed", 0, 180, 0.5f, 0.9f, true},
      {"undated_heat_units_not_passed", 0, 180, 0.5f, 0.5f, false},
  };
  for (const Case& c : cases) {
    diversion_hrus();
    schedule(1, 5.0f);
    parm.iir(1, 1, 1) = c.date;
    parm.iida = c.today;
    parm.phuirr(1, 1, 1) = c.phuirr;
    parm.phuacc(1) = c.phuacc;
    parm.rtwtr = 100000.0f;
    irr_rch();
    EXPECT_FLOAT_EQ(parm.aird(1), c.fires ? 5.0f : 0.0f) << c.name;
    EXPECT_EQ(parm.nirr(1), c.fires ? 2 : 1) << c.name;
  }
  // a counter past the schedule tables finds no operation
  diversion_hrus();
  parm.nirr(1) = parm.iir.extent(2) + 1;
  parm.rtwtr = 100000.0f;
  irr_rch();
  EXPECT_FLOAT_EQ(parm.aird(1), 0.0f);
}

// The pothole HRU gets the whole depth into its pothole; the reach gives all of it.
TEST(IrrRch, PotholeTakesTheWholeDepth) {
  diversion_hrus();
  schedule(3, 60.0f);
  parm.rtwtr = 100000.0f;
  irr_rch();
  EXPECT_FLOAT_EQ(parm.pot_vol(3), 12000.0f);
  EXPECT_FLOAT_EQ(parm.sol_sw(3), 80.0f);
  EXPECT_FLOAT_EQ(parm.rtwtr, 88000.0f);
  EXPECT_EQ(parm.nirr(3), 2);
}

// The reservoir offers its whole volume: 3000 m3 give 3 mm on 100 ha and the reservoir
// empties; emptied, it gives nothing more.
TEST(IrrRes, WholeVolumeOnOfferAndAnEmptiedReservoirStaysEmpty) {
  diversion_hrus();
  schedule(4, 25.0f);
  parm.iir(1, 2, 4) = 180;
  parm.irr_amt(1, 2, 4) = 25.0f;
  parm.res_vol(1) = 3000.0f;
  irr_res();
  EXPECT_FLOAT_EQ(parm.aird(4), 3.0f);
  EXPECT_FLOAT_EQ(parm.res_vol(1), 0.0f);
  EXPECT_EQ(parm.nirr(4), 2);
  irr_res();
  EXPECT_FLOAT_EQ(parm.res_vol(1), 0.0f);
  EXPECT_EQ(parm.nirr(4), 2);  // the second operation stays due
  EXPECT_EQ(parm.irn(4), 1);

  // a soil that takes less than offered: 40 of 120 mm leave the reservoir
  diversion_hrus();
  parm.auto_wstr(1, 1, 4) = 0.9f;
  parm.wstrs_id(1, 1, 4) = 1;
  parm.strsw(4) = 0.5f;
  parm.res_vol(1) = 1.0e6f;
  irr_res();
  EXPECT_FLOAT_EQ(parm.aird(4), 40.0f);
  EXPECT_FLOAT_EQ(parm.res_vol(1), 1.0e6f - 40000.0f);
  // HRUs drawing on the reach are not served by the reservoir
  EXPECT_FLOAT_EQ(parm.aird(1), 0.0f);
}

}  // namespace
}  // namespace kavo
