// The in-stream steps on the example basin: the routed pesticide balanced in every reach on
// every day of a year, and "watqual.out" written for every reach and day of every run of a
// two-scenario project.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/units.h"
#include "e2e/e2e_util.h"
#include "routing/basin_walk.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

struct Sums {
  double in = 0, reacted = 0, out = 0;
  int reach_days = 0, flowing = 0;
};

// One route command with its pesticide balance: the water and bed pesticide before the day
// plus the inflow equal the stores after (the water column at its concentration in the day's
// water) plus what reacted in the water and the bed, volatilised and was buried; the
// water-column mass leaves with the outflow, stays with the storage, and goes with the water
// lost to transmission, evaporation and water use, less what the bank return flow (joined to
// the outflow at the reach concentration) takes out with it.
void route_with_balance(Sums& s) {
  const int32_t r = parm.inum1;
  const float g = 1.0f - parm.rnum1;
  const double vb = double(parm.ch_w(2, r)) * parm.ch_l2(r) * 1000.0 * parm.sedpst_act(r);
  const double stor0 = parm.rchstor(r);
  const double win = double(parm.varoute(2, parm.inum2)) * g;
  const double in = (double(parm.varoute(11, parm.inum2)) + parm.varoute(12, parm.inum2)) * g;
  const double before = parm.chpst_conc(r) * stor0 + parm.sedpst_conc(r) * vb;

  route();

  const std::string where = "reach " + std::to_string(r) + " day " + std::to_string(parm.i);
  const double water_after = parm.chpst_conc(r) * (stor0 + win);
  const double bed_after = parm.sedpst_conc(r) * vb;
  const double gone = double(parm.reactw) + parm.volatpst + parm.bury + parm.reactb;
  const double tol = 2e-5 * (before + in) + 1e-3;
  EXPECT_NEAR(before + in, water_after + bed_after + gone, tol) << where;

  const double out = double(parm.varoute(11, parm.ihout)) + parm.varoute(12, parm.ihout);
  const double stays = parm.chpst_conc(r) * double(parm.rchstor(r));
  const double use =
      win + stor0 + parm.qdbank - parm.rtwtr - parm.rtevp - parm.rttlc - double(parm.rchstor(r));
  const double lost = parm.chpst_conc(r) * (double(parm.rttlc) + parm.rtevp + use - parm.qdbank);
  EXPECT_NEAR(water_after, out + stays + lost, tol) << where;
  EXPECT_GE(parm.chpst_conc(r), 0.0f) << where;
  EXPECT_GE(parm.sedpst_conc(r), 0.0f) << where;

  // the day's quality state stays finite and non-negative
  for (float c : {parm.algae(r), parm.organicn(r), parm.ammonian(r), parm.nitriten(r),
                  parm.nitraten(r), parm.organicp(r), parm.disolvp(r), parm.rch_cbod(r),
                  parm.rch_dox(r), parm.rch_bactp(r), parm.rch_bactlp(r)}) {
    EXPECT_TRUE(std::isfinite(c)) << where;
    EXPECT_GE(c, 0.0f) << where;
  }

  s.in += in;
  s.reacted += gone;
  s.out += out;
  ++s.reach_days;
  if (parm.rtwtr > 0.0f) ++s.flowing;
}

// A year of the example basin, its reach beds starting with 5 mg/m3 of the routed pesticide
// and a quarter of the transmission losses going to the deep aquifers.
TEST(InstreamBasin, PesticideBalancedInEveryReachOnEveryDay) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  test::read_basin_here();
  ASSERT_EQ(parm.nrch, 3);
  ASSERT_EQ(parm.iwq, 1);
  parm.trnsrch = 0.25f;
  for (int32_t r = 1; r <= 3; ++r) parm.sedpst_conc(r) = 5.0f;

  Sums s;
  test::run_first_year_days(
      [&](int32_t) { test::walk_routed_day([&] { route_with_balance(s); }); });
  units().close_all();

  EXPECT_EQ(s.reach_days, 3 * 365);
  EXPECT_GT(s.flowing, 3 * 300);
  EXPECT_GT(s.reacted, 0.0);
  EXPECT_GT(s.out, 0.0);
  EXPECT_GT(s.in, 0.0);
  // after the heading written at start-up, one line a reach and day
  EXPECT_EQ(test::lines_of(dir.read("watqual.out")).size(), size_t(1 + 3 * 365));
}

// A two-scenario project over days 100 to 130: after the heading, "watqual.out" holds one
// line per reach and day in both runs, each 278 columns: 'REACH', the reach in I4, "    0",
// then 22 fields of 12 columns.
TEST(InstreamBasin, WatqualLinesInEveryScenario) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  e2e::replace_line(dir, "file.cio", 8, "               1    | NBYR");
  e2e::replace_line(dir, "file.cio", 10, "             100    | IDAF");
  e2e::replace_line(dir, "file.cio", 11, "             130    | IDAL");
  e2e::replace_line(dir, "file.cio", 55, "               1    | ISPROJ");
  const test::RunResult run = test::run_kavo(dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(test::lines_of(run.out), e2e::expected_run(1, 2));

  const std::vector<std::string> lines = test::lines_of(dir.read("watqual.out"));
  ASSERT_EQ(lines.size(), 1u + 2u * 31u * 3u);
  for (size_t k = 1; k < lines.size(); ++k) {
    const std::string& l = lines[k];
    const std::string where = "line " + std::to_string(k + 1);
    ASSERT_EQ(l.size(), 278u) << where;
    EXPECT_EQ(l.substr(0, 5), "REACH") << where;
    EXPECT_EQ(std::stoi(l.substr(5, 4)), int((k - 1) % 3) + 1) << where;
    EXPECT_EQ(l.substr(9, 5), "    0") << where;
    for (int f = 0; f < 22; ++f) {
      const std::string field = l.substr(14 + 12 * f, 12);
      EXPECT_EQ(field.substr(8, 1), "E") << where << " field " << f + 1 << ": " << field;
      EXPECT_TRUE(std::isfinite(std::stof(field))) << where;
    }
  }
}

}  // namespace
}  // namespace kavo
