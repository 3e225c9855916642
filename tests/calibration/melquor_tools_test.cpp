// The Melquor and Dorventila tools end to end on the tiny calibration basin (one HRU, one
// calibration point whose observed series a run with other parameter values made): switches 2
// and 3 (search, selection, good-set re-runs with their band, best-set re-run), 6 (the
// selection again from the stored runs), 8 and 9 (the Dorventila method and its re-run), and
// the checks that end a run before its first trial.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "calibration/melquorin.h"
#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;
using test::lines_of;
using test::ScratchDir;

constexpr int kIclbLine = 56;

// The lines of a file with line `n` (1-based) replaced.
void replace_line(const ScratchDir& dir, const std::string& file, int n, const std::string& text) {
  std::vector<std::string> l = lines_of(dir.read(file));
  ASSERT_LE(static_cast<size_t>(n), l.size()) << file;
  l[static_cast<size_t>(n - 1)] = text;
  dir.write(file, test::joined(l));
}

void set_iclb(const ScratchDir& dir, int iclb) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%16d    | ICLB: auto-calibration option", iclb);
  replace_line(dir, "file.cio", kIclbLine, buf);
}

test::RunResult run_tool(const ScratchDir& dir, int iclb) {
  set_iclb(dir, iclb);
  units().close_all();
  return test::run_kavo(dir.path());
}

// One run record: the run number and the values.
struct Rec {
  int run = 0;
  std::vector<double> v;
};

// The records of a file of run records (I5,nE12.5) with `n` values each.
std::vector<Rec> records(const ScratchDir& dir, const std::string& file, size_t n, int ints = 1) {
  std::vector<Rec> out;
  for (const std::string& l : lines_of(dir.read(file))) {
    Rec r;
    r.run = std::stoi(l.substr(0, 5));
    const size_t at = static_cast<size_t>(5 * ints);
    for (size_t k = 0; k < n; ++k) r.v.push_back(std::stod(l.substr(at + 12 * k, 12)));
    out.push_back(r);
  }
  return out;
}

// The flows of the simulated series "autocal1.out".
std::vector<double> flows(const ScratchDir& dir, const std::string& file, size_t at) {
  std::vector<double> q;
  for (const std::string& l : lines_of(dir.read(file))) q.push_back(std::stod(l.substr(at, 11)));
  return q;
}

void expect_within_bounds(const std::vector<Rec>& sets, const std::string& file) {
  for (const Rec& r : sets) {
    EXPECT_GE(r.v[0], 50.0) << file << " run " << r.run;
    EXPECT_LE(r.v[0], 90.0) << file << " run " << r.run;
    EXPECT_GE(r.v[1], 0.1) << file << " run " << r.run;
    EXPECT_LE(r.v[1], 1.0) << file << " run " << r.run;
  }
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class MelquorTools : public testing::Test {
 protected:
  void SetUp() override { dir_.copy_from(fs::path(KAVO_FIXTURES) / "calib_tiny"); }
  ScratchDir dir_;
};

// Switch 3, then switch 6 with the Bayesian statistic, in the same folder.
TEST_F(MelquorTools, SearchSelectionGoodSetRerunsAndTheSelectionAgain) {
  // four observed days (every 30th) and the 99.9 % level: a limit wide enough to select
  // several good sets, so that the band has a width
  std::string obs;
  const std::vector<std::string> days = lines_of(dir_.read("obs1.dat"));
  for (size_t d = 29; d < days.size(); d += 30) obs += days[d] + "\n";
  dir_.write("obs1.dat", obs);
  replace_line(dir_, "melquorin.dat", 10, "5           | plevel");
  const test::RunResult res = run_tool(dir_, 3);
  ASSERT_EQ(res.status, 0) << res.out << res.err;
  EXPECT_TRUE(contains(res.out, " starting MELQUOR method...")) << res.out;
  EXPECT_TRUE(contains(res.out, "start rerunning goodpar.out parameter sets....")) << res.out;
  EXPECT_TRUE(contains(res.out, "Melquor is rerunning the best parameter set")) << res.out;
  EXPECT_TRUE(contains(res.out, "MELQUOR method completed!")) << res.out;

  // the per-run records: the plain run and every trial
  const std::vector<Rec> obj = records(dir_, "sceobjf.out", 1);
  const std::vector<Rec> par = records(dir_, "scepar.out", 2);
  const std::vector<Rec> resp = records(dir_, "sceresponse.out", 1);
  ASSERT_GE(par.size(), 10u);       // at least the initial population of 2 x 5 points
  EXPECT_LE(par.size(), 24u + 3u);  // the trial limit, passed by the last loop's replacements
  ASSERT_EQ(obj.size(), par.size() + 1);
  EXPECT_EQ(resp.size(), par.size());
  for (size_t r = 0; r < obj.size(); ++r) EXPECT_EQ(obj[r].run, static_cast<int>(r));
  for (size_t r = 0; r < par.size(); ++r) EXPECT_EQ(par[r].run, static_cast<int>(r + 1));
  expect_within_bounds(par, "scepar.out");
  EXPECT_EQ(lines_of(dir_.read("sceparobj.dat")).size(), par.size());

  // one best set, better than the plain run (the basin's own parameter values)
  const std::vector<Rec> best = records(dir_, "bestpar.out", 2);
  ASSERT_EQ(best.size(), 1u);
  ASSERT_GE(best[0].run, 1);
  ASSERT_LE(static_cast<size_t>(best[0].run), par.size());
  EXPECT_EQ(best[0].v, par[static_cast<size_t>(best[0].run - 1)].v);
  EXPECT_LT(obj[static_cast<size_t>(best[0].run)].v[0], obj[0].v[0]);

  // the good sets: within the bounds, the best among them, each re-run giving its value again
  const std::vector<Rec> good = records(dir_, "goodpar.out", 2);
  const std::vector<Rec> unc = records(dir_, "uncobjf.out", 1);
  ASSERT_GE(good.size(), 2u);
  ASSERT_EQ(unc.size(), good.size());
  expect_within_bounds(good, "goodpar.out");
  bool best_selected = false;
  for (const Rec& g : good) best_selected = best_selected || g.run == best[0].run;
  EXPECT_TRUE(best_selected);
  const std::vector<Rec> batch = records(dir_, "batchobjf.out", 1);
  ASSERT_EQ(batch.size(), good.size());
  for (size_t i = 0; i < good.size(); ++i) {
    EXPECT_EQ(batch[i].run, static_cast<int>(i + 1));
    EXPECT_EQ(batch[i].v[0], unc[i].v[0]) << "good set " << i + 1;
  }
  EXPECT_EQ(lines_of(dir_.read("batchrespons.out")).size(), good.size());
  EXPECT_EQ(dir_.read("batchpar.out"), "");
  EXPECT_EQ(dir_.read("batchout.dat"), "");
  EXPECT_EQ(dir_.read("test.out"), "");

  // the band: one line per day, the best set's series (re-run last) within it
  const std::vector<double> lo = flows(dir_, "minval.out", 14);
  const std::vector<double> hi = flows(dir_, "maxval.out", 14);
  const std::vector<double> q = flows(dir_, "autocal1.out", 13);
  ASSERT_EQ(lo.size(), 120u);
  ASSERT_EQ(hi.size(), 120u);
  ASSERT_EQ(q.size(), 120u);
  for (size_t d = 0; d < q.size(); ++d) {
    EXPECT_LE(lo[d], hi[d]) << "day " << d + 1;
    EXPECT_LE(lo[d], q[d] * 1.0005 + 1e-6) << "day " << d + 1;
    EXPECT_GE(hi[d], q[d] * 0.9995 - 1e-6) << "day " << d + 1;
  }
  // every good set's series within the band: each set re-run alone with full output (switch 4)
  const std::vector<std::string> good_lines = lines_of(dir_.read("goodpar.out"));
  for (size_t i = 0; i < good_lines.size(); ++i) {
    ScratchDir one;
    one.copy_from(fs::path(KAVO_FIXTURES) / "calib_tiny");
    one.write("bestpar.out", good_lines[i] + "\n");
    const test::RunResult single = run_tool(one, 4);
    ASSERT_EQ(single.status, 0) << single.out << single.err;
    const std::vector<double> qi = flows(one, "autocal1.out", 13);
    ASSERT_EQ(qi.size(), lo.size()) << "good set " << i + 1;
    for (size_t d = 0; d < qi.size(); ++d) {
      EXPECT_LE(lo[d], qi[d] * 1.0005 + 1e-6) << "good set " << i + 1 << " day " << d + 1;
      EXPECT_GE(hi[d], qi[d] * 0.9995 - 1e-6) << "good set " << i + 1 << " day " << d + 1;
    }
  }

  const std::string report = dir_.read("melquorout.out");
  EXPECT_TRUE(contains(report, " *** AUTOCALIBRATION SUCCESSFULLY ENDED ***")) << report;
  EXPECT_TRUE(contains(report, "OF   # obs| average |variance")) << report;
  EXPECT_TRUE(contains(report, "    1    4")) << report;
  EXPECT_TRUE(fs::exists(dir_.path() / "output.std"));  // the best set's full output

  // switch 6: the Bayesian selection from the same stored runs
  const std::string stored = dir_.read("sceobjf.out") + dir_.read("scepar.out");
  replace_line(dir_, "melquorin.dat", 9, "2           | ustat");
  const test::RunResult again = run_tool(dir_, 6);
  ASSERT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_FALSE(contains(again.out, "simulation 1")) << again.out;
  EXPECT_EQ(dir_.read("sceobjf.out") + dir_.read("scepar.out"), stored);
  const std::string report2 = dir_.read("melquorout2.out");
  EXPECT_TRUE(contains(report2, "Results using Bayesian statistics")) << report2;
  EXPECT_TRUE(contains(report2, "OF   # obs| average |variance")) << report2;
  EXPECT_EQ(dir_.read("melquorout.out"), report);
  const std::vector<Rec> good2 = records(dir_, "goodpar.out", 2);
  ASSERT_GE(good2.size(), 1u);
  expect_within_bounds(good2, "goodpar.out");
  EXPECT_EQ(lines_of(dir_.read("sceparobj.dat")).size(), par.size());
  EXPECT_EQ(records(dir_, "bestpar.out", 2).size(), 1u);
}

// Switch 2 makes no good-set re-run.
TEST_F(MelquorTools, SwitchTwoMakesNoGoodSetRerun) {
  replace_line(dir_, "melquorin.dat", 1, "12          | maximum trials");
  const test::RunResult res = run_tool(dir_, 2);
  ASSERT_EQ(res.status, 0) << res.out << res.err;
  EXPECT_FALSE(fs::exists(dir_.path() / "batchobjf.out"));
  EXPECT_FALSE(fs::exists(dir_.path() / "minval.out"));
  EXPECT_EQ(records(dir_, "bestpar.out", 2).size(), 1u);
}

// No trial allowed: no good set to re-run (the band stays empty) and no best set for the final
// re-run, whose read ends the run naming "bestpar.out".
TEST_F(MelquorTools, NoTrialLeavesTheBandEmptyAndNoBestSet) {
  replace_line(dir_, "melquorin.dat", 1, "0           | maximum trials");
  const test::RunResult res = run_tool(dir_, 3);
  EXPECT_EQ(res.status, 1);
  EXPECT_TRUE(contains(res.err, "bestpar.out: line 1")) << res.err;
  EXPECT_FALSE(contains(res.out, "simulation 1")) << res.out;
  EXPECT_EQ(dir_.read("goodpar.out"), "");
  EXPECT_EQ(dir_.read("batchobjf.out"), "");
  EXPECT_EQ(dir_.read("minval.out"), "");
  EXPECT_EQ(dir_.read("maxval.out"), "");
}

// Switch 8, then switch 9 with targets that cannot be bracketed.
TEST_F(MelquorTools, DorventilaSearchAndItsRerun) {
  const test::RunResult res = run_tool(dir_, 8);
  ASSERT_EQ(res.status, 0) << res.out << res.err;
  EXPECT_TRUE(contains(res.out, "start dorventila method")) << res.out;
  const std::vector<Rec> par = records(dir_, "scepar.out", 2);
  ASSERT_GE(par.size(), 10u);
  const std::vector<Rec> bias = records(dir_, "dorventbias.out", 1);
  ASSERT_EQ(bias.size(), par.size() + 1);
  EXPECT_EQ(records(dir_, "sceobjf.out", 1).size(), par.size() + 1);
  EXPECT_EQ(lines_of(dir_.read("respons.out")).size(), par.size());
  const std::string report = dir_.read("dorventila.out");
  EXPECT_TRUE(contains(report, " *** AUTOCALIBRATION SUCCESSFULLY ENDED ***")) << report;
  EXPECT_TRUE(contains(report, "Results using DORVENTILA")) << report;
  EXPECT_TRUE(contains(report, "# observations |average   |variance")) << report;
  EXPECT_EQ(dir_.read("dorventuncbias.out"), "");
  EXPECT_EQ(dir_.read("dorventuncobjf.out"), "");
  const std::vector<Rec> dv = records(dir_, "DVgoodpar.out", 2);
  expect_within_bounds(dv, "DVgoodpar.out");
  expect_within_bounds(records(dir_, "pargoodpar.out", 2), "pargoodpar.out");
  if (contains(report, "dorventila couldnt make any selection"))
    EXPECT_TRUE(dv.empty());
  else
    EXPECT_FALSE(dv.empty()) << report;

  // switch 9: targets no run reaches; the Melquor step's selection stays, the Dorventila one
  // fails
  dir_.write("dorventmet.in", "    1  -900.000   900.000\n");
  const test::RunResult again = run_tool(dir_, 9);
  ASSERT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_FALSE(contains(again.out, "simulation 1")) << again.out;
  const std::string report2 = dir_.read("dorventila.out");
  EXPECT_TRUE(contains(report2, " dorventila couldnt make any selection")) << report2;
  EXPECT_TRUE(contains(report2, "Results using Xi squared statistics")) << report2;
  EXPECT_EQ(dir_.read("DVgoodpar.out"), "");
  EXPECT_FALSE(records(dir_, "pargoodpar.out", 2).empty());
  EXPECT_EQ(records(dir_, "dorventbias.out", 1).size(), par.size() + 1);
}

// The checks before the first trial: each ends the run with the input error naming the file
// and the line, and no trial is made.
TEST_F(MelquorTools, ChecksBeforeTheFirstTrial) {
  struct Case {
    int iclb;
    std::string file;
    int line;  // the line replaced (0: the file written whole as `text`)
    std::string text;
    std::string message;
  };
  std::string many_pars = lines_of(dir_.read("changepar.dat"))[0] + "\n";
  for (int i = 0; i < 101; ++i) many_pars += "   0.10000   1.00000   27    1 9999ESCO      \n";
  std::string many_obj;
  for (int i = 0; i < 41; ++i) many_obj += "  1  1  0  1   1.000\n";
  const std::vector<Case> cases = {
      {2, "melquorin.dat", 4, "0", "melquorin.dat: line 4"},
      {2, "melquorin.dat", 4, "1320", "melquorin.dat: line 4"},
      {2, "melquorin.dat", 5, "2147428875", "melquorin.dat: line 5"},
      {2, "melquorin.dat", 5, "-2147483648", "melquorin.dat: line 5"},
      {2, "melquorin.dat", 9, "3", "melquorin.dat: line 9"},
      {2, "melquorin.dat", 11, "2", "melquorin.dat: line 11"},
      {2, "changepar.dat", 0, many_pars, "changepar.dat: line 102"},
      {3, "objmet.dat", 0, many_obj, "objmet.dat: line 41"},
      {3, "batchin.dat", -1, "", "batchin.dat"},
      {8, "dorventila.in", 4, "0", "dorventila.in: line 4"},
      {8, "dorventila.in", 9, "0", "dorventila.in: line 9"},
      {8, "dorventmet.in", 0, "\n    2    -1.000     1.000\n", "dorventmet.in: line 2"},
      {8, "dorventmet.in", -1, "", "dorventmet.in: line 1: expected the bias targets"},
      {6, "sceobjf.out", -1, "", "sceobjf.out: line 1: expected the objective record"},
      {6, "melquorin.dat", 9, "5", "melquorin.dat: line 9"},
      {9, "dorventila.in", 11, "-1", "dorventila.in: line 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + std::to_string(c.line) + " " + c.message);
    ScratchDir dir;
    dir.copy_from(fs::path(KAVO_FIXTURES) / "calib_tiny");
    if (c.line > 0)
      replace_line(dir, c.file, c.line, c.text);
    else if (c.line == 0)
      dir.write(c.file, c.text);
    else
      fs::remove(dir.path() / c.file);
    const test::RunResult res = run_tool(dir, c.iclb);
    EXPECT_NE(res.status, 0);
    EXPECT_TRUE(contains(res.err + res.out, c.message)) << res.out << res.err;
    EXPECT_FALSE(contains(res.out, "simulation 1")) << res.out;
  }
}

// The control echo: the seed 0 taken as 1969, kstop outside 0..19 replaced by 5 with the
// warning, the improvement in percent, the complex sizes of the parameter count.
TEST(MelquorControl, EchoOfTheControlFile) {
  ScratchDir dir;
  dir.write("melquorin.dat", "500\n20\n0.05\n1320\n0\n\nnot a number\n99\n1\n1\n0\n5\n");
  units().open(kCalControlUnit, "melquorin.dat", FileMode::read);
  units().open(kCalReportUnit, "out.txt", FileMode::write);
  MelquorSettings s;
  ControlLines lines;
  int32_t seed = 7;
  testing::internal::CaptureStdout();
  melquorin(s, seed, 3, 2, lines);
  const std::string out = testing::internal::GetCapturedStdout();
  units().close_all();
  EXPECT_EQ(out, "  ENTER THE SCEIN SUBROUTINE --- \n");
  EXPECT_EQ(seed, 1969);
  EXPECT_EQ(s.kstop, 5);
  EXPECT_EQ(s.ngof, 2);
  EXPECT_EQ(s.npg, 7);
  EXPECT_EQ(s.nps, 4);
  EXPECT_EQ(s.nspl, 7);
  EXPECT_EQ(s.npop, 1320 * 7);
  EXPECT_EQ(lines.ngs, 4);
  EXPECT_EQ(lines.ustat, 9);
  const std::string rep = dir.read("out.txt");
  EXPECT_TRUE(contains(rep,
                       " **ERROR** NUMBER OF COMPLEXES IN INITIAL  POPULATION  1320 IS NOT "
                       "A VALID CHOICE"))
      << rep;
  EXPECT_TRUE(contains(rep, "kstop = 20 WAS SPECIFIED.")) << rep;
  EXPECT_TRUE(contains(rep, "BUT kstop = 5 WILL BE USED INSTEAD.")) << rep;
  EXPECT_TRUE(contains(rep, " *** TOTAL NUMBER OF ERROR MESSAGES IS  1")) << rep;
  EXPECT_TRUE(contains(rep, " *** TOTAL NUMBER OF WARNING MESSAGES IS  1")) << rep;
  EXPECT_TRUE(contains(rep, "                      500          5.0          5          1969"))
      << rep;
  EXPECT_TRUE(contains(rep, "   1320              7           9240              4              7"))
      << rep;
  EXPECT_TRUE(contains(rep,
                       "*** THE OPTIMIZATION SEARCH IS NOT CONDUCTED BECAUSE OF INPUT DATA "
                       "ERROR ***"))
      << rep;
}

}  // namespace
}  // namespace kavo

namespace kavo {
namespace {

// The stored runs of a re-run of the selection: counted after the plain run's record, their
// lowest objective values started from the first record (values above 1e10 included).
TEST(StoredRuns, CountAndLowestValuesAfterThePlainRun) {
  ScratchDir dir;
  dir.write("sceobjf.out",
            "    0 0.10000E+01 0.10000E+01\n    1 0.50000E+11 0.20000E+01\n"
            "    2 0.30000E+11 0.40000E+01\n");
  units().open(kCalObjUnit, "sceobjf.out", FileMode::read);
  std::vector<double> ofmin;
  EXPECT_EQ(stored_runs(2, ofmin), 2);
  EXPECT_EQ(ofmin, (std::vector<double>{3e10, 2.0}));
  units().close(kCalObjUnit);

  dir.write("plain.out", "    0 0.10000E+01\n");
  units().open(kCalObjUnit, "plain.out", FileMode::read);
  EXPECT_EQ(stored_runs(1, ofmin), 0);
  EXPECT_EQ(ofmin, (std::vector<double>{static_cast<double>(1.0e10f)}));
  units().close(kCalObjUnit);

  dir.write("empty.out", "");
  units().open(kCalObjUnit, "empty.out", FileMode::read);
  const InputError e = test::input_error_of([&] { stored_runs(1, ofmin); });
  EXPECT_EQ(e.file(), "empty.out");
  units().close_all();
}

}  // namespace
}  // namespace kavo
