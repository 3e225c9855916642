// End-to-end runs of the built program in the driver fixture basin: standard output line by
// line, the scenario count and the one error path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;

const fs::path kBasic = fs::path(KAVO_FIXTURES) / "driver_basic";

using test::expected_run;
using test::lines_of;
const std::vector<std::string>& kBanner = test::banner_lines();

// Copies the fixture basin into a scratch folder and replaces lines of its "file.cio".
void prepare(const test::ScratchDir& dir, const std::vector<std::pair<int, std::string>>& cio) {
  dir.copy_from(kBasic);
  std::vector<std::string> lines = lines_of(dir.read("file.cio"));
  for (const auto& [n, text] : cio) lines.at(n - 1) = text;
  dir.write("file.cio", test::joined(lines));
}

TEST(RunProgram, PlainRunWritesBannerYearsAndCompletion) {
  test::ScratchDir dir;
  prepare(dir, {});
  test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(lines_of(r.out), expected_run(2, 1));
  for (const char* f : {"input.std", "output.std", "output.rch", "watqual.out", "hyd.out"})
    EXPECT_TRUE(fs::exists(dir.path() / f)) << f;
}

TEST(RunProgram, ProjectRunsThePeriodTwiceEvenWithForecastCycles) {
  test::ScratchDir dir;
  prepare(dir, {{55, "    1    | ISPROJ"},
                {31, " 2001 | FCSTYR"},
                {32, "100 | FCSTDAY"},
                {33, "    5    | FCSTCYCLES"}});
  test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines_of(r.out), expected_run(2, 2));
  EXPECT_TRUE(fs::exists(dir.path() / "output2.std"));
}

// Forecast cycles without a forecast file: three runs, no forecast file read.
TEST(RunProgram, ForecastCyclesWithoutForecastFileRunThreeTimes) {
  test::ScratchDir dir;
  prepare(dir, {{31, " 2002 | FCSTYR"}, {32, "100 | FCSTDAY"}, {33, "    3    | FCSTCYCLES"}});
  test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines_of(r.out), expected_run(2, 3));
}

// The calibration switch 4 skips the plain run: no year line before the completion message.
TEST(RunProgram, CalibrationSwitchFourSkipsThePlainRun) {
  test::ScratchDir dir;
  prepare(dir, {{56, "    4    | ICLB"}});
  dir.write("changepar.dat", "parameters of the best-set re-run\n");
  test::RunResult r = test::run_kavo(dir.path());
  std::vector<std::string> out = lines_of(r.out);
  std::vector<std::string> expected = expected_run(0, 0);
  ASSERT_GE(out.size(), expected.size()) << r.err;
  out.resize(expected.size());
  EXPECT_EQ(out, expected);
}

TEST(RunProgram, MissingMasterFileEndsWithClearErrorAndStatusOne) {
  test::ScratchDir dir;
  test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 1);
  std::vector<std::string> err = lines_of(r.err);
  ASSERT_EQ(err.size(), 1u) << r.err;
  EXPECT_EQ(err[0].rfind("kavo: ", 0), 0u) << err[0];
  EXPECT_EQ(err[0], "kavo: file.cio: line 1: expected a line, found no such file");
  std::vector<std::string> out = lines_of(r.out);
  EXPECT_EQ(out, kBanner);
}

// An error deep in the input still flushes what was written and closes every file.
TEST(RunProgram, BadValueEndsTheRunThroughTheErrorPath) {
  test::ScratchDir dir;
  prepare(dir, {{9, " 20x1    | IYR"}});
  test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("file.cio"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 9"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("Execution successfully completed"), std::string::npos);
}

// A daily record file number out of range ends the run after the output files were opened:
// what was written to them is on disk.
TEST(RunProgram, ErrorAfterTheOutputFilesFlushesThem) {
  test::ScratchDir dir;
  prepare(dir, {});
  dir.write("fig.fig", "recday       10     1     0\n          flow.rec\nfinish        0\n");
  test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "kavo: fig.fig: line 1: expected a record file number from 1 to 99999, found \"0\"\n");
  const std::string watqual = dir.read("watqual.out");
  EXPECT_EQ(watqual.substr(0, 26), std::string(18, ' ') + "WTEMP(C)");
}

// Output that cannot be written (a full disk, here the device that is always full) ends the run
// with the one error naming the file, and success is never reported.
TEST(RunProgram, OutputToAFullDiskEndsWithTheErrorNamingTheFile) {
  test::ScratchDir dir;
  prepare(dir, {});
  fs::create_symlink("/dev/full", dir.path() / "watqual.out");
  test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "kavo: cannot write the file \"watqual.out\": No space left on device\n");
  EXPECT_EQ(r.out.find("Execution successfully completed"), std::string::npos) << r.out;
}

// An input error whose error path then fails to close a full output file: still status 1 and
// the one message of the input error.
TEST(RunProgram, ErrorPathThatFailsToCloseStillEndsWithOneMessage) {
  test::ScratchDir dir;
  prepare(dir, {});
  dir.write("fig.fig", "recday       10     1     0\n          flow.rec\nfinish        0\n");
  fs::create_symlink("/dev/full", dir.path() / "watqual.out");
  test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "kavo: fig.fig: line 1: expected a record file number from 1 to 99999, found \"0\"\n");
}

// The bounded counts end the run at start-up with a message naming the file, the line and the
// value, before anything is sized from them.
TEST(RunProgram, CountsAboveTheirBoundsEndTheRunAtStartUp) {
  struct Case {
    int line;
    const char* cio;
    const char* fig;
    const char* err;
  } const cases[] = {
      {8, "2147483647    | NBYR", nullptr,
       "kavo: file.cio: line 8: expected a number of simulated years (NBYR) from 1 to 1000, "
       "found \"2147483647\"\n"},
      {13, "100000000    | IGEN", nullptr,
       "kavo: file.cio: line 13: expected a random-number cycling code (IGEN) from -9999 to "
       "9999, found \"100000000\"\n"},
      {0, nullptr, "add            5999999     1     1\nfinish         0\n",
       "kavo: fig.fig: line 1: expected a hydrograph slot of at most 99999 in columns 17-22 (the "
       "routing records hold every slot up to the largest), found \"999999\"\n"},
  };
  for (const Case& c : cases) {
    test::ScratchDir dir;
    prepare(dir, c.cio ? std::vector<std::pair<int, std::string>>{{c.line, c.cio}}
                       : std::vector<std::pair<int, std::string>>{});
    if (c.fig) dir.write("fig.fig", c.fig);
    test::RunResult r = test::run_kavo(dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(lines_of(r.out), kBanner);
  }
}

}  // namespace
}  // namespace kavo
