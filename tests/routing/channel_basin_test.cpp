// The example basin routed by the Muskingum method with channel degradation on, its outlet
// subbasin enlarged to 5000 km2 so that the outlet reach carries flows that cut its bed: every
// route command keeps its water and sediment balances day by day, the bed is cut only on days
// above the volume threshold, and "chan.deg" shows the channel growing year by year.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/units.h"
#include "e2e/e2e_util.h"
#include "routing/basin_walk.h"
#include "routing/reach_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// The example basin in a scratch folder with Muskingum routing, channel degradation and a
// subbasin 3 of 5000 km2.
void degrading_basin(const test::ScratchDir& dir) {
  dir.copy_from(e2e::kDemo);
  std::vector<std::string> bsn = test::lines_of(dir.read("basin.bsn"));
  for (std::string& line : bsn) {
    if (line.find("| IRTE") != std::string::npos) line = "               1    | IRTE";
    if (line.find("| IDEG") != std::string::npos) line = "               1    | IDEG";
  }
  dir.write("basin.bsn", test::joined(bsn));
  e2e::replace_line(dir, "000030000.sub", 2, "        5000.000    | SUB_KM : Subbasin area [km2]");
}

struct Counts {
  int cuts[4] = {0, 0, 0, 0};    // days the bed of reach 1..3 was cut
  int routed[4] = {0, 0, 0, 0};  // days reach 1..3 routed sediment
};

// The current route command with its water and sediment balances checked around it.
void checked_route(Counts& n) {
  const int32_t r = parm.inum1;
  const float win = (1.0f - parm.rnum1) * parm.varoute(2, parm.inum2);
  const float sed_win = (1.0f - parm.rnum1) * parm.varoute(3, parm.inum2);
  const float stor0 = parm.rchstor(r), sed0 = parm.sedst(r), d0 = parm.ch_d(r);
  route();
  const std::string where = "reach " + std::to_string(r) + " day " + std::to_string(parm.i);

  // water: in + storage + bank return = out + evaporation + loss + storage
  const float in = win + stor0 + parm.qdbank;
  EXPECT_NEAR(parm.rtwtr + parm.rtevp + parm.rttlc + parm.rchstor(r), in, 1e-5f * in + 1e-2f)
      << where;
  EXPECT_EQ(parm.flwin(r), win) << where;
  EXPECT_LE(parm.flwout(r), win + stor0) << where;
  EXPECT_GE(parm.flwout(r), 0.0f) << where;

  // sediment: in + store + re-entrained - deposited = out + store
  const float vol = parm.rtwtr + parm.rchstor(r);
  const bool sediment_day = parm.rtwtr > 0.0f && parm.rchdep > 0.0f && vol > 0.01f;
  if (parm.inum2 != r && sediment_day) {
    ++n.routed[r];
    const float sin = sed_win + sed0;
    EXPECT_NEAR(sin + test::bed_exchange(r, sin, vol), parm.sedrch + parm.sedst(r),
                1e-4f * (sin + parm.sedrch + parm.sedst(r)) + 1e-5f)
        << where;
  } else if (parm.inum2 != r) {
    EXPECT_EQ(parm.sedrch, 0.0f) << where;
    EXPECT_EQ(parm.sedst(r), sed0) << where;
  }
  EXPECT_GE(parm.sedst(r), 0.0f) << where;

  // the bed is cut only by a routed day above 1.4e6 m3, and the width keeps the ratio
  if (parm.ch_d(r) != d0) {
    ++n.cuts[r];
    EXPECT_TRUE(sediment_day && vol > 1400000.0f) << where;
    EXPECT_GT(parm.ch_d(r), d0) << where;
    EXPECT_FLOAT_EQ(parm.ch_w(2, r), parm.ch_wdr(r) * parm.ch_d(r)) << where;
    EXPECT_GE(parm.ch_s(2, r), 0.0001f) << where;
  }
}

TEST(ChannelBasin, MuskingumAndDegradationKeepEveryReachBalancedDayByDay) {
  test::ScratchDir dir;
  degrading_basin(dir);
  test::read_basin_here();
  ASSERT_EQ(parm.nrch, 3);
  ASSERT_EQ(parm.irte, 1);
  ASSERT_EQ(parm.ideg, 1);
  parm.wurch.fill(0.0f);  // no water use: the sediment leaving is the routed sediment

  Counts n;
  test::run_first_year_days([&](int32_t) { test::walk_routed_day([&] { checked_route(n); }); });
  units().close_all();

  // reach 1 passes its own subbasin's sediment through; reach 2 stays below the threshold
  EXPECT_EQ(n.routed[1], 0);
  EXPECT_GT(n.routed[2], 300);
  EXPECT_GT(n.routed[3], 300);
  EXPECT_EQ(n.cuts[1], 0);
  EXPECT_EQ(n.cuts[2], 0);
  EXPECT_GT(n.cuts[3], 0);
  EXPECT_GT(parm.ch_d(3), parm.ch_di(3));
}

// One reach line of "chan.deg": reach, depth [m], width [m], slope [m/m].
struct Dims {
  int reach = 0;
  float depth = 0, width = 0, slope = 0;
};

TEST(ChannelBasin, ChannelDimensionsAtEveryYearEnd) {
  test::ScratchDir dir;
  degrading_basin(dir);
  const test::RunResult run = test::run_kavo(dir.path());
  ASSERT_EQ(run.status, 0) << run.err;

  const std::vector<std::string> lines = test::lines_of(dir.read("chan.deg"));
  std::vector<std::vector<Dims>> years;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].rfind(" Year End", 0) == 0) {
      EXPECT_EQ(lines[k],
                " Year End " + std::to_string(2001 + years.size()) + " Channel Dimensions ");
      EXPECT_EQ(lines.at(k + 1), " Reach    Depth (m)  Width (m)  Slope (m/m)");
      years.emplace_back();
      for (size_t m = k + 2; m < k + 5; ++m) {
        ASSERT_EQ(lines.at(m).size(), 40u) << lines.at(m);
        Dims d;
        std::istringstream(lines[m]) >> d.reach >> d.depth >> d.width >> d.slope;
        years.back().push_back(d);
      }
    }
  }
  ASSERT_EQ(years.size(), static_cast<size_t>(e2e::kDemoYears));
  // the initial dimensions of the input summary, then each year end: an empty line, two
  // headings, three reaches
  EXPECT_EQ(lines.size(), 6u * (years.size() + 1));
  for (const std::vector<Dims>& y : years) {
    // reaches 1 and 2 keep their input dimensions
    EXPECT_EQ(y[0].reach, 1);
    EXPECT_FLOAT_EQ(y[0].depth, 1.33f);
    EXPECT_FLOAT_EQ(y[0].width, 10.67f);
    EXPECT_FLOAT_EQ(y[0].slope, 0.0039f);
    EXPECT_FLOAT_EQ(y[1].depth, 2.17f);
    EXPECT_FLOAT_EQ(y[1].width, 17.33f);
    EXPECT_FLOAT_EQ(y[1].slope, 0.0038f);
    // reach 3 (3 m deep, 2.8 per mille over 7.691 km, width/depth ratio 6) cuts its bed
    EXPECT_EQ(y[2].reach, 3);
    EXPECT_GT(y[2].depth, 3.0f);
    EXPECT_NEAR(y[2].width, 6.0f * y[2].depth, 6e-4f);
    EXPECT_LT(y[2].slope, 0.0028f);
    EXPECT_GE(y[2].slope, 0.0001f);
  }
  for (size_t k = 1; k < years.size(); ++k) {
    EXPECT_GE(years[k][2].depth, years[k - 1][2].depth);
    EXPECT_LE(years[k][2].slope, years[k - 1][2].slope);
  }
}

}  // namespace
}  // namespace kavo
