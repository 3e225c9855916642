// The example basin routed from its headwaters to its outlet: every route command keeps the
// water balance of its channel and bank storage day by day, and over the year the water
// leaving the outlet is the subbasins' water yield less what the reaches lost and stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/units.h"
#include "e2e/e2e_util.h"
#include "land/land.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/day_loop.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// Sums over the run [m3].
struct Totals {
  double yield = 0, outlet = 0, evap = 0, deep = 0, revap = 0, use = 0;
  int flowing_days = 0;
};

// The current route command with its channel and bank balances checked around the call.
void checked_route(Totals& t, int32_t outlet_slot) {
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
  if (parm.rtwtr > 0.0f) {
    EXPECT_NEAR(use, wmax, tol) << where;
  }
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

// One day's walk of the command list, as the daily command loop makes it, with each route
// command's balances checked around the call.
void walk(Totals& t, int32_t outlet_slot) {
  test::walk_commands([&](int32_t) {
    if (parm.icode == 1) {
      subbasin();
      t.yield += parm.varoute(2, parm.ihout);
    } else if (parm.icode == 5) {
      addh();
    } else if (parm.icode == 2) {
      checked_route(t, outlet_slot);
    }
  });
}

// The first year of the run read from the current folder, day by day as the simulation loop
// makes it, with the reaches 1..reaches and the last route command's slot as the outlet;
// returns the run's sums and the change of channel and bank storage [m3]. `each_day` runs
// after every day's command list.
template <class EachDay>
Totals route_first_year(int32_t reaches, int32_t outlet, double& stores_change, EachDay each_day) {
  double stores0 = 0;
  for (int32_t r = 1; r <= reaches; ++r) stores0 += parm.rchstor(r) + parm.bankst(r);

  Totals t;
  test::run_first_year_days([&](int32_t) {
    walk(t, outlet);
    each_day();
  });
  units().close_all();

  double stores1 = 0;
  for (int32_t r = 1; r <= reaches; ++r) stores1 += parm.rchstor(r) + parm.bankst(r);
  stores_change = stores1 - stores0;
  return t;
}

TEST(RouteBasin, ExampleBasinRoutesToItsOutletWithBalancedReaches) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  test::read_basin_here();
  ASSERT_EQ(parm.nrch, 3);
  parm.trnsrch = 0.25f;      // a quarter of the transmission losses to the deep aquifers
  const int32_t outlet = 8;  // slot of the last route command (reach 3)

  double stores = 0;
  const Totals t = route_first_year(3, outlet, stores, [] {});

  EXPECT_GT(t.flowing_days, 250);  // dry only when the summer withdrawal takes a low flow
  EXPECT_GT(t.outlet, 0.0);
  EXPECT_GT(t.use, 0.0);  // reach 3 withdraws in summer
  EXPECT_GT(t.deep, 0.0);
  EXPECT_GT(t.revap, 0.0);
  const double expected = t.yield - t.evap - t.deep - t.revap - t.use - stores;
  EXPECT_NEAR(t.outlet, expected, 1e-4 * t.yield);
}

// The example basin with a fourth reach below its outlet, fed only by reach 3 and draining no
// subbasin of its own. Mended: such a reach gets its channel coefficients from its reach file
// (the hydrologic initialisation gives them only to reaches of subbasins with HRUs) instead of
// routing as if its channel had no section, and the run goes on.
TEST(RouteBasin, ReachFedOnlyByOtherReachesGetsItsChannelAndRoutes) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  std::vector<std::string> lines = test::lines_of(dir.read("basin.fig"));
  auto at = std::find(lines.begin(), lines.end(), "* end of the command list");
  ASSERT_NE(at, lines.end());
  lines.insert(
      at, {" route         2     9     4     8     0", "          000030000.rte000030000.swq"});
  dir.write("basin.fig", test::joined(lines));

  test::read_basin_here();
  ASSERT_EQ(parm.nrch, 4);
  ASSERT_EQ(parm.sub_fr(4), 0.0f);
  // the same reach file as reach 3: the same coefficients
  EXPECT_GT(parm.phi(5, 4), 0.0f);
  for (int32_t k = 1; k <= 13; ++k) EXPECT_EQ(parm.phi(k, 4), parm.phi(k, 3)) << "row " << k;
  EXPECT_EQ(parm.chside(4), parm.chside(3));

  parm.trnsrch = 0.25f;
  double stores = 0;
  int days = 0;
  const Totals t = route_first_year(4, 9, stores, [&days] {
    // reach 4 takes the whole outflow of reach 3
    EXPECT_FLOAT_EQ(parm.rchdy(1, 4), parm.rchdy(2, 3)) << "day " << parm.i;
    ++days;
  });
  EXPECT_GT(days, 300);
  EXPECT_GT(t.flowing_days, 250);  // dry only when the summer withdrawal takes a low flow
  const double expected = t.yield - t.evap - t.deep - t.revap - t.use - stores;
  EXPECT_NEAR(t.outlet, expected, 1e-4 * t.yield);

  // the whole run ends normally and prints the fourth reach
  const test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace kavo
