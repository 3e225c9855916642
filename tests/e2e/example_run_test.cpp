// End-to-end runs of the built program: the example basin, a variant of it with every weather
// variable generated, and every complete fixture basin run to completion with status 0, no
// message on standard error and the expected standard output.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "e2e/e2e_util.h"
#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;
using e2e::expected_run;
using e2e::lines_of;

// Output files that every run creates in its folder.
const char* const kOutputs[] = {"input.std",  "output.std", "output.hru",  "output.sub",
                                "output.rch", "output.rsv", "watqual.out", "hyd.out"};

void expect_complete_run(const test::ScratchDir& dir, int years) {
  test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(lines_of(r.out), expected_run(years));
  for (const char* f : kOutputs) EXPECT_TRUE(fs::exists(dir.path() / f)) << f;
}

TEST(ExampleBasin, RunsToCompletion) {
  ASSERT_TRUE(fs::exists(e2e::kDemo / "file.cio")) << e2e::kDemo;
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  expect_complete_run(dir, e2e::kDemoYears);
}

// The same basin with the measured precipitation switched off: every weather variable of
// every subbasin comes from its generator, and the precipitation file is no longer named.
TEST(ExampleBasin, RunsWithAllWeatherGenerated) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  e2e::replace_line(dir, "file.cio", 14, "               2    | PCPSIM");
  e2e::replace_line(dir, "file.cio", 18, "               0    | NRGAGE");
  e2e::replace_line(dir, "file.cio", 19, "               0    | NRTOT");
  e2e::replace_line(dir, "file.cio", 20, "               0    | NRGFIL");
  e2e::replace_line(dir, "file.cio", 35, "");
  fs::remove(dir.path() / "pcp1.pcp");
  expect_complete_run(dir, e2e::kDemoYears);
}

// A shorter run: one year, starting on day 100 and ending on day 200.
TEST(ExampleBasin, RunsAPartYear) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  e2e::replace_line(dir, "file.cio", 8, "               1    | NBYR");
  e2e::replace_line(dir, "file.cio", 10, "             100    | IDAF");
  e2e::replace_line(dir, "file.cio", 11, "             200    | IDAL");
  expect_complete_run(dir, 1);
}

// Lines of a file of the folder that begin with `prefix`.
size_t lines_starting(const test::ScratchDir& dir, const char* file, const std::string& prefix) {
  size_t n = 0;
  for (const std::string& line : lines_of(dir.read(file)))
    if (line.rfind(prefix, 0) == 0) ++n;
  return n;
}

// The period tables of the example basin's three reaches (monthly print option): every month,
// year and the average annual; one yearly basin line a year; one velocity line a day. The same
// for a part-year run of days 100 to 200 (April to July).
TEST(ExampleBasin, WritesItsPeriodTables) {
  {
    test::ScratchDir dir;
    dir.copy_from(e2e::kDemo);
    ASSERT_EQ(test::run_kavo(dir.path()).status, 0);
    EXPECT_EQ(lines_starting(dir, "output.rch", "REACH "), 3u * (36 + 3 + 1));
    for (const char* year : {" 2001 ", " 2002 ", " 2003 "})
      EXPECT_EQ(lines_starting(dir, "output.std", year), 1u) << year;
    EXPECT_EQ(lines_of(dir.read("tempvel")).size(), 3u * 365);
  }
  {
    test::ScratchDir dir;
    dir.copy_from(e2e::kDemo);
    e2e::replace_line(dir, "file.cio", 8, "               1    | NBYR");
    e2e::replace_line(dir, "file.cio", 10, "             100    | IDAF");
    e2e::replace_line(dir, "file.cio", 11, "             200    | IDAL");
    ASSERT_EQ(test::run_kavo(dir.path()).status, 0);
    EXPECT_EQ(lines_starting(dir, "output.rch", "REACH "), 3u * (4 + 1 + 1));
    EXPECT_EQ(lines_starting(dir, "output.std", " 2001 "), 1u);
    EXPECT_EQ(lines_of(dir.read("tempvel")).size(), 101u);
  }
}

// The example with daily printing: over its three years every daily HRU line holds finite
// water values (a NaN or an overflow shows in the table as "NaN" or asterisks): precipitation
// to water yield, with the soil water at the end of the day (SW_END), the generated surface
// runoff (SURQ_GEN) and the water yield (WYLD) among them.
TEST(ExampleBasin, DailyHruWaterIsFiniteEveryDay) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  e2e::replace_line(dir, "file.cio", 59, "               1    | IPRINT");
  expect_complete_run(dir, e2e::kDemoYears);

  const std::vector<std::string> lines = lines_of(dir.read("output.hru"));
  int rows = 0;
  for (const std::string& line : lines) {
    // data lines: (A4,I4,1X,I8,1X,I4,1X,I4,1X,I4,E10.5,69F10.3)
    if (line.size() < 42 + 22 * 10 || line.compare(0, 4, "LULC") == 0) continue;
    if (line.find_first_not_of(' ', 42) == std::string::npos) continue;
    ++rows;
    for (int v = 0; v < 22; ++v) {  // PRECIP .. WYLD
      const std::string field = line.substr(42 + 10 * v, 10);
      char* end = nullptr;
      const float x = std::strtof(field.c_str(), &end);
      EXPECT_TRUE(end != field.c_str() && std::isfinite(x))
          << "column " << v + 1 << " \"" << field << "\" in: " << line.substr(0, 42);
    }
  }
  EXPECT_GE(rows, 3 * 365 * 12);  // a line per HRU and day, and any period lines
}

// The example basin's reports in their order: "input.std" from the summary's banner to the
// channel table, no reader message before it; "output.std" with its header, one block per
// year (heading, twelve monthly lines, the yearly line), the closing summary and the pesticide
// block; the summary's precipitation the mean of the three yearly lines.
TEST(ExampleBasin, ReportsInTheirOrder) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  ASSERT_EQ(test::run_kavo(dir.path()).status, 0);
  const auto in = lines_of(dir.read("input.std"));
  ASSERT_FALSE(in.empty());
  EXPECT_EQ(in.front(), "1");
  EXPECT_EQ(in[in.size() - 6], "         Tributary/Main Channel Characteristics");
  EXPECT_EQ(in.back().substr(0, 13), "            3");

  const auto std = lines_of(dir.read("output.std"));
  const auto after = [&](size_t from, const std::string& text) {
    for (size_t k = from; k < std.size(); ++k)
      if (std[k].find(text) != std::string::npos) return k;
    ADD_FAILURE() << "no line \"" << text << "\" after line " << from;
    return std.size();
  };
  ASSERT_GT(std.size(), 8u);
  EXPECT_EQ(std[6], "         Number of years in run:    3");
  size_t at = 8;
  float pcp = 0.0f;
  for (int year = 1; year <= 3; ++year) {
    at = after(at, "Annual Summary for Watershed in year    " + std::to_string(year));
    ASSERT_LT(at + 17, std.size());
    EXPECT_EQ(std[at + 5].substr(0, 5), "    1");
    EXPECT_EQ(std[at + 16].substr(0, 5), "   12");
    EXPECT_EQ(std[at + 18].substr(0, 5), " " + std::to_string(2000 + year));
    pcp += std::stof(std[at + 18].substr(5, 7));
  }
  for (const char* section :
       {"FINAL VALUES", "Average Crop Values", "HRU STATISTICS", "AVE MONTHLY BASIN VALUES",
        "STRESS DAYS", "PRECIP = ", "NUTRIENTS", "BACT LP INCORP", "PESTICIDE #  1: Atrazine",
        "FINAL AMOUNT OF PESTICIDE IN GROUND"})
    at = after(at, section);
  const size_t precip = after(0, "PRECIP = ");
  ASSERT_LT(precip, std.size());
  EXPECT_NEAR(std::stof(std[precip].substr(23)), pcp / 3.0f, 0.06f);
  EXPECT_EQ(at, std.size() - 1);
}

// Complete fixture basins of the tests and the years each simulates.
struct FixtureRun {
  const char* folder;
  int years;
};

class FixtureBasins : public testing::TestWithParam<FixtureRun> {};

TEST_P(FixtureBasins, RunToCompletion) {
  const fs::path folder = fs::path(KAVO_FIXTURES) / GetParam().folder;
  ASSERT_TRUE(fs::exists(folder / "file.cio")) << folder;
  test::ScratchDir dir;
  dir.copy_from(folder);
  expect_complete_run(dir, GetParam().years);
}

INSTANTIATE_TEST_SUITE_P(Complete, FixtureBasins,
                         testing::Values(FixtureRun{"driver_basic", 2},
                                         FixtureRun{"soil_balance", 1}),
                         [](const testing::TestParamInfo<FixtureRun>& info) {
                           return std::string(info.param.folder);
                         });

}  // namespace
}  // namespace kavo
