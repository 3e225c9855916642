// Whole runs of a basin of record, save and calibration-record commands only: a daily record
// file saved and read back in a second run gives the same save file; a record file without the
// first simulated day and a save file named like an open input stop the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;
using test::lines_of;

const fs::path kBasic = fs::path(KAVO_FIXTURES) / "driver_basic";

// A daily record file of the 2001-2002 run from `first_year` on: 6 headings, then one record
// a day (year 2000 has one record, 31 December) with 18 distinct loads.
std::string record_file(int first_year) {
  std::string s = "Inflow at the basin inlet\n\n\n\n\n DAY YEAR loads\n";
  for (int year = first_year; year <= 2002; ++year) {
    const int first = year == 2000 ? 366 : 1, last = year == 2000 ? 366 : 365;
    for (int day = first; day <= last; ++day) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%4d %4d", day, year);
      s += buf;
      for (int p = 1; p <= 18; ++p) {
        std::snprintf(buf, sizeof buf, " %.4g", (day + 0.37 * p) * (p == 1 ? 1000.0 : 0.1 * p));
        s += buf;
      }
      s += "\n";
    }
  }
  return s;
}

std::string cmd(const char* name, int code, int slot, int n1, int n2, const char* file) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%-10s%6d%6d%6d%6d%6d\n%10s%s\n", name, code, slot, n1, n2, 0, "",
                file);
  return buf;
}

// The fixture basin with a configuration that reads `input` as daily record file 1 into slot
// 1, saves slot 1 to `save` and records it as calibration point 1.
void prepare(const test::ScratchDir& dir, const char* input, const char* save) {
  dir.copy_from(kBasic);
  dir.write("fig.fig", "* inlet record, its save file and its calibration record\n" +
                           cmd("recday", 10, 1, 1, 0, input) + cmd("save", 9, 1, 1, 0, save) +
                           cmd("autocal", 16, 1, 1, 0, "obs1.dat") + "finish         0\n");
}

TEST(RecordRuns, SaveFileReadBackGivesTheSameSaveFile) {
  test::ScratchDir first;
  prepare(first, "inflow.day", "save1.out");
  first.write("inflow.day", record_file(2000));
  test::RunResult r = test::run_kavo(first.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string saved = first.read("save1.out");
  const std::vector<std::string> lines = lines_of(saved);
  ASSERT_EQ(lines.size(), 6u + 730u);
  EXPECT_EQ(lines[5].substr(0, 25), " DAY YEAR HR   WATER m^3 ");
  EXPECT_EQ(lines[6].substr(0, 24), "   1 2001    0.13700E+04");
  EXPECT_EQ(lines[735].substr(0, 24), " 365 2002    0.36540E+06");
  const std::vector<std::string> cal = lines_of(first.read("autocal1.out"));
  ASSERT_EQ(cal.size(), 730u);
  EXPECT_EQ(cal[0].substr(0, 24), " 2001    1     0.159E-01");  // 1370 m3 a day in m3/s

  // The saved hydrograph as the inlet of a second run: the same save file, headings included.
  test::ScratchDir second;
  prepare(second, "back.day", "save2.out");
  second.write("back.day", saved);
  r = test::run_kavo(second.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(second.read("save2.out"), saved);
}

TEST(RecordRuns, RecordFileWithoutTheFirstDayStopsTheRun) {
  test::ScratchDir dir;
  prepare(dir, "inflow.day", "save1.out");
  dir.write("inflow.day", record_file(2002));
  const test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("inflow.day: line 372"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("a daily record of day 1 of 2001"), std::string::npos) << r.err;
}

TEST(RecordRuns, SaveNamedLikeAnOpenInputStopsTheRunAtStartUp) {
  test::ScratchDir dir;
  prepare(dir, "inflow.day", "inflow.day");
  const std::string input = record_file(2000);
  dir.write("inflow.day", input);
  const test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("fig.fig: line 4: expected a save file name"), std::string::npos) << r.err;
  EXPECT_EQ(dir.read("inflow.day"), input);
}

}  // namespace
}  // namespace kavo
