// The sensitivity analysis on analytic evaluators: the tool's generator and permutations, the
// control file with its replacements, the Latin-hypercube points, the trajectories and the run
// list written before the first run, and the effects, means, variances and ranks.
#include "calibration/sensitivity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "calibration/calibration_state.h"
#include "calibration/control_files.h"
#include "calibration/run_records.h"
#include "common/error.h"
#include "common/text.h"
#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::lines_of;

// Outputs of one run of the design, from its run number and parameter values.
using Outputs = std::function<std::vector<double>(int32_t run, const std::vector<double>& x)>;

// An analytic evaluator writing the objective and response records as the re-run's objective
// and response functions do (no parameter record: the design reads its run list from that
// unit, and no response record without responses); it keeps the runs it was asked for.
class Analytic : public Evaluator {
 public:
  Analytic(CalTables& t, Outputs obj, Outputs resp) : t_(t), obj_(obj), resp_(resp) {}
  void evaluate(int32_t run, const std::vector<double>& x, std::vector<double>& of) override {
    runs.push_back(run);
    sets.push_back(x);
    of = obj_(run, x);
    write_record(kCalObjUnit, kRunValues, {run}, of);
    if (!t_.resp.empty()) write_record(kCalRespUnit, kRunResponses, {run}, resp_(run, x));
  }
  std::vector<int32_t> runs;
  std::vector<std::vector<double>> sets;

 private:
  CalTables& t_;
  Outputs obj_, resp_;
};

struct Bounds {
  double lower, upper;
  const char* name;
};

// The fields of a fixed-column record: `ints` integer fields of width `iw`, then reals of
// width 12.
struct Fields {
  std::vector<int32_t> ints;
  std::vector<double> values;
};
Fields fields(const std::string& line, int ints, size_t iw) {
  Fields f;
  for (int k = 0; k < ints; ++k) f.ints.push_back(std::stoi(line.substr(k * iw, iw)));
  for (size_t p = ints * iw; p + 12 <= line.size(); p += 12) {
    f.values.push_back(std::stod(line.substr(p, 12)));
  }
  return f;
}

// A model state whose watershed configuration writes calibration records 1 and 2.
class Sensitivity : public ::testing::Test {
 protected:
  void SetUp() override { test::state_with_calibration_records(2); }

  void write_inputs(const std::string& sensin, const std::vector<Bounds>& par, int nobj,
                    int nresp) {
    dir.write(kSensinFile, sensin);
    std::string changepar = "parameters of the sensitivity test\n";
    for (const Bounds& b : par) {
      changepar +=
          format_fmt("(2F10.5,3I5,A10)", b.lower, b.upper, 1, 1, 0, fixed_width(b.name, 10));
      changepar += "\n";
    }
    dir.write(kChangeparFile, changepar);
    std::string obj, resp;
    for (int i = 0; i < nobj; ++i) obj += format_fmt("(4I3,F8.3)", 1, 1, 0, 1, 1.0) + "\n";
    for (int i = 0; i < nresp; ++i) resp += format_fmt("(4I3,F8.3)", 1, 1, 0, 2, 0.0) + "\n";
    dir.write(kObjmetFile, obj);
    dir.write(kResponsmetFile, resp);
    npar = static_cast<int32_t>(par.size());
    this->nobj = nobj;
    this->nresp = nresp;
  }

  // The tool as the dispatch runs it: control files open at their first line.
  void run(const Outputs& obj, const Outputs& resp = {}) {
    units().open(kChangeparUnit, kChangeparFile, FileMode::read);
    units().open(kObjmetUnit, kObjmetFile, FileMode::read);
    units().open(kResponsmetUnit, kResponsmetFile, FileMode::read);
    t = CalTables{};
    ev = std::make_unique<Analytic>(t, obj, resp);
    testing::internal::CaptureStdout();
    sensitivity(npar, nobj, nresp, t, *ev);
    console_text = testing::internal::GetCapturedStdout();
    units().close_all();
  }

  std::vector<std::string> file(const char* name) { return lines_of(dir.read(name)); }

  // The values of the row that follows the free-format line `title` in the section that starts
  // with `section` of "sensout.out".
  std::vector<double> row_after(const std::string& section, const std::string& title) {
    const std::vector<std::string> lines = file("sensout.out");
    auto it = std::find(lines.begin(), lines.end(), section);
    EXPECT_NE(it, lines.end()) << section;
    it = std::find(it, lines.end(), title);
    EXPECT_NE(it, lines.end()) << title;
    if (it == lines.end() || it + 1 == lines.end()) return {};
    return fields((it + 1)->substr(4), 0, 0).values;
  }

  test::ScratchDir dir;
  int32_t npar = 0, nobj = 0, nresp = 0;
  CalTables t;
  std::unique_ptr<Analytic> ev;
  std::string console_text;
};

// The congruential rule on the 4-byte seed, the draw being its top 24 bits over 2^24.
TEST(SensDraw, CongruentialSeedAndTop24Bits) {
  int32_t seed = 1;
  EXPECT_EQ(sens_draw(seed), 269.0f / 16777216.0f);
  EXPECT_EQ(seed, 69070);
  EXPECT_EQ(sens_draw(seed), 1857923.0f / 16777216.0f);
  EXPECT_EQ(seed, 475628535);
  // the seed runs on modulo 2^32 through negative 4-byte values
  EXPECT_EQ(sens_draw(seed), 12802359.0f / 16777216.0f);
  EXPECT_EQ(static_cast<uint32_t>(seed), 3277404108u);
}

// Every permutation holds 1..n once and takes n draws; the largest draw, (2^24 - 1) / 2^24,
// takes the last free position.
TEST(Sample1, PermutationOfOneToN) {
  for (int32_t n : {1, 2, 5, 10, 37}) {
    int32_t seed = 4711, same = 4711;
    std::vector<int32_t> perm;
    sample1(perm, n, seed);
    std::vector<int32_t> sorted = perm;
    std::sort(sorted.begin(), sorted.end());
    for (int32_t i = 1; i <= n; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i - 1)], i) << n;
    for (int32_t i = 0; i < n; ++i) sens_draw(same);
    EXPECT_EQ(seed, same) << n;
  }

  // the seed whose next draw is (2^24 - 1) / 2^24
  int32_t seed = static_cast<int32_t>(3023745526u);
  int32_t probe = seed;
  ASSERT_EQ(sens_draw(probe), 16777215.0f / 16777216.0f);
  std::vector<int32_t> perm;
  sample1(perm, 3, seed);
  EXPECT_EQ(perm[0], 3);
}

// Largest first; equal values rank in their order.
TEST(Sorteer3, RanksLargestFirstTiesInOrder) {
  std::vector<int32_t> rank;
  sorteer3({1.0, 3.0, 3.0, 0.0, 2.0}, rank);
  EXPECT_EQ(rank, (std::vector<int32_t>{4, 1, 2, 5, 3}));
  sorteer3({-2.0, 5.0}, rank);
  EXPECT_EQ(rank, (std::vector<int32_t>{2, 1}));
  sorteer3({}, rank);
  EXPECT_TRUE(rank.empty());
}

// The control file's replacements, its echo, and what a bad or short file gets.
TEST_F(Sensitivity, ControlFileReplacementsAndErrors) {
  struct Case {
    std::string text;
    int32_t n;
    double f;
    int32_t seed;
  } const cases[] = {
      {"10\n0.6\n0\n", 10, 0.5f / 10.0f, 1969},         {"10\n0\n7\n", 10, 0.5f / 10.0f, 7},
      {"10\n-0.2\n7\n", 10, 0.5f / 10.0f, 7},           {"10\n0.5\n-3\n", 10, 0.5, -3},
      {"4 ignored\n0.1, rest\n12345\n", 4, 0.1, 12345},
  };
  parm.iopar(1) = kCalControlUnit;
  parm.iopar(2) = kCalReportUnit;
  for (const Case& c : cases) {
    dir.write(kSensinFile, c.text);
    units().open(kCalControlUnit, kSensinFile, FileMode::read);
    units().open(kCalReportUnit, "sensout.out", FileMode::write);
    testing::internal::CaptureStdout();
    const SensControl s = sensin();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "  ENTER THE SENSITIVITY ANALYSIS SUBROUTINE --- \n");
    EXPECT_EQ(s.n, c.n) << c.text;
    EXPECT_EQ(s.f, c.f) << c.text;
    EXPECT_EQ(s.seed, c.seed) << c.text;
    units().close_all();
  }
  const std::vector<std::string> echo = file("sensout.out");
  ASSERT_EQ(echo.size(), 9u);
  EXPECT_EQ(echo[0], " " + std::string(49, '='));
  EXPECT_EQ(echo[1], "          sensitivity analysis inputs and results");
  EXPECT_EQ(echo[4], " Control parameter are :");
  EXPECT_EQ(echo[5], " number of intervals in Latin Hypercube =  4");
  EXPECT_EQ(echo[6], "  parameter change for OAT  =  0.1");
  EXPECT_EQ(echo[7], "  random seed number =  12345");

  struct Bad {
    const char* text;  // nullptr: no file
    const char* what;
  } const bad[] = {
      {"0\n0.1\n1\n",
       "sensin.dat: line 1: expected a number of intervals of the Latin hypercube of "
       "1 or more, found \"0\""},
      {"\n-4\n0.1\n1\n",
       "sensin.dat: line 2: expected a number of intervals of the Latin "
       "hypercube of 1 or more, found \"-4\""},
      {"10\n0.1\n", "sensin.dat: line 3:"},
      {nullptr, "sensin.dat: line 1:"},
  };
  for (const Bad& b : bad) {
    std::filesystem::remove(dir.path() / kSensinFile);
    if (b.text) dir.write(kSensinFile, b.text);
    units().open(kCalControlUnit, kSensinFile, FileMode::read);
    units().open(kCalReportUnit, "sensout.out", FileMode::write);
    testing::internal::CaptureStdout();
    const std::string what = test::input_error_of([] { sensin(); }).what();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(what.substr(0, std::string(b.what).size()), b.what) << what;
    if (!b.text) {
      EXPECT_NE(what.find("no such file"), std::string::npos) << what;
    }
    units().close_all();
  }
}

// The design alone (N 4, f 0.1, three parameters): the Latin-hypercube points, the
// trajectories and the run list of 16 sets written whole, every value inside its bounds, every
// step changing one parameter; the runs follow the list; without responses "sensrespons.out"
// stays empty.
TEST_F(Sensitivity, DesignOfLatinHypercubeAndTrajectories) {
  const std::vector<Bounds> par = {{0, 1, "alpha"}, {10, 20, "cn2"}, {-5, 5, "shift"}};
  write_inputs("4\n0.1\n12345\n", par, 1, 0);
  run([](int32_t, const std::vector<double>& x) { return std::vector<double>{x[0] + x[1]}; });
  const int n = 4;
  const double f = 0.1;

  // "lathyppar.out": each parameter's points lie one in each of the N intervals
  const std::vector<std::string> lh = file("lathyppar.out");
  ASSERT_EQ(lh.size(), static_cast<size_t>(n));
  std::vector<std::vector<double>> x;
  std::vector<std::set<int>> intervals(par.size());
  for (const std::string& line : lh) {
    const Fields fl = fields(line, 1, 4);
    ASSERT_EQ(fl.values.size(), par.size()) << line;
    for (size_t j = 0; j < par.size(); ++j) {
      EXPECT_GE(fl.values[j], 0.0);
      EXPECT_LE(fl.values[j], 1.0);
      intervals[j].insert(static_cast<int>(fl.values[j] * n) + 1);
    }
    EXPECT_EQ(fl.ints[0], static_cast<int>(fl.values[2] * n) + 1) << line;
    x.push_back(fl.values);
  }
  for (const auto& s : intervals) EXPECT_EQ(s, (std::set<int>{1, 2, 3, 4}));

  // "oatpar.out": per point a loop line, the start point, then one step per parameter
  const std::vector<std::string> oat = file("oatpar.out");
  ASSERT_EQ(oat.size(), static_cast<size_t>(n * (1 + 1 + 3)));
  std::vector<std::vector<double>> points;
  for (int e = 0; e < n; ++e) {
    const size_t first = static_cast<size_t>(e) * 5;
    EXPECT_EQ(oat[first], " loop " + std::to_string(e + 1));
    Fields prev = fields(oat[first + 1], 2, 4);
    EXPECT_EQ(prev.ints, (std::vector<int32_t>{1, 0}));
    for (size_t j = 0; j < par.size(); ++j) EXPECT_NEAR(prev.values[j], x[e][j], 1e-5);
    points.push_back(prev.values);
    std::set<int> changed;
    for (int s = 1; s <= 3; ++s) {
      const Fields cur = fields(oat[first + 1 + s], 2, 4);
      EXPECT_EQ(cur.ints[0], s + 1);
      const int k = cur.ints[1];
      ASSERT_TRUE(k >= 1 && k <= 3) << oat[first + 1 + s];
      changed.insert(k);
      for (size_t j = 0; j < par.size(); ++j) {
        EXPECT_GE(cur.values[j], 0.0);
        EXPECT_LE(cur.values[j], 1.0);
        if (static_cast<int>(j) + 1 == k) {
          EXPECT_NEAR(std::fabs(cur.values[j] - prev.values[j]), f, 2e-5) << oat[first + 1 + s];
        } else {
          EXPECT_EQ(cur.values[j], prev.values[j]) << oat[first + 1 + s];
        }
      }
      points.push_back(cur.values);
      prev = cur;
    }
    EXPECT_EQ(changed, (std::set<int>{1, 2, 3}));
  }

  // "senspar.out": the run list, 1..16 in trajectory order, the points mapped into the bounds
  const std::vector<std::string> list = file("senspar.out");
  ASSERT_EQ(list.size(), 16u);
  for (size_t r = 0; r < list.size(); ++r) {
    const Fields fl = fields(list[r], 1, 5);
    EXPECT_EQ(fl.ints[0], static_cast<int32_t>(r + 1));
    for (size_t j = 0; j < par.size(); ++j) {
      EXPECT_GE(fl.values[j], par[j].lower);
      EXPECT_LE(fl.values[j], par[j].upper);
      EXPECT_NEAR(fl.values[j], par[j].lower + (par[j].upper - par[j].lower) * points[r][j],
                  1e-4 * (par[j].upper - par[j].lower));
      EXPECT_NEAR(ev->sets[r][j], fl.values[j], 1e-9);
    }
  }
  std::vector<int32_t> expected_runs(16);
  for (int32_t r = 0; r < 16; ++r) expected_runs[static_cast<size_t>(r)] = r + 1;
  EXPECT_EQ(ev->runs, expected_runs);

  // console: the progress line and the run count
  EXPECT_NE(console_text.find(" starting sampling \t  ....\n"), std::string::npos) << console_text;
  EXPECT_NE(console_text.find("\n WARNING: the program will run  16  times!!!\n"),
            std::string::npos)
      << console_text;
  EXPECT_EQ(dir.read("sensrespons.out"), "");
  EXPECT_EQ(dir.read("sensout.out").find("OUTPUT VALUE"), std::string::npos);
  EXPECT_EQ(file("sensresult.out"),
            (std::vector<std::string>{"             alpha     cn2       shift     ",
                                      "of   1|         2         1         4"}));

  // a seed of 0 draws the design of 1969
  std::vector<std::string> design[2];
  for (int k = 0; k < 2; ++k) {
    write_inputs(k == 0 ? "4\n0.1\n0\n" : "4\n0.1\n1969\n", par, 1, 0);
    run([](int32_t, const std::vector<double>& x) { return std::vector<double>{x[0]}; });
    design[k] = file("oatpar.out");
    for (const char* name : {"lathyppar.out", "senspar.out"}) {
      for (const std::string& line : file(name)) design[k].push_back(line);
    }
  }
  EXPECT_EQ(design[0], design[1]);
}

// The draws in the tool's order from the one seed: per parameter a permutation of the N
// intervals and then one draw per point; per trajectory the order of change and then one
// direction draw per step, a step leaving the unit cube turned back. The design of N 5, f 0.3
// (so that steps near the edges turn back) and seed 31 rebuilt from the generator.
TEST_F(Sensitivity, DesignDrawsInTheToolsOrder) {
  const std::vector<Bounds> par = {{0, 1, "a"}, {0, 1, "b"}, {0, 1, "c"}};
  write_inputs("5\n0.3\n31\n", par, 1, 0);
  run([](int32_t, const std::vector<double>& x) { return std::vector<double>{x[0]}; });
  const size_t n = 5, np = par.size();
  const float f = 0.3f;

  int32_t seed = 31;
  std::vector<std::vector<float>> x(n, std::vector<float>(np));
  std::vector<int32_t> p;
  for (size_t j = 0; j < np; ++j) {
    sample1(p, static_cast<int32_t>(n), seed);
    for (size_t i = 0; i < n; ++i) {
      const float u = sens_draw(seed);
      x[i][j] = (u + static_cast<float>(p[i]) - 1.0f) / static_cast<float>(n);
    }
  }
  const std::vector<std::string> lh = file("lathyppar.out");
  ASSERT_EQ(lh.size(), n);
  for (size_t i = 0; i < n; ++i) {
    const Fields fl = fields(lh[i], 1, 4);
    EXPECT_EQ(fl.ints[0], p[i]) << lh[i];
    for (size_t j = 0; j < np; ++j) EXPECT_NEAR(fl.values[j], x[i][j], 6e-6) << lh[i];
  }

  const std::vector<std::string> oat = file("oatpar.out");
  ASSERT_EQ(oat.size(), n * (np + 2));
  size_t turned = 0;
  for (size_t e = 0; e < n; ++e) {
    std::vector<float> z = x[e];
    std::vector<int32_t> q;
    sample1(q, static_cast<int32_t>(np), seed);
    for (size_t s = 0; s <= np; ++s) {
      int32_t k = 0;
      if (s > 0) {
        k = q[s - 1];
        const float dir = sens_draw(seed) > 0.5f ? 1.0f : -1.0f;
        float moved = z[static_cast<size_t>(k - 1)] + dir * f;
        if (moved < 0.0f || moved > 1.0f) {
          moved = z[static_cast<size_t>(k - 1)] - dir * f;
          ++turned;
        }
        z[static_cast<size_t>(k - 1)] = moved;
      }
      const std::string& line = oat[e * (np + 2) + 1 + s];
      const Fields fl = fields(line, 2, 4);
      EXPECT_EQ(fl.ints, (std::vector<int32_t>{static_cast<int32_t>(s + 1), k})) << line;
      for (size_t j = 0; j < np; ++j) EXPECT_NEAR(fl.values[j], z[j], 6e-6) << line;
    }
  }
  EXPECT_GT(turned, 0u);
}

// An output that depends on the second parameter alone, as exp(x2) with x2 over [0, 10] and
// f 0.1: every step of x2 changes it by the factor e, an effect of 50 tanh(1/2) = 23.1059; the
// parameters without effect have mean 0 and share rank npar + 1; a constant output gives every
// parameter mean 0.
TEST_F(Sensitivity, OneInfluentialParameterRanksFirst) {
  const std::vector<Bounds> par = {{0, 10, "first"}, {0, 10, "second"}, {0, 10, "third"}};
  write_inputs("6\n0.1\n4711\n", par, 2, 2);
  run(
      [](int32_t, const std::vector<double>& x) {
        return std::vector<double>{std::exp(x[1]), 5.0};
      },
      [](int32_t, const std::vector<double>& x) {
        return std::vector<double>{7.0, std::exp(x[1])};
      });
  const double effect = 50.0 * std::tanh(0.5);

  EXPECT_EQ(file("sensresult.out"),
            (std::vector<std::string>{
                "             first     second    third     ",
                "of   1|         4         1         4", "of   2|         4         4         4",
                "out  1|         4         4         4", "out  2|         4         1         4"}));
  const std::vector<double> mean = row_after(" OBJECTIVE FUNCTION  1", "  mean ");
  ASSERT_EQ(mean.size(), 3u);
  EXPECT_EQ(mean[0], 0.0);
  EXPECT_NEAR(mean[1], effect, 1e-3);
  EXPECT_EQ(mean[2], 0.0);
  const std::vector<double> maximum = row_after(" OBJECTIVE FUNCTION  1", "  maximum ");
  ASSERT_EQ(maximum.size(), 3u);
  EXPECT_NEAR(maximum[1], effect, 1e-3);
  EXPECT_EQ(maximum[0], 0.0);
  const std::vector<double> variance = row_after(" OBJECTIVE FUNCTION  1", "  variance ");
  ASSERT_EQ(variance.size(), 3u);
  EXPECT_NEAR(variance[1], 0.0, 1e-5);
  const std::vector<double> resp_mean = row_after(" OUTPUT VALUE  2", "  mean ");
  ASSERT_EQ(resp_mean.size(), 3u);
  EXPECT_NEAR(resp_mean[1], effect, 1e-3);

  // the report's tables of the first objective and of the first response
  const std::vector<std::string> report = file("sensout.out");
  auto section = [&](const std::string& head, size_t count) {
    auto it = std::find(report.begin(), report.end(), head);
    EXPECT_NE(it, report.end()) << head;
    return std::vector<std::string>(it, std::min(report.end(), it + static_cast<long>(count)));
  };
  const std::vector<std::string> obj1 = section(" OBJECTIVE FUNCTION  1", 24);
  ASSERT_EQ(obj1.size(), 24u);
  EXPECT_EQ(obj1[1], " results per loop ");
  EXPECT_EQ(obj1[2].substr(0, 16), "   1 0.00000E+00");
  EXPECT_EQ(obj1[8], " " + std::string(47, '-'));
  EXPECT_EQ(obj1[9], "  maximum ");
  EXPECT_EQ(obj1[13], " " + std::string(47, '-'));
  EXPECT_EQ(obj1[16], "  ranking ");
  EXPECT_EQ(obj1[17], "           4           1           4");
  EXPECT_EQ(obj1[18], " " + std::string(48, '-'));
  EXPECT_EQ(obj1[20], "  parname   rank      mean  ");
  EXPECT_EQ(obj1[21], "first         4   0.000E+00");
  EXPECT_EQ(obj1[22], "second        1   0.231E+02");
  EXPECT_EQ(obj1[23], "third         4   0.000E+00");
  const std::vector<std::string> out1 = section(" OUTPUT VALUE  1", 24);
  ASSERT_EQ(out1.size(), 24u);
  EXPECT_EQ(out1[16], "  ranking ");
  EXPECT_EQ(out1[17], "           4           4           4");
  EXPECT_EQ(out1[20], "       par #     mean  ");
  // both passes open with the same line
  EXPECT_EQ(
      std::count(report.begin(), report.end(), " AOT sensitivity analyses on objective functions "),
      2);
}

// Records of more than 40 responses continue on a second line and are read back whole: the
// 41st response, which depends on the second parameter alone, ranks it first.
TEST_F(Sensitivity, ResponsesBeyondFortyAreReadBackWhole) {
  const std::vector<Bounds> par = {{0, 10, "first"}, {0, 10, "second"}, {0, 10, "third"}};
  write_inputs("3\n0.1\n5\n", par, 1, 41);
  run([](int32_t, const std::vector<double>&) { return std::vector<double>{1.0}; },
      [](int32_t, const std::vector<double>& x) {
        std::vector<double> r(41, 2.0);
        r[40] = std::exp(x[1]);
        return r;
      });
  const std::vector<std::string> ranks = file("sensresult.out");
  ASSERT_EQ(ranks.size(), 1u + 1u + 41u);
  EXPECT_EQ(ranks[41], "out 40|         4         4         4");
  EXPECT_EQ(ranks[42], "out 41|         4         1         4");
}

// One trajectory of one parameter (N 1: runs 1 and 2): the effect of the step from output a to
// output b is 50 |b - a| / (a + b); where a and b differ but sum to 0 it is taken relative to
// |a| + |b| instead of dividing by 0; an output that does not change has effect 0; the
// variance of a single trajectory is 0, not a division by N - 1 = 0.
TEST_F(Sensitivity, EffectOfOneStepAndSingleTrajectory) {
  struct Case {
    double a, b, effect;
  } const cases[] = {
      {1.0, 3.0, 25.0}, {-1.0, -3.0, -25.0}, {-1.0, 1.0, 50.0}, {2.5, -2.5, 50.0}, {2.0, 2.0, 0.0},
  };
  for (const Case& c : cases) {
    write_inputs("1\n0.3\n99\n", {{0, 1, "only"}}, 1, 0);
    run([&](int32_t run, const std::vector<double>&) {
      return std::vector<double>{run == 1 ? c.a : c.b};
    });
    EXPECT_EQ(row_after(" OBJECTIVE FUNCTION  1", "  mean "), std::vector<double>{c.effect})
        << c.a << " " << c.b;
    EXPECT_EQ(row_after(" OBJECTIVE FUNCTION  1", "  variance "), std::vector<double>{0.0});
    const std::vector<std::string> result = file("sensresult.out");
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[1], c.effect == 0.0 ? "of   1|         2" : "of   1|         1");
  }
}

}  // namespace
}  // namespace kavo
