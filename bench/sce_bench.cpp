// The shuffled-complex-evolution search's own cost per trial, at 5 and at 50 parameters, on an
// analytic evaluator that writes the parameter, objective and response records of every trial
// as the watershed evaluator does: ranking, evolution, random points, the criterion records
// and the uncertainty step after every loop. The figure is microseconds per trial
// ("us_per_trial", by CPU time; most of it is the uncertainty step, which reads every run's
// records after every loop); a watershed trial costs seconds, so the search adds nothing
// measurable.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calibration/melquor.h"
#include "calibration/run_records.h"
#include "calibration/tables.h"
#include "common/units.h"
#include "helpers/units.h"
#include "state/parm.h"

namespace {

using namespace kavo;

// Sphere function around 0.3 of every parameter, with one response.
class SphereEvaluator : public Evaluator {
 public:
  void evaluate(int32_t run, const std::vector<double>& x, std::vector<double>& of) override {
    write_record(kCalParUnit, kRunValues, {run}, x);
    double f = 1.0;
    for (double v : x) f += (v - 0.3) * (v - 0.3);
    of.assign(1, f);
    write_record(kCalObjUnit, kRunValues, {run}, of);
    write_record(kCalRespUnit, kRunResponses, {run}, {x[0]});
  }
  void plain_run(std::vector<double>& of) override {
    of.assign(1, 100.0);
    write_record(kCalObjUnit, kRunValues, {0}, of);
  }
};

void open_files() {
  const std::pair<int, const char*> files[] = {
      {kCalReportUnit, "melquorout.out"}, {kCalObjUnit, "sceobjf.out"},
      {kCalRespUnit, "sceresponse.out"},  {kCalParUnit, "scepar.out"},
      {kCalParObjUnit, "sceparobj.dat"},  {kCalGocUnit, "scegoc.out"},
      {kUncRespUnit, "uncresponse.out"},  {kGoodparUnit, "goodpar.out"},
      {kUncObjUnit, "uncobjf.out"},       {kBestparUnit, "bestpar.out"}};
  for (const auto& [unit, name] : files) units().open(unit, name, FileMode::write);
}

// A search of state.range(0) parameters on [0, 1] with 2 complexes, limited to 2000 trials.
void BM_SceSearch(benchmark::State& state) {
  const int32_t npar = static_cast<int32_t>(state.range(0));
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kavo_sce_bench_" + std::to_string(npar));
  std::filesystem::create_directories(dir);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  if (!parm.rqq.allocated()) parm.rqq.allocate("rqq", {97});

  CalTables t;
  for (int32_t j = 0; j < npar; ++j) {
    ParDef p;
    p.lower = 0.0;
    p.upper = 1.0;
    p.line = j + 1;
    t.par.push_back(p);
  }
  MetDef m;
  m.type = 1;
  m.line = 1;
  t.obj = {m};
  t.resp = {m};
  MelquorSettings s;
  s.maxtrials = 2000;
  s.kstop = 19;
  s.tolchange = 0.0;
  s.ngs = 2;
  s.ustat = 1;
  s.plevel = 2;
  s.ngof = 1;
  set_complex_sizes(s, npar);
  const std::vector<int32_t> nobs{1000};
  const std::vector<double> var{1.0};

  int64_t trials = 0;
  for (auto _ : state) {
    SphereEvaluator ev;
    open_files();
    int32_t nrun = 0;
    double bestf = 0.0;
    std::vector<double> ofmin;
    melquoropt(s, t, nobs, var, 1969, ev, nrun, bestf, ofmin);
    units().close_all();
    trials += nrun;
    benchmark::DoNotOptimize(bestf);
  }
  state.counters["trials"] =
      benchmark::Counter(static_cast<double>(trials), benchmark::Counter::kAvgIterations);
  state.counters["us_per_trial"] =
      benchmark::Counter(static_cast<double>(trials) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SceSearch)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
