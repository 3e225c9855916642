// Formatting one output line of twenty F10.3 and twenty E12.4 fields: the edit-descriptor
// writer (item after item, and as one row) against snprintf doing the same work; and the daily
// line of the HRU table (its key columns, the area and 68 values) as the table writes it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/write.h"

namespace {

// Forty values of the sizes a daily output line holds (depths [mm], loads [kg/ha], flows).
std::vector<float> line_values() {
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> mant(-1.0f, 1.0f);
  std::uniform_int_distribution<int> ex(-3, 5);
  std::vector<float> v(40);
  for (float& x : v) {
    x = mant(gen);
    for (int k = ex(gen); k > 0; --k) x *= 10.0f;
  }
  for (int k = 0; k < 20; ++k) v[k] = std::fmod(v[k], 99999.0f);  // F10.3 fields fit
  return v;
}

// The line written by the edit-descriptor writer, `items` handing the values to the statement.
template <class Items>
void write_lines(benchmark::State& state, Items items) {
  std::vector<float> v = line_values();
  std::string out;
  out.reserve(1024);
  for (auto _ : state) {
    out.clear();
    {
      kavo::FormatWrite w(out, "(20F10.3,20E12.4)");
      items(w, v);
      w.close();
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 40);
}

// Item after item.
void BM_FormatWrite(benchmark::State& state) {
  write_lines(state, [](kavo::FormatWrite& w, const std::vector<float>& v) {
    for (float x : v) w << x;
  });
}
BENCHMARK(BM_FormatWrite);

// The same line handed over as one row of reals, as the daily tables write their columns.
void BM_FormatWriteRow(benchmark::State& state) {
  write_lines(state, [](kavo::FormatWrite& w, const std::vector<float>& v) {
    w.reals(v.data(), v.size());
  });
}
BENCHMARK(BM_FormatWriteRow);

// One snprintf call per field, as a writer built on printf does.
void BM_Snprintf(benchmark::State& state) {
  std::vector<float> v = line_values();
  char line[1024];
  for (auto _ : state) {
    char* p = line;
    for (int k = 0; k < 20; ++k) p += std::snprintf(p, 16, "%10.3f", static_cast<double>(v[k]));
    for (int k = 20; k < 40; ++k) p += std::snprintf(p, 16, "%12.4E", static_cast<double>(v[k]));
    benchmark::DoNotOptimize(line);
  }
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_Snprintf);

// The whole line in one snprintf call.
void BM_SnprintfOneCall(benchmark::State& state) {
  std::vector<float> v = line_values();
  std::string fmt;
  for (int k = 0; k < 20; ++k) fmt += "%10.3f";
  for (int k = 0; k < 20; ++k) fmt += "%12.4E";
  char line[1024];
  std::vector<double> d(v.begin(), v.end());
  for (auto _ : state) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(line, sizeof line, fmt.c_str(), d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7],
                  d[8], d[9], d[10], d[11], d[12], d[13], d[14], d[15], d[16], d[17], d[18], d[19],
                  d[20], d[21], d[22], d[23], d[24], d[25], d[26], d[27], d[28], d[29], d[30],
                  d[31], d[32], d[33], d[34], d[35], d[36], d[37], d[38], d[39]);
#pragma GCC diagnostic pop
    benchmark::DoNotOptimize(line);
  }
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_SnprintfOneCall);

// A daily line of the HRU table: land cover, HRU, GIS code, subbasin, management schedule and
// day, the area, then 68 values (two in five 0, as on a daily line), cycling through 100 HRUs.
void BM_HruTableLine(benchmark::State& state) {
  std::vector<float> v = line_values();
  std::vector<float> row(68);
  for (int k = 0; k < 68; ++k) row[k] = k % 5 < 2 ? 0.0f : std::fmod(v[k % 40], 9999.0f);
  std::string out;
  out.reserve(1024);
  int32_t j = 0;
  for (auto _ : state) {
    out.clear();
    j = j % 100 + 1;
    {
      kavo::FormatWrite w(out, "(A4,I4,1X,I8,1X,I4,1X,I4,1X,I4,E10.5,69F10.3)");
      w << "PAST" << j << 0 << (j + 9) / 10 << 1 << 183 << 0.1f * static_cast<float>(j);
      w.reals(row.data(), row.size());
      w.close();
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 75);
}
BENCHMARK(BM_HruTableLine);

}  // namespace
