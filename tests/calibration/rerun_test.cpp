// The model re-run: every re-run of a parameter set starts from the state a fresh process
// starts from, whatever ran before it in the process.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "calibration/rerun_support.h"
#include "calibration/tables.h"
#include "common/units.h"
#include "driver/driver.h"
#include "e2e/e2e_util.h"
#include "helpers/units.h"
#include "output/output.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;

std::string joined_names(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += n + " ";
  return s;
}

// "file.cio" lines of the forecast settings and of the forecast file name.
constexpr int kNbyrLine = 8, kFcstYrLine = 31, kFcstDayLine = 32, kFcstFileLine = 45;

// The demo basin over its first year with a forecast from day 100, its statistics those of the
// first region of the forecast fixture.
void forecast_demo(const test::ScratchDir& dir) {
  dir.copy_from(fs::path(KAVO_FIXTURES) / "wgn_forecast");
  const std::vector<std::string> region = e2e::lines_of(dir.read("forecast.fcst"));
  dir.copy_from(e2e::kDemo);
  std::vector<std::string> one = {"Forecast statistics of the example basin", "     1"};
  one.insert(one.end(), region.begin() + 2, region.begin() + 14);
  dir.write("forecast.fcst", e2e::joined(one));
  e2e::replace_line(dir, "file.cio", kFcstYrLine, "            2001    | FCSTYR");
  e2e::replace_line(dir, "file.cio", kFcstDayLine, "             100    | FCSTDAY");
  e2e::replace_line(dir, "file.cio", kFcstFileLine, "forecast.fcst    | FCSTFILE");
}

// The whole model state before a re-run's simulation equals the state before the fresh run's,
// in the same storage (no array is allocated again), and so does the state at the end of the
// simulation, after a re-run with the end-of-run reports (which turn sums into averages in
// place) and one without: nothing carries over from one run into the next. One year of every
// land and routing process (valley), of hourly routing (storm), and of a forecast period whose
// statistics the start-up read (demo).
TEST(RerunState, EveryRerunStartsAndEndsAsTheFreshRun) {
  for (const char* example : {"valley", "storm", "demo"}) {
    test::ScratchDir dir;
    if (std::string(example) == "demo")
      forecast_demo(dir);
    else
      dir.copy_from(fs::path(KAVO_EXAMPLES) / example);
    e2e::replace_line(dir, "file.cio", kNbyrLine, "               1    | NBYR");
    units().close_all();
    parm = Parm();
    test::start_up();
    const test::StateImage start = test::image_of(parm);
    const test::StorageImage storage = test::storage_of(parm);
    simulate();
    const test::StateImage end = test::image_of(parm);
    finalbal();
    writeaa();
    pestw();
    for (int unit = kInputStdUnit; unit <= kLastRunUnit; ++unit) units().close(unit);

    rerun({}, {}, 1, 1);
    rerun({}, {}, 2, 0);
    std::vector<std::string> d = test::differing(end, test::image_of(parm));
    EXPECT_TRUE(d.empty()) << example << " at the end: " << joined_names(d);
    rerun_start({}, {}, 3);
    d = test::differing(start, test::image_of(parm));
    EXPECT_TRUE(d.empty()) << example << " at the start: " << joined_names(d);
    // nothing allocated again: every array keeps the storage of the start-up
    const test::StorageImage now = test::storage_of(parm);
    EXPECT_EQ(now.sizes, storage.sizes) << example;
    EXPECT_TRUE(now.data == storage.data) << example << ": an array was allocated again";
  }
}

// With print flag 0 a re-run writes the input summary, the headings and the daily, monthly and
// yearly tables again, but not the end-of-run reports: every file holds the plain run's text up
// to where those reports begin, and the files they write are shorter; with print flag 1, after
// it, every file is the plain run's whole ("hyd.out" aside, which every run appends to).
TEST(RerunState, PrintFlagZeroLeavesOutTheEndOfRunReports) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  e2e::replace_line(dir, "file.cio", kNbyrLine, "               1    | NBYR");
  units().close_all();
  parm = Parm();
  test::start_up();
  test::plain_run();
  const std::set<std::string> skip = {"hyd.out"};
  const auto plain = test::files_of(dir, skip);

  rerun({}, {}, 1, 0);
  units().flush_all();
  const auto without = test::files_of(dir, skip);
  rerun({}, {}, 2, 1);
  units().flush_all();
  const auto with = test::files_of(dir, skip);

  ASSERT_EQ(without.size(), plain.size());
  ASSERT_EQ(with.size(), plain.size());
  std::set<std::string> shorter;
  for (const auto& [name, text] : plain) {
    EXPECT_EQ(with.at(name), text) << name;
    const std::string& w = without.at(name);
    EXPECT_EQ(text.substr(0, w.size()), w) << name;
    if (w.size() < text.size()) shorter.insert(name);
  }
  // the average-annual tables and the closing summary of the standard report (the demo basin
  // applies no pesticide: its pesticide table has no average-annual lines)
  EXPECT_EQ(shorter,
            (std::set<std::string>{"output.hru", "output.rch", "output.std", "output.sub"}));
}

}  // namespace
}  // namespace kavo
