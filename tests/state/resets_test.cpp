// The four reset routines: each variable at the start value its declaration gives (or the
// blanks and month table the routines write by hand), over the allocated extents, and every
// other variable keeping its value.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "state/parm.h"
#include "state/parm_visit.h"
#include "state/state.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::ArrayTraits;
using test::is_array_v;

// The hand-written parts of the four routines: character fields set to blanks, and the month
// table. Every other start value is the one declared in parm_vars.inc.
// zero0: set to blanks
const std::vector<const char*> kZero0Blank = {
    "cpnm", "fertnm", "kirr", "reccnstps", "recmonps",
};
// zero1: set to blanks
const std::vector<const char*> kZero1Blank = {
    "pname", "rfile", "snam", "tfile", "tillnm", "title",
};
// zero2: set to blanks
const std::vector<const char*> kZero2Blank = {
    "hydgrp",
    "urbname",
};
// zeroini: set to blanks
const std::vector<const char*> kZeroiniBlank = {
    "atmofile", "calfile", "petfile", "rhfile", "slrfile", "wndfile",
};

// Days of a leap year before each month, then the days of the year.
const std::vector<int32_t> kNdays = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Expected start value of one variable: blanks, a number, or the month table.
struct Start {
  enum Kind { kBlank, kValue, kDays } kind = kValue;
  double value = 0.0;
};

using RoutinePtr = void (*)();

// The start values declared in parm_vars.inc: variable, the routines that set it, the value.
struct Declared {
  std::vector<RoutinePtr> routines;
  double value = 0.0;
};

std::map<std::string, Declared> declared_starts() {
  std::map<std::string, Declared> m;
#define KAVO_UNPAREN(...) __VA_ARGS__
#define KAVO_DECLARED(name, ROUTINES, VALUE) \
  m[name] = Declared{{KAVO_UNPAREN ROUTINES}, static_cast<double>(VALUE)};
#define KAVO_SCALAR(T, name, ...) __VA_OPT__(KAVO_DECLARED(#name, __VA_ARGS__))
#define KAVO_ARRAY(T, name, R, EXT, ...) __VA_OPT__(KAVO_DECLARED(#name, __VA_ARGS__))
#define KAVO_ARRAY_ORDER(T, name, R, EXT, O, ...) __VA_OPT__(KAVO_DECLARED(#name, __VA_ARGS__))
#include "state/parm_vars_each.h"
#undef KAVO_DECLARED
#undef KAVO_UNPAREN
  return m;
}

struct Routine {
  const char* name;
  RoutinePtr run;
  const std::vector<const char*>* blank;
  bool ndays;
  size_t count;  // variables the routine sets
};

const std::vector<Routine> kRoutines = {
    {"zero0", zero0, &kZero0Blank, false, 285},
    {"zero1", zero1, &kZero1Blank, false, 216},
    {"zero2", zero2, &kZero2Blank, false, 264},
    {"zeroini", zeroini, &kZeroiniBlank, true, 203},
};

// What routine r sets: its declared values, its blanks and (zeroini) the month table.
std::map<std::string, Start> starts_of(const Routine& r) {
  std::map<std::string, Start> m;
  for (const auto& [n, d] : declared_starts())
    for (RoutinePtr p : d.routines)
      if (p == r.run) m[n] = {Start::kValue, d.value};
  for (const char* n : *r.blank) m[n] = {Start::kBlank, 0.0};
  if (r.ndays) m["ndays"] = {Start::kDays, 0.0};
  return m;
}

// Start values after all four routines, in their order (a later routine decides).
std::map<std::string, Start> all_starts() {
  std::map<std::string, Start> m;
  for (const Routine& r : kRoutines)
    for (const auto& [n, s] : starts_of(r)) m[n] = s;
  return m;
}

// A marker that no reset gives: numbers -7777 (-7777.5 for reals), text all "#".
template <class T>
T marker() {
  if constexpr (std::is_floating_point_v<T>)
    return T(-7777.5);
  else
    return T(-7777);
}
std::string text_marker(const std::string& s) {
  return std::string(s.size(), '#');
}

void fill_marker() {
  parm.for_each_variable([](std::string_view, auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    if constexpr (is_array_v<V>) {
      using T = typename ArrayTraits<V>::element;
      if constexpr (std::is_same_v<T, std::string>)
        for (auto& s : v) s = text_marker(s);
      else
        v.fill(marker<T>());
    } else if constexpr (std::is_same_v<V, std::string>) {
      v = text_marker(v);
    } else {
      v = marker<V>();
    }
  });
}

// Widths of every character field and table entry, as declared.
std::map<std::string, size_t> text_widths() {
  std::map<std::string, size_t> w;
  parm.for_each_variable([&](std::string_view name, auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    if constexpr (is_array_v<V>) {
      if constexpr (std::is_same_v<typename ArrayTraits<V>::element, std::string>)
        if (v.size() > 0) w[std::string(name)] = v(1).size();
    } else if constexpr (std::is_same_v<V, std::string>) {
      w[std::string(name)] = v.size();
    }
  });
  return w;
}

// Counts with every array non-empty (nauto 2) and every count distinct where it can be.
void allocate_small() {
  test::Counts c;
  c.mhru = 3;
  c.msub = 4;
  c.mch = 3;
  c.mres = 2;
  c.mhyd = 5;
  c.mlyr = 6;
  c.mnr = 3;
  c.mapp = 4;
  c.mcrdb = 5;
  c.mfdb = 3;
  c.mpdb = 4;
  c.mtil = 6;
  c.mudb = 2;
  c.mpst = 2;
  c.mrg = 3;
  c.mrecc = 2;
  c.mrecd = 3;
  c.mrecm = 2;
  c.mrecy = 3;
  c.nauto = 2;
  c.myr = 7;
  c.mstep = 25;
  test::fresh_parm(c);
  allocate_input_errors();
}

// Checks every element of every variable: the start value where `starts` names the variable,
// the marker everywhere else. Returns the number of variables checked.
int check_state(const std::map<std::string, Start>& starts,
                const std::map<std::string, size_t>& widths) {
  int checked = 0;
  parm.for_each_variable([&](std::string_view name_view, auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    const std::string name(name_view);
    const auto it = starts.find(name);
    const bool listed = it != starts.end();
    ++checked;
    if constexpr (is_array_v<V>) {
      using T = typename ArrayTraits<V>::element;
      ASSERT_GT(v.size(), 0) << name << ": choose counts that give every array elements";
      int64_t k = 0;
      for (const T& x : v) {
        ++k;
        if constexpr (std::is_same_v<T, std::string>) {
          const std::string want =
              !listed ? std::string(widths.at(name), '#') : std::string(widths.at(name), ' ');
          ASSERT_TRUE(!listed || it->second.kind == Start::kBlank) << name;
          ASSERT_EQ(x, want) << name << " element " << k;
        } else if (!listed) {
          ASSERT_EQ(x, marker<T>()) << name << " element " << k << " changed by a reset";
        } else {
          const Start& s = it->second;
          ASSERT_NE(s.kind, Start::kBlank) << name;
          const T want = s.kind == Start::kDays    ? T(kNdays.at(static_cast<size_t>(k - 1)))
                         : s.kind == Start::kValue ? T(s.value)
                                                   : T{};
          ASSERT_EQ(x, want) << name << " element " << k;
        }
      }
    } else if constexpr (std::is_same_v<V, std::string>) {
      ASSERT_EQ(v, std::string(widths.at(name), listed ? ' ' : '#')) << name;
    } else {
      if (!listed) {
        ASSERT_EQ(v, marker<V>()) << name << " changed by a reset";
      } else {
        ASSERT_EQ(v, it->second.kind == Start::kValue ? V(it->second.value) : V{}) << name;
      }
    }
  });
  return checked;
}

// The declarations name only the four reset routines, each at most once per variable; zero0
// and zero1 both set tdrain to 0.
TEST(Resets, DeclarationsNameOnlyTheResetRoutines) {
  const std::set<RoutinePtr> four = {zero0, zero1, zero2, zeroini};
  size_t twice = 0;
  for (const auto& [n, d] : declared_starts()) {
    const std::set<RoutinePtr> named(d.routines.begin(), d.routines.end());
    EXPECT_EQ(named.size(), d.routines.size()) << n;
    EXPECT_FALSE(named.empty()) << n;
    for (RoutinePtr p : named) EXPECT_TRUE(four.count(p)) << n;
    if (named.size() > 1) {
      ++twice;
      EXPECT_EQ(n, "tdrain");
    }
  }
  EXPECT_EQ(twice, 1u);
}

// Marker in every variable, the four resets, then every listed variable holds its start value
// over its whole allocated extent and every other one still holds the marker. The count
// variables hold the marker too: the resets work from the allocated extents alone.
TEST(Resets, SetExactlyTheListedVariables) {
  allocate_small();
  const auto widths = text_widths();
  fill_marker();
  zero0();
  zero1();
  zero2();
  zeroini();
  const auto starts = all_starts();
  EXPECT_EQ(check_state(starts, widths), 981 + 424);
  // every listed name is a variable of the state
  std::set<std::string> known;
  parm.for_each_variable([&](std::string_view n, auto&) { known.emplace(n); });
  for (const auto& [n, s] : starts) EXPECT_TRUE(known.count(n)) << n;
  EXPECT_EQ(starts.size(), 285u + 216u + 264u + 203u - 1u);  // tdrain is set by zero0 and zero1
}

// Each routine alone changes exactly the variables of its own list: 285 (the curve-number
// tables cnop_plt and cnop_hv of the operations, the irrigation-source lists and the command
// lines included), 216,
// 264, 203 (the line of the time step included).
TEST(Resets, EachRoutineSetsItsOwnList) {
  for (const Routine& r : kRoutines) {
    allocate_small();
    const auto widths = text_widths();
    fill_marker();
    r.run();
    const auto starts = starts_of(r);
    EXPECT_EQ(starts.size(), r.count) << r.name;
    check_state(starts, widths);
    if (HasFatalFailure()) {
      ADD_FAILURE() << "in " << r.name;
      return;
    }
  }
}

// State as raw bytes and texts, variable by variable.
std::map<std::string, std::string> snapshot() {
  std::map<std::string, std::string> m;
  parm.for_each_variable([&](std::string_view name, auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    std::string& out = m[std::string(name)];
    if constexpr (is_array_v<V>) {
      using T = typename ArrayTraits<V>::element;
      if constexpr (std::is_same_v<T, std::string>)
        for (const auto& s : v) out += s + '|';
      else
        out.assign(reinterpret_cast<const char*>(v.data()), sizeof(T) * v.size());
    } else if constexpr (std::is_same_v<V, std::string>) {
      out = v;
    } else {
      out.assign(reinterpret_cast<const char*>(&v), sizeof(V));
    }
  });
  return m;
}

TEST(Resets, SecondRunChangesNothing) {
  allocate_small();
  fill_marker();
  zero0();
  zero1();
  zero2();
  zeroini();
  const auto once = snapshot();
  zero0();
  zero1();
  zero2();
  zeroini();
  EXPECT_TRUE(once == snapshot());
}

// Every character field and table entry keeps the width it is declared with after the
// resets: a blank fill of the wrong width would shift the fixed-column output of the names.
TEST(Resets, BlanksKeepTheDeclaredWidths) {
  std::map<std::string, size_t> declared;
#define KAVO_STRING(W, name) declared[#name] = (W);
#define KAVO_FIXED_CHARS(W, name, N, COUNT) declared[#name] = (W);
#define KAVO_CHARS(W, name, R, EXT) declared[#name] = (W);
#include "state/parm_vars_each.h"
  allocate_small();
  zero0();
  zero1();
  zero2();
  zeroini();
  int checked = 0;
  parm.for_each_variable([&](std::string_view name_view, auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    const std::string name(name_view);
    if constexpr (is_array_v<V>) {
      if constexpr (std::is_same_v<typename ArrayTraits<V>::element, std::string>) {
        ++checked;
        for (const std::string& x : v) ASSERT_EQ(x.size(), declared.at(name)) << name;
      }
    } else if constexpr (std::is_same_v<V, std::string>) {
      ++checked;
      EXPECT_EQ(v.size(), declared.at(name)) << name;
    }
  });
  EXPECT_EQ(checked, static_cast<int>(declared.size()));
}

// allocate_parms ends with the four resets: the defaults hold right after allocation, over
// every element (ipdhru holds 20 entries for 3 HRUs; snam all 6,300).
TEST(Resets, AllocationEndsWithTheResets) {
  allocate_small();
  for (int32_t x : parm.ipst) EXPECT_EQ(x, 400);
  for (float x : parm.phucp) EXPECT_EQ(x, 300.0f);
  for (int32_t x : parm.imp_trig) EXPECT_EQ(x, 1);
  for (float x : parm.pcf) EXPECT_EQ(x, 1.0f);
  for (int32_t x : parm.ifirsthr) EXPECT_EQ(x, 1);
  EXPECT_EQ(parm.ipdhru.extent(1), 20);
  EXPECT_EQ(parm.dorm_hr, -1.0f);
  EXPECT_EQ(parm.ndays(3), 60);
  EXPECT_EQ(parm.ndays(13), 366);
  EXPECT_EQ(parm.snam(6300), std::string(16, ' '));
  EXPECT_EQ(parm.calfile, std::string(13, ' '));
}

}  // namespace
}  // namespace kavo
