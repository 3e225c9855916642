// The best-set re-runs (calibration switch 4) end to end, and the same parameter set giving the
// same results whatever ran before it in the process.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calibration/rerun_support.h"
#include "calibration/series_support.h"
#include "calibration/tables.h"
#include "common/units.h"
#include "e2e/e2e_util.h"
#include "helpers/units.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;

constexpr int kNbyrLine = 8, kIclbLine = 56;

// An example basin over its first year with a calibration-record command of the daily outlet
// flow (file 1) before the end of its command list, an observed flow series for it, one
// objective (SSQ of the flow) and one response (mean flow).
void prepare(const test::ScratchDir& dir, const std::string& example, int slot) {
  dir.copy_from(fs::path(KAVO_EXAMPLES) / example);
  e2e::replace_line(dir, "file.cio", kNbyrLine, "               1    | NBYR");
  std::vector<std::string> fig = e2e::lines_of(dir.read("basin.fig"));
  for (size_t k = 0; k < fig.size(); ++k)
    if (fig[k].rfind(" finish", 0) == 0) {
      const std::string s = std::to_string(slot);
      fig.insert(fig.begin() + static_cast<long>(k),
                 {" autocal      16" + std::string(6 - s.size(), ' ') + s + "     1     0     0",
                  "          obs1.dat"});
      break;
    }
  dir.write("basin.fig", e2e::joined(fig));
  std::vector<test::Rec> obs;
  for (int32_t d = 1; d <= 365; d += 7) obs.push_back({2001, d, 0, {1.0f + 0.01f * d}});
  dir.write("obs1.dat", test::obs_text(obs));
  dir.write("objmet.dat", "  1  1  0  1   1.000\n");
  dir.write("responsmet.dat", "  1  1  0  1   0.000\n");
}

// "changepar.dat" of one parameter: the curve number of every HRU multiplied by 1 + x/100.
constexpr const char* kChangepar =
    "curve number of every HRU\n"
    " -20.00000  20.00000   10    3 2001CN2\n";

// A "changepar.dat" of one parameter that changes nothing (a factor of 1) and a "bestpar.out"
// of one line reproduce every output file of the plain run but "hyd.out", which every run
// appends to; the objective and response files hold the line's run.
TEST(Rerunfile, OneBestSetReproducesThePlainRun) {
  test::ScratchDir plain, best;
  prepare(plain, "demo", 8);
  prepare(best, "demo", 8);
  const test::RunResult p = test::run_kavo(plain.path());
  ASSERT_EQ(p.status, 0) << p.err;

  e2e::replace_line(best, "file.cio", kIclbLine, "               4    | ICLB");
  best.write("changepar.dat", kChangepar);
  best.write("bestpar.out", "   12 0.00000E+00\n");
  const test::RunResult r = test::run_kavo(best.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> out = test::lines_of(r.out);
  EXPECT_NE(std::find(out.begin(), out.end(), " RERUN best parameter file..."), out.end()) << r.out;
  EXPECT_NE(std::find(out.begin(), out.end(), " simulation  12"), out.end()) << r.out;

  size_t compared = 0;
  for (const auto& [name, text] : test::files_of(plain, {"hyd.out", "file.cio"})) {
    EXPECT_EQ(best.read(name), text) << name;
    ++compared;
  }
  EXPECT_GT(compared, 60u);
  EXPECT_EQ(test::lines_of(best.read("objf.out")).size(), 1u);
  EXPECT_EQ(best.read("objf.out").substr(0, 5), "   12");
  EXPECT_EQ(best.read("respons.out").substr(0, 5), "   12");
}

// Three lines give three runs numbered by their lines; the outputs hold the third, which
// changes nothing, after two that change the curve numbers.
TEST(Rerunfile, ThreeBestSetsThreeRuns) {
  test::ScratchDir plain, best;
  prepare(plain, "demo", 8);
  prepare(best, "demo", 8);
  ASSERT_EQ(test::run_kavo(plain.path()).status, 0);

  e2e::replace_line(best, "file.cio", kIclbLine, "               4    | ICLB");
  best.write("changepar.dat", kChangepar);
  best.write("bestpar.out", "    7 0.15000E+02\n    3-0.15000E+02\n    9 0.00000E+00\n");
  const test::RunResult r = test::run_kavo(best.path());
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> runs;
  for (const std::string& l : test::lines_of(r.out))
    if (l.rfind(" simulation ", 0) == 0) runs.push_back(l);
  EXPECT_EQ(runs, (std::vector<std::string>{" simulation  7", " simulation  3", " simulation  9"}));

  for (const auto& [name, text] : test::files_of(plain, {"hyd.out", "file.cio"}))
    EXPECT_EQ(best.read(name), text) << name;
  const std::vector<std::string> objf = test::lines_of(best.read("objf.out"));
  ASSERT_EQ(objf.size(), 3u);
  EXPECT_EQ(objf[0].substr(0, 5), "    7");
  EXPECT_EQ(objf[1].substr(0, 5), "    3");
  EXPECT_EQ(objf[2].substr(0, 5), "    9");
  EXPECT_NE(objf[0].substr(5), objf[2].substr(5));
  EXPECT_EQ(test::lines_of(best.read("respons.out")).size(), 3u);
}

// Set A, set B, set A through the production evaluator: the two runs of A write identical
// output files (all of them but "hyd.out" and the tools' own record files) and identical
// objective values; B's differ. Every land and routing process, one year.
TEST(RerunEvaluator, SameSetSameResult) {
  test::ScratchDir dir;
  prepare(dir, "valley", 11);
  dir.write("changepar.dat", kChangepar);
  units().close_all();
  parm = Parm();
  test::start_up();
  test::plain_run();

  CalTables t;
  ParDef cn2;
  cn2.code = 10;
  cn2.method = 3;
  cn2.count = 2001;
  t.par = {cn2};
  MetDef ssq;
  ssq.var = 1;
  ssq.type = 1;
  ssq.loc = 1;
  t.obj = {ssq};
  t.resp = {ssq};
  units().open(kCalParUnit, "scepar.out", FileMode::write);
  units().open(kCalObjUnit, "sceobjf.out", FileMode::write);
  units().open(kCalRespUnit, "sceresponse.out", FileMode::write);
  RerunEvaluator ev(t, 0);
  const std::set<std::string> skip = {"hyd.out", "scepar.out", "sceobjf.out", "sceresponse.out"};

  // the tools' own state runs on through the re-runs
  parm.iseed = 4321;
  parm.iopar(1) = kChangeparUnit;
  parm.iopar(2) = kCalReportUnit;
  parm.psamp = 0.25;
  parm.ix1 = 11;
  parm.ix2 = 22;
  parm.ix3 = 33;
  parm.rqq.fill(0.5);
  parm.iff = 1;
  parm.iset = 1;
  parm.gset = 0.75;

  std::vector<double> a1, b, a2, plain;
  ev.plain_run(plain);
  testing::internal::CaptureStdout();
  ev.evaluate(1, {-12.0}, a1);
  units().flush_all();
  const auto files_a1 = test::files_of(dir, skip);
  ev.evaluate(2, {12.0}, b);
  units().flush_all();
  const auto files_b = test::files_of(dir, skip);
  ev.evaluate(3, {-12.0}, a2);
  units().flush_all();
  const auto files_a2 = test::files_of(dir, skip);
  // each trial's run number on the console
  std::vector<std::string> runs;
  for (const std::string& l : test::lines_of(testing::internal::GetCapturedStdout()))
    if (l.rfind(" simulation ", 0) == 0) runs.push_back(l);
  EXPECT_EQ(runs, (std::vector<std::string>{" simulation  1", " simulation  2", " simulation  3"}));

  EXPECT_EQ(parm.iseed, 4321);
  EXPECT_EQ(parm.iopar(1), kChangeparUnit);
  EXPECT_EQ(parm.iopar(2), kCalReportUnit);
  EXPECT_EQ(parm.psamp, 0.25);
  EXPECT_EQ(parm.iscen, 1);
  EXPECT_EQ(parm.ix1, 11);
  EXPECT_EQ(parm.ix2, 22);
  EXPECT_EQ(parm.ix3, 33);
  EXPECT_EQ(parm.rqq(97), 0.5);
  EXPECT_EQ(parm.iff, 1);
  EXPECT_EQ(parm.iset, 1);
  EXPECT_EQ(parm.gset, 0.75);

  EXPECT_EQ(a1, a2);
  EXPECT_NE(a1, b);
  EXPECT_NE(a1, plain);
  ASSERT_EQ(files_a1.size(), files_a2.size());
  for (const auto& [name, text] : files_a1) EXPECT_EQ(files_a2.at(name), text) << name;
  EXPECT_NE(files_b.at("output.rch"), files_a1.at("output.rch"));
  EXPECT_NE(files_b.at("autocal1.out"), files_a1.at("autocal1.out"));

  // the tools' records: the trial's parameters, objective values and responses, run by run,
  // the plain run's objective values first
  const std::vector<std::string> par = test::lines_of(dir.read("scepar.out"));
  ASSERT_EQ(par.size(), 3u);
  EXPECT_EQ(par[0], "    1-0.12000E+02");
  EXPECT_EQ(par[1], "    2 0.12000E+02");
  const std::vector<std::string> objf = test::lines_of(dir.read("sceobjf.out"));
  ASSERT_EQ(objf.size(), 4u);
  EXPECT_EQ(objf[0].substr(0, 5), "    0");
  EXPECT_EQ(objf[1].substr(5), objf[3].substr(5));
  EXPECT_EQ(test::lines_of(dir.read("sceresponse.out")).size(), 3u);
}

}  // namespace
}  // namespace kavo
