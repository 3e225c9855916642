// Project runs and forecast cycles of the example basin: the second scenario and every later
// cycle start from the snapshot of the first run's start and read the measured weather again
// from the first day.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/e2e_util.h"
#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;
using e2e::expected_run;
using e2e::lines_of;

// "file.cio" lines of the project and forecast switches and of the forecast file name.
constexpr int kFcstYrLine = 31, kFcstDayLine = 32, kFcstCyclesLine = 33, kFcstFileLine = 45;
constexpr int kIsprojLine = 55;

// The example basin in a scratch folder; without trees when `no_trees` (the forest HRUs get
// the pasture management): the age of trees is carried from one run into the next by design.
void prepare(const test::ScratchDir& dir, bool no_trees) {
  dir.copy_from(e2e::kDemo);
  if (no_trees) dir.write("forest_a.mgt", dir.read("pasture_c.mgt"));
}

// Character positions [first, last) of the field whose column heading ends with `label` in
// the first heading line of a table that holds it.
struct Span {
  size_t first, last;
};
Span field_of(const std::vector<std::string>& lines, const std::string& label, size_t width) {
  for (const std::string& l : lines)
    if (size_t p = l.find(label); p != std::string::npos)
      return {p + label.size() - width, p + label.size()};
  ADD_FAILURE() << "no heading " << label;
  return {0, 0};
}

// Line a without the characters of `skip`.
std::string without(const std::string& a, Span skip) {
  if (a.size() < skip.last) return a;
  return a.substr(0, skip.first) + a.substr(skip.last);
}

// The two files hold the same lines, the field `skip` apart.
void expect_same_but(const test::ScratchDir& dir, const char* first, const char* second,
                     Span skip) {
  const std::vector<std::string> a = lines_of(dir.read(first)), b = lines_of(dir.read(second));
  ASSERT_EQ(a.size(), b.size()) << first << " " << second;
  ASSERT_GT(a.size(), 100u) << first;
  for (size_t k = 0; k < a.size(); ++k)
    EXPECT_EQ(without(a[k], skip), without(b[k], skip)) << first << " line " << k + 1;
}

// A project run of the example basin: two runs over the three years, the second one into the
// "output2" files.
TEST(ExampleScenarios, ProjectRunSimulatesTheSecondScenario) {
  test::ScratchDir dir;
  prepare(dir, false);
  e2e::replace_line(dir, "file.cio", kIsprojLine, "               1    | ISPROJ");
  const test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(lines_of(r.out), expected_run(e2e::kDemoYears, 2));
  for (const char* f : {"output2.std", "output2.rch", "output2.hru", "output2.rsv"})
    EXPECT_TRUE(fs::exists(dir.path() / f)) << f;
  EXPECT_EQ(lines_of(dir.read("output2.rch")).size(), lines_of(dir.read("output.rch")).size());
  EXPECT_EQ(lines_of(dir.read("output2.hru")).size(), lines_of(dir.read("output.hru")).size());
}

// Without trees, pesticide periods, bacteria, lakes and sub-daily runoff the second scenario
// reproduces the first one's reach and HRU tables exactly, but for the nitrate of the shallow
// aquifer, which the rewind carries over by design (reach nitrate inflow and, through the
// in-stream kinetics, outflow; HRU groundwater nitrate).
TEST(ExampleScenarios, SecondScenarioReproducesTheFirst) {
  test::ScratchDir dir;
  prepare(dir, true);
  e2e::replace_line(dir, "file.cio", kIsprojLine, "               1    | ISPROJ");
  const test::RunResult r = test::run_kavo(dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> rch = lines_of(dir.read("output.rch"));
  const std::vector<std::string> hru = lines_of(dir.read("output.hru"));
  const Span no3_in = field_of(rch, "NO3_INkg", 12), no3_out = field_of(rch, "NO3_OUTkg", 12);
  expect_same_but(dir, "output.rch", "output2.rch", {no3_in.first, no3_out.last});
  expect_same_but(dir, "output.hru", "output2.hru", field_of(hru, "NO3GWkg/ha", 10));
  EXPECT_EQ(dir.read("output.rsv"), dir.read("output2.rsv"));

  // The closing part of the standard report from the phosphorus flows on: nutrient and
  // bacteria budgets, final soil stocks and the pesticide summary, whose sums the closings
  // divide and convert in place, start from zero again in the second scenario. (The basin
  // records above it are kept only in the first scenario and stay empty in the second.)
  const std::vector<std::string> s1 = lines_of(dir.read("output.std"));
  const std::vector<std::string> s2 = lines_of(dir.read("output2.std"));
  ASSERT_EQ(s1.size(), s2.size());
  size_t from = s1.size();
  for (size_t k = 0; k < s1.size(); ++k)
    if (s1[k].find("ACTIVE TO SOLUTION P FLOW") != std::string::npos) {
      from = k;
      break;
    }
  ASSERT_LT(from, s1.size()) << "no phosphorus flow line in output.std";
  bool pesticides = false;
  for (size_t k = from; k < s1.size(); ++k) {
    EXPECT_EQ(s2[k], s1[k]) << "output2.std line " << k + 1;
    pesticides = pesticides || s1[k].find("PESTICIDE SUMMARY") != std::string::npos;
  }
  EXPECT_TRUE(pesticides) << "no pesticide summary in output.std";
}

// Three forecast cycles from day 100 of 2002: every cycle reads the same measured
// precipitation from the first day and draws the same generated weather up to the forecast
// start, then each cycle its own. The subbasin table is written in every cycle; the reach
// table only in the first.
TEST(ExampleScenarios, ThreeForecastCycles) {
  test::ScratchDir dir;
  prepare(dir, true);
  // the first region of the forecast fixture: a wetter, warmer spring than the stations'
  std::ifstream in(fs::path(KAVO_FIXTURES) / "wgn_forecast" / "forecast.fcst");
  std::vector<std::string> region;
  for (std::string l; std::getline(in, l);) region.push_back(l);
  ASSERT_GE(region.size(), 14u);
  std::vector<std::string> one = {"Forecast statistics of the example basin", "     1"};
  one.insert(one.end(), region.begin() + 2, region.begin() + 14);
  dir.write("forecast.fcst", e2e::joined(one));
  e2e::replace_line(dir, "file.cio", kFcstYrLine, "            2002    | FCSTYR");
  e2e::replace_line(dir, "file.cio", kFcstDayLine, "             100    | FCSTDAY");
  e2e::replace_line(dir, "file.cio", kFcstCyclesLine, "               3    | FCSTCYCLES");
  e2e::replace_line(dir, "file.cio", kFcstFileLine, "forecast.fcst    | FCSTFILE");
  const test::RunResult r = test::run_kavo(dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines_of(r.out), expected_run(e2e::kDemoYears, 3));

  // -- the subbasin lines of the three cycles
  const std::vector<std::string> sub = lines_of(dir.read("output.sub"));
  std::vector<std::string> lines;
  for (const std::string& l : sub)
    if (l.rfind("BIGSUB", 0) == 0) lines.push_back(l);
  ASSERT_EQ(lines.size() % 3, 0u);
  const size_t n = lines.size() / 3;
  // 3 subbasins: 12 months and the year of 2001, then January to March of 2002
  const size_t before = 3 * 13 + 3 * 3;
  ASSERT_GT(n, before);
  const Span gwno3 = field_of(sub, "GWNO3kg/ha", 10);
  const Span precip = field_of(sub, "PRECIPmm", 10);
  for (size_t c = 1; c <= 2; ++c) {
    for (size_t k = 0; k < before; ++k)
      EXPECT_EQ(without(lines[c * n + k], gwno3), without(lines[k], gwno3))
          << "cycle " << c + 1 << " line " << k + 1;
  }
  auto differs = [&](size_t a, size_t b) {
    for (size_t k = before; k < n; ++k)
      if (lines[a * n + k].substr(precip.first, 10) != lines[b * n + k].substr(precip.first, 10))
        return true;
    return false;
  };
  EXPECT_TRUE(differs(0, 1));
  EXPECT_TRUE(differs(0, 2));
  EXPECT_TRUE(differs(1, 2));

  // -- the reach table of the first cycle only: as long as the one of a single run
  test::ScratchDir single;
  prepare(single, true);
  ASSERT_EQ(test::run_kavo(single.path()).status, 0);
  EXPECT_EQ(lines_of(dir.read("output.rch")).size(), lines_of(single.read("output.rch")).size());
}

}  // namespace
}  // namespace kavo
