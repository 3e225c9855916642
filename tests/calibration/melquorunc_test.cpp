// The Melquor uncertainty step on small hand-written record files: the chi-square and the
// Bayesian selection with their limits, best runs, selection files and report lines, and the
// guarded cases (ranges of 0, classes outside the histogram, a perfect fit, no run).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analytic_evaluator.h"
#include "calibration/melquor.h"
#include "calibration/run_records.h"
#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::lines_of;

// The quantile table against the published values: the first and the last row, one row in
// between; df above 99 takes the last row and is written back as 100; df below 1 and unknown
// levels give 0.
TEST(Xisquare, PublishedQuantilesAsFourByteReals) {
  struct Case {
    int32_t df;
    float want[5];
  };
  const Case cases[] = {
      {1, {2.706f, 3.841f, 5.024f, 6.635f, 10.828f}},
      {10, {15.987f, 18.307f, 20.483f, 23.209f, 29.588f}},
      {100, {118.498f, 124.342f, 129.561f, 135.807f, 149.449f}},
  };
  for (const Case& c : cases)
    for (int32_t level = 1; level <= 5; ++level) {
      int32_t df = c.df;
      EXPECT_EQ(xisquare(level, df), c.want[level - 1]) << c.df << " " << level;
      EXPECT_EQ(df, c.df);
    }
  int32_t df = 150;
  EXPECT_EQ(xisquare(2, df), 124.342f);
  EXPECT_EQ(df, 100);
  df = 99;
  EXPECT_EQ(xisquare(1, df), 117.407f);
  EXPECT_EQ(df, 99);
  for (int32_t bad_df : {0, -3}) {
    df = bad_df;
    EXPECT_EQ(xisquare(1, df), 0.0f);
  }
  df = 5;
  EXPECT_EQ(xisquare(0, df), 0.0f);
  EXPECT_EQ(xisquare(6, df), 0.0f);
}

class Melquorunc : public ::testing::Test {
 protected:
  void SetUp() override { test::fresh_parm(); }

  // Opens the per-run files for reading and the outputs for writing, runs the step, closes
  // them.
  void run(int32_t nrun) {
    units().open(kCalObjUnit, "sceobjf.out");
    units().open(kCalParUnit, "scepar.out");
    units().open(kCalRespUnit, "sceresponse.out");
    units().open(kCalReportUnit, "melquorout.out", FileMode::write);
    units().open(kCalParObjUnit, "sceparobj.dat", FileMode::write);
    units().open(kBestparUnit, "bestpar.out", FileMode::write);
    units().open(kUncObjUnit, "uncobjf.out", FileMode::write);
    units().open(kGoodparUnit, "goodpar.out", FileMode::write);
    units().open(kUncRespUnit, "uncresponse.out", FileMode::write);
    melquorunc(s, t, nrun, ofmin, nobs, totobs);
    // the weight table's unit stays open, as it does for the rest of a program run
    for (int u : {kCalObjUnit, kCalParUnit, kCalRespUnit, kCalReportUnit, kCalParObjUnit,
                  kBestparUnit, kUncObjUnit, kGoodparUnit, kUncRespUnit})
      units().close(u);
    units().flush_all();
  }

  // The report line after the line `label` (or the line starting with it when `same_line`).
  std::string after(const std::string& label, int skip = 1) const {
    const auto lines = lines_of(dir.read("melquorout.out"));
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == label) return i + skip < lines.size() ? lines[i + skip] : "";
    return "<no line " + label + ">";
  }
  // One objective in the criterion, with its lowest value and observations, and the statistic
  // with its level and classes.
  void criterion(int32_t ustat, int32_t plevel, int32_t nclass, double lowest, int32_t n) {
    t.obj = {test::met(1, 1)};
    s.ustat = ustat;
    s.plevel = plevel;
    s.nclass = nclass;
    s.ngof = 1;
    ofmin = {lowest};
    nobs = {n};
  }
  bool has_line(const std::string& line) const {
    for (const std::string& l : lines_of(dir.read("melquorout.out")))
      if (l == line) return true;
    return false;
  }

  test::ScratchDir dir;
  MelquorSettings s;
  CalTables t;
  std::vector<double> ofmin;
  std::vector<int32_t> nobs;
  int32_t totobs = 0;
};

// Chi-square: 10 observations, 3 parameters (the third of equal bounds), lowest objective 2:
// G = 10 OF / (2 x 2) = 5, 5.25, 12.5, 5; q(0.95, 3) = 7.815, L = 5 (1 + 7.815 / 7) = 10.58:
// runs 1, 2 and 4 are selected, run 1 (the earlier of the equal lowest) is the best.
TEST_F(Melquorunc, ChiSquareSelectsTheRunsWithinTheLimit) {
  dir.write("sceobjf.out",
            "    0 0.30000E+01\n"
            "    1 0.20000E+01\n"
            "    2 0.21000E+01\n"
            "    3 0.50000E+01\n"
            "    4 0.20000E+01\n");
  dir.write("scepar.out",
            "    1 0.10000E+01 0.50000E+00 0.10000E+01\n"
            "    2 0.15000E+01 0.25000E+00 0.10000E+01\n"
            "    3-0.10000E+01 0.00000E+00 0.10000E+01\n"
            "    4 0.12000E+01 0.75000E+00 0.10000E+01\n");
  dir.write("sceresponse.out",
            "    1-0.10000E+01 0.30000E+01\n"
            "    2-0.20000E+01 0.30000E+01\n"
            "    3-0.30000E+01 0.30000E+01\n"
            "    4-0.40000E+01 0.30000E+01\n");
  t.par = {test::par(0.0, 2.0, 1), test::par(0.0, 1.0, 2), test::par(1.0, 1.0, 3)};
  t.resp = {test::met(1, 1), test::met(1, 2)};
  criterion(1, 2, 1, 2.0, 10);
  run(4);

  const double limit = static_cast<double>(5.0f) * static_cast<double>(7.815f / 7.0f + 1.0f);
  EXPECT_NEAR(limit, 10.582142857, 1e-6);
  EXPECT_EQ(dir.read("sceparobj.dat"),
            "    1    0 0.10000E+01 0.50000E+00 0.10000E+01 0.50000E+01\n"
            "    2    0 0.15000E+01 0.25000E+00 0.10000E+01 0.52500E+01\n"
            "    3    0-0.10000E+01 0.00000E+00 0.10000E+01 0.12500E+02\n"
            "    4    0 0.12000E+01 0.75000E+00 0.10000E+01 0.50000E+01\n");
  EXPECT_EQ(dir.read("bestpar.out"), "    1 0.10000E+01 0.50000E+00 0.10000E+01\n");
  EXPECT_EQ(dir.read("goodpar.out"),
            "    1 0.10000E+01 0.50000E+00 0.10000E+01\n"
            "    2 0.15000E+01 0.25000E+00 0.10000E+01\n"
            "    4 0.12000E+01 0.75000E+00 0.10000E+01\n");
  EXPECT_EQ(dir.read("uncobjf.out"),
            "    1 0.20000E+01\n"
            "    2 0.21000E+01\n"
            "    4 0.20000E+01\n");
  EXPECT_EQ(dir.read("uncresponse.out"),
            "    1-0.10000E+01 0.30000E+01\n"
            "    2-0.20000E+01 0.30000E+01\n"
            "    4-0.40000E+01 0.30000E+01\n");
  EXPECT_EQ(ofmin, std::vector<double>{2.0});
  EXPECT_EQ(totobs, 10);

  // the report: the entire space, then the selected space
  EXPECT_TRUE(has_line(" Results using Xi squared statistics"));
  EXPECT_TRUE(has_line(" minimum global objective function 5"));
  EXPECT_TRUE(has_line(" total number of runs =  4"));
  EXPECT_EQ(after(" minimum objective functions"), "      0.20000E+01");
  EXPECT_EQ(after(" maximum objective function values"), "      0.50000E+01");
  // all responses below 0: the maximum trackers, which start at 0, show 0
  EXPECT_EQ(after(" minimum output values"), "     -0.40000E+01 0.30000E+01");
  EXPECT_EQ(after(" maximum output values"), "      0.00000E+00 0.30000E+01");
  EXPECT_TRUE(has_line(" 95% probability uncertainty analysis"));
  EXPECT_TRUE(has_line("  Total number of observations =  10"));
  EXPECT_TRUE(has_line("  Number of free parameters =  3"));
  EXPECT_TRUE(has_line("  Limit on global objective function =  " + [&] {
    std::string out;
    {
      ListWrite w(out);
      w << limit;
      w.close();
    }
    return out.substr(1, out.size() - 2);
  }()));
  EXPECT_TRUE(has_line("  number of selections 3"));
  EXPECT_EQ(after(" minimum parameter values"), "      0.10000E+01 0.25000E+00 0.10000E+01");
  EXPECT_EQ(after(" maximum parameter values"), "      0.15000E+01 0.75000E+00 0.10000E+01");
  // a parameter of equal bounds and a constant response: 0 % of their range of 0
  EXPECT_EQ(after(" percentage of range "), "         25.00000    50.00000     0.00000");
  EXPECT_EQ(after(" mimimum objective function values"), "      0.20000E+01");
  const auto lines = lines_of(dir.read("melquorout.out"));
  EXPECT_EQ(lines.end()[-5], "     -0.40000E+01 0.30000E+01");  // lowest selected responses
  EXPECT_EQ(lines.end()[-3], "      0.00000E+00 0.30000E+01");  // highest selected responses
  EXPECT_EQ(lines.end()[-2], " percentage of range");
  EXPECT_EQ(lines.back(), "        100.00000     0.00000");

  // a later call without runs leaves the selection files and "bestpar.out" empty
  run(0);
  for (const char* f :
       {"bestpar.out", "goodpar.out", "uncobjf.out", "uncresponse.out", "sceparobj.dat"})
    EXPECT_EQ(dir.read(f), "") << f;
}

// Bayesian: one parameter on [0, 1] in 2 classes, lowest objective 1 of 2 observations, so
// G = OF = 1, 1.5, 3, 1.2. The values 0.25, 1.0 (the upper bound: top class), 0.25, 0.3 fill
// classes 1, 2, 1, 1: density factors (4 / 2) / 3 and (4 / 2) / 1; weights exp(1 - G). In
// criterion order the weight share is 0.265, 0.482, 0.964 > 0.90: L = 1.5, runs 1, 2, 4.
TEST_F(Melquorunc, BayesianWalksTheWeightsToTheProbability) {
  dir.write("sceobjf.out",
            "    0 0.90000E+01\n"
            "    1 0.10000E+01\n"
            "    2 0.15000E+01\n"
            "    3 0.30000E+01\n"
            "    4 0.12000E+01\n");
  dir.write("scepar.out",
            "    1 0.25000E+00\n"
            "    2 0.10000E+01\n"
            "    3 0.25000E+00\n"
            "    4 0.30000E+00\n");
  dir.write("sceresponse.out", "");
  t.par = {test::par(0.0, 1.0, 1)};
  criterion(2, 1, 2, 1.0, 2);
  run(4);

  EXPECT_EQ(dir.read("fort.11111"),
            "    1    1 0.10000E+01 0.10000E+01 0.66667E+00\n"
            "    2    4 0.12000E+01 0.81873E+00 0.66667E+00\n"
            "    3    2 0.15000E+01 0.60653E+00 0.20000E+01\n");
  EXPECT_EQ(dir.read("goodpar.out"),
            "    1 0.25000E+00\n"
            "    2 0.10000E+01\n"
            "    4 0.30000E+00\n");
  EXPECT_EQ(dir.read("bestpar.out"), "    1 0.25000E+00\n");
  EXPECT_TRUE(has_line(" Results using Bayesian statistics"));
  EXPECT_TRUE(has_line(" 0.5 1 2"));  // s_k, the lowest value and the observations
  EXPECT_TRUE(has_line(" 90% probability uncertainty analysis"));
  EXPECT_TRUE(has_line("  Limit on global objective function =  1.5"));
  EXPECT_TRUE(has_line("  number of selections 3"));
  // no responses: nothing in their selection file, empty value lines
  EXPECT_EQ(dir.read("uncresponse.out"), "");
  EXPECT_EQ(after(" minimum output values"), "");

  // a level code other than 1 to 3: P = 0, L = G_min, only the best run, no heading; the
  // weight table of the new call follows the first one
  run(4);
  s.plevel = 4;
  run(4);
  EXPECT_EQ(dir.read("goodpar.out"), "    1 0.25000E+00\n");
  EXPECT_TRUE(has_line("  Limit on global objective function =  1"));
  EXPECT_FALSE(has_line(" 90% probability uncertainty analysis"));
  EXPECT_EQ(lines_of(dir.read("fort.11111")).size(), 7u);
}

// Classes are held within 1..nclass: a value below the lower bound falls in class 1, one above
// the upper in the top class, a parameter of zero width in class 1. With p1 in classes 1, 2,
// 2, 2 and p2 all in class 1 the density factors are (2/1 x 2/4)^(1/2) = 1 and
// (2/3 x 2/4)^(1/2) = 0.57735.
TEST_F(Melquorunc, BayesianClassesStayInTheHistogram) {
  dir.write("sceobjf.out",
            "    0 0.90000E+01\n"
            "    1 0.10000E+01\n"
            "    2 0.20000E+01\n"
            "    3 0.30000E+01\n"
            "    4 0.40000E+01\n");
  dir.write("scepar.out",
            "    1-0.50000E+01 0.50000E+01\n"
            "    2 0.50000E+00 0.50000E+01\n"
            "    3 0.20000E+01 0.50000E+01\n"
            "    4 0.90000E+00 0.50000E+01\n");
  t.par = {test::par(0.0, 1.0, 1), test::par(5.0, 5.0, 2)};
  criterion(2, 3, 2, 1.0, 2);
  run(4);
  const auto w = lines_of(dir.read("fort.11111"));
  ASSERT_GE(w.size(), 2u);
  EXPECT_EQ(w[0].substr(34), " 0.10000E+01");
  EXPECT_EQ(w[1].substr(34), " 0.57735E+00");
}

// A perfect fit (lowest objective 0): the scale is held at 1e-10, the best criterion is 0 and
// so is the limit; the runs at the limit are selected instead of none (0 / 0).
TEST_F(Melquorunc, PerfectFitSelectsTheRunsAtALimitOfZero) {
  dir.write("sceobjf.out",
            "    0 0.10000E+01\n"
            "    1 0.10000E+01\n"
            "    2 0.00000E+00\n"
            "    3 0.20000E+01\n");
  dir.write("scepar.out",
            "    1 0.10000E+00\n"
            "    2 0.20000E+00\n"
            "    3 0.30000E+00\n");
  t.par = {test::par(0.0, 1.0, 1)};
  criterion(1, 1, 1, 0.0, 5);
  run(3);
  EXPECT_EQ(dir.read("bestpar.out"), "    2 0.20000E+00\n");
  EXPECT_EQ(dir.read("goodpar.out"), "    2 0.20000E+00\n");
  EXPECT_EQ(dir.read("sceparobj.dat"),
            "    1    0 0.10000E+00 0.50000E+10\n"
            "    2    0 0.20000E+00 0.00000E+00\n"
            "    3    0 0.30000E+00 0.10000E+11\n");
  EXPECT_TRUE(has_line("  Limit on global objective function =  0"));
}

// A lowest value far below 1e-10 but above 0 keeps its own scale (1e-13 here): G = 10 OF /
// (2 x 1e-12) = 5 and 10, L = 5 (1 + 2.706 / 9); only the floor of a lowest value at or below 0
// would change the criteria.
TEST_F(Melquorunc, TinyLowestValueKeepsItsOwnScale) {
  dir.write("sceobjf.out",
            "    0 0.10000E-11\n"
            "    1 0.10000E-11\n"
            "    2 0.20000E-11\n");
  dir.write("scepar.out",
            "    1 0.10000E+00\n"
            "    2 0.20000E+00\n");
  t.par = {test::par(0.0, 1.0, 1)};
  criterion(1, 1, 1, 1.0e-12, 10);
  run(2);
  EXPECT_EQ(dir.read("sceparobj.dat"),
            "    1    0 0.10000E+00 0.50000E+01\n"
            "    2    0 0.20000E+00 0.10000E+02\n");
  EXPECT_EQ(dir.read("goodpar.out"), "    1 0.10000E+00\n");
}

// Criteria all at or above 1e10 (the start of the lowest criterion) still give a best run.
TEST_F(Melquorunc, HugeCriteriaStillGiveABestRun) {
  dir.write("sceobjf.out",
            "    0 0.10000E+01\n"
            "    1 0.30000E+01\n"
            "    2 0.25000E+01\n");
  dir.write("scepar.out",
            "    1 0.10000E+00\n"
            "    2 0.20000E+00\n");
  t.par = {test::par(0.0, 1.0, 1)};
  criterion(1, 1, 1, 1.0e-9, 10);  // s = 1e-10: G = 1.5e10 and 1.25e10
  run(2);
  EXPECT_EQ(dir.read("bestpar.out"), "    2 0.20000E+00\n");
  EXPECT_TRUE(has_line(" minimum global objective function 1.25e+10"));
}

// 45 responses are written 40 to a line and read back in that layout; the selection file holds
// them 100 to a line, as the other selection files.
TEST_F(Melquorunc, ResponsesAreReadInTheLayoutTheyAreWrittenIn) {
  dir.write("sceobjf.out", "    0 0.10000E+01\n    1 0.10000E+01\n    2 0.12000E+01\n");
  dir.write("scepar.out", "    1 0.10000E+00\n    2 0.20000E+00\n");
  units().open(kCalRespUnit, "sceresponse.out", FileMode::write);
  for (int32_t r = 1; r <= 2; ++r) {
    std::vector<double> v(45);
    for (int m = 0; m < 45; ++m) v[m] = r * 100.0 + m;
    write_record(kCalRespUnit, kRunResponses, {r}, v);
  }
  units().close_all();
  t.par = {test::par(0.0, 1.0, 1)};
  t.resp.assign(45, test::met(1, 1));
  criterion(1, 1, 1, 1.0, 10);
  run(2);
  // both runs selected (G = 5 and 6, L = 5 (1 + 2.706 / 9)); their responses come back whole
  units().open(kCalScratchUnit, "want.out", FileMode::write);
  for (int32_t r = 1; r <= 2; ++r) {
    std::vector<double> v(45);
    for (int m = 0; m < 45; ++m) v[m] = r * 100.0 + m;
    write_record(kCalScratchUnit, kRunValues, {r}, v);
  }
  units().close(kCalScratchUnit);
  EXPECT_EQ(lines_of(dir.read("uncresponse.out")).size(), 2u);
  EXPECT_EQ(dir.read("uncresponse.out"), dir.read("want.out"));
  const std::string lo = after(" minimum output values");
  ASSERT_EQ(lo.size(), 5u + 45u * 12u);
  EXPECT_EQ(lo.substr(5, 12), " 0.10000E+03");
  EXPECT_EQ(lo.substr(5 + 44 * 12, 12), " 0.14400E+03");
  EXPECT_EQ(after(" maximum output values").substr(5 + 44 * 12, 12), " 0.24400E+03");
}

// A response file that ends before the last run: the responses last read stand for the runs
// after its end, and its end is named once on standard output with the first run it misses.
TEST_F(Melquorunc, ResponseFileEndingEarlyKeepsTheLastResponsesWithOneWarning) {
  dir.write("sceobjf.out",
            "    0 0.10000E+01\n    1 0.10000E+01\n    2 0.10000E+01\n    3 0.10000E+01\n");
  dir.write("scepar.out", "    1 0.10000E+00\n    2 0.20000E+00\n    3 0.30000E+00\n");
  dir.write("sceresponse.out", "    1 0.50000E+01\n");
  t.par = {test::par(0.0, 1.0, 1)};
  t.resp = {test::met(1, 1)};
  criterion(1, 1, 1, 1.0, 10);
  testing::internal::CaptureStdout();
  run(3);
  const std::string out = testing::internal::GetCapturedStdout();
  // G = 5 for every run: all three selected, runs 2 and 3 with the responses of run 1
  EXPECT_EQ(dir.read("uncresponse.out"),
            "    1 0.50000E+01\n    2 0.50000E+01\n    3 0.50000E+01\n");
  size_t warnings = 0;
  for (const std::string& l : lines_of(out))
    if (l.find("warning") != std::string::npos) {
      ++warnings;
      EXPECT_NE(l.find("sceresponse.out"), std::string::npos) << l;
      EXPECT_NE(l.find("run 2"), std::string::npos) << l;
    }
  EXPECT_EQ(warnings, 1u) << out;
}

}  // namespace
}  // namespace kavo
