// The example basin for one year with HRUs irrigated from reach 1, from subbasin 2's shallow
// aquifers, from subbasin 3's deep aquifers and from outside the basin, a transfer from reach
// 1 to reach 2 and a structure below the outlet: every irrigation takes from its source
// exactly the water the HRU received (the outside source gives without a withdrawal), no
// store goes below 0, and "output.hru" shows the irrigation in its IRR column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/units.h"
#include "e2e/e2e_util.h"
#include "land/hru_day.h"
#include "land/management.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/day_loop.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// An operation line: date, code, integer field 1 (columns 20-23) and amount (32-43).
std::string op_line(int month, int day, int code, int i1, float r4) {
  char buf[96];
  std::snprintf(buf, sizeof buf, " %2d %2d %8s %2d %4d%8s%12.5f", month, day, "", code, i1, "", r4);
  return buf;
}

struct Op {
  int month, day, code, i1;
  float r4;
};

// A copy of management file `base` with the irrigation source settings and the operations
// added to its first rotation year.
void irrigated_mgt(const test::ScratchDir& dir, const std::string& base, const std::string& name,
                   const char* const (&source)[5], const std::vector<Op>& ops) {
  std::vector<std::string> l = test::lines_of(dir.read(base));
  const char* labels[5] = {"IRRSC", "IRRNO", "FLOWMIN", "DIVMAX", "FLOWFR"};
  for (int k = 0; k < 5; ++k) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%16s    | %s", source[k], labels[k]);
    l.at(18 + k) = buf;
  }
  auto end = std::find_if(l.begin(), l.end(), [](const std::string& s) {
    return s.find("end of rotation year") != std::string::npos;
  });
  std::vector<std::string> added;
  for (const Op& o : ops) added.push_back(op_line(o.month, o.day, o.code, o.i1, o.r4));
  l.insert(end, added.begin(), added.end());
  dir.write(name, test::joined(l));
}

// Gives HRU line `hru` of a subbasin file the management file `mgt`.
void use_mgt(const test::ScratchDir& dir, const std::string& sub, const std::string& hru,
             const std::string& mgt) {
  std::vector<std::string> l = test::lines_of(dir.read(sub));
  for (std::string& s : l)
    if (s.rfind(hru, 0) == 0) s.replace(13, 13, (mgt + "             ").substr(0, 13));
  dir.write(sub, test::joined(l));
}

void irrigated_basin(const test::ScratchDir& dir) {
  dir.copy_from(e2e::kDemo);
  e2e::replace_line(dir, "file.cio", 8, "               1    | NBYR : Number of years simulated");
  e2e::replace_line(
      dir, "file.cio", 69,  // the HRU table: IRRmm only
      "   4   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0");
  // HRU 1: reach 1, at least 0.05 m3/s left, half the water above it, at most 2 x 10^4 m3 a day
  const char* const reach[5] = {"1", "1", "0.050", "-2.000", "0.500"};
  irrigated_mgt(dir, "cornsoy_b.mgt", "irr_rch.mgt", reach,
                {{6, 1, 10, 2, 30.0f}, {7, 10, 2, 0, 40.0f}, {8, 10, 2, 0, 0.0f}});
  use_mgt(dir, "000010000.sub", "000010001.hru", "irr_rch.mgt");
  // HRU 4: shallow aquifers of subbasin 2
  const char* const shallow[5] = {"3", "2", "0.000", "0.000", "0.000"};
  irrigated_mgt(dir, "soycorn_c.mgt", "irr_shal.mgt", shallow,
                {{5, 20, 10, 1, 0.9f}, {6, 15, 2, 0, 25.0f}, {7, 15, 2, 0, 25.0f}});
  use_mgt(dir, "000010000.sub", "000010004.hru", "irr_shal.mgt");
  // HRU 7: deep aquifers of subbasin 3
  const char* const deep[5] = {"4", "3", "0.000", "0.000", "0.000"};
  irrigated_mgt(dir, "soycorn_c.mgt", "irr_deep.mgt", deep, {{5, 1, 10, 2, 20.0f}});
  use_mgt(dir, "000020000.sub", "000020003.hru", "irr_deep.mgt");
  // HRU 12: outside the basin
  const char* const outside[5] = {"5", "0", "0.000", "0.000", "0.000"};
  irrigated_mgt(dir, "pasture_c.mgt", "irr_out.mgt", outside,
                {{4, 1, 10, 2, 20.0f}, {7, 1, 2, 0, 50.0f}});
  use_mgt(dir, "000030000.sub", "000030004.hru", "irr_out.mgt");

  // at most 20000 m3 a day from reach 1 to reach 2; a structure below the outlet
  std::vector<std::string> fig = test::lines_of(dir.read("basin.fig"));
  auto add1 = std::find(fig.begin(), fig.end(), "* add the routed reach 1 to subbasin 2");
  ASSERT_NE(add1, fig.end());
  fig.insert(add1, " transfer      4     1     1     1     220000.     3");
  fig.insert(fig.end() - 1, " structure    12     9     8     0     0   2.0");
  dir.write("basin.fig", test::joined(fig));
}

constexpr int32_t kIrrigated[] = {1, 4, 7, 12};

// Water of the aquifer source of HRU j [m3]; 0 for the outside source.
double source_water(int32_t j) {
  const int32_t s = parm.irrsc(j);
  if (s != 3 && s != 4) return 0.0;
  double v = 0.0;
  for (int32_t i = 1; i <= parm.nhru; ++i)
    if (parm.hru_sub(i) == parm.irrno(j))
      v += 10.0 * parm.hru_ha(i) * (s == 3 ? parm.shallst(i) : parm.deepst(i));
  return v;
}

// Water HRU i received from the irrigation calls since its count was irn0 and its pothole
// held pot0 [m3].
double received(int32_t i, int32_t irn0, float pot0) {
  const double c = 10.0 * parm.hru_ha(i);
  return (parm.irn(i) > irn0 ? parm.aird(i) * c : 0.0) + (parm.pot_vol(i) - pot0);
}

std::map<int32_t, double> g_applied;  // [m3] by HRU over the run
int g_checked = 0;
int g_moved = 0;  // days the transfer moved water

// A land-phase irrigation routine with the balance of its source checked around it.
template <void (*Op)()>
void checked() {
  const int32_t j = parm.ihru;
  const double v0 = source_water(j);
  const int32_t irn0 = parm.irn(j);
  const float pot0 = parm.pot_vol(j);
  Op();
  const double got = received(j, irn0, pot0);
  const double given = v0 - source_water(j);
  const std::string where = "HRU " + std::to_string(j) + " day " + std::to_string(parm.i);
  if (parm.irrsc(j) == 5)
    EXPECT_EQ(given, 0.0) << where;
  else
    EXPECT_NEAR(got, given, 1e-5 * v0 + 0.05) << where;
  for (int32_t i = 1; i <= parm.nhru; ++i) {
    EXPECT_GE(parm.shallst(i), 0.0f) << where;
    EXPECT_GE(parm.deepst(i), 0.0f) << where;
  }
  g_applied[j] += got;
  ++g_checked;
}

// One day's walk of the command list with the balances checked around the route, transfer
// and structure commands.
void walk(const LandProcesses& land) {
  test::walk_commands([&](int32_t e) {
    const std::string where = "command " + std::to_string(e) + " day " + std::to_string(parm.i);
    switch (parm.icode) {
      case 1:
        subbasin(land);
        break;
      case 5:
        addh();
        break;
      case 2: {
        const int32_t r = parm.inum1;
        const float win = (1.0f - parm.rnum1) * parm.varoute(2, parm.inum2);
        const float stor0 = parm.rchstor(r);
        std::map<int32_t, std::pair<int32_t, float>> before;
        for (int32_t i = 1; i <= parm.nhru; ++i)
          if (parm.irrsc(i) == 1 && parm.irrno(i) == r) before[i] = {parm.irn(i), parm.pot_vol(i)};
        route();
        double irr = 0.0;  // [m3] received by the HRUs drawing on the reach
        for (const auto& [i, b] : before) {
          const double got = received(i, b.first, b.second);
          irr += got;
          g_applied[i] += got;
        }
        // the reach's budget: in + storage + bank return = out + evaporation + loss + storage
        // + irrigation + water use
        const double use = static_cast<double>(win) + stor0 + parm.qdbank - parm.rtwtr -
                           parm.rtevp - parm.rttlc - parm.rchstor(r) - irr;
        const double wmax = 10000.0 * parm.wurch(parm.i_mo, r);
        const double tol = 1e-5 * (win + stor0 + parm.qdbank) + 0.05;
        EXPECT_GE(use, -tol) << where;
        EXPECT_LE(use, wmax + tol) << where;
        if (irr > 0.0) {
          // the minimum flow of the reach's HRU stays in the reach
          EXPECT_GE(parm.rtwtr + use, 0.05 * 86400.0 - tol) << where;
          ++g_checked;
        }
        EXPECT_GE(parm.rchstor(r), 0.0f) << where;
        break;
      }
      case 4: {
        const int32_t s = parm.inum1, d = parm.inum3;
        const double a0 = parm.rchstor(s) + 86400.0 * parm.rchdy(2, s), d0 = parm.rchstor(d);
        transfer();
        const double a1 = parm.rchstor(s) + 86400.0 * parm.rchdy(2, s);
        EXPECT_NEAR(a0 - a1, parm.rchstor(d) - d0, 1e-5 * a0 + 0.05) << where;
        EXPECT_LE(a0 - a1, 20000.0 + 0.05) << where;
        if (a0 - a1 > 0.0) ++g_moved;
        EXPECT_GE(parm.rchstor(s), 0.0f) << where;
        EXPECT_GE(parm.rchdy(2, s), 0.0f) << where;
        for (int32_t k = 1; k <= parm.mvaro; ++k) EXPECT_GE(parm.varoute(k, 4), 0.0f) << where;
        break;
      }
      case 12:
        structure();
        EXPECT_EQ(parm.varoute(2, parm.ihout), parm.varoute(2, parm.inum1)) << where;
        EXPECT_GE(parm.varoute(17, parm.ihout), 0.0f) << where;
        break;
      default:
        ADD_FAILURE() << "unexpected command " << parm.icode;
    }
  });
}

TEST(IrrigationBasin, EveryIrrigationTakesFromItsSourceWhatTheHruReceived) {
  test::ScratchDir dir;
  irrigated_basin(dir);
  test::read_basin_here();
  for (int32_t j : kIrrigated) EXPECT_GT(parm.irrsc(j), 0) << j;
  ASSERT_EQ(parm.irrsc(1), 1);
  ASSERT_EQ(parm.irrsc(4), 3);
  ASSERT_EQ(parm.irrsc(7), 4);
  ASSERT_EQ(parm.irrsc(12), 5);

  LandProcesses land = kLandProcesses;
  land.irrsub = checked<irrsub>;
  land.autoirr = checked<autoirr>;
  g_applied.clear();
  g_checked = 0;
  g_moved = 0;

  test::run_first_year_days([&](int32_t) { walk(land); });
  units().close_all();

  EXPECT_GT(g_checked, 20);
  EXPECT_GT(g_moved, 300);
  for (int32_t j : kIrrigated) {
    EXPECT_GT(g_applied[j], 0.0) << "HRU " << j;
    EXPECT_NEAR(g_applied[j], 10.0 * parm.hru_ha(j) * parm.aairr(j), 1e-4 * g_applied[j])
        << "HRU " << j;
  }
  for (int32_t j = 1; j <= parm.nhru; ++j)
    if (std::find(std::begin(kIrrigated), std::end(kIrrigated), j) == std::end(kIrrigated)) {
      EXPECT_EQ(parm.aairr(j), 0.0f) << "HRU " << j;
    }
}

// The program's own run: the IRR column of the monthly lines of "output.hru" adds up to the
// yearly line and to the irrigation listed in "output.std"; HRUs without irrigation show 0.
TEST(IrrigationBasin, OutputHruShowsTheIrrigation) {
  test::ScratchDir dir;
  irrigated_basin(dir);
  const test::RunResult run = test::run_kavo(dir.path());
  ASSERT_EQ(run.status, 0) << run.err;

  std::map<int, double> months, year;
  for (const std::string& l : test::lines_of(dir.read("output.hru"))) {
    if (l.size() < 52) continue;
    int j = 0, mon = 0;
    if (std::sscanf(l.substr(4, 4).c_str(), "%d", &j) != 1) continue;
    if (l.substr(28, 4).find('.') != std::string::npos) continue;  // average-annual line
    if (std::sscanf(l.substr(28, 4).c_str(), "%d", &mon) != 1) continue;
    const double irr = std::stod(l.substr(42, 10));
    if (mon >= 1 && mon <= 12) months[j] += irr;
    if (mon == 2001) year[j] = irr;
  }
  ASSERT_EQ(year.size(), 12u);
  std::map<int, double> listed;
  bool in_table = false;
  for (const std::string& l : test::lines_of(dir.read("output.std"))) {
    if (l.find("IRRIGATION - AVE. ANNUAL") != std::string::npos) in_table = true;
    int j = 0, n = 0;
    double v = 0.0;
    if (!in_table) continue;
    if (std::sscanf(l.c_str(), "%d %d %lf", &j, &n, &v) == 3)
      listed[j] = v;
    else if (!listed.empty())
      break;  // the end of the table
  }
  for (int j = 1; j <= 12; ++j) {
    const bool irrigated =
        std::find(std::begin(kIrrigated), std::end(kIrrigated), j) != std::end(kIrrigated);
    EXPECT_NEAR(months[j], year[j], 0.01 + 1e-4 * year[j]) << j;
    if (irrigated) {
      EXPECT_GT(year[j], 1.0) << j;
      EXPECT_NEAR(listed[j], year[j], 0.01 + 1e-4 * year[j]) << j;
    } else {
      EXPECT_EQ(year[j], 0.0) << j;
      EXPECT_EQ(listed.count(j), 0u) << j;
    }
  }
}

}  // namespace
}  // namespace kavo
