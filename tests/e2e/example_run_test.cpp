// End-to-end runs of the built program: the example basin, a variant of it with every weather
// variable generated, and every complete fixture basin run to completion with status 0, no
// message on standard error and the expected standard output.
#include <gtest/gtest.h>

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
