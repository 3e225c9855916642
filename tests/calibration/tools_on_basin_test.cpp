// The sensitivity analysis (ICLB 1) and the batch re-runs of the good parameter sets (ICLB 5)
// end to end on the tiny calibration basin: one HRU over 120 days whose observed flow is the
// basin's own run with a curve number of 70 and a soil evaporation factor of 0.5.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/write.h"
#include "e2e/e2e_util.h"
#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;
using test::lines_of;

constexpr int kIclbLine = 56;
// Days the tiny basin simulates: one daily calibration record each.
constexpr size_t kDays = 120;

// The parameter set of the observed series (curve number, soil evaporation factor) and the
// basin's own values.
const std::vector<double> kKnown = {70.0, 0.5};
const std::vector<double> kOwn = {85.6, 0.95};

// The tiny basin in the folder with the calibration switch set.
void tiny_basin(const test::ScratchDir& dir, int iclb) {
  dir.copy_from(fs::path(KAVO_FIXTURES) / "calib_tiny");
  e2e::replace_line(dir, "file.cio", kIclbLine,
                    "               " + std::to_string(iclb) + "    | ICLB");
}

// "goodpar.out" of the sets, each behind an integer the batch tool does not use.
std::string goodpar(const std::vector<std::vector<double>>& sets) {
  std::string text;
  for (const std::vector<double>& s : sets) {
    text += format_fmt("(I5)", 9);
    for (double v : s) text += format_fmt("(E12.5)", v);
    text += "\n";
  }
  return text;
}

// The integer in front of a run record and its values (fields of 12 columns).
struct Record {
  int run;
  std::vector<double> values;
};
std::vector<Record> records(const std::string& text) {
  std::vector<Record> out;
  for (const std::string& line : lines_of(text)) {
    Record r{std::stoi(line.substr(0, 5)), {}};
    for (size_t p = 5; p + 12 <= line.size(); p += 12)
      r.values.push_back(std::stod(line.substr(p, 12)));
    out.push_back(r);
  }
  return out;
}

// The date (year, day, hour; a blank hour is 0) and the values of a line of a band or of a daily
// calibration record: both put the date in columns 2-13 and the values in 11 columns from 14.
std::vector<int> date_of(const std::string& line) {
  const std::string hour = line.substr(11, 2);
  return {std::stoi(line.substr(1, 4)), std::stoi(line.substr(6, 4)),
          hour == "  " ? 0 : std::stoi(hour)};
}
double value_of(const std::string& line, size_t k = 0) {
  return std::stod(line.substr(13 + 11 * k, 11));
}

bool has_line(const std::string& out, const std::string& line) {
  const std::vector<std::string> lines = lines_of(out);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

size_t count_prefix(const std::string& out, const std::string& prefix) {
  size_t n = 0;
  for (const std::string& l : lines_of(out)) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

// The batch tool on the given sets; the folder keeps its results.
test::RunResult batch(const test::ScratchDir& dir, const std::vector<std::vector<double>>& sets) {
  dir.write("goodpar.out", goodpar(sets));
  return test::run_kavo(dir.path());
}

// Two identical sets (the known values): two runs numbered 1 and 2 with equal objective and
// response records, a band of zero width that is the run's own flow series, day by day, and an
// objective close to 0 (the observed series is this set's flow, written to 3 decimals).
TEST(BatchOnBasin, IdenticalSetsGiveEqualRecordsAndABandOfZeroWidth) {
  test::ScratchDir dir;
  tiny_basin(dir, 5);
  const test::RunResult r = batch(dir, {kKnown, kKnown});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has_line(r.out, " rerun good parameter sets...")) << r.out;
  EXPECT_TRUE(has_line(r.out, " Batchruns completed!")) << r.out;
  EXPECT_EQ(count_prefix(r.out, " simulation "), 2u) << r.out;

  const std::vector<Record> obj = records(dir.read("batchobjf.out"));
  ASSERT_EQ(obj.size(), 2u);
  EXPECT_EQ(obj[0].run, 1);
  EXPECT_EQ(obj[1].run, 2);
  EXPECT_EQ(obj[0].values, obj[1].values);
  ASSERT_EQ(obj[0].values.size(), 1u);
  EXPECT_LT(obj[0].values[0], 1e-4);
  const std::vector<Record> resp = records(dir.read("batchrespons.out"));
  ASSERT_EQ(resp.size(), 2u);
  EXPECT_EQ(resp[1].run, 2);
  EXPECT_EQ(resp[0].values, resp[1].values);
  ASSERT_EQ(resp[0].values.size(), 1u);
  EXPECT_GT(resp[0].values[0], 0.0);
  EXPECT_EQ(dir.read("batchpar.out"), "");

  const std::vector<std::string> low = lines_of(dir.read("minval.out"));
  EXPECT_EQ(low, lines_of(dir.read("maxval.out")));
  const std::vector<std::string> flow = lines_of(dir.read("autocal1.out"));
  ASSERT_EQ(flow.size(), kDays);
  ASSERT_EQ(low.size(), kDays);
  size_t wet = 0;
  for (size_t d = 0; d < kDays; ++d) {
    EXPECT_EQ(date_of(low[d]), date_of(flow[d])) << d;
    EXPECT_EQ(value_of(low[d]), value_of(flow[d])) << d;
    wet += value_of(flow[d]) > 0.0 ? 1 : 0;
  }
  EXPECT_GT(wet, 10u);
}

// Two different sets: the band holds, day by day, the smaller and the larger flow of the two
// runs, each run's series as a batch run of that set alone leaves it; the known set fits the
// observed flow far better than the basin's own values.
TEST(BatchOnBasin, DifferentSetsGiveTheBandOfBothRuns) {
  std::vector<std::string> alone[2];
  for (int k = 0; k < 2; ++k) {
    test::ScratchDir dir;
    tiny_basin(dir, 5);
    const test::RunResult r = batch(dir, {k == 0 ? kKnown : kOwn});
    ASSERT_EQ(r.status, 0) << r.err;
    alone[k] = lines_of(dir.read("autocal1.out"));
    ASSERT_EQ(alone[k].size(), kDays);
    // one run: a band of zero width
    EXPECT_EQ(dir.read("minval.out"), dir.read("maxval.out"));
  }

  test::ScratchDir dir;
  tiny_basin(dir, 5);
  const test::RunResult r = batch(dir, {kKnown, kOwn});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> low = lines_of(dir.read("minval.out"));
  const std::vector<std::string> high = lines_of(dir.read("maxval.out"));
  ASSERT_EQ(low.size(), kDays);
  ASSERT_EQ(high.size(), kDays);
  size_t wider = 0;
  for (size_t d = 0; d < kDays; ++d) {
    const double a = value_of(alone[0][d]), b = value_of(alone[1][d]);
    EXPECT_EQ(date_of(low[d]), date_of(alone[0][d])) << d;
    EXPECT_EQ(date_of(high[d]), date_of(alone[0][d])) << d;
    EXPECT_LE(value_of(low[d]), value_of(high[d])) << d;
    EXPECT_EQ(value_of(low[d]), std::min(a, b)) << d;
    EXPECT_EQ(value_of(high[d]), std::max(a, b)) << d;
    wider += a != b ? 1 : 0;
  }
  EXPECT_GT(wider, 10u);
  // the output files hold the last run
  EXPECT_EQ(lines_of(dir.read("autocal1.out")), alone[1]);

  const std::vector<Record> obj = records(dir.read("batchobjf.out"));
  ASSERT_EQ(obj.size(), 2u);
  EXPECT_GT(obj[1].values.at(0), 0.0);
  EXPECT_LT(obj[0].values.at(0), 0.01 * obj[1].values.at(0));
}

// Without an objective the runs are made and recorded by their run numbers alone, and the band
// files stay empty.
TEST(BatchOnBasin, NoObjectiveLeavesTheBandEmpty) {
  test::ScratchDir dir;
  tiny_basin(dir, 5);
  dir.write("objmet.dat", "");
  const test::RunResult r = batch(dir, {kKnown, kOwn});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count_prefix(r.out, " simulation "), 2u) << r.out;
  EXPECT_EQ(lines_of(dir.read("batchobjf.out")), (std::vector<std::string>{"    1", "    2"}));
  EXPECT_EQ(records(dir.read("batchrespons.out")).size(), 2u);
  EXPECT_TRUE(fs::exists(dir.path() / "minval.out"));
  EXPECT_EQ(dir.read("minval.out"), "");
  EXPECT_EQ(dir.read("maxval.out"), "");
}

// An objective whose observed series holds no record ends the tool before its first run, with
// the error naming the series' file; the plain run before the tool is made.
TEST(ToolsOnBasin, EmptyObservedSeriesEndsTheToolBeforeItsFirstRun) {
  for (int iclb : {1, 5}) {
    test::ScratchDir dir;
    tiny_basin(dir, iclb);
    dir.write("sensin.dat", "2\n0.1\n7\n");
    dir.write("goodpar.out", goodpar({kKnown}));
    dir.write("obs1.dat", "");
    const test::RunResult r = test::run_kavo(dir.path());
    EXPECT_EQ(r.status, 1) << iclb;
    EXPECT_NE(r.err.find("obs1.dat"), std::string::npos) << iclb << ": " << r.err;
    EXPECT_EQ(count_prefix(r.out, " simulation "), 0u) << iclb << ": " << r.out;
    EXPECT_NE(dir.read("output.rch"), "") << iclb;
  }
}

// The sensitivity analysis of the curve number, the soil evaporation factor and the algae to
// chlorophyll ratio of the in-stream kinetics, which does not touch the flow: three
// trajectories of four runs each; the ratio has effect 0 on the flow objective and on the mean
// flow (rank npar + 1, every one of its steps leaving the outputs exactly as they were), the two
// others rank first and second. A run of the design re-run by the batch tool gives the same
// objective and response values.
TEST(SensitivityOnBasin, ParameterWithoutEffectOnTheFlowRanksLast) {
  test::ScratchDir dir;
  tiny_basin(dir, 1);
  dir.write("changepar.dat",
            "curve number, soil evaporation, algae to chlorophyll\n"
            "  50.00000  90.00000   10    1 9999CN2\n"
            "   0.10000   1.00000   27    1 9999ESCO\n"
            "   0.20000   0.80000    1    1    0AI0\n");
  dir.write("sensin.dat", "3\n0.1\n7\n");
  const test::RunResult r = test::run_kavo(dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has_line(r.out, " WARNING: the program will run  12  times!!!")) << r.out;
  EXPECT_TRUE(has_line(r.out, " sensitivity analysis completed!")) << r.out;
  EXPECT_EQ(count_prefix(r.out, " simulation "), 12u) << r.out;

  const std::vector<Record> obj = records(dir.read("sensobjf.out"));
  const std::vector<Record> resp = records(dir.read("sensrespons.out"));
  const std::vector<Record> sets = records(dir.read("senspar.out"));
  ASSERT_EQ(obj.size(), 12u);
  ASSERT_EQ(resp.size(), 12u);
  ASSERT_EQ(sets.size(), 12u);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(obj[static_cast<size_t>(k)].run, k + 1);
    EXPECT_EQ(resp[static_cast<size_t>(k)].run, k + 1);
  }

  // the steps of the trajectories: the ratio's leave both outputs as they were, the others'
  // change the flow objective
  const std::vector<std::string> oat = lines_of(dir.read("oatpar.out"));
  ASSERT_EQ(oat.size(), 3u * 5u);
  std::set<int> moved;
  for (size_t e = 0; e < 3; ++e) {
    for (size_t s = 1; s <= 3; ++s) {
      const int k = std::stoi(oat[e * 5 + 1 + s].substr(4, 4));
      const size_t run = e * 4 + s;
      if (k == 3) {
        EXPECT_EQ(obj[run].values, obj[run - 1].values) << run + 1;
        EXPECT_EQ(resp[run].values, resp[run - 1].values) << run + 1;
      } else {
        moved.insert(k);
        EXPECT_NE(obj[run].values, obj[run - 1].values) << run + 1;
      }
    }
  }
  EXPECT_EQ(moved, (std::set<int>{1, 2}));

  const std::vector<std::string> ranks = lines_of(dir.read("sensresult.out"));
  ASSERT_EQ(ranks.size(), 3u) << dir.read("sensresult.out");
  EXPECT_EQ(ranks[0], "             CN2       ESCO      AI0       ");
  const std::string of = ranks[1], out = ranks[2];
  EXPECT_EQ(of.substr(0, 7), "of   1|");
  EXPECT_EQ(of.substr(27), "         4") << of;
  EXPECT_EQ(std::set<std::string>({of.substr(7, 10), of.substr(17, 10)}),
            (std::set<std::string>{"         1", "         2"}))
      << of;
  EXPECT_EQ(out.substr(0, 7), "out  1|");
  EXPECT_EQ(out.substr(27), "         4") << out;

  // the first two sets of the design through the batch tool
  std::string two = dir.read("senspar.out");
  two = two.substr(0, two.find('\n', two.find('\n') + 1) + 1);
  e2e::replace_line(dir, "file.cio", kIclbLine, "               5    | ICLB");
  dir.write("goodpar.out", two);
  const test::RunResult b = test::run_kavo(dir.path());
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<Record> bobj = records(dir.read("batchobjf.out"));
  const std::vector<Record> bresp = records(dir.read("batchrespons.out"));
  ASSERT_EQ(bobj.size(), 2u);
  ASSERT_EQ(bresp.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(bobj[k].values, obj[k].values) << k;
    EXPECT_EQ(bresp[k].values, resp[k].values) << k;
  }
}

}  // namespace
}  // namespace kavo
