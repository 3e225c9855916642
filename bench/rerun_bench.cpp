// Calibration re-run benchmark: the cost of one re-run of a parameter set against a plain run
// of the same basin, measured side by side in one process, and the resident memory of the
// process after 10 and after 1,000 re-runs.
//
// BM_RerunVsPlain: per iteration one plain run (a new model state, the start-up, the
// simulation and the end-of-run reports, as the main program makes it) and then one re-run with
// the end-of-run reports (as the best-set tool makes them); the fastest of each over the
// iterations and their ratio (the goal: at most 1.05). Basins: the valley example (2 years) and
// a bench/make_basin basin of 100 subbasins of 10 HRUs with every land process on (2 years).
// BM_RerunMemory: the demo example (3 years), the resident memory after 10 re-runs and after
// 1,000 (the goal: within 1 MB).
//
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DKAVO_BENCH=ON
//   cmake --build build-rel --target rerun_bench && build-rel/rerun_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "calibration/tables.h"
#include "common/text.h"
#include "common/units.h"
#include "driver/driver.h"
#include "helpers/units.h"
#include "output/banner.h"
#include "output/output.h"
#include "state/parm.h"

namespace {

namespace fs = std::filesystem;

// A basin folder under the temporary directory: an example copied, or a make_basin basin.
fs::path basin_folder(const std::string& name) {
  const fs::path folder =
      fs::temp_directory_path() / ("kavo_rerun_bench_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(folder);
  const fs::path bench = fs::path(__FILE__).parent_path();
  if (name == "make_basin_1000") {
    const std::string cmd = "python3 '" + (bench / "make_basin").string() + "' '" +
                            folder.string() +
                            "' --subbasins 100 --hrus 10 --years 2 --measured-pcp --all-processes";
    if (std::system(cmd.c_str()) != 0) {
      std::cerr << "rerun_bench: make_basin failed: " << cmd << '\n';
      std::exit(1);
    }
  } else {
    fs::create_directories(folder);
    fs::copy(bench.parent_path() / "examples" / name, folder, fs::copy_options::recursive);
  }
  return folder;
}

// Console output of the model (progress lines) swallowed while the benchmark runs.
struct QuietConsole {
  std::ostringstream sink;
  std::streambuf* before = std::cout.rdbuf(sink.rdbuf());
  ~QuietConsole() { std::cout.rdbuf(before); }
  void drain() { sink.str(""); }
};

// A plain run as the main program makes it, on a new model state: start-up, simulation,
// end-of-run reports, the output units 1 to 9 closed (every other file stays open, as the
// calibration tools find them).
void plain_run() {
  kavo::units().close_all();
  kavo::parm = kavo::Parm();
  kavo::parm.prog = kavo::fixed_width(kavo::banner::kProgramTitle, 80);
  kavo::read_basin();
  kavo::summary_and_headings();
  kavo::parm.scenario = 1;
  kavo::parm.iscen = 1;
  kavo::simulate();
  kavo::finalbal();
  kavo::writeaa();
  kavo::pestw();
  for (int unit = kavo::kInputStdUnit; unit <= kavo::kLastRunUnit; ++unit)
    kavo::units().close(unit);
}

double seconds_of(void (*f)()) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

int32_t g_run = 0;
void one_rerun() {
  kavo::rerun({}, {}, ++g_run, 1);
}

// Resident memory of the process [kB] (VmRSS of /proc/self/status).
double resident_kb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
  return 0.0;
}

void BM_RerunVsPlain(benchmark::State& state, const char* basin) {
  const fs::path folder = basin_folder(basin);
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  QuietConsole quiet;
  double plain = 1e30, re = 1e30;
  for (auto _ : state) {
    plain = std::min(plain, seconds_of(plain_run));
    re = std::min(re, seconds_of(one_rerun));
    quiet.drain();
  }
  kavo::units().close_all();
  fs::current_path(previous);
  fs::remove_all(folder);
  state.counters["HRUs"] = kavo::parm.nhru;
  state.counters["plain_s"] = plain;
  state.counters["rerun_s"] = re;
  state.counters["rerun_per_plain"] = re / plain;
}

void BM_RerunMemory(benchmark::State& state) {
  const fs::path folder = basin_folder("demo");
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  QuietConsole quiet;
  double after10 = 0.0, after1000 = 0.0;
  for (auto _ : state) {
    plain_run();
    for (int k = 1; k <= 1000; ++k) {
      one_rerun();
      quiet.drain();
      if (k == 10) after10 = resident_kb();
    }
    after1000 = resident_kb();
  }
  kavo::units().close_all();
  fs::current_path(previous);
  fs::remove_all(folder);
  state.counters["rss_10_kB"] = after10;
  state.counters["rss_1000_kB"] = after1000;
  state.counters["growth_kB"] = after1000 - after10;
}

BENCHMARK_CAPTURE(BM_RerunVsPlain, valley, "valley")->Iterations(5)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RerunVsPlain, make_basin_1000, "make_basin_1000")
    ->Iterations(5)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_RerunMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
