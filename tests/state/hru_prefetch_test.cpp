// The prefetch ahead of the HRU loop: which arrays it names, and that every line of an HRU
// array is named once, by the window of HRUs before the one that reads it, never past the array.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "state/parm.h"
#include "state/parm_visit.h"
#include "state/state.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::ArrayTraits;
using test::is_array_v;

// 70 HRUs: two whole windows and a part one; 5 layers, 2 pesticide slots.
void allocate_70_hrus() {
  test::Counts c;
  c.mhru = 70, c.mlyr = 5, c.mpst = 2, c.msub = 3, c.mch = 3, c.mstep = 2;
  test::set_counts(c);
  allocate_parms();
}

// The storage of each numeric array, by its first byte.
std::map<uintptr_t, std::string> arrays_by_address() {
  std::map<uintptr_t, std::string> m;
  parm.for_each_variable([&](std::string_view name, auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    if constexpr (is_array_v<V>) {
      if constexpr (std::is_arithmetic_v<typename ArrayTraits<V>::element>)
        if (v.size() > 0) m[reinterpret_cast<uintptr_t>(v.data())] = std::string(name);
    }
  });
  return m;
}

TEST(HruPrefetch, NamesTheHruArraysOfTheHruDay) {
  allocate_70_hrus();
  std::fill(parm.hrupest.begin(), parm.hrupest.end(), 1);  // every HRU gets a pesticide
  // 70 HRUs' state stays in the caches: the allocation names none of it
  EXPECT_TRUE(parm.hru_prefetch.blocks.empty());
  EXPECT_EQ(parm.hru_prefetch.slice[kHruWindow], 0u);
  parm.set_hru_prefetch(0);
  const HruPrefetch& t = parm.hru_prefetch;
  ASSERT_FALSE(t.blocks.empty());
  uint64_t total = 0;
  for (const HruBlock& b : t.blocks) total += b.bytes;
  const size_t blocks = t.blocks.size();
  parm.set_hru_prefetch(total);  // the threshold itself is named
  EXPECT_EQ(t.blocks.size(), blocks);
  parm.set_hru_prefetch(total + 1);
  EXPECT_TRUE(parm.hru_prefetch.blocks.empty());
  parm.set_hru_prefetch(0);
  const auto arrays = arrays_by_address();
  std::map<std::string, uint64_t> window_bytes;  // by array name
  for (const HruBlock& b : t.blocks) {
    ASSERT_EQ(arrays.count(b.first), 1u);
    const std::string& name = arrays.at(b.first);
    EXPECT_EQ(window_bytes.count(name), 0u) << name << " twice";
    window_bytes[name] = b.window_bytes;
    EXPECT_EQ(b.window_bytes % kHruWindow, 0u) << name;
    EXPECT_EQ(b.bytes, b.window_bytes / kHruWindow * 70) << name;
  }
  // HRU-slowest arrays of each storage order, with 32 HRUs' bytes
  const std::vector<std::pair<std::string, uint64_t>> in = {
      {"sol_sw", 32 * 4}, {"sol_st", 32 * 5 * 4},       {"sol_pst", 32 * 2 * 5 * 4},
      {"hru_ha", 32 * 4}, {"upt_memo", 32 * 2 * 5 * 4}, {"igro", 32 * 4}};
  for (const auto& [name, bytes] : in) {
    ASSERT_EQ(window_bytes.count(name), 1u) << name;
    EXPECT_EQ(window_bytes[name], bytes) << name;
  }
  // a schedule table (HRU fastest), a month-slowest table, a reach array, a saved copy, the
  // year sums, a set-up property of the soil, an input only the set-up reads, the weather's
  // hourly radiation shares and draws, an auto-fertilisation setting: not named; nor, in a run
  // without their settings, the hours, the steps, the bands and the cracks
  for (const char* name : {"phuimp", "wushal", "ch_w", "orig_solst", "hruyro", "sol_awc", "cn2",
                           "frad", "rnd2", "auto_napp", "hhsubp", "rainsub", "snoeb", "volcr"})
    EXPECT_EQ(window_bytes.count(name), 0u) << name;

  // every name left out is an HRU array of the state, so that a renamed array shows here
  std::map<std::string, int32_t> hru_extent;
  parm.for_each_variable([&](std::string_view name, auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    if constexpr (is_array_v<V>) {
      if constexpr (V::order >= 1 && V::order <= V::rank)
        hru_extent[std::string(name)] = v.extent(V::order);
    }
  });
  for (std::string_view name : hru_arrays_not_prefetched()) {
    ASSERT_EQ(hru_extent.count(std::string(name)), 1u) << name;
    EXPECT_EQ(hru_extent[std::string(name)], 70) << name;
  }

  // the slices follow each other over all blocks, about equal in bytes
  EXPECT_EQ(t.slice[0], 0u);
  EXPECT_EQ(t.slice[kHruWindow], t.blocks.size());
  uint64_t largest = 0, least = UINT64_MAX, most = 0;
  for (const HruBlock& b : t.blocks) largest = std::max(largest, b.window_bytes);
  for (int32_t s = 0; s < kHruWindow; ++s) {
    ASSERT_LE(t.slice[s], t.slice[s + 1]);
    uint64_t bytes = 0;
    for (uint32_t k = t.slice[s]; k < t.slice[s + 1]; ++k) bytes += t.blocks[k].window_bytes;
    least = std::min(least, bytes);
    most = std::max(most, bytes);
  }
  EXPECT_LE(most - least, largest);

  // a prefetch of any HRU, of none and of HRUs past the last, reads only the table
  for (int32_t j = -1; j <= 70 + 2 * kHruWindow; ++j) prefetch_hru_state(j);
  parm = Parm();
  prefetch_hru_state(1);  // nothing allocated: nothing named
}

// The arrays read only in some runs are named in the runs whose settings make the HRU day read
// them, or where at least half of the HRUs read them, and in no other; each setting names its
// own arrays only.
TEST(HruPrefetch, NamesTheArraysTheRunsSettingsRead) {
  const std::set<std::string> rain = {"hhsubp", "swtrg", "wfsh", "newrti"};
  const std::set<std::string> hourly = {"tmp_hi", "tmp_lo", "hru_fr"};
  const std::set<std::string> bands = {"pcpband", "snoeb", "snotmpeb", "tavband", "tmxband"};
  const std::set<std::string> pests = {"sol_kp", "sol_pst", "pst_lag", "plt_pst", "zdb", "pst_enr"};
  auto joined = [](std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  // subbasins of h[0], h[1] and h[2] HRUs, those in `subs` with band elevations `elev` and band
  // area shares `share`; the first `n` HRUs get a pesticide
  auto banded = [](std::array<int32_t, 3> h, std::initializer_list<int> subs, float elev,
                   float share) {
    for (int k = 1; k <= 3; ++k) parm.hrutot(k) = h[k - 1];
    for (int k : subs) parm.elevb(1, k) = elev, parm.elevb_fr(1, k) = share;
  };
  auto pesticide = [](int n) {
    for (int32_t j = 1; j <= n; ++j) parm.hrupest(j) = 1;
  };
  struct Case {
    const char* what;
    std::function<void()> set;
    std::set<std::string> named;
  };
  const Case cases[] = {
      {"nothing", [] {}, {}},
      {"sub-daily rainfall", [] { parm.ievent = 1; }, rain},
      {"hourly routing", [] { parm.ievent = 3; }, joined(rain, hourly)},
      {"time steps", [] { parm.nstep = 24; }, {"rainsub"}},
      {"rainfall and steps", [] { parm.ievent = 2, parm.nstep = 24; }, joined(rain, {"rainsub"})},
      {"crack flow", [] { parm.icrk = 1; }, {"crdep", "volcr"}},
      {"plant-ET curve number", [] { parm.icn = 1; }, {"sci"}},
      {"subbasin water quality", [] { parm.isubwq = 1; }, {"t_ov"}},
      {"other codes of cracks, curve number and water quality",
       [] { parm.icrk = 2, parm.icn = 2, parm.isubwq = 2; },
       {"sci"}},
      {"daily printing", [] { parm.iprint = 1; }, {"hrugis", "nmgt", "seccip", "secciw"}},
      {"yearly printing", [] { parm.iprint = 2; }, {}},
      {"bands on 40 of 70 HRUs, in one subbasin of three",
       [&] {
         banded({40, 20, 10}, {1}, 300.0f, 0.4f);
       },
       bands},
      {"bands on 35 of 70 HRUs",
       [&] {
         banded({35, 25, 10}, {1}, 300.0f, 0.4f);
       },
       bands},
      {"bands on 30 of 70 HRUs, in two subbasins of three",
       [&] {
         banded({20, 10, 40}, {1, 2}, 300.0f, 0.4f);
       },
       {}},
      {"band shares without elevations on 40 of 70 HRUs",
       [&] {
         banded({40, 20, 10}, {1}, 0.0f, 0.4f);
       },
       {"tavband"}},
      {"band elevations without shares",
       [&] {
         banded({40, 20, 10}, {1}, 300.0f, 0.0f);
       },
       {}},
      {"pesticides on 35 of 70 HRUs", [&] { pesticide(35); }, pests},
      {"pesticides on 34 of 70 HRUs", [&] { pesticide(34); }, {}},
  };
  std::set<std::string> some_runs;
  for (std::string_view name : hru_arrays_prefetched_in_some_runs())
    some_runs.insert(std::string(name));
  std::set<std::string> all_named;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    allocate_70_hrus();
    c.set();
    parm.set_hru_prefetch(0);
    const auto arrays = arrays_by_address();
    std::set<std::string> named;
    for (const HruBlock& b : parm.hru_prefetch.blocks) {
      const std::string& name = arrays.at(b.first);
      if (some_runs.count(name) > 0) named.insert(name);
    }
    EXPECT_EQ(named, c.named);
    all_named.insert(named.begin(), named.end());
  }
  EXPECT_EQ(all_named, some_runs);  // every such array is named by some setting above
  parm = Parm();
}

// Over HRUs 1, 2, ..., every line starting within the values of window w >= 1 of a block is
// named once, by the HRUs of window w - 1; no line starts before the block or past its end.
TEST(HruPrefetch, EachLineOnceByTheWindowBefore) {
  struct Case {
    uintptr_t first;     // where the block starts
    uint32_t hru_bytes;  // bytes of one HRU's values
    int32_t hrus;
  };
  const Case cases[] = {
      {4096, 4, 70},   // 4-byte values from a line start: two lines a window
      {4112, 4, 70},   // from 16 bytes into a line, as the C library places blocks
      {4100, 28, 33},  // layers: one HRU past a whole window
      {4160, 40, 32},  // exactly one window: nothing to prefetch
      {4104, 96, 95},  // hours
      {4096, 8, 1},    // one HRU
      {4120, 4, 5},    // less than a line in all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "first " << c.first << ", " << c.hru_bytes << " bytes, " << c.hrus << " HRUs");
    const uint64_t window = uint64_t{c.hru_bytes} * kHruWindow;
    const HruBlock b{c.first, uint64_t{c.hru_bytes} * c.hrus, window};
    std::map<uintptr_t, int> named;  // line start -> times named
    for (int32_t j = 1; j <= c.hrus + 2 * kHruWindow; ++j) {
      const ByteRange r = hru_prefetch_range(b, j);
      if (r.first >= r.end) continue;
      EXPECT_EQ(r.first % 64, 0u);
      // the same lines for every HRU of a window: count them once a window
      if ((j - 1) % kHruWindow != 0) {
        const ByteRange r0 = hru_prefetch_range(b, j - (j - 1) % kHruWindow);
        EXPECT_EQ(r.first, r0.first);
        EXPECT_EQ(r.end, r0.end);
        continue;
      }
      const uint64_t w = static_cast<uint64_t>(j - 1) / kHruWindow + 1;  // the window named
      for (uintptr_t a = r.first; a < r.end; a += 64) {
        ++named[a];
        EXPECT_GE(a, c.first + w * window);
        EXPECT_LT(a, std::min(c.first + (w + 1) * window, c.first + b.bytes));
      }
    }
    std::set<uintptr_t> expected;  // lines starting in windows 1, 2, ...
    for (uintptr_t a = (c.first + window + 63) / 64 * 64; a < c.first + b.bytes; a += 64)
      expected.insert(a);
    std::set<uintptr_t> got;
    for (const auto& [a, n] : named) {
      EXPECT_EQ(n, 1) << "line " << a;
      got.insert(a);
    }
    EXPECT_EQ(got, expected);
    EXPECT_GE(hru_prefetch_range(b, 0).first, hru_prefetch_range(b, 0).end);
  }
}

}  // namespace
}  // namespace kavo
