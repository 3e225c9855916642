// The example basin routed from its headwaters to its outlet: every route command keeps the
// water balance of its channel and bank storage day by day, and over the year the water
// leaving the outlet is the subbasins' water yield less what the reaches lost and stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "climate/climate.h"
#include "common/units.h"
#include "driver/driver.h"
#include "e2e/e2e_util.h"
#include "helpers/helpers.h"
#include "input/input.h"
#include "land/land.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// Sums over the run [m3].
struct Totals {
  double yield = 0, outlet = 0, evap = 0, deep = 0, revap = 0, use = 0;
  int flowing_days = 0;
};

// One day's walk of the command list, as the daily command loop makes it, with each route
// command's balances checked around the call.
void walk(Totals& t, int32_t outlet_slot) {
  const int32_t n = parm.icodes.extent();
  for (int32_t e = 1; e <= n; ++e) {
    parm.icode = parm.icodes(e);
    parm.ihout = parm.ihouts(e);
    parm.inum1 = parm.inum1s(e);
    parm.inum2 = parm.inum2s(e);
    parm.inum3 = parm.inum3s(e);
    parm.rnum1 = parm.rnum1s(e);
    parm.inum4 = parm.inum4s(e);
    if (parm.icode == 0) return;
    if (parm.icode == 1) {
      subbasin();
      t.yield += parm.varoute(2, parm.ihout);
    } else if (parm.icode == 5) {
      addh();
    } else if (parm.icode == 2) {
      const int32_t r = parm.inum1;
      const float win = (1.0f - parm.rnum1) * parm.varoute(2, parm.inum2);
      const float stor0 = parm.rchstor(r), bank0 = parm.bankst(r);
      const float wmax = 10000.0f * parm.wurch(parm.i_mo, r);
      route();
      const float tol = 1e-5f * (win + stor0 + bank0) + 1e-2f;
      const std::string where = "reach " + std::to_string(r) + " day " + std::to_string(parm.i);
      // channel: in + storage + bank return = out + evaporation + loss + use + storage
      const float use =
          win + stor0 + parm.qdbank - parm.rtwtr - parm.rtevp - parm.rttlc - parm.rchstor(r);
      EXPECT_GE(use, -tol) << where;
      EXPECT_LE(use, wmax + tol) << where;
      if (parm.rtwtr > 0.0f) EXPECT_NEAR(use, wmax, tol) << where;
      // bank: start + bank share of the loss = end + revap + return flow
      EXPECT_NEAR(bank0 + parm.rttlc * (1.0f - parm.trnsrch),
                  parm.bankst(r) + parm.revapday + parm.qdbank, tol)
          << where;
      EXPECT_FLOAT_EQ(parm.rchdy(2, r) * 86400.0f, parm.varoute(2, parm.ihout)) << where;
      t.evap += parm.rtevp;
      t.deep += parm.rttlc * parm.trnsrch;
      t.revap += parm.revapday;
      t.use += std::max(0.0f, use);
      if (parm.ihout == outlet_slot) {
        t.outlet += parm.rtwtr;
        if (parm.rtwtr > 0.0f) ++t.flowing_days;
      }
    }
  }
}

TEST(RouteBasin, ExampleBasinRoutesToItsOutletWithBalancedReaches) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  units().close_all();
  parm = Parm();
  read_basin();
  openwth();
  ASSERT_EQ(parm.nrch, 3);
  parm.trnsrch = 0.25f;      // a quarter of the transmission losses to the deep aquifers
  const int32_t outlet = 8;  // slot of the last route command (reach 3)

  double stores0 = 0;
  for (int32_t r = 1; r <= 3; ++r) stores0 += parm.rchstor(r) + parm.bankst(r);

  // the first year of the run, day by day as the simulation loop makes it
  Totals t;
  parm.curyr = 1;
  sim_inityr();
  parm.leapyr = parm.iyr % 4 == 0 ? 0 : 1;
  parm.id1 = parm.idaf > 0 ? parm.idaf : 1;
  parm.iida = parm.id1;
  xmon();
  for (int32_t day = parm.id1; day <= 366 - parm.leapyr; ++day) {
    parm.i = day;
    sim_initday();
    parm.nd_30 = parm.nd_30 % 30 + 1;
    clicon();
    walk(t, outlet);
    parm.iida = day + 1;
    xmon();
  }
  units().close_all();

  double stores1 = 0;
  for (int32_t r = 1; r <= 3; ++r) stores1 += parm.rchstor(r) + parm.bankst(r);

  EXPECT_GT(t.flowing_days, 300);
  EXPECT_GT(t.outlet, 0.0);
  EXPECT_GT(t.use, 0.0);  // reach 3 withdraws in summer
  EXPECT_GT(t.deep, 0.0);
  EXPECT_GT(t.revap, 0.0);
  const double expected = t.yield - t.evap - t.deep - t.revap - t.use - (stores1 - stores0);
  EXPECT_NEAR(t.outlet, expected, 1e-4 * t.yield);
}

// A route command for a reach number that drains no subbasin with HRUs has no channel
// coefficients: the run stops at start-up naming the command and the reach.
TEST(RouteBasin, ReachWithoutChannelStopsTheRunAtStartUp) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  std::vector<std::string> lines = test::lines_of(dir.read("basin.fig"));
  auto at = std::find(lines.begin(), lines.end(), " route         2     8     3     7     0");
  ASSERT_NE(at, lines.end());
  *at = " route         2     8     4     7     0";
  dir.write("basin.fig", test::joined(lines));
  const test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("command 8 routes"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("reach 4"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace kavo
