// The route command on one reach: water balances of the channel and the bank storage day by
// day, the overland share, sediment pass-through, canals, water use, and the outflow record
// with the conservative pass-through of the loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/error.h"
#include "helpers/helpers.h"
#include "routing/reach_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

class Route : public testing::Test {
 protected:
  void SetUp() override { test::one_reach(); }
};

// The day's quantities of one route command, taken around the call.
struct Day {
  float win = 0, stor0 = 0, bank0 = 0, deep0 = 0;  // inflow kept in the channel, stores before
  float use_max = 0;                               // the month's withdrawal [m3]
};

Day route_once(float inflow) {
  Day d;
  parm.varoute(2, parm.inum2) = inflow;
  d.win = (1.0f - parm.rnum1) * inflow;
  d.stor0 = parm.rchstor(1);
  d.bank0 = parm.bankst(1);
  d.deep0 = parm.deepst(1);
  d.use_max = 10000.0f * parm.wurch(parm.i_mo, 1);
  route();
  return d;
}

// Channel: inflow + start storage + bank return = outflow + evaporation + transmission loss +
// water use + end storage; the use is the whole withdrawal whenever water is left over.
// Bank: start + bank share of the loss = end + revap + return flow. Deep aquifers: the deep
// share of the loss spread over the subbasin's 1000 ha.
void expect_balances(const Day& d, const std::string& what) {
  const float tol = 1e-5f * (d.win + d.stor0 + d.bank0) + 1e-3f;
  const float use =
      d.win + d.stor0 + parm.qdbank - parm.rtwtr - parm.rtevp - parm.rttlc - parm.rchstor(1);
  EXPECT_GE(use, -tol) << what;
  EXPECT_LE(use, d.use_max + tol) << what;
  if (parm.rtwtr > 0.0f) {
    EXPECT_NEAR(use, d.use_max, tol) << what;
  }
  EXPECT_NEAR(d.bank0 + parm.rttlc * (1.0f - parm.trnsrch),
              parm.bankst(1) + parm.revapday + parm.qdbank, tol)
      << what;
  EXPECT_NEAR((parm.deepst(1) - d.deep0) * 10.0f * 1000.0f, parm.rttlc * parm.trnsrch, tol) << what;
  EXPECT_FLOAT_EQ(parm.deepst(1), parm.deepst(2)) << what;
  // the reach record shows the same day in m3/s
  EXPECT_FLOAT_EQ(parm.rchdy(1, 1), d.win / 86400.0f) << what;
  EXPECT_FLOAT_EQ(parm.rchdy(2, 1), parm.rtwtr / 86400.0f) << what;
  EXPECT_FLOAT_EQ(parm.rchdy(3, 1), parm.rtevp / 86400.0f) << what;
  EXPECT_FLOAT_EQ(parm.rchdy(4, 1), parm.rttlc / 86400.0f) << what;
  EXPECT_FLOAT_EQ(parm.varoute(2, 3), parm.rtwtr) << what;
}

TEST_F(Route, ChannelAndBankBalanceDayByDay) {
  parm.trnsrch = 0.3f;
  parm.ch_revap(1) = 0.02f;
  parm.alpha_bnke(1) = 0.9f;
  parm.wurch(1, 1) = 0.1f;  // 1000 m3/day
  const float inflows[] = {86400.0f, 400000.0f, 0.0f, 0.0f, 1.0e6f, 20000.0f, 0.0f, 0.0f};
  float sum_in = 0.0f, sum_out = 0.0f;
  int day = 0;
  for (float q : inflows) {
    const Day d = route_once(q);
    expect_balances(d, "day " + std::to_string(++day));
    sum_in += parm.rchdy(1, 1);
    sum_out += parm.rchdy(2, 1);
  }
  EXPECT_GT(parm.bankst(1), 0.0f);
  // the month's sums carry every routed day
  EXPECT_FLOAT_EQ(parm.rchmono(1, 1), sum_in);
  EXPECT_FLOAT_EQ(parm.rchmono(2, 1), sum_out);
}

// Bank storage drains (1 - alpha) of itself, after revap, every day, also with no loss.
TEST_F(Route, BankStorageReturnsWithoutTransmissionLoss) {
  parm.ch_k(2, 1) = 0.0f;
  parm.bankst(1) = 1000.0f;
  parm.alpha_bnke(1) = 0.9f;
  parm.ch_revap(1) = 0.001f;  // revap 5 mm x 0.001 x 40 km x 10 m = 2 m3
  const Day d = route_once(0.0f);
  EXPECT_FLOAT_EQ(parm.revapday, 2.0f);
  EXPECT_FLOAT_EQ(parm.qdbank, 0.1f * 998.0f);
  EXPECT_FLOAT_EQ(parm.bankst(1), 0.9f * 998.0f);
  EXPECT_FLOAT_EQ(parm.rtwtr, 0.1f * 998.0f);
  expect_balances(d, "bank only");
}

// A canal keeps its routed outflow in its storage day after day; only bank water leaves.
TEST_F(Route, CanalKeepsItsOutflow) {
  parm.icanal(1) = 1;
  parm.ch_k(2, 1) = 0.0f;
  parm.pet_day = 0.0f;
  parm.sub_pet(1) = 0.0f;
  route_once(86400.0f);
  EXPECT_EQ(parm.rtwtr, 0.0f);
  EXPECT_FLOAT_EQ(parm.rchstor(1), 86400.0f);
  route_once(86400.0f);
  EXPECT_EQ(parm.rtwtr, 0.0f);
  EXPECT_FLOAT_EQ(parm.rchstor(1), 2.0f * 86400.0f);
  EXPECT_GT(parm.rchdep, 0.0f);  // the stored water is routed again
}

TEST_F(Route, WithdrawalAboveTheOutflowLeavesNothing) {
  parm.inum2 = 1;  // the reach's own subbasin: its sediment passes through
  parm.varoute(3, 1) = 5.0f;
  parm.varoute(4, 1) = 10.0f;
  parm.wurch(1, 1) = 100.0f;  // 10^6 m3/day
  const Day d = route_once(86400.0f);
  EXPECT_EQ(parm.rtwtr, 0.0f);
  EXPECT_EQ(parm.sedrch, 0.0f);
  EXPECT_EQ(parm.varoute(3, 3), 0.0f);
  EXPECT_EQ(parm.varoute(4, 3), 0.0f);
  expect_balances(d, "withdrawal");
}

// Hourly routing: every hour loses a 24th of the withdrawal, floored at 0 by itself, and its
// sediment takes the day's ratio of water left; an hour left without water keeps no sediment.
TEST_F(Route, HourlyWithdrawalScalesSedimentByTheDailyRatio) {
  parm.ievent = 3;
  parm.wurch(1, 1) = 0.03f;
  const float w = 10000.0f * 0.03f;  // [m3]
  parm.rtwtr = 1000.0f;
  parm.sedrch = 24.0f * 0.152f;
  for (int32_t h = 1; h <= 24; ++h) {
    parm.hrtwtr(h) = h == 1 ? w / 24.0f : 1000.0f / 24.0f;
    parm.hsedyld(h) = 0.152f;
  }
  rchuse();
  const float ratio = (1000.0f - w) / 1000.0f;
  EXPECT_EQ(parm.rtwtr, 1000.0f - w);
  EXPECT_EQ(parm.sedrch, 24.0f * 0.152f * (1000.0f - w) / 1000.0f);
  EXPECT_EQ(parm.hrtwtr(1), 0.0f);
  EXPECT_EQ(parm.hsedyld(1), 0.0f);
  for (int32_t h = 2; h <= 24; ++h) {
    EXPECT_EQ(parm.hrtwtr(h), std::max(0.0f, 1000.0f / 24.0f - w / 24.0f)) << h;
    EXPECT_EQ(parm.hsedyld(h), 0.152f * ratio) << h;
  }
}

// Sediment of the reach's own subbasin passes through, scaled by the share kept in the
// channel, and the sediment store is not touched; with no outflow nothing passes.
TEST_F(Route, OwnSubbasinSedimentPassesThrough) {
  parm.inum2 = 1;
  parm.rnum1 = 0.2f;
  parm.varoute(3, 1) = 5.0f;
  parm.sedst(1) = 7.0f;
  route_once(86400.0f);
  EXPECT_FLOAT_EQ(parm.sedrch, 4.0f);
  EXPECT_FLOAT_EQ(parm.varoute(3, 3), 4.0f);
  EXPECT_FLOAT_EQ(parm.rchdy(5, 1), 4.0f);
  EXPECT_FLOAT_EQ(parm.rchdy(6, 1), 4.0f);
  EXPECT_FLOAT_EQ(parm.rchdy(7, 1), 4.0f / parm.rtwtr * 1.0e6f);
  EXPECT_FLOAT_EQ(parm.sedst(1), 7.0f);

  // the next day brings sediment but no water: the reach empties its storage, without depth
  parm.rchstor(1) = 0.0f;
  route_once(0.0f);
  EXPECT_EQ(parm.sedrch, 0.0f);
  EXPECT_EQ(parm.rchdy(7, 1), 0.0f);
}

// The sediment concentration of the reach record is capped at 200000 mg/L.
TEST_F(Route, SedimentConcentrationIsCapped) {
  parm.inum2 = 1;
  parm.varoute(3, 1) = 1000.0f;  // t in 1000 m3
  route_once(1000.0f);
  ASSERT_GT(parm.rtwtr, 0.01f);
  EXPECT_FLOAT_EQ(parm.rchdy(7, 1), 200000.0f);
}

// The overland share goes onto every HRU of the reach's subbasin as the same depth and the
// same first-layer nutrients per ha, whatever the HRU's area; the channel keeps the rest.
struct OverlandCase {
  float rnum1;
  bool spread;
};

class RouteOverland : public testing::TestWithParam<OverlandCase> {};

TEST_P(RouteOverland, SpreadsTheShareOnTheSubbasin) {
  test::one_reach();
  const float f = GetParam().rnum1;
  parm.rnum1 = f;
  parm.ch_k(2, 1) = 0.0f;
  parm.hru_sub(2) = 2;  // HRU 2 lies in another subbasin
  parm.hrutot(1) = 1;
  parm.ovrlnd(1) = parm.ovrlnd(2) = 7.0f;
  const float rows[] = {4, 5, 6, 7, 14, 15};
  for (int k = 0; k < 6; ++k) parm.varoute(static_cast<int32_t>(rows[k]), 2) = 10.0f * (k + 1);
  route_once(40000.0f);

  if (GetParam().spread) {
    EXPECT_FLOAT_EQ(parm.ovrlnd(1), 40000.0f * f / (10.0f * 1000.0f));
    EXPECT_FLOAT_EQ(parm.sol_orgn(1, 1), 10.0f * f / 1000.0f);
    EXPECT_FLOAT_EQ(parm.sol_orgp(1, 1), 20.0f * f / 1000.0f);
    EXPECT_FLOAT_EQ(parm.sol_no3(1, 1), (30.0f + 60.0f) * f / 1000.0f);
    EXPECT_FLOAT_EQ(parm.sol_solp(1, 1), 40.0f * f / 1000.0f);
    EXPECT_FLOAT_EQ(parm.sol_nh3(1, 1), 50.0f * f / 1000.0f);
  } else {
    EXPECT_EQ(parm.ovrlnd(1), 7.0f);
    EXPECT_EQ(parm.sol_orgn(1, 1), 0.0f);
  }
  EXPECT_EQ(parm.ovrlnd(2), 7.0f);
  EXPECT_EQ(parm.sol_orgn(1, 2), 0.0f);
  // the routers took the rest
  EXPECT_FLOAT_EQ(parm.rchdy(1, 1), (1.0f - f) * 40000.0f / 86400.0f);
  EXPECT_FLOAT_EQ(parm.rchdy(8, 1), (1.0f - f) * 10.0f);
  if (f == 1.0f) {
    EXPECT_EQ(parm.rtwtr, 0.0f);
    EXPECT_EQ(parm.rchstor(1), 0.0f);
  }
  // the inflow slot itself is not reduced
  EXPECT_EQ(parm.varoute(2, 2), 40000.0f);
}

INSTANTIATE_TEST_SUITE_P(Shares, RouteOverland,
                         testing::Values(OverlandCase{0.0f, false}, OverlandCase{0.0001f, false},
                                         OverlandCase{0.25f, true}, OverlandCase{1.0f, true}));

// A subbasin without area has nothing to spread the overland share and the deep-aquifer share
// of the loss on: both are skipped instead of dividing by zero.
TEST_F(Route, SubbasinWithoutAreaSpreadsNothing) {
  parm.sub_fr(1) = 0.0f;
  parm.rnum1 = 0.5f;
  parm.trnsrch = 0.5f;
  parm.ovrlnd(1) = 3.0f;
  route_once(86400.0f);
  ASSERT_GT(parm.rttlc, 0.0f);
  EXPECT_EQ(parm.ovrlnd(1), 3.0f);
  EXPECT_EQ(parm.deepst(1), 0.0f);
  EXPECT_EQ(parm.sol_no3(1, 1), 0.0f);
  EXPECT_FLOAT_EQ(parm.bankst(1) + parm.revapday + parm.qdbank, 0.5f * parm.rttlc);
  EXPECT_TRUE(std::isfinite(parm.rtwtr));
}

// A routing method code other than 0 and 1 routes nothing: only bank water leaves.
TEST_F(Route, UnknownMethodRoutesNothing) {
  parm.irte = 2;
  route_once(86400.0f);
  EXPECT_EQ(parm.rtwtr, 0.0f);
  EXPECT_EQ(parm.rchstor(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.rchdy(1, 1), 1.0f);
}

// Start-up: a routed reach without channel coefficients (its subbasin has no HRUs) gets them
// from its channel dimensions; a channel that carries no flow at bankfull depth, or a reach
// number outside the reach arrays, stops the run naming the command and the reach.
TEST_F(Route, StartUpGivesEveryRoutedReachItsChannel) {
  parm.icodes(1) = 1;  // a subbasin command first
  parm.icodes(2) = 2;
  parm.inum1s(2) = 1;
  parm.phi(1, 1) = parm.phi(6, 1) = 0.0f;
  parm.chside(1) = 0.0f;
  check_route_channels();
  const float pb = 6.0f + 2.0f * std::sqrt(5.0f);
  EXPECT_FLOAT_EQ(parm.phi(5, 1), qman(8.0f, 8.0f / pb, 0.04f, 0.001f));
  EXPECT_FLOAT_EQ(parm.phi(1, 1), 8.0f);
  EXPECT_FLOAT_EQ(parm.phi(6, 1), 6.0f);
  EXPECT_FLOAT_EQ(parm.chside(1), 2.0f);

  // a reach already set keeps its coefficients
  parm.phi(10, 1) = 123.0f;
  check_route_channels();
  EXPECT_EQ(parm.phi(10, 1), 123.0f);

  // the channel names its reach file and the values it gives; a reach outside the arrays names
  // the line of its command
  parm.figfile = "basin.fig    ";
  parm.icmdline(2) = 7;
  parm.rtefile(1) = "reach1.rte   ";
  const struct {
    int32_t reach;
    const char* says;
  } faults[] = {
      {1,
       "reach1.rte: reach 1: its main channel of width 0 m (line 2), depth 0 m (line 3), slope "
       "0.001 (line 4) and roughness 0.04 (line 6) carries no flow at bankfull depth"},
      {99,
       "basin.fig: line 7: the route command's reach 99 is outside the reaches counted at "
       "start-up (1 to "},
  };
  for (const auto& f : faults) {
    parm.phi.fill(0.0f);
    parm.ch_w(2, 1) = 0.0f;
    parm.ch_d(1) = 0.0f;
    parm.inum1s(2) = f.reach;
    const InputError e = test::input_error_of([] { check_route_channels(); });
    const std::string what = e.what();
    EXPECT_EQ(what.rfind(f.says, 0), 0u) << what;
  }
}

// ---- Outflow record with the conservative pass-through of the loads

// The inflow mixes with the stored water by volume; the outflow carries the mixed
// concentration, the metals leave as the kept share of what came in, and the bacteria rows
// carry the reach's concentrations (without die-off, the volume-weighted mean of the stored
// water's and the bacteria-free inflow's).
TEST_F(Route, LoadsLeaveAtTheMixedConcentration) {
  parm.ch_k(2, 1) = 0.0f;
  parm.rchstor(1) = 50000.0f;
  parm.organicn(1) = 2.0f;
  parm.nitraten(1) = 0.0000005f;  // below 1e-6: counts as 0
  parm.rnum1 = 0.5f;
  parm.varoute(4, 2) = 86.4f;  // kg in 172800 m3, half of it kept: 0.5 mg/L
  parm.varoute(6, 2) = 172.8f;
  parm.varoute(13, 2) = 0.864f;  // chlorophyll-a 0.005 mg/L -> algae 0.1 mg/L
  for (int32_t k = 20; k <= 22; ++k) parm.varoute(k, 2) = 10.0f * k;
  parm.rch_bactp(1) = 33.0f;
  parm.rch_bactlp(1) = 44.0f;
  parm.thbact = 1.07f;
  route_once(172800.0f);

  const float vi = 86400.0f, vs = 50000.0f;
  EXPECT_FLOAT_EQ(parm.organicn(1), (2.0f * vs + 0.5f * vi) / (vi + vs));
  EXPECT_FLOAT_EQ(parm.nitraten(1), 1.0f * vi / (vi + vs));
  EXPECT_FLOAT_EQ(parm.algae(1), 0.1f * vi / (vi + vs));
  EXPECT_FLOAT_EQ(parm.chlora(1), parm.algae(1) * 50.0f / 1000.0f);
  EXPECT_FLOAT_EQ(parm.varoute(4, 3), parm.organicn(1) * parm.rtwtr / 1000.0f);
  EXPECT_FLOAT_EQ(parm.varoute(6, 3), parm.nitraten(1) * parm.rtwtr / 1000.0f);
  EXPECT_FLOAT_EQ(parm.varoute(13, 3), parm.chlora(1) * parm.rtwtr / 1000.0f);
  for (int32_t k = 20; k <= 22; ++k) {
    EXPECT_FLOAT_EQ(parm.varoute(k, 3), 5.0f * k);
    EXPECT_FLOAT_EQ(parm.rchdy(k + 20, 1), 5.0f * k);
  }
  EXPECT_EQ(parm.varoute(1, 3), 0.0f);
  EXPECT_FLOAT_EQ(parm.rch_bactp(1), 33.0f * vs / (vi + vs));
  EXPECT_FLOAT_EQ(parm.rch_bactlp(1), 44.0f * vs / (vi + vs));
  EXPECT_EQ(parm.varoute(18, 3), parm.rch_bactp(1));
  EXPECT_EQ(parm.varoute(19, 3), parm.rch_bactlp(1));
  EXPECT_EQ(parm.rchdy(38, 1), parm.rch_bactp(1));
  // in and out of the reach record
  EXPECT_FLOAT_EQ(parm.rchdy(8, 1), 43.2f);
  EXPECT_FLOAT_EQ(parm.rchdy(9, 1), parm.varoute(4, 3));
  EXPECT_FLOAT_EQ(parm.rchdy(12, 1), 86.4f);
  EXPECT_FLOAT_EQ(parm.rchdy(13, 1), parm.varoute(6, 3));
}

TEST_F(Route, EmptyReachPassesTheInflowConcentrations) {
  parm.varoute(5, 2) = 43.2f;  // 0.5 mg/L in 86400 m3
  parm.varoute(16, 2) = 172.8f;
  route_once(86400.0f);
  EXPECT_FLOAT_EQ(parm.organicp(1), 0.5f);
  EXPECT_FLOAT_EQ(parm.rch_cbod(1), 2.0f);
}

// Under daily routing an inflow of 0.01 m3 or less clears the quality state even when the
// stored water still flows out; tiny or negative chlorophyll-a, CBOD and oxygen loads of the
// inflow read 0 in the slot itself.
TEST_F(Route, SmallInflowClearsTheQualityAndTinyLoadsReadZero) {
  parm.rchstor(1) = 500000.0f;
  parm.organicn(1) = 2.0f;
  parm.rch_dox(1) = 8.0f;
  route_once(0.01f);
  ASSERT_GT(parm.rtwtr / 86400.0f, 0.01f);
  EXPECT_EQ(parm.organicn(1), 0.0f);
  EXPECT_EQ(parm.rch_dox(1), 0.0f);
  EXPECT_EQ(parm.varoute(4, 3), 0.0f);

  parm.varoute(13, 2) = -0.001f;
  parm.varoute(16, 2) = 0.0000001f;
  parm.varoute(17, 2) = -2.0f;
  parm.varoute(4, 2) = 8.64f;
  route_once(86400.0f);
  EXPECT_EQ(parm.varoute(13, 2), 0.0f);
  EXPECT_EQ(parm.varoute(16, 2), 0.0f);
  EXPECT_EQ(parm.varoute(17, 2), 0.0f);
  EXPECT_EQ(parm.algae(1), 0.0f);
  EXPECT_GT(parm.organicn(1), 0.0f);
}

// The month's sums take the daily rows in their own order.
TEST_F(Route, MonthSumsTakeTheDailyRowsInTheirOrder) {
  parm.rtwtr = 50000.0f;
  parm.sedrch = 3.0f;
  parm.rtevp = 100.0f;
  parm.rttlc = 200.0f;
  float* const pest[] = {&parm.reactw, &parm.volatpst, &parm.setlpst, &parm.resuspst,
                         &parm.difus,  &parm.reactb,   &parm.bury};
  for (int k = 0; k < 7; ++k) *pest[k] = 1.0f + k;
  parm.solpesto = 2.0f;
  parm.sorpesto = 3.0f;
  float* const conc[] = {&parm.organicn(1),  &parm.organicp(1),  &parm.nitraten(1),
                         &parm.disolvp(1),   &parm.chlora(1),    &parm.ammonian(1),
                         &parm.nitriten(1),  &parm.rch_cbod(1),  &parm.rch_dox(1),
                         &parm.rch_bactp(1), &parm.rch_bactlp(1)};
  for (int k = 0; k < 11; ++k) *conc[k] = 1.0f + k;
  parm.sedpst_act(1) = 0.1f;
  parm.sedpst_conc(1) = 1.0f;
  for (int32_t k = 1; k <= 22; ++k) parm.varoute(k, 2) = 100.0f + k;
  rtout();
  // (month row, day row) pairs: flows, sediment, organic N and P, losses, metals, nitrate,
  // mineral P, pesticide, chlorophyll-a, ammonium, nitrite, CBOD, oxygen, bacteria
  const int pairs[][2] = {
      {1, 1},   {2, 2},   {3, 5},   {4, 6},   {5, 7},   {6, 8},   {7, 9},   {8, 10},  {9, 11},
      {10, 3},  {11, 4},  {12, 40}, {13, 41}, {14, 42}, {15, 12}, {16, 13}, {17, 18}, {18, 19},
      {19, 26}, {20, 27}, {21, 28}, {22, 29}, {23, 30}, {29, 36}, {30, 20}, {31, 21}, {32, 14},
      {33, 15}, {34, 16}, {35, 17}, {36, 22}, {37, 23}, {38, 24}, {39, 25}, {40, 38}, {41, 39}};
  for (const auto& p : pairs) {
    EXPECT_FLOAT_EQ(parm.rchmono(p[0], 1), parm.rchdy(p[1], 1)) << "month row " << p[0];
    EXPECT_NE(parm.rchdy(p[1], 1), 0.0f) << "day row " << p[1];
  }
  // pesticide process terms, day rows 30 to 36 (diffusion counted from the bed to the water)
  const float terms[] = {1, 2, 3, 4, -5, 6, 7};
  for (int k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(parm.rchmono(23 + k, 1), terms[k]) << k;
  EXPECT_EQ(parm.rchmono(42, 1), 0.0f);
  EXPECT_FLOAT_EQ(parm.rchdy(37, 1), 1000.0f * 10.0f * 40.0f * 0.1f);
  EXPECT_FLOAT_EQ(parm.rchdy(2, 1), 50000.0f / 86400.0f);
  EXPECT_FLOAT_EQ(parm.rchdy(27, 1), 2.0f * 50000.0f);
  EXPECT_FLOAT_EQ(parm.rchdy(26, 1), 111.0f);
}

}  // namespace
}  // namespace kavo
