// Day-loop benchmark: nanoseconds per HRU-day of the simulation day (daily resets, weather,
// routing commands, daily output) on a synthetic basin of 1,000 subbasins of 10 HRUs, with
// daily rainfall and with a 1-minute sub-daily time step, and the heap allocations per
// simulated day (which must be 0).
//
// Each case writes its basin with bench/make_basin (all weather generated) into a scratch
// folder, reads it with the program's own start-up, runs a few days to warm up, then times
// one simulated day per iteration, walking the days of the year.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "common/units.h"
#include "driver/driver.h"
#include "helpers/helpers.h"
#include "state/parm.h"

namespace {

// Heap allocations since the start of the process, counted by the replaced operator new.
int64_t g_allocations = 0;

}  // namespace

// The replacements below pair malloc with free; GCC, seeing them inlined into the library's
// own new and delete calls, takes the pair for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

namespace fs = std::filesystem;

constexpr int kSubbasins = 1000;
constexpr int kHrusPerSubbasin = 10;

// Writes the synthetic basin with a sub-daily time step of `step` minutes (0: daily), reads it
// into the model state and sets up the first simulated year as the year loop does. The basin
// of the last call stays loaded, so the repeated calls of one case read it once.
void load_basin(int step) {
  static int loaded = -1;
  if (loaded == step) return;
  loaded = step;
  const fs::path script = fs::path(__FILE__).parent_path() / "make_basin";
  const fs::path folder =
      fs::temp_directory_path() /
      ("kavo_day_bench_" + std::to_string(::getpid()) + "_" + std::to_string(step));
  fs::remove_all(folder);
  const std::string cmd = "python3 '" + script.string() + "' '" + folder.string() +
                          "' --subbasins " + std::to_string(kSubbasins) + " --hrus " +
                          std::to_string(kHrusPerSubbasin) + " --years 1 --shared-files --step " +
                          std::to_string(step);
  if (std::system(cmd.c_str()) != 0) {
    std::cerr << "day_bench: make_basin failed: " << cmd << '\n';
    std::exit(1);
  }
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  kavo::units().close_all();
  kavo::parm = kavo::Parm();
  kavo::read_basin();
  kavo::units().close_all();
  fs::current_path(previous);
  fs::remove_all(folder);

  kavo::parm.curyr = 1;
  kavo::parm.leapyr = kavo::parm.iyr % 4 == 0 ? 0 : 1;
  kavo::parm.id1 = 1;
  kavo::parm.iida = 1;
  kavo::xmon();
}

// Simulates the next day of the year, starting the year over after day 365.
void next_day(int32_t& day) {
  if (day > 365) {
    day = 1;
    kavo::parm.iida = 1;
    kavo::xmon();
  }
  kavo::simulate_day(day);
  ++day;
}

void BM_Day(benchmark::State& state) {
  const int step = static_cast<int>(state.range(0));
  load_basin(step);
  const int64_t nhru = kavo::parm.nhru;
  int32_t day = 1;
  for (int k = 0; k < 3; ++k) next_day(day);  // warm-up: first-day set-up of the weather

  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = g_allocations;
    next_day(day);
    allocations += g_allocations - before;
  }
  const int64_t days = static_cast<int64_t>(state.iterations());

  state.counters["HRUs"] = static_cast<double>(nhru);
  state.counters["nstep"] = kavo::parm.nstep;
  state.counters["ns_per_HRU_day"] = benchmark::Counter(
      static_cast<double>(days * nhru), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_day"] = static_cast<double>(allocations) / static_cast<double>(days);
}
// The fastest repetition next to the median: on a shared machine it is the steadier figure.
double fastest(const std::vector<double>& v) {
  return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

BENCHMARK(BM_Day)
    ->ArgName("step_min")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

}  // namespace
