// The shuffled-complex-evolution search: its pieces (ranking, positions, spread, random point,
// evolution step), the checks before the first trial, and whole searches on analytic
// functions with the files they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "analytic_evaluator.h"
#include "calibration/melquor.h"
#include "calibration/run_records.h"
#include "common/error.h"
#include "common/units.h"
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::AnalyticEvaluator;

std::vector<ScePoint> points_of(const std::vector<double>& g) {
  std::vector<ScePoint> p(g.size());
  for (size_t i = 0; i < g.size(); ++i) {
    p[i].g = g[i];
    p[i].run = static_cast<int32_t>(i) + 1;
    p[i].x = {static_cast<double>(i)};
    p[i].f = {2.0 * g[i]};
  }
  return p;
}

// The index heapsort ranks by criterion and leaves equal criteria in the order its heap gives
// (not the run order); the parameter and objective values travel with their point.
TEST(Sort3, RanksByCriterionInTheHeapsOrder) {
  struct Case {
    std::vector<double> g;
    std::vector<int32_t> runs;
  };
  const Case cases[] = {
      {{3, 1, 2, 1, 3, 2, 1}, {7, 2, 4, 3, 6, 5, 1}},
      {{5, 5, 5, 5, 5}, {2, 3, 4, 5, 1}},
      {{1, 1}, {2, 1}},
      {{2, 1, 2, 1, 2, 1, 2, 1, 2}, {8, 6, 2, 4, 3, 7, 5, 9, 1}},
      {{4}, {1}},
  };
  for (const Case& c : cases) {
    std::vector<ScePoint> p = points_of(c.g);
    sort3(p, static_cast<int32_t>(p.size()));
    std::vector<int32_t> runs;
    for (const ScePoint& q : p) {
      runs.push_back(q.run);
      EXPECT_EQ(q.x[0], q.run - 1.0);
      EXPECT_EQ(q.f[0], 2.0 * q.g);
    }
    EXPECT_EQ(runs, c.runs);
  }
  // only the first n points take part
  std::vector<ScePoint> p = points_of({3, 2, 1, 0});
  sort3(p, 3);
  EXPECT_EQ(p[0].run, 3);
  EXPECT_EQ(p[2].run, 1);
  EXPECT_EQ(p[3].run, 4);
}

TEST(Sort1, SortsPositionsAscending) {
  const std::vector<std::vector<int32_t>> cases = {
      {5, 1, 4, 2, 3}, {1}, {2, 1}, {9, 7, 33, 1, 2, 17, 8}, {1, 2, 3}};
  for (std::vector<int32_t> v : cases) {
    std::vector<int32_t> want = v;
    std::sort(want.begin(), want.end());
    sort1(v);
    EXPECT_EQ(v, want);
  }
}

TEST(SceSizes, FollowTheParameterCountUpTo16) {
  struct Case {
    int32_t npar, npg, nps;
  };
  for (const Case& c : {Case{1, 3, 2}, Case{3, 7, 4}, Case{16, 33, 17}, Case{20, 33, 17}}) {
    MelquorSettings s;
    s.ngs = 3;
    set_complex_sizes(s, c.npar);
    EXPECT_EQ(s.npg, c.npg) << c.npar;
    EXPECT_EQ(s.nps, c.nps) << c.npar;
    EXPECT_EQ(s.nspl, c.npg) << c.npar;
    EXPECT_EQ(s.npop, 3 * c.npg) << c.npar;
  }
}

std::vector<ScePoint> at(const std::vector<std::vector<double>>& xs) {
  std::vector<ScePoint> p(xs.size());
  for (size_t i = 0; i < xs.size(); ++i) p[i].x = xs[i];
  return p;
}

// Spread: the geometric mean over the parameters of range / width; a parameter of zero width
// is left out, and with every width 0 the population counts as converged.
TEST(Parstt2, SpreadOverTheParametersOfNonZeroWidth) {
  double parrng = -1.0;
  bool conv = true;
  // ranges 0.5 of width 1 and 1 of width 4: sqrt(0.5 x 0.25)
  const auto pop = at({{0.0, 1.0}, {0.5, 2.0}, {0.25, 1.0}});
  parstt2(pop, 3, {0.0, -1.0}, {1.0, 3.0}, parrng, conv);
  EXPECT_NEAR(parrng, std::sqrt(0.125), 1e-15);
  EXPECT_FALSE(conv);

  // a third parameter of zero width changes nothing
  const auto pop3 = at({{0.0, 1.0, 7.0}, {0.5, 2.0, 7.0}, {0.25, 1.0, 7.0}});
  parstt2(pop3, 3, {0.0, -1.0, 7.0}, {1.0, 3.0, 7.0}, parrng, conv);
  EXPECT_NEAR(parrng, std::sqrt(0.125), 1e-15);
  EXPECT_FALSE(conv);

  // every width 0: converged
  parstt2(at({{7.0}, {7.0}}), 2, {7.0}, {7.0}, parrng, conv);
  EXPECT_EQ(parrng, 0.0);
  EXPECT_TRUE(conv);

  // a spread of 0.001 is converged, one just above is not
  parstt2(at({{0.0}, {0.001}}), 2, {0.0}, {1.0}, parrng, conv);
  EXPECT_NEAR(parrng, 0.001, 1e-15);
  parstt2(at({{0.0}, {0.0011}}), 2, {0.0}, {1.0}, parrng, conv);
  EXPECT_FALSE(conv);
}

// The random point: one deviate per parameter in turn, bl + u (bu - bl).
TEST(Getpnt, OneDeviatePerParameterWithinTheBox) {
  test::fresh_parm();
  int32_t seed = -1969;
  std::vector<double> x;
  getpnt(seed, {-2.0, 10.0, 5.0}, {2.0, 20.0, 5.0}, x);
  int32_t twin = -1969;
  const double u1 = ran1(twin), u2 = ran1(twin), u3 = ran1(twin);
  ASSERT_EQ(x.size(), 3u);
  EXPECT_EQ(x[0], -2.0 + u1 * 4.0);
  EXPECT_EQ(x[1], 10.0 + u2 * 10.0);
  EXPECT_EQ(x[2], 5.0 + u3 * 0.0);
}

// ---- The evolution step

// An evaluator of one parameter whose objective is looked up by the point (5 at any point not
// listed).
class LookupEvaluator : public Evaluator {
 public:
  std::map<double, double> value;
  std::vector<double> xs;
  void evaluate(int32_t, const std::vector<double>& x, std::vector<double>& of) override {
    xs.push_back(x[0]);
    const auto it = value.find(x[0]);
    of.assign(1, it == value.end() ? 5.0 : it->second);
  }
  void plain_run(std::vector<double>& of) override { of.assign(1, 5.0); }
};

SceTrials trials_for(Evaluator& ev, int32_t maxtrials) {
  SceTrials tr;
  tr.ev = &ev;
  tr.ngof = 1;
  tr.maxtrials = maxtrials;
  tr.scale = {0.5};
  tr.total = 0.5;  // criterion = 0.5 x objective
  tr.ofmin = {9.0};
  tr.nobs = {1};
  return tr;
}

std::vector<ScePoint> pair(double best, double worst, double gb, double gw) {
  std::vector<ScePoint> sub(2);
  sub[0].x = {best};
  sub[0].g = gb;
  sub[0].f = {2.0 * gb};
  sub[1].x = {worst};
  sub[1].g = gw;
  sub[1].f = {2.0 * gw};
  sub[1].run = 99;
  return sub;
}

class Melquorcce : public ::testing::Test {
 protected:
  void SetUp() override { test::fresh_parm(); }
  test::ScratchDir dir_;
};

// The reflection through the centroid is taken when it is not worse than the worst point.
TEST_F(Melquorcce, TakesTheReflectionWhenItIsNoWorse) {
  LookupEvaluator ev;
  ev.value = {{0.5, 0.0}, {0.25, 1.0}};
  SceTrials tr = trials_for(ev, 100);
  auto sub = pair(0.5, 0.75, 0.0, 0.5);
  melquorcce(sub, {0.0}, {1.0}, tr);
  EXPECT_EQ(ev.xs, (std::vector<double>{0.25}));
  EXPECT_EQ(tr.nrun, 1);
  EXPECT_EQ(sub[1].run, 1);
  EXPECT_EQ(sub[1].g, 0.5);  // equal to the worst criterion: taken
  EXPECT_EQ(tr.ofmin[0], 1.0);
}

// All three fail: four runs, the last at the contraction point (factor 0.2 in single
// precision) and taken whatever its criterion.
TEST_F(Melquorcce, RunsTheContractionPointAgainWhenAllFail) {
  LookupEvaluator ev;
  ev.value = {{0.5, 0.0}};
  SceTrials tr = trials_for(ev, 100);
  auto sub = pair(0.5, 0.75, 0.0, 0.5);
  melquorcce(sub, {0.0}, {1.0}, tr);
  const double contraction = 0.5 - 0.20000000298023224 * (0.5 - 0.75);
  EXPECT_EQ(ev.xs, (std::vector<double>{0.25, 0.375, contraction, contraction}));
  EXPECT_EQ(tr.nrun, 4);
  EXPECT_EQ(sub[1].run, 4);
  EXPECT_EQ(sub[1].x[0], contraction);
  EXPECT_EQ(sub[1].g, 2.5);
  EXPECT_EQ(sub[0].x[0], 0.5);
}

// A reflection outside the box is clamped into it; the trial limit after a failed trial ends
// the step without changing the sub-complex.
TEST_F(Melquorcce, ClampsIntoTheBoxAndStopsAtTheTrialLimit) {
  LookupEvaluator ev;
  SceTrials tr = trials_for(ev, 100);
  auto sub = pair(0.1, 0.9, 0.0, 0.5);
  melquorcce(sub, {0.0}, {1.0}, tr);
  const double contraction = 0.1 - 0.20000000298023224 * (0.1 - 0.9);
  EXPECT_EQ(ev.xs, (std::vector<double>{0.0, 0.0, contraction, contraction}));

  LookupEvaluator ev2;
  SceTrials tr2 = trials_for(ev2, 2);
  tr2.nrun = 1;
  auto sub2 = pair(0.5, 0.7, 0.0, 0.5);
  melquorcce(sub2, {0.0}, {1.0}, tr2);
  EXPECT_EQ(tr2.nrun, 2);
  EXPECT_EQ(ev2.xs.size(), 1u);
  EXPECT_EQ(sub2[1].run, 99);
  EXPECT_EQ(sub2[1].x[0], 0.7);
}

// ---- Whole searches

// A search on [-2, 2]^2 with one objective of 100 observations in the criterion.
struct Search {
  MelquorSettings s;
  CalTables t;
  std::vector<int32_t> nobs{100};
  std::vector<double> var{4.0};
  int32_t nrun = 0;
  double bestf = 0.0;
  std::vector<double> ofmin;

  explicit Search(int32_t ngs = 2) {
    t.par = {test::par(-2.0, 2.0, 1), test::par(-2.0, 2.0, 2)};
    t.obj = {test::met(1, 1)};
    t.resp = {test::met(1, 1)};
    s.maxtrials = 20000;
    s.kstop = 5;
    s.tolchange = 0.0001;
    s.ngs = ngs;
    s.ustat = 1;
    s.plevel = 2;
    s.ngof = 1;
    s.nclass = 10;
    set_complex_sizes(s, 2);
  }

  void run(AnalyticEvaluator& ev, int32_t seed = 1969) {
    test::open_search_files();
    melquoropt(s, t, nobs, var, seed, ev, nrun, bestf, ofmin);
    units().close_all();
  }
};

AnalyticEvaluator evaluator_of(test::Function f) {
  return AnalyticEvaluator({f}, {[](const std::vector<double>& x) { return x[0] + x[1]; }},
                           {1.5, 1.5});
}

// The values of every record of a file.
std::vector<std::vector<double>> records(const std::string& file, const RecordLayout& layout,
                                         size_t values, std::vector<int32_t>* first = nullptr) {
  units().open(kCalScratchUnit, file);
  std::vector<std::vector<double>> out;
  std::vector<int32_t> ints;
  std::vector<double> v(values);
  while (read_record(kCalScratchUnit, layout, ints, v)) {
    out.push_back(v);
    if (first != nullptr) first->push_back(ints[0]);
  }
  units().close(kCalScratchUnit);
  return out;
}

class SceSearch : public ::testing::Test {
 protected:
  void SetUp() override { test::fresh_parm(); }
};

// On both test functions the search ends within 1 % of the minimum; every trial lies in the
// box; one record per trial in each file (the objective and criterion files one more, for the
// plain run); "bestpar.out" one record; the search's criterion is the objective over 2 and the
// uncertainty step's n x objective / (2 lowest objective).
TEST_F(SceSearch, FindsTheMinimaOfGoldsteinPriceAndRosenbrock) {
  struct Case {
    const char* name;
    test::Function f;
    double minimum;
  };
  const Case cases[] = {{"Goldstein-Price", test::goldstein_price, 3.0},
                        {"Rosenbrock + 1", test::rosenbrock1, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchDir dir;
    AnalyticEvaluator ev = evaluator_of(c.f);
    Search search;
    search.run(ev);
    const int32_t nrun = search.nrun;
    ASSERT_GT(nrun, 0);
    EXPECT_LT(nrun, search.s.maxtrials);
    EXPECT_NEAR(2.0 * search.bestf, c.minimum, 0.01 * c.minimum);

    // every trial in the box, numbered 1..nrun
    ASSERT_EQ(ev.trials.size(), static_cast<size_t>(nrun));
    for (size_t i = 0; i < ev.trials.size(); ++i) {
      EXPECT_EQ(ev.runs[i], static_cast<int32_t>(i) + 1);
      for (double v : ev.trials[i]) {
        EXPECT_GE(v, -2.0);
        EXPECT_LE(v, 2.0);
      }
    }

    // one record per run; one more for the plain run in the objective and criterion files
    std::vector<int32_t> objruns;
    const auto obj = records("sceobjf.out", kRunValues, 1, &objruns);
    EXPECT_EQ(obj.size(), static_cast<size_t>(nrun) + 1);
    EXPECT_EQ(objruns.front(), 0);
    EXPECT_EQ(records("scepar.out", kRunValues, 2).size(), static_cast<size_t>(nrun));
    EXPECT_EQ(records("sceresponse.out", kRunResponses, 1).size(), static_cast<size_t>(nrun));
    std::vector<int32_t> gocruns;
    const auto goc = records("scegoc.out", kRunCriterion, 2, &gocruns);
    ASSERT_EQ(goc.size(), static_cast<size_t>(nrun) + 1);
    EXPECT_EQ(gocruns.front(), 0);
    std::vector<int32_t> bestruns;
    const auto best = records("bestpar.out", kRunValues, 2, &bestruns);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_NEAR(c.f(best[0]), c.minimum, 0.01 * c.minimum);

    // the criteria: the search's objective / 2 (scegoc.out, records in run order), the
    // uncertainty step's n objective / (2 lowest) ("sceparobj.dat", last call)
    for (size_t r = 0; r < goc.size(); ++r) {
      EXPECT_EQ(gocruns[r], static_cast<int32_t>(r));
      EXPECT_NEAR(goc[r][1], obj[r][0] / 2.0, 1e-4 * goc[r][1]);
    }
    double lowest = 1e300;
    for (size_t r = 1; r < obj.size(); ++r) lowest = std::min(lowest, obj[r][0]);
    const auto parobj = records("sceparobj.dat", kRunParObj, 3);
    ASSERT_EQ(parobj.size(), static_cast<size_t>(nrun));
    for (size_t r = 0; r < parobj.size(); ++r)
      EXPECT_NEAR(parobj[r][2], 100.0 * obj[r + 1][0] / (2.0 * lowest), 1e-4 * parobj[r][2]);
  }
}

// The same seed twice writes the same files; another seed another search.
TEST_F(SceSearch, SameSeedGivesIdenticalFiles) {
  const char* files[] = {"melquorout.out", "sceobjf.out", "scepar.out",      "sceresponse.out",
                         "sceparobj.dat",  "scegoc.out",  "uncresponse.out", "goodpar.out",
                         "uncobjf.out",    "bestpar.out"};
  auto run = [&](int32_t seed) {
    test::ScratchDir dir;
    AnalyticEvaluator ev = evaluator_of(test::goldstein_price);
    Search search;
    search.s.maxtrials = 600;
    search.run(ev, seed);
    std::map<std::string, std::string> out;
    for (const char* f : files) out[f] = dir.read(f);
    return out;
  };
  const auto a = run(1969);
  int32_t other = 5;
  ran1(other);  // the generator is elsewhere in its sequence: the search restarts it
  const auto b = run(1969);
  for (const char* f : files) {
    EXPECT_FALSE(a.at(f).empty()) << f;
    EXPECT_EQ(a.at(f), b.at(f)) << f;
  }
  const auto c = run(77);
  EXPECT_NE(a.at("scepar.out"), c.at("scepar.out"));
}

// The lines of the report from the first line holding `from`.
std::vector<std::string> report_from(const test::ScratchDir& dir, const std::string& from) {
  const auto lines = test::lines_of(dir.read("melquorout.out"));
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(from) != std::string::npos)
      return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end());
  return {};
}

// A trial limit of 5 with a population of 10: the population is cut to 5 points, one
// uncertainty step, and the search stops by the trial limit at loop, complex and sub-complex 0.
TEST_F(SceSearch, TrialLimitBelowThePopulationCutsIt) {
  test::ScratchDir dir;
  AnalyticEvaluator ev = evaluator_of(test::rosenbrock1);
  Search search;
  search.s.maxtrials = 5;
  ASSERT_EQ(search.s.npop, 10);
  search.run(ev);
  EXPECT_EQ(search.nrun, 5);
  EXPECT_EQ(records("scegoc.out", kRunCriterion, 2).size(), 6u);
  EXPECT_EQ(records("sceparobj.dat", kRunParObj, 3).size(), 5u);
  const auto lines = test::lines_of(dir.read("melquorout.out"));
  ASSERT_GE(lines.size(), 5u);
  const std::vector<std::string> tail(lines.end() - 5, lines.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{
                "", "", " *** OPTIMIZATION SEARCH TERMINATED BECAUSE THE LIMIT ON THE MAXIMUM",
                "     NUMBER OF TRIALS     5 EXCEEDED.  SEARCH WAS STOPPED AT",
                "     SUB-COMPLEX   0 OF COMPLEX   0 IN SHUFFLING LOOP   0 ***"}));
  EXPECT_EQ(report_from(dir, "RESULTS FOR LOOP").at(0), " RESULTS FOR LOOP   0");
  EXPECT_EQ(report_from(dir, "*** UNCERTAINTY").size() > 0, true);
  EXPECT_EQ(records("bestpar.out", kRunValues, 2).size(), 1u);
}

// In a shuffling loop the limit stops the evolution after the step that reached it, and the
// stop line names that step, its complex and the loop.
TEST_F(SceSearch, TrialLimitInALoopNamesWhereItStopped) {
  test::ScratchDir dir;
  AnalyticEvaluator ev = evaluator_of(test::rosenbrock1);
  Search search;
  search.s.maxtrials = 14;  // 10 initial points, 3 new ones, then the first evolution step
  search.run(ev);
  EXPECT_EQ(search.nrun, 14);
  const auto lines = test::lines_of(dir.read("melquorout.out"));
  EXPECT_EQ(lines.back(), "     SUB-COMPLEX   1 OF COMPLEX   1 IN SHUFFLING LOOP   1 ***");
  EXPECT_EQ(lines.end()[-2], "     NUMBER OF TRIALS    14 EXCEEDED.  SEARCH WAS STOPPED AT");
}

// kstop 0 compares each history entry with itself: with a tolerance above 0 the search ends
// after its first loop by the criterion.
TEST_F(SceSearch, KstopZeroEndsAfterTheFirstLoop) {
  test::ScratchDir dir;
  AnalyticEvaluator ev = evaluator_of(test::goldstein_price);
  Search search;
  search.s.kstop = 0;
  search.s.tolchange = 0.01;
  testing::internal::CaptureStdout();
  search.run(ev);
  const auto console = test::lines_of(testing::internal::GetCapturedStdout());
  // the console: the search's entry, loop 0 and its uncertainty step, loop 1 and its step
  ASSERT_GE(console.size(), 7u);
  EXPECT_EQ(console[0], "  ENTER THE SCEUA SUBROUTINE --- ");
  EXPECT_EQ(console[1], "  ***  Evolution Loop Number  0");
  EXPECT_EQ(console[2].rfind(" objective function limit ", 0), 0u) << console[2];
  EXPECT_EQ(console[3].rfind("  number of selections ", 0), 0u) << console[3];
  EXPECT_EQ(console[4], "  ***  Evolution Loop Number  1");
  EXPECT_EQ(console.size(), 7u);
  const auto lines = test::lines_of(dir.read("melquorout.out"));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.end()[-2],
            " *** OPTIMIZATION TERMINATED BECAUSE THE CRITERION VALUE HAS NOT CHANGED ");
  EXPECT_EQ(lines.back(), "      1.00 PERCENT IN  0 SHUFFLING LOOPS ***");
  // two result blocks, loop 0 and loop 1: loop, trials, complexes, spread
  std::vector<std::string> loop_lines;
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == " LOOP TRIALS COMPLXS  PAR RNG") loop_lines.push_back(lines[i + 1]);
  ASSERT_EQ(loop_lines.size(), 2u);
  EXPECT_EQ(loop_lines[0].substr(0, 19), "    0    10       2");
  EXPECT_EQ(loop_lines[1].substr(0, 5), "    1");
  EXPECT_EQ(loop_lines[1].substr(11, 8), "       2");
  EXPECT_EQ(loop_lines[1].size(), 29u);
}

// A trial limit of 0 makes no run: the stop line, an empty "bestpar.out", no selection.
TEST_F(SceSearch, NoTrialAllowedMakesNoRunAndNoBestSet) {
  test::ScratchDir dir;
  AnalyticEvaluator ev = evaluator_of(test::goldstein_price);
  Search search;
  search.s.maxtrials = 0;
  search.run(ev);
  EXPECT_EQ(search.nrun, 0);
  EXPECT_TRUE(ev.trials.empty());
  EXPECT_EQ(dir.read("bestpar.out"), "");
  EXPECT_EQ(dir.read("goodpar.out"), "");
  EXPECT_EQ(records("sceobjf.out", kRunValues, 1).size(), 1u);  // the plain run only
  const auto lines = test::lines_of(dir.read("melquorout.out"));
  EXPECT_EQ(lines.back(), "     SUB-COMPLEX   0 OF COMPLEX   0 IN SHUFFLING LOOP   0 ***");
  EXPECT_TRUE(report_from(dir, "UNCERTAINTY").empty());

  // the uncertainty step after it selects nothing, with one message
  test::open_search_files();
  int32_t totobs = 0;
  melquorunc(search.s, search.t, 0, search.ofmin, search.nobs, totobs);
  units().close_all();
  EXPECT_EQ(dir.read("bestpar.out"), "");
  EXPECT_EQ(dir.read("goodpar.out"), "");
  EXPECT_EQ(dir.read("sceparobj.dat"), "");
  const auto unc = report_from(dir, "UNCERTAINTY");
  ASSERT_EQ(unc.size(), 3u);
  EXPECT_EQ(unc[2], " no model run was made: no parameter set is selected");
}

// Parameters of zero width are left out of the spread: the spread of the others is reported
// (a number, not 0 / 0) and the search finds the minimum on them; with every width 0 it ends by
// convergence after the initial population.
TEST_F(SceSearch, ZeroWidthParametersDoNotStopConvergence) {
  {
    test::ScratchDir dir;
    AnalyticEvaluator ev = evaluator_of(test::goldstein_price);
    Search search;
    search.t.par[1] = test::par(-1.0, -1.0, 2);
    search.s.maxtrials = 3000;
    search.s.kstop = 3;
    search.s.tolchange = 0.001;
    search.run(ev);
    EXPECT_NEAR(2.0 * search.bestf, 3.0, 0.03);
    for (const auto& x : ev.trials) EXPECT_EQ(x[1], -1.0);
    const auto lines = test::lines_of(dir.read("melquorout.out"));
    int loops = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      if (lines[i] != " LOOP TRIALS COMPLXS  PAR RNG") continue;
      ++loops;
      const double spread = std::stod(lines[i + 1].substr(19));
      EXPECT_TRUE(std::isfinite(spread)) << lines[i + 1];
      EXPECT_GE(spread, 0.0);
    }
    EXPECT_GT(loops, 1);
  }
  {
    test::ScratchDir dir;
    AnalyticEvaluator ev = evaluator_of(test::goldstein_price);
    Search search;
    search.t.par = {test::par(0.5, 0.5, 1), test::par(-1.0, -1.0, 2)};
    search.run(ev);
    EXPECT_EQ(search.nrun, search.s.npop);
    const auto lines = test::lines_of(dir.read("melquorout.out"));
    EXPECT_EQ(lines.back(), "     0.00 PERCENT OF THE FEASIBLE SPACE ***");
  }
}

// The efficiency lines: every objective of type 1 is tracked, also one outside the criterion;
// an observed series without variance gives a blank field.
TEST_F(SceSearch, EfficiencyLinesForEveryObjectiveOfTypeOne) {
  test::ScratchDir dir;
  AnalyticEvaluator ev(
      {test::goldstein_price, [](const std::vector<double>& x) { return 10.0 + x[0]; },
       test::rosenbrock1},
      {}, {1.5, 1.5});
  Search search;
  search.t.obj = {test::met(1, 1), test::met(1, 2), test::met(2, 3)};
  search.t.resp.clear();
  search.nobs = {100, 10, 5};
  search.var = {4.0, 0.0, 1.0};
  search.s.maxtrials = 10;
  search.run(ev);
  const auto lines = test::lines_of(dir.read("melquorout.out"));
  // plain run (1.5, 1.5): objective 1 = GP(1.5, 1.5), objective 2 = 11.5 with variance 0
  const std::string initial1 = " Initial Nash-Sutcliff efficiency of OF  1 = ";
  int found = 0;
  for (const std::string& l : lines) {
    if (l.find("efficiency") == std::string::npos) continue;
    if (l.rfind(initial1, 0) == 0) {
      ++found;
      EXPECT_DOUBLE_EQ(std::stod(l.substr(initial1.size())),
                       1.0 - test::goldstein_price({1.5, 1.5}) / 100.0 / 4.0);
    }
    if (l.size() > 4 && l.compare(l.size() - 4, 4, " 2 =") == 0) ++found;
    EXPECT_EQ(l.find(" 3 ="), std::string::npos) << l;
  }
  EXPECT_EQ(found, 3);  // the initial line of objective 1 and both blank lines of objective 2
  // objective 2 (outside the criterion) has its lowest value over the trials
  double lowest = 11.5;
  for (const auto& x : ev.trials) lowest = std::min(lowest, 10.0 + x[0]);
  EXPECT_NEAR(search.ofmin[1], lowest, 1e-5 * lowest);
}

// The scale of an objective is its lowest value over its observation count, however small;
// only a lowest value at or below 0 (here the plain run's second objective, the offset of
// (x - 1.5)^2 + offset) holds it at 1e-10 instead of dividing by 0 or turning the sign: every
// criterion stays finite.
TEST_F(SceSearch, ScaleOfALowestValueAtOrBelowZeroIsHeldAtTheFloor) {
  struct Case {
    double offset;  // the plain run's (the lowest) value of the second objective
    double scale;   // its scale in the criterion
  };
  for (const Case& c : {Case{0.0, kScaleFloor}, Case{-1.0, kScaleFloor}, Case{1e-12, 1e-13}}) {
    SCOPED_TRACE(c.offset);
    test::fresh_parm();
    test::ScratchDir dir;
    AnalyticEvaluator ev(
        {test::goldstein_price,
         [&](const std::vector<double>& x) { return (x[0] - 1.5) * (x[0] - 1.5) + c.offset; }},
        {}, {1.5, 1.5});
    Search search;
    search.t.obj = {test::met(1, 1), test::met(1, 2)};
    search.t.resp.clear();
    search.nobs = {100, 10};
    search.var = {4.0, 1.0};
    search.s.ngof = 2;
    search.s.maxtrials = 10;
    search.run(ev);
    const auto obj = records("sceobjf.out", kRunValues, 2);
    const auto goc = records("scegoc.out", kRunCriterion, 3);
    ASSERT_EQ(goc.size(), 11u);
    const double plain_term = c.offset / (2.0 * c.scale);  // the plain run's second term
    EXPECT_NEAR(goc[0][1], plain_term, 1e-5 * std::fabs(plain_term));
    for (size_t r = 0; r < goc.size(); ++r) {
      for (double v : goc[r]) EXPECT_TRUE(std::isfinite(v)) << r;
      EXPECT_NEAR(goc[r][1], obj[r][1] / (2.0 * c.scale), 1e-4 * std::fabs(goc[r][1]) + 1e-30);
    }
  }
}

// ---- Checks before the first trial

class SceChecks : public ::testing::Test {
 protected:
  void SetUp() override { test::fresh_parm(); }
};

TEST_F(SceChecks, BadTablesEndTheRunBeforeTheFirstTrial) {
  struct Case {
    const char* name;
    std::function<void(Search&)> change;
    std::string message;
  };
  const Case cases[] = {
      {"lower above upper", [](Search& s) { s.t.par[1] = test::par(3.0, 2.5, 7); },
       "changepar.dat: line 7: the lower bound 3 lies above the upper bound 2.5"},
      {"no observations", [](Search& s) { s.nobs = {0}; },
       "objmet.dat: line 1: objective function 1 (variable 1 at calibration point 1) has no "
       "observations: it cannot enter the global criterion"},
      {"chi-square counts", [](Search& s) { s.nobs = {2}; },
       "melquorin.dat: the chi-square statistic needs more observations than parameters: 2 "
       "observations in the global criterion, 2 parameters"},
      {"Bayesian classes",
       [](Search& s) {
         s.s.ustat = 2;
         s.s.nclass = 0;
         s.s.control_file = "dorventila.in";
       },
       "dorventila.in: line 12: the number of classes 0 of the Bayesian statistic is below 1"},
      {"statistic", [](Search& s) { s.s.ustat = 3; },
       "melquorin.dat: line 9: uncertainty statistic 3 is neither 1 (chi-square) nor 2 "
       "(Bayesian)"},
      {"no parameter", [](Search& s) { s.t.par.clear(); },
       "changepar.dat: holds no parameter for the search to vary"},
      {"ngof", [](Search& s) { s.s.ngof = 2; },
       "melquorin.dat: line 11: 2 objective functions in the global criterion, but "
       "\"objmet.dat\" holds 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchDir dir;
    AnalyticEvaluator ev = evaluator_of(test::goldstein_price);
    Search search;
    c.change(search);
    const InputError e = test::input_error_of([&] { search.run(ev); });
    EXPECT_EQ(std::string(e.what()), c.message);
    EXPECT_TRUE(ev.trials.empty());
    units().close_all();
    EXPECT_EQ(dir.read("scepar.out"), "");
  }
}

// An evaluator without the plain run's objective values cannot start a search.
TEST_F(SceChecks, EvaluatorWithoutAPlainRunEndsTheSearch) {
  class TrialsOnly : public Evaluator {
   public:
    void evaluate(int32_t, const std::vector<double>&, std::vector<double>& of) override {
      of.assign(1, 1.0);
    }
  };
  test::ScratchDir dir;
  TrialsOnly ev;
  Search search;
  test::open_search_files();
  const InputError e = test::input_error_of([&] {
    melquoropt(search.s, search.t, search.nobs, search.var, 1969, ev, search.nrun, search.bestf,
               search.ofmin);
  });
  EXPECT_EQ(std::string(e.what()),
            "the evaluation of this tool gives no objective values of the plain run");
  units().close_all();
}

// With the Bayesian statistic the chi-square counts do not matter.
TEST_F(SceSearch, FewObservationsAreEnoughForTheBayesianStatistic) {
  test::ScratchDir dir;
  AnalyticEvaluator ev = evaluator_of(test::goldstein_price);
  Search search;
  search.nobs = {2};
  search.s.ustat = 2;
  search.s.maxtrials = 10;
  search.run(ev);
  EXPECT_EQ(search.nrun, 10);
}

}  // namespace
}  // namespace kavo
