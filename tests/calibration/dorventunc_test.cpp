// The Dorventila selection on stored records made by hand: the limit found by bracketing the
// bias targets with the best runs, the selection within it, the failure block when the targets
// cannot be bracketed, the trackers of values beyond the starting figures, ranges of zero
// width, a response file that ends early, the reading of the targets, and the envelope merge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calibration/dorventila.h"
#include "calibration/envelopes.h"
#include "calibration/run_records.h"
#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::lines_of;
using test::ScratchDir;

// Stored runs of a finished search: criterion, parameter set, objective values, biases and
// responses of runs 1..n (the plain run 0 has objective and bias records only).
struct StoredRun {
  double g;
  std::vector<double> x, of, bias, resp;
};

CalTables tables(size_t npar, size_t nobj, size_t nresp) {
  CalTables t;
  for (size_t j = 0; j < npar; ++j) {
    ParDef p;
    p.lower = 0.0;
    p.upper = 10.0;
    t.par.push_back(p);
  }
  t.obj.assign(nobj, MetDef{});
  t.resp.assign(nresp, MetDef{});
  return t;
}

// Writes the stored records, opens the selection files and the report, and runs the selection
// with the targets text of "dorventmet.in"; the units are closed afterwards.
void run_selection(const ScratchDir& dir, const CalTables& t, const std::vector<StoredRun>& runs,
                   const std::string& targets, std::vector<double>& ofmin,
                   size_t resp_records = 1000) {
  dir.write("dorventmet.in", targets);
  units().open(kCalObjUnit, "sceobjf.out", FileMode::write);
  units().open(kCalBiasUnit, "dorventbias.out", FileMode::write);
  units().open(kCalParObjUnit, "sceparobj.dat", FileMode::write);
  units().open(kCalRespUnit, "respons.out", FileMode::write);
  write_record(kCalObjUnit, kRunValues, {0}, std::vector<double>(t.obj.size(), 99.0));
  write_record(kCalBiasUnit, kRunValues, {0}, std::vector<double>(t.obj.size(), 99.0));
  for (size_t r = 0; r < runs.size(); ++r) {
    const int32_t run = static_cast<int32_t>(r) + 1;
    std::vector<double> rec = runs[r].x;
    rec.push_back(runs[r].g);
    write_record(kCalParObjUnit, kRunParObj, {run, 0}, rec);
    write_record(kCalObjUnit, kRunValues, {run}, runs[r].of);
    write_record(kCalBiasUnit, kRunValues, {run}, runs[r].bias);
    if (r < resp_records) write_record(kCalRespUnit, kRunResponses, {run}, runs[r].resp);
  }
  units().open(kCalReportUnit, "dorventila.out", FileMode::write);
  units().open(kUncObjUnit, "paruncobjf.out", FileMode::write);
  units().open(kGoodparUnit, "DVgoodpar.out", FileMode::write);
  units().open(kUncRespUnit, "paruncbias.out", FileMode::write);
  units().open(kDorventmetUnit, "dorventmet.in", FileMode::read);
  const std::vector<int32_t> nobs(t.obj.size(), 12);
  dorventunc(t, static_cast<int32_t>(runs.size()), ofmin, nobs);
  units().close_all();
}

// The first value of every record of a file of run records (I5,...): the run numbers.
std::vector<int32_t> run_numbers(const ScratchDir& dir, const std::string& file) {
  std::vector<int32_t> r;
  for (const std::string& line : lines_of(dir.read(file)))
    r.push_back(std::stoi(line.substr(0, 5)));
  return r;
}

bool has_line(const std::string& text, const std::string& line) {
  for (const std::string& l : lines_of(text))
    if (l == line) return true;
  return false;
}

// Four runs ranked 2, 3, 1, 4 by criterion, with biases -5, +8, +10, -20 in that order.
std::vector<StoredRun> four_runs() {
  return {{3.0, {1.0, 2.0}, {30.0}, {10.0}, {0.3}},
          {1.0, {2.0, 4.0}, {10.0}, {-5.0}, {0.1}},
          {2.0, {3.0, 6.0}, {20.0}, {8.0}, {0.2}},
          {5.0, {4.0, 8.0}, {50.0}, {-20.0}, {0.5}}};
}

TEST(DorventilaSelection, BestRunsBracketingTheTargetsSetTheLimit) {
  ScratchDir dir;
  const CalTables t = tables(2, 1, 1);
  std::vector<double> ofmin;
  testing::internal::CaptureStdout();
  run_selection(dir, t, four_runs(), "    1    -1.000     1.000\n", ofmin);
  const std::string out = testing::internal::GetCapturedStdout();
  // rank 1 (run 2, -5) reaches below -1, rank 2 (run 3, +8) above +1: L = G of rank 2 = 2
  EXPECT_EQ(run_numbers(dir, "DVgoodpar.out"), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(run_numbers(dir, "paruncobjf.out"), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(run_numbers(dir, "paruncbias.out"), (std::vector<int32_t>{2, 3}));
  const std::string rep = dir.read("dorventila.out");
  EXPECT_TRUE(has_line(rep, " objective function limit 2")) << rep;
  EXPECT_TRUE(has_line(rep, "  number of selections 2")) << rep;
  EXPECT_TRUE(has_line(rep, " maximum biases")) << rep;
  EXPECT_TRUE(has_line(rep, " 8")) << rep;
  EXPECT_TRUE(has_line(rep, " -5")) << rep;
  EXPECT_TRUE(has_line(rep, "  Number of observations =  12")) << rep;
  // selected parameter ranges: 2..3 and 4..6 of widths 10: 10 % and 20 %
  EXPECT_TRUE(has_line(rep, "         10.00000    20.00000")) << rep;
  // selected responses 0.1..0.2 of 0.1..0.5 over all runs: 25 %
  EXPECT_TRUE(has_line(rep, "         25.00000")) << rep;
  EXPECT_EQ(ofmin, (std::vector<double>{10.0}));
  EXPECT_NE(out.find(" objective function limit 2\n"), std::string::npos) << out;
  EXPECT_NE(out.find(" number of selections 2\n"), std::string::npos) << out;
}

TEST(DorventilaSelection, TargetsNotBracketedWriteTheFailureBlock) {
  // low targets: never reached (-30), reached only by the last ranked run (-10), and a bias
  // equal to the target (-5 at rank 1 with high 10 reached at rank 3 by +10: but -20 is last)
  for (const char* targets : {"    1   -30.000     1.000\n", "    1   -10.000     1.000\n",
                              "    1    -5.000    10.000\n"}) {
    SCOPED_TRACE(targets);
    ScratchDir dir;
    std::vector<double> ofmin;
    testing::internal::CaptureStdout();
    run_selection(dir, tables(2, 1, 1), four_runs(), targets, ofmin);
    testing::internal::GetCapturedStdout();
    const std::string rep = dir.read("dorventila.out");
    EXPECT_TRUE(has_line(rep, " dorventila couldnt make any selection")) << rep;
    EXPECT_TRUE(has_line(rep, "      0.10000E+02")) << rep;  // highest bias over all runs
    EXPECT_TRUE(has_line(rep, "     -0.20000E+02")) << rep;  // lowest
    EXPECT_EQ(dir.read("DVgoodpar.out"), "");
    EXPECT_EQ(dir.read("paruncobjf.out"), "");
    EXPECT_EQ(rep.find("number of selections"), std::string::npos);
  }
}

TEST(DorventilaSelection, NoRunGivesTheFailureBlockWithTheStartingFigures) {
  ScratchDir dir;
  std::vector<double> ofmin;
  run_selection(dir, tables(1, 1, 0), {}, "", ofmin);
  const std::string rep = dir.read("dorventila.out");
  EXPECT_TRUE(has_line(rep, " dorventila couldnt make any selection")) << rep;
  EXPECT_TRUE(has_line(rep, "     -0.10000E+11")) << rep;
  EXPECT_TRUE(has_line(rep, "      0.10000E+11")) << rep;
  EXPECT_TRUE(has_line(rep, " 0")) << rep;
}

TEST(DorventilaSelection, ValuesBeyondTheStartingFiguresAreTracked) {
  // objective values and biases above 1e10 (a poorly fitting sum of squares): the trackers
  // start from the first record, so the lowest value is a real one, not the starting 1e10
  ScratchDir dir;
  std::vector<StoredRun> runs = {{1.0, {1.0}, {4e10}, {-3e10}, {}},
                                 {2.0, {2.0}, {2e10}, {5e10}, {}},
                                 {9.0, {3.0}, {8e10}, {1.0}, {}}};
  std::vector<double> ofmin;
  testing::internal::CaptureStdout();
  run_selection(dir, tables(1, 1, 0), runs, "", ofmin);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ofmin, (std::vector<double>{2e10}));
  const std::string rep = dir.read("dorventila.out");
  EXPECT_TRUE(has_line(rep, " 5e+10")) << rep;   // highest bias of the two best runs
  EXPECT_TRUE(has_line(rep, " -3e+10")) << rep;  // lowest
  // selected: runs 1 and 2 (L = 2); their objective range 2e10..4e10
  EXPECT_TRUE(has_line(rep, "      0.20000E+11")) << rep;
  EXPECT_TRUE(has_line(rep, "      0.40000E+11")) << rep;
  EXPECT_EQ(run_numbers(dir, "DVgoodpar.out"), (std::vector<int32_t>{1, 2}));
  // no response: nothing appended to the response selection, empty response lines
  EXPECT_EQ(dir.read("paruncbias.out"), "");
}

TEST(DorventilaSelection, RangesOfZeroWidthGiveZeroPercent) {
  ScratchDir dir;
  CalTables t = tables(1, 1, 1);
  t.par[0].lower = t.par[0].upper = 2.0;
  std::vector<StoredRun> runs = {{1.0, {2.0}, {1.0}, {-1.0}, {7.0}},
                                 {1.5, {2.0}, {2.0}, {1.0}, {7.0}},
                                 {3.0, {2.0}, {3.0}, {2.0}, {7.0}}};
  std::vector<double> ofmin;
  testing::internal::CaptureStdout();
  run_selection(dir, t, runs, "", ofmin);
  testing::internal::GetCapturedStdout();
  const std::string rep = dir.read("dorventila.out");
  EXPECT_EQ(rep.find("NaN"), std::string::npos) << rep;
  EXPECT_EQ(rep.find("Inf"), std::string::npos) << rep;
  const auto lines = lines_of(rep);
  int zero_lines = 0;
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].rfind(" percentage of range", 0) == 0 && lines[i + 1] == "          0.00000")
      ++zero_lines;
  EXPECT_EQ(zero_lines, 2) << rep;
}

// The responses of the selected runs stand 100 to a line in "paruncbias.out", as those the
// Melquor step writes before them there: 45 responses make one line per selected run.
TEST(DorventilaSelection, SelectedResponsesStandOneRunToALine) {
  ScratchDir dir;
  std::vector<StoredRun> runs = four_runs();
  for (size_t r = 0; r < runs.size(); ++r) {
    runs[r].resp.assign(45, 0.0);
    for (size_t m = 0; m < 45; ++m) runs[r].resp[m] = 100.0 * static_cast<double>(r + 1) + m;
  }
  std::vector<double> ofmin;
  testing::internal::CaptureStdout();
  run_selection(dir, tables(2, 1, 45), runs, "    1    -1.000     1.000\n", ofmin);
  testing::internal::GetCapturedStdout();
  const auto lines = lines_of(dir.read("paruncbias.out"));
  ASSERT_EQ(lines.size(), 2u);  // runs 2 and 3
  for (const std::string& l : lines) EXPECT_EQ(l.size(), 5u + 45u * 12u) << l;
  EXPECT_EQ(lines[0].substr(5 + 44 * 12), " 0.24400E+03");
}

TEST(DorventilaSelection, ResponseFileEndingEarlyKeepsTheLastResponsesWithOneWarning) {
  ScratchDir dir;
  std::vector<StoredRun> runs = {{1.0, {1.0}, {1.0}, {-1.0}, {0.1}},
                                 {1.0, {2.0}, {2.0}, {1.0}, {0.2}},
                                 {1.0, {3.0}, {3.0}, {1.0}, {0.3}},
                                 {9.0, {4.0}, {4.0}, {1.0}, {0.4}}};
  std::vector<double> ofmin;
  testing::internal::CaptureStdout();
  run_selection(dir, tables(1, 1, 1), runs, "", ofmin, 2);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(run_numbers(dir, "paruncbias.out"), (std::vector<int32_t>{1, 2, 3}));
  const auto resp = lines_of(dir.read("paruncbias.out"));
  ASSERT_EQ(resp.size(), 3u);
  EXPECT_EQ(resp[2].substr(5), resp[1].substr(5));  // run 3 takes the responses of run 2
  size_t warnings = 0;
  for (const std::string& l : lines_of(out))
    if (l.find("warning") != std::string::npos) {
      ++warnings;
      EXPECT_NE(l.find("respons.out"), std::string::npos) << l;
      EXPECT_NE(l.find("run 3"), std::string::npos) << l;
    }
  EXPECT_EQ(warnings, 1u) << out;
}

TEST(DorventilaSelection, SortKeepsEqualValuesInTheirOrder) {
  std::vector<double> v = {3.0, 1.0, 2.0, 1.0, 3.0, 0.5};
  std::vector<int32_t> index;
  sorteer6(v, index, 6);
  EXPECT_EQ(v, (std::vector<double>{0.5, 1.0, 1.0, 2.0, 3.0, 3.0}));
  EXPECT_EQ(index, (std::vector<int32_t>{6, 2, 4, 3, 1, 5}));
}

TEST(DorventilaTargets, BlankLinesAreSkippedAndNumbersOutsideTheTableRejected) {
  ScratchDir dir;
  dir.write("dorventmet.in", "\n    2   -10.000     5.000\n   \n    1    -1.000     2.500\n");
  units().open(kDorventmetUnit, "dorventmet.in", FileMode::read);
  const auto t = read_bias_targets(3);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].low, -1.0);
  EXPECT_EQ(t[0].high, 2.5);
  EXPECT_EQ(t[1].low, -10.0);
  EXPECT_EQ(t[2].low, 0.0);
  EXPECT_EQ(t[2].high, 0.0);
  for (const char* bad : {"    0    -1.000     1.000\n", "    4    -1.000     1.000\n"}) {
    dir.write("bad.in", std::string("    1    -1.000     1.000\n\n") + bad);
    units().close(kDorventmetUnit);
    units().open(kDorventmetUnit, "bad.in", FileMode::read);
    const InputError e = test::input_error_of([] { read_bias_targets(3); });
    EXPECT_EQ(e.file(), "dorventmet.in");
    EXPECT_EQ(e.line(), 3);
    EXPECT_EQ(e.found(), std::string(bad).substr(4, 1));
  }
  units().close_all();
}

TEST(EnvelopeMerge, OneLinePerTimeStepUpToTheShortestEnvelope) {
  ScratchDir dir;
  auto envelope = [&](const char* name, const std::vector<double>& v, int32_t year) {
    units().open(7000, name, FileMode::write);
    for (size_t i = 0; i < v.size(); ++i)
      write_record(7000, kEnvelope, {year, static_cast<int32_t>(i) + 1, 0}, {v[i]});
    units().close(7000);
  };
  envelope("mn01", {1.0, 2.0, 3.0}, 2001);
  envelope("mx01", {4.0, 5.0, 6.0}, 2001);
  envelope("mn02", {0.5, 0.25}, 2002);
  envelope("mx02", {7.0, 8.0}, 2002);
  units().open(kMinvalUnit, "minval.out", FileMode::write);
  units().open(kMaxvalUnit, "maxval.out", FileMode::write);
  merge_envelopes(2, kMelquorEnvelopeRange);
  units().close_all();
  EXPECT_EQ(dir.read("minval.out"),
            " 2002    1  0 0.100E+01 0.500E+00\n 2002    2  0 0.200E+01 0.250E+00\n");
  EXPECT_EQ(dir.read("maxval.out"),
            " 2002    1  0 0.400E+01 0.700E+01\n 2002    2  0 0.500E+01 0.800E+01\n");
}

TEST(EnvelopeMerge, NoObjectiveLeavesTheBandEmptyWithOneLine) {
  ScratchDir dir;
  units().open(kMinvalUnit, "minval.out", FileMode::write);
  units().open(kMaxvalUnit, "maxval.out", FileMode::write);
  testing::internal::CaptureStdout();
  merge_envelopes(0, kMelquorEnvelopeRange);
  const std::string out = testing::internal::GetCapturedStdout();
  units().close_all();
  EXPECT_EQ(dir.read("minval.out"), "");
  EXPECT_EQ(dir.read("maxval.out"), "");
  EXPECT_EQ(lines_of(out).size(), 1u) << out;
}

}  // namespace
}  // namespace kavo
