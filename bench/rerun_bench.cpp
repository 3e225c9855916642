// Calibration re-run benchmark: the cost of one re-run of a parameter set against a plain run
// of the same basin, measured side by side in one process, and the resident memory of the
// process after 10 and after 1,000 re-runs.
//
// BM_RerunVsPlain: per iteration one plain run (a new model state, the start-up, the
// simulation and the end-of-run reports, as the main program makes it) and one re-run with the
// end-of-run reports (as the best-set tool makes them), the two in turn first; the fastest of
// each over the iterations by the thread's CPU time and their ratio (the goal: at most 1.05),
// and the fastest wall-clock times beside them. On a shared machine the simulation's own time
// varies by far more than 5 % from run to run, so the counters "plain_setup_s" and
// "rerun_setup_s" also give the part of each run outside the simulation (the start-up against
// the re-run's rewinds, resets, reading and headings, each with its end-of-run reports), where
// the two differ. A figure that the load of the machine does not move: the instructions of
// one run counted by valgrind --tool=callgrind in a process that makes one plain run and then
// n plain runs or n re-runs, for two values of n. Basins: the valley example (2 years) and
// a bench/make_basin basin of 100 subbasins of 10 HRUs with every land process on (2 years).
// BM_RerunMemory: the demo example (3 years), the resident memory after 10 re-runs and after
// 1,000 (the goal: within 1 MB).
//
//   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DKAVO_BENCH=ON
//   cmake --build build-rel --target rerun_bench && build-rel/rerun_bench
#include <benchmark/benchmark.h>
#include <time.h>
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

// CPU time of the calling thread [s].
double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Times of one run: CPU and wall-clock in all, and the CPU time of its simulation [s].
struct RunTimes {
  double cpu = 0.0, wall = 0.0, simulation = 0.0;
};

// The simulation of a run, its CPU time kept in `t`.
void timed_simulation(RunTimes& t) {
  const double c0 = cpu_seconds();
  kavo::simulate();
  t.simulation = cpu_seconds() - c0;
}

// The end of a run: the end-of-run reports and the output units 1 to 9 closed (every other file
// stays open, as the calibration tools find them).
void end_of_run() {
  kavo::finalbal();
  kavo::writeaa();
  kavo::pestw();
  for (int unit = kavo::kInputStdUnit; unit <= kavo::kLastRunUnit; ++unit)
    kavo::units().close(unit);
}

// A plain run as the main program makes it, on a new model state: start-up, simulation,
// end-of-run reports.
void plain_run(RunTimes& t) {
  kavo::units().close_all();
  kavo::parm = kavo::Parm();
  kavo::parm.prog = kavo::fixed_width(kavo::banner::kProgramTitle, 80);
  kavo::read_basin();
  kavo::summary_and_headings();
  kavo::parm.scenario = 1;
  kavo::parm.iscen = 1;
  timed_simulation(t);
  end_of_run();
}

// One re-run with the end-of-run reports, as kavo::rerun makes it with print flag 1.
int32_t g_run = 0;
void one_rerun(RunTimes& t) {
  kavo::rerun_start({}, {}, ++g_run);
  timed_simulation(t);
  end_of_run();
}

RunTimes timed(void (*f)(RunTimes&)) {
  RunTimes t;
  const double c0 = cpu_seconds();
  const auto w0 = std::chrono::steady_clock::now();
  f(t);
  t.cpu = cpu_seconds() - c0;
  t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
  return t;
}

// The fastest of the runs so far, figure by figure.
struct Fastest {
  RunTimes best{1e30, 1e30, 1e30};
  double setup = 1e30;
  void add(const RunTimes& t) {
    best.cpu = std::min(best.cpu, t.cpu);
    best.wall = std::min(best.wall, t.wall);
    best.simulation = std::min(best.simulation, t.simulation);
    setup = std::min(setup, t.cpu - t.simulation);
  }
};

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
  Fastest plain, re;
  RunTimes t;
  plain_run(t);  // the re-run of the first iteration follows a plain run, as in every tool
  bool plain_first = false;
  for (auto _ : state) {
    if (plain_first) plain.add(timed(plain_run));
    re.add(timed(one_rerun));
    if (!plain_first) plain.add(timed(plain_run));
    plain_first = !plain_first;
    quiet.drain();
  }
  kavo::units().close_all();
  fs::current_path(previous);
  fs::remove_all(folder);
  state.counters["HRUs"] = kavo::parm.nhru;
  state.counters["plain_s"] = plain.best.cpu;
  state.counters["rerun_s"] = re.best.cpu;
  state.counters["rerun_per_plain"] = re.best.cpu / plain.best.cpu;
  state.counters["plain_wall_s"] = plain.best.wall;
  state.counters["rerun_wall_s"] = re.best.wall;
  state.counters["plain_setup_s"] = plain.setup;
  state.counters["rerun_setup_s"] = re.setup;
}

void BM_RerunMemory(benchmark::State& state) {
  const fs::path folder = basin_folder("demo");
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  QuietConsole quiet;
  double after10 = 0.0, after1000 = 0.0;
  RunTimes t;
  for (auto _ : state) {
    plain_run(t);
    for (int k = 1; k <= 1000; ++k) {
      kavo::rerun({}, {}, ++g_run, 1);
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

BENCHMARK_CAPTURE(BM_RerunVsPlain, valley, "valley")->Iterations(10)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RerunVsPlain, make_basin_1000, "make_basin_1000")
    ->Iterations(6)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_RerunMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
