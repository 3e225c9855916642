// Parameter changes: chngp's methods, 8-byte arithmetic and limits, every code family of
// changepar checked against the whole model state after the change, the count rules, and the
// units that lie outside their kind.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "calibration/tables.h"
#include "common/error.h"
#include "input/input.h"
#include "state/parm.h"
#include "state/parm_visit.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// The bytes of every variable of the model state, by name.
using Snapshot = std::map<std::string, std::string>;
// Copies the global model state into comparable bytes. The comparison is bitwise, so a change in
// the last bit of a float shows up, and so does a 0.0 turned into -0.0. The key is the variable's
// name, so a new variable in for_each_variable joins the check without an edit here.
Snapshot snapshot() {
  Snapshot s;
  parm.for_each_variable([&](std::string_view name, auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    std::string bytes;
    // The branches are chosen at compile time because the visitor meets arrays, strings and plain
    // scalars, and v.data() or v.size() would not compile for a scalar.
    if constexpr (test::is_array_v<V>) {
      using E = typename test::ArrayTraits<V>::element;
      if constexpr (std::is_same_v<E, std::string>) {
        // The raw bytes of a std::string object hold pointers and sizes, not dependable text, so
        // the contents are joined instead. The newline keeps element borders visible: "ab", ""
        // gives "ab\n\n" while "a", "b" gives "a\nb\n".
        for (const std::string& e : v) bytes += e + '\n';
      } else {
        // Takes the whole extent of the array, including slots that no unit or layer uses, so a
        // write past an HRU's last layer but inside the array is noticed too.
        bytes.assign(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(E));
      }
    } else if constexpr (std::is_same_v<V, std::string>) {
      bytes = v;
    } else {
      bytes.assign(reinterpret_cast<const char*>(&v), sizeof(V));
    }
    s[std::string(name)] = bytes;
  });
  return s;
}

// Names of the variables that differ from the snapshot.
std::set<std::string> changed_since(const Snapshot& before) {
  // Takes a second snapshot and compares it with the first. Both must cover the same variables,
  // since at() throws for a name that the earlier one lacks.
  std::set<std::string> names;
  for (const auto& [name, bytes] : snapshot())
    if (before.at(name) != bytes) names.insert(name);
  return names;
}

// Builds one line of the parameter table by hand. The count is passed separately from the unit
// list because the cases need them to disagree: 0 for a basin-wide code, a negative count, or a
// count above 2000 with an empty list. The line number matters for the warning texts.
ParDef par(int32_t code, int32_t method, int32_t count, std::vector<int32_t> units = {},
           int32_t line = 2) {
  ParDef p;
  p.code = code;
  p.method = method;
  p.count = count;
  p.units = std::move(units);
  p.line = line;
  return p;
}

// changepar with its console lines captured.
std::string run(const std::vector<double>& values, const std::vector<ParDef>& pars) {
  // The two vectors run in parallel, values[i] being applied by pars[i]. The captured text is
  // returned so that a test can demand the exact console lines, warnings included. An exception
  // from changepar would leave the capture open, so the test that expects one does its own
  // capturing.
  testing::internal::CaptureStdout();
  changepar(values, pars);
  return testing::internal::GetCapturedStdout();
}

// USLE slope length-steepness factor written out from its formula.
float usle_ls_of(float slope, float length) {
  // The slope is rise over run, so atan turns it into an angle before the sine. For slope 0.1 and
  // length 60, s is about 0.0995, m about 0.583, and the factor about 1.79 x 1.166 = 2.09.
  const float s = std::sin(std::atan(slope));
  const float m = 0.6f * (1.0f - std::exp(-35.835f * slope));
  return std::pow(length / 22.128f, m) * (65.41f * s * s + 4.56f * s + 0.065f);
}

// Three HRUs (3, 2 and 3 soil layers), three reaches, three plant and three pesticide records,
// with the values the readers would leave before the initialisation.
void small_basin() {
  // All unit extents are 3, which makes 4 the first number outside any kind. The layer extent of 5
  // is larger than the layer count of any HRU here, leaving spare slots where a stray write can be
  // seen.
  test::Counts c;
  c.mhru = 3;
  c.msub = 3;
  c.mch = 3;
  c.mlyr = 5;
  c.mcrdb = 3;
  c.mpdb = 3;
  test::fresh_parm(c);
  parm.tfact = 0.3f;
  parm.surlag = 4.0f;
  parm.pperco = 12.0f;
  parm.sno50cov = 0.5f;
  // Fits the curve through cover 0.5 at sno50cov and cover 0.95 at 0.95, so the two shape
  // coefficients agree with the half-cover point before a case changes it.
  ascrv(0.5f, 0.95f, parm.sno50cov, 0.95f, parm.snocov1, parm.snocov2);
  const int32_t layers[3] = {3, 2, 3};
  for (int32_t j = 1; j <= 3; ++j) {
    parm.alpha_bf(j) = 0.048f;
    // Derived values are set from the same inputs as their sources here and below. A unit that a
    // case leaves alone then already holds a consistent pair.
    parm.alpha_bfe(j) = std::exp(-0.048f);
    parm.delay(j) = 31.0f;
    // The small term keeps a delay of 0 from dividing by zero. The expected value in the delay
    // case repeats it, since that comparison is exact.
    parm.gw_delaye(j) = std::exp(-1.0f / (31.0f + 1.0e-6f));
    parm.gw_revap(j) = 0.1f;
    parm.rchrg_dp(j) = 0.05f;
    // HRU 3 starts above the upper limit of 10, which lets a method that leaves the value alone
    // still show its clamping.
    parm.canmx(j) = j == 3 ? 25.0f : 2.0f;
    parm.cn2(j) = 75.0f;
    parm.sol_nly(j) = layers[j - 1];
    // Fills all five slots whatever the HRU's layer count, so that the unused ones have known
    // values to be checked for staying as they were.
    for (int32_t l = 1; l <= 5; ++l) {
      parm.sol_k(l, j) = 10.0f * l;
      parm.sol_z(l, j) = 100.0f * l;
      parm.sol_awc(l, j) = 0.15f;
      parm.sol_no3(l, j) = 3.0f;
    }
    // Close enough to the limit of 500 that a 10 percent rise passes it, while the layers above
    // stay far below.
    parm.sol_k(3, 1) = 490.0f;
    parm.hru_slp(j) = 0.05f;
    // The negative length of HRU 2 would put a negative base under the fractional power of the
    // USLE factor. The slope case on this HRU depends on it.
    parm.slsubbsn(j) = j == 2 ? -5.0f : 60.0f;
    parm.esco(j) = 0.95f;
    parm.epco(j) = 1.0f;
    parm.hlife_ngw(j) = 50.0f;
    // Fraction left after one step of first-order decay, 0.693 standing for ln 2. The foliage and
    // soil pesticide factors below use the same form.
    parm.gw_nloss(j) = std::exp(-0.693f / 50.0f);
    parm.rk1(j) = 0.3f;
    parm.ch_n(1, j) = 0.1f;
    parm.ch_n(2, j) = 0.014f;
    parm.ch_k(2, j) = 5.0f;
    // The state keeps the logarithm of the C factor, so a change given as a plain factor has to
    // pass through exp and log.
    parm.cvm(j) = std::log(0.2f);
    parm.blai(j) = 0.5f;
    parm.hlife_f(j) = 5.0f;
    parm.hlife_s(j) = 20.0f;
    parm.decay_f(j) = std::exp(-0.693f / 5.0f);
    parm.decay_s(j) = std::exp(-0.693f / 20.0f);
    parm.pst_wsol(j) = 10.0f;
  }
  // Pesticide 2 is the routed one, and pest_sol is its solubility times 1000: 10 gives 10000. A
  // change to record 2 must therefore update both variables, a change to record 1 just its own.
  parm.irtpest = 2;
  parm.pest_sol = 10000.0f;
}

// Tests the arithmetic alone, without a parameter table. With limits 5 and 2 the result of 5 fixes
// the order of clamping: the upper limit turns 3 into 2, then the lower one lifts it to 5. The
// -1e300 case needs the limits applied before the result is narrowed to 4 bytes, where it has no
// finite value.
TEST(Chngp, MethodsLimitsAndPrecision) {
  struct Case {
    const char* what;
    float v;
    double x;
    int32_t method;
    ParLimits limits;
    float expected;
  } const cases[] = {
      {"replace", 0.0f, 0.4, 1, {0.001, 1.0}, 0.4f},
      {"replace above the upper limit", 0.0f, 2.0, 1, {0.001, 1.0}, 1.0f},
      {"add", 31.0f, 15.5, 2, {0.001, 365.0}, 46.5f},
      {"multiply by 1 + value/100", 31.0f, 50.0, 3, {0.001, 365.0}, 46.5f},
      {"any other method keeps the value, clamped", 25.0f, 3.0, 0, {0.001, 10.0}, 10.0f},
      {"method 7 below the lower limit", 0.0005f, 3.0, 7, {0.001, 10.0}, 0.001f},
      {"a lower limit above the upper one wins", 3.0f, 3.0, 1, {5.0, 2.0}, 5.0f},
      {"a value below the 4-byte range takes the lower limit", 1.0f, -1e300, 1, {0.02, 0.2}, 0.02f},
      // in 8 bytes 3 x 1.1 rounds to the 4-byte 3.3; 4-byte arithmetic gives 3.3000002
      {"8-byte arithmetic", 3.0f, 10.0, 3, {0.0, 10.0}, 3.3f},
  };
  for (const Case& c : cases) {
    // chngp changes its argument in place, so it works on a copy and the case table stays const.
    float v = c.v;
    chngp(v, c.x, c.method, c.limits);
    // Exact equality is intended, because a difference of one rounding step is what the 8-byte
    // case is about.
    EXPECT_EQ(v, c.expected) << c.what;
  }
  // Confirms that the precision case can tell the two apart: if 4-byte arithmetic also gave 3.3f,
  // that case would pass without proving anything.
  EXPECT_NE(3.0f * (1.0f + 10.0f / 100.0f), 3.3f);
}

// Each code family, method and limit, checked against every variable of the model state: the
// named variables change as stated and nothing else does.
TEST(Changepar, CodesChangeTheirVariablesAndRecomputeTheDerivedOnes) {
  // The set of changed names is compared as a whole, so a variable changed by mistake fails the
  // case just as a missing change does. A variable whose new value equals its old one must be left
  // out of the set.
  struct Case {
    const char* what;
    ParDef p;
    double x;
    std::set<std::string> changed;
    // Reads the global state, so it has to run after the change and before the next case rebuilds
    // the basin.
    std::function<void()> check;
  };
  // The code number alone does not select the variable: with a count of 0 it is read as
  // basin-wide, with units as a code of those units. Codes 10, 20 and 50 appear in both roles.
  const std::vector<Case> cases = {
      // -- basin-wide codes
      {"tfact replaced", par(10, 1, 0), 0.4, {"tfact"}, [] { EXPECT_EQ(parm.tfact, 0.4f); }},
      {"tfact at its upper limit",
       par(10, 1, 0),
       2.0,
       {"tfact"},
       [] { EXPECT_EQ(parm.tfact, 1.0f); }},
      {"surlag added", par(33, 2, 0), 1.5, {"surlag"}, [] { EXPECT_EQ(parm.surlag, 5.5f); }},
      {"pperco at its lower limit",
       par(42, 1, 0),
       5.0,
       {"pperco"},
       [] { EXPECT_EQ(parm.pperco, 10.0f); }},
      {"snow half-cover point with its curve",
       par(40, 1, 0),
       0.3,
       {"sno50cov", "snocov1", "snocov2"},
       [] {
         // The fitted coefficients are tested by what they do, not by their values: the curve must
         // still pass through both of its points. The tolerance allows for the rounding of the
         // fit.
         EXPECT_EQ(parm.sno50cov, 0.3f);
         EXPECT_NEAR(test::s_curve(0.3f, parm.snocov1, parm.snocov2), 0.5f, 1e-5f);
         EXPECT_NEAR(test::s_curve(0.95f, parm.snocov1, parm.snocov2), 0.95f, 1e-5f);
       }},
      {"basin-wide code 32 has no variable", par(32, 1, 0), 0.5, {}, [] {}},
      {"basin-wide code 20 has no variable", par(20, 1, 0), 0.5, {}, [] {}},
      {"basin-wide code 50 has no variable", par(50, 1, 0), 0.5, {}, [] {}},

      // -- HRU codes
      {"code 10 on a unit changes cn2, not tfact",
       par(10, 1, 1, {2}),
       80.0,
       {"cn2"},
       [] {
         // HRU 1 is checked as well because the comparison by name sees cn2 as one variable and
         // cannot tell which element changed.
         EXPECT_EQ(parm.cn2(2), 80.0f);
         EXPECT_EQ(parm.cn2(1), 75.0f);
       }},
      {"code 9 on a unit changes nothing", par(9, 1, 1, {1}), 0.5, {}, [] {}},
      {"code 99 on a unit changes nothing", par(99, 1, 1, {1}), 0.5, {}, [] {}},
      {"delay times 1.5 with its delay factor",
       par(2, 3, 1, {1}),
       50.0,
       {"delay", "gw_delaye"},
       [] {
         // 31 x 1.5 = 46.5, and the factor must come from this new delay, not from scaling the old
         // factor.
         EXPECT_EQ(parm.delay(1), 46.5f);
         EXPECT_EQ(parm.gw_delaye(1), std::exp(-1.0f / (46.5f + 0.000001f)));
       }},
      {"alpha_bf of two HRUs with their recession factors",
       par(1, 1, 2, {1, 3}),
       0.5,
       {"alpha_bf", "alpha_bfe"},
       [] {
         // The list names HRUs 1 and 3, so HRU 2 between them must keep 0.048: a list is not a
         // range.
         EXPECT_EQ(parm.alpha_bf(1), 0.5f);
         EXPECT_EQ(parm.alpha_bfe(3), std::exp(-0.5f));
         EXPECT_EQ(parm.alpha_bf(2), 0.048f);
       }},
      {"method 0 clamps canmx",
       par(7, 0, 1, {3}),
       0.0,
       {"canmx"},
       [] { EXPECT_EQ(parm.canmx(3), 10.0f); }},
      {"gw_revap at its lower limit",
       par(3, 1, 1, {1}),
       0.0,
       {"gw_revap"},
       [] { EXPECT_EQ(parm.gw_revap(1), 0.02f); }},
      {"rchrg_dp at its lower limit",
       par(4, 1, 1, {1}),
       0.0,
       {"rchrg_dp"},
       [] { EXPECT_EQ(parm.rchrg_dp(1), 0.001f); }},
      {"revapmn at its upper limit",
       par(5, 1, 1, {1}),
       600.0,
       {"revapmn"},
       [] { EXPECT_EQ(parm.revapmn(1), 500.0f); }},
      {"gwqmn at its upper limit",
       par(6, 1, 1, {1}),
       6000.0,
       {"gwqmn"},
       [] { EXPECT_EQ(parm.gwqmn(1), 5000.0f); }},
      {"gwno3 at its upper limit",
       par(8, 1, 1, {1}),
       200.0,
       {"gwno3"},
       [] { EXPECT_EQ(parm.gwno3(1), 100.0f); }},
      {"every layer's conductivity, each clamped by itself",
       par(15, 3, 1, {1}),
       10.0,
       {"sol_k"},
       [] {
         // Layers of 10, 20 and 490 times 1.1 give 11, 22 and 539, and just the last is cut to
         // 500. Slot 4 keeps 40 because HRU 1 has three layers.
         EXPECT_EQ(parm.sol_k(1, 1), 11.0f);
         EXPECT_EQ(parm.sol_k(2, 1), 22.0f);
         EXPECT_EQ(parm.sol_k(3, 1), 500.0f);
         EXPECT_EQ(parm.sol_k(4, 1), 40.0f);
       }},
      {"the layers of an HRU of two layers",
       par(17, 1, 1, {2}),
       0.3,
       {"sol_awc"},
       [] {
         // The loop must stop at the HRU's own layer count of 2, although the array has room for
         // 5.
         EXPECT_EQ(parm.sol_awc(1, 2), 0.3f);
         EXPECT_EQ(parm.sol_awc(2, 2), 0.3f);
         EXPECT_EQ(parm.sol_awc(3, 2), 0.15f);
       }},
      {"depths at their lower limit",
       par(16, 1, 1, {1}),
       0.0,
       {"sol_z"},
       [] { EXPECT_EQ(parm.sol_z(3, 1), 1.0f); }},
      {"soil nitrate as read, at its upper limit",
       par(21, 1, 1, {3}),
       9.0,
       {"sol_no3"},
       [] {
         // 9 is cut to the limit of 5, and slot 4, below the last layer of HRU 3, keeps its 3.
         EXPECT_EQ(parm.sol_no3(3, 3), 5.0f);
         EXPECT_EQ(parm.sol_no3(4, 3), 3.0f);
       }},
      {"humic organic N",
       par(19, 2, 1, {1}),
       20000.0,
       {"sol_orgn"},
       [] { EXPECT_EQ(parm.sol_orgn(2, 1), 10000.0f); }},
      {"humic organic P",
       par(20, 1, 1, {1}),
       5000.0,
       {"sol_orgp"},
       [] { EXPECT_EQ(parm.sol_orgp(1, 1), 4000.0f); }},
      {"labile P",
       par(18, 1, 1, {1}),
       50.0,
       {"sol_solp"},
       [] { EXPECT_EQ(parm.sol_solp(3, 1), 50.0f); }},
      {"albedo", par(22, 1, 1, {1}), 2.0, {"sol_alb"}, [] { EXPECT_EQ(parm.sol_alb(1), 1.0f); }},
      {"slope with the USLE factor, the slope length unchanged",
       par(23, 1, 1, {1}),
       0.1,
       {"hru_slp", "usle_ls"},
       [] {
         // The slope length of 60 must enter the factor as it stands and stay out of the changed
         // set.
         EXPECT_EQ(parm.hru_slp(1), 0.1f);
         EXPECT_FLOAT_EQ(parm.usle_ls(1), usle_ls_of(0.1f, 60.0f));
       }},
      {"slope of an HRU whose slope length is negative",
       par(23, 1, 1, {2}),
       0.7,
       {"hru_slp", "slsubbsn"},
       [] {
         // 0.7 is cut to 0.6, and the length of -5 becomes 0, which makes the factor 0. usle_ls is
         // absent from the changed set because it was 0 beforehand.
         EXPECT_EQ(parm.hru_slp(2), 0.6f);
         EXPECT_EQ(parm.slsubbsn(2), 0.0f);
         EXPECT_EQ(parm.usle_ls(2), 0.0f);
       }},
      {"slope length with the exponent of the HRU's own slope",
       par(24, 2, 1, {1}),
       20.0,
       {"slsubbsn", "usle_ls"},
       [] {
         // 60 + 20 = 80, while the slope stays at 0.05, so the exponent of the factor must be
         // worked out from that slope.
         EXPECT_EQ(parm.slsubbsn(1), 80.0f);
         EXPECT_FLOAT_EQ(parm.usle_ls(1), usle_ls_of(0.05f, 80.0f));
       }},
      {"biomix", par(25, 1, 1, {1}), -1.0, {}, [] { EXPECT_EQ(parm.biomix(1), 0.0f); }},
      {"usle_p at its lower limit",
       par(26, 1, 1, {1}),
       0.0,
       {"usle_p"},
       [] { EXPECT_EQ(parm.usle_p(1), 0.1f); }},
      {"esco", par(27, 1, 1, {2}), -1.0, {"esco"}, [] { EXPECT_EQ(parm.esco(2), 0.0f); }},
      {"epco at its lower limit",
       par(28, 1, 1, {2}),
       0.0,
       {"epco"},
       [] { EXPECT_EQ(parm.epco(2), 0.1f); }},

      // -- reach and subbasin codes
      {"reach rate constant added in 8 bytes",
       par(36, 2, 1, {2}),
       0.1,
       {"rk1"},
       [] { EXPECT_EQ(parm.rk1(2), static_cast<float>(double(0.3f) + 0.1)); }},
      {"algal settling rate",
       par(31, 1, 1, {1}),
       0.5,
       {"rs1"},
       [] { EXPECT_EQ(parm.rs1(1), 0.5f); }},
      {"ammonium oxidation rate",
       par(43, 1, 1, {3}),
       0.5,
       {"bc1"},
       [] { EXPECT_EQ(parm.bc1(3), 0.5f); }},
      {"channel erodibility at its negative lower limit",
       par(50, 1, 1, {1}),
       -1.0,
       {"ch_erod"},
       [] { EXPECT_EQ(parm.ch_erod(1), -0.05f); }},
      {"main-channel roughness, not the tributary's",
       par(51, 1, 1, {1}),
       0.05,
       {"ch_n"},
       [] {
         // The first index picks the channel: 2 is the main one, 1 the tributary, whose 0.1 must
         // survive.
         EXPECT_EQ(parm.ch_n(2, 1), 0.05f);
         EXPECT_EQ(parm.ch_n(1, 1), 0.1f);
       }},
      {"lapse rate at its upper limit",
       par(52, 1, 1, {2}),
       60.0,
       {"tlaps"},
       [] { EXPECT_EQ(parm.tlaps(2), 50.0f); }},
      {"channel cover at its lower limit",
       par(53, 1, 1, {1}),
       -1.0,
       {"ch_cov"},
       [] { EXPECT_EQ(parm.ch_cov(1), -0.001f); }},
      {"main-channel conductivity at its lower limit",
       par(54, 1, 1, {3}),
       -1.0,
       {"ch_k"},
       [] { EXPECT_EQ(parm.ch_k(2, 3), -0.01f); }},

      // -- nitrate half-life of the aquifer, every method on the half-life as read
      {"half-life replaced",
       par(55, 1, 1, {1}),
       100.0,
       {"hlife_ngw", "gw_nloss"},
       [] { EXPECT_EQ(parm.gw_nloss(1), std::exp(-0.693f / 100.0f)); }},
      {"half-life of 0 becomes 365",
       par(55, 1, 1, {1}),
       0.0,
       {"hlife_ngw", "gw_nloss"},
       [] {
         // The replacement by 365 comes before the factor is computed, which avoids a division by
         // zero, and the stored half-life shows it too.
         EXPECT_EQ(parm.hlife_ngw(1), 365.0f);
         EXPECT_EQ(parm.gw_nloss(1), std::exp(-0.693f / 365.0f));
       }},
      {"half-life added to",
       par(55, 2, 1, {2}),
       10.0,
       {"hlife_ngw", "gw_nloss"},
       [] {
         // 50 + 10 = 60. Adding to the stored decay factor of about 0.986 instead would give a
         // meaningless result, so the method must act on the half-life.
         EXPECT_EQ(parm.hlife_ngw(2), 60.0f);
         EXPECT_EQ(parm.gw_nloss(2), std::exp(-0.693f / 60.0f));
       }},
      {"half-life doubled",
       par(55, 3, 1, {3}),
       100.0,
       {"hlife_ngw", "gw_nloss"},
       [] {
         // 100 percent more doubles the half-life from 50 to 100, and the factor follows from the
         // product.
         EXPECT_EQ(parm.hlife_ngw(3), 100.0f);
         EXPECT_EQ(parm.gw_nloss(3), std::exp(-0.693f / 100.0f));
       }},

      // -- plant and pesticide records
      {"C factor replaced through its logarithm",
       par(60, 1, 1, {1}),
       0.2,
       {},
       [] { EXPECT_EQ(parm.cvm(1), std::log(0.2f)); }},
      {"C factor at its upper limit",
       par(60, 1, 1, {2}),
       0.9,
       {"cvm"},
       [] { EXPECT_EQ(parm.cvm(2), std::log(0.5f)); }},
      {"leaf area doubled to its limit",
       par(61, 3, 1, {1}),
       150.0,
       {"blai"},
       [] { EXPECT_EQ(parm.blai(1), 1.0f); }},
      {"sorption coefficient at its limit",
       par(62, 1, 1, {1}),
       2000.0,
       {"skoc"},
       [] { EXPECT_EQ(parm.skoc(1), 1000.0f); }},
      {"wash-off fraction",
       par(63, 1, 1, {1}),
       0.5,
       {"pst_wof"},
       [] { EXPECT_EQ(parm.pst_wof(1), 0.5f); }},
      {"foliage half-life of 0 with no decay",
       par(64, 1, 1, {1}),
       0.0,
       {"hlife_f", "decay_f"},
       [] {
         // Unlike the aquifer half-life, a 0 here is kept, and the factor is set to 0 without
         // dividing by it.
         EXPECT_EQ(parm.hlife_f(1), 0.0f);
         EXPECT_EQ(parm.decay_f(1), 0.0f);
       }},
      {"foliage half-life with its decay",
       par(64, 1, 1, {1}),
       10.0,
       {"hlife_f", "decay_f"},
       [] { EXPECT_EQ(parm.decay_f(1), std::exp(-0.693f / 10.0f)); }},
      {"soil half-life at its limit with its decay",
       par(65, 1, 1, {3}),
       2000.0,
       {"hlife_s", "decay_s"},
       [] {
         // The decay uses the limited half-life of 1000, not the 2000 asked for.
         EXPECT_EQ(parm.hlife_s(3), 1000.0f);
         EXPECT_EQ(parm.decay_s(3), std::exp(-0.693f / 1000.0f));
       }},
      {"application efficiency",
       par(66, 1, 1, {1}),
       0.7,
       {"ap_ef"},
       [] { EXPECT_EQ(parm.ap_ef(1), 0.7f); }},
      {"solubility of the routed pesticide",
       par(67, 1, 1, {2}),
       20.0,
       {"pst_wsol", "pest_sol"},
       [] { EXPECT_EQ(parm.pest_sol, 20000.0f); }},
      {"solubility of another pesticide",
       par(67, 1, 1, {1}),
       20.0,
       {"pst_wsol"},
       [] { EXPECT_EQ(parm.pst_wsol(1), 20.0f); }},

      // -- single layers, with the limits of the all-layer codes
      {"available water of layer 2",
       par(203, 1, 1, {1}),
       0.2,
       {"sol_awc"},
       [] {
         // In these codes the hundreds digit is the layer and the last digit the property: 1
         // conductivity, 2 depth, 3 available water. So 203 is the available water of layer 2, and
         // layer 1 must keep 0.15.
         EXPECT_EQ(parm.sol_awc(2, 1), 0.2f);
         EXPECT_EQ(parm.sol_awc(1, 1), 0.15f);
       }},
      {"available water of layer 2 capped at 1",
       par(203, 1, 1, {1}),
       3.0,
       {"sol_awc"},
       [] { EXPECT_EQ(parm.sol_awc(2, 1), 1.0f); }},
      {"conductivity of layer 2 up to 500",
       par(201, 1, 1, {1}),
       300.0,
       {"sol_k"},
       [] { EXPECT_EQ(parm.sol_k(2, 1), 300.0f); }},
      {"depth of layer 3 up to 5000",
       par(302, 1, 1, {3}),
       6000.0,
       {"sol_z"},
       [] { EXPECT_EQ(parm.sol_z(3, 3), 5000.0f); }},
      {"layer code ending in 4 changes nothing", par(204, 1, 1, {1}), 0.2, {}, [] {}},

      // -- counts
      {"a negative count changes nothing", par(10, 1, -3), 80.0, {}, [] {}},
      {"a unit listed twice is changed twice",
       par(3, 2, 2, {1, 1}),
       0.03,
       {"gw_revap"},
       [] { EXPECT_FLOAT_EQ(parm.gw_revap(1), 0.16f); }},
      {"all reaches of a count above 2000",
       par(36, 1, 2001),
       0.5,
       {"rk1"},
       [] {
         // The unit list is empty: a count above 2000 stands for units 1 to the count, cut here to
         // the three that exist.
         for (int32_t j = 1; j <= 3; ++j) EXPECT_EQ(parm.rk1(j), 0.5f);
       }},
      {"all plant records of a count above 2000",
       par(61, 1, 3000),
       0.8,
       {"blai"},
       [] {
         for (int32_t j = 1; j <= 3; ++j) EXPECT_EQ(parm.blai(j), 0.8f);
       }},
      {"all pesticide records of a count above 2000",
       par(66, 1, 5000),
       0.8,
       {"ap_ef"},
       [] {
         for (int32_t j = 1; j <= 3; ++j) EXPECT_EQ(parm.ap_ef(j), 0.8f);
       }},
  };
  for (const Case& c : cases) {
    // The state is global and the previous case has changed it, so the basin is rebuilt before the
    // snapshot is taken.
    small_basin();
    const Snapshot before = snapshot();
    // Requires the heading and nothing more, so codes without a variable and negative counts must
    // pass without a warning.
    EXPECT_EQ(run({c.x}, {c.p}), " changing parameters\n") << c.what;
    EXPECT_EQ(changed_since(before), c.changed) << c.what;
    c.check();
  }
}

// Lines apply in file order, the second to the result of the first.
TEST(Changepar, LinesApplyInFileOrder) {
  // surlag goes from 4 to 14, then by 1.5 to 21, which is held at its limit of 15. Had the second
  // line started from the original 4, the result would be 6.
  small_basin();
  run({10.0, 50.0, 0.0}, {par(33, 1, 0), par(33, 3, 0), par(60, 2, 1, {3})});
  EXPECT_EQ(parm.surlag, 15.0f);
  // adding 0 to a C factor within its limits keeps its logarithm
  EXPECT_NEAR(parm.cvm(3), std::log(0.2f), 1e-6f);
}

// A count of 2500 changes HRUs 1 to 2500 of a basin of 3000 and all HRUs of one of 1200.
TEST(Changepar, CountAboveTheListRunsToTheSmallerOfCountAndUnits) {
  // The two sizes lie on either side of the count, so each bound is the smaller one once.
  for (int32_t hrus : {3000, 1200}) {
    test::Counts c;
    c.mhru = hrus;
    c.mlyr = 3;
    // This state is not filled as small_basin does it, so gw_revap starts at 0 and an element
    // equal to 0.1 must have been changed.
    test::fresh_parm(c);
    run({0.1}, {par(3, 1, 2500)});
    int32_t changed = 0;
    for (int32_t j = 1; j <= hrus; ++j) changed += parm.gw_revap(j) == 0.1f ? 1 : 0;
    EXPECT_EQ(changed, std::min(hrus, 2500)) << hrus;
    // The total alone would not show which HRUs changed, so the last one expected to change and,
    // in the larger basin, the first one beyond the count are checked as well.
    EXPECT_EQ(parm.gw_revap(std::min(hrus, 2500)), 0.1f) << hrus;
    if (hrus > 2500) {
      EXPECT_EQ(parm.gw_revap(2501), 0.0f);
    }
  }
}

// The half-cover point of the snow-cover curve stays below 0.95, where the curve's fit would
// divide by zero, as the basin reader requires.
TEST(Changepar, SnowHalfCoverStaysBelowTheCurvesTopPoint) {
  // A request of 1.0 must end at the largest 4-byte value below 0.95, since at 0.95 itself both
  // points of the curve would share one position. The finite coefficients show that the fit still
  // works that close to it.
  small_basin();
  run({1.0}, {par(40, 1, 0)});
  EXPECT_LT(parm.sno50cov, 0.95f);
  EXPECT_EQ(parm.sno50cov, std::nextafter(0.95f, 0.0f));
  EXPECT_TRUE(std::isfinite(parm.snocov1));
  EXPECT_TRUE(std::isfinite(parm.snocov2));
}

// Units outside their kind and layers an HRU does not have are skipped, with one warning per
// parameter line and process naming the line and the units, not one per re-run.
TEST(Changepar, UnitsOutsideTheirKindAreSkippedWithOneWarning) {
  struct Case {
    const char* what;
    ParDef p;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"HRUs 0 and 4 of a basin of 3", par(3, 1, 3, {0, 2, 4}, 7),
       " warning: changepar.dat line 7: parameter code 3 skips HRU 0 (not in 1 to 3), HRU 4 "
       "(not in 1 to 3)\n"},
      {"a reach above the reach extent", par(36, 1, 1, {9}, 4),
       " warning: changepar.dat line 4: parameter code 36 skips reach 9 (not in 1 to 3)\n"},
      {"a subbasin below 1", par(52, 1, 1, {-2}, 5),
       " warning: changepar.dat line 5: parameter code 52 skips subbasin -2 (not in 1 to 3)\n"},
      {"a plant record above the database", par(60, 1, 1, {4}, 6),
       " warning: changepar.dat line 6: parameter code 60 skips plant record 4 (not in 1 to "
       "3)\n"},
      {"a pesticide record above the database", par(67, 1, 1, {7}, 6),
       " warning: changepar.dat line 6: parameter code 67 skips pesticide record 7 (not in 1 to "
       "3)\n"},
      {"every layer of an HRU above the basin", par(15, 1, 1, {5}, 3),
       " warning: changepar.dat line 3: parameter code 15 skips HRU 5 (not in 1 to 3)\n"},
      {"layer 3 of an HRU of two layers", par(303, 1, 2, {1, 2}, 3),
       " warning: changepar.dat line 3: parameter code 303 skips HRU 2 (it has 2 soil "
       "layers)\n"},
      {"layer 3 of every HRU", par(303, 1, 2001, {}, 8),
       " warning: changepar.dat line 8: parameter code 303 skips HRU 2 (it has 2 soil "
       "layers)\n"},
      {"layer 4 of every HRU", par(401, 1, 2500, {}, 8),
       " warning: changepar.dat line 8: parameter code 401 skips HRU 1 (it has 3 soil layers), "
       "HRU 2 (it has 2 soil layers), HRU 3 (it has 3 soil layers)\n"},
      {"twelve units: ten named", par(1, 1, 12, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 9),
       " warning: changepar.dat line 9: parameter code 1 skips HRU 4 (not in 1 to 3), HRU 5 (not "
       "in 1 to 3), HRU 6 (not in 1 to 3), HRU 7 (not in 1 to 3), HRU 8 (not in 1 to 3), HRU 9 "
       "(not in 1 to 3), HRU 10 (not in 1 to 3), HRU 11 (not in 1 to 3), HRU 12 (not in 1 to "
       "3), HRU 13 (not in 1 to 3) and 2 more\n"},
  };
  for (const Case& c : cases) {
    small_basin();
    // The table is kept in a variable because the second run below must get the same lines to show
    // that the warning is not repeated.
    const std::vector<ParDef> pars = {c.p};
    const Snapshot before = snapshot();
    // The value 0.5 is inside the limits of available water but above that of gw_revap, which
    // explains the 0.2 expected below.
    EXPECT_EQ(run({0.5}, pars), std::string(" changing parameters\n") + c.warning) << c.what;
    const std::set<std::string> changed = changed_since(before);
    // the units inside their kind are changed all the same
    if (c.p.code == 3) {
      // HRU 2 stands between the invalid 0 and 4 in the list, so skipping one unit must not end
      // the loop over the others.
      EXPECT_EQ(parm.gw_revap(2), 0.2f);
    }
    if (c.p.code == 303) {
      // HRU 1 has a third layer and takes the value; HRU 2 has two layers, so its spare slot must
      // keep 0.15.
      EXPECT_EQ(parm.sol_awc(3, 1), 0.5f) << c.what;
      EXPECT_EQ(parm.sol_awc(3, 2), 0.15f) << c.what;
    }
    // The remaining cases name nothing but units or layers that do not exist, so the whole state
    // must be as before.
    if (c.p.code != 3 && c.p.code != 303) {
      EXPECT_TRUE(changed.empty()) << c.what;
    }
    // a second re-run with the same table warns no more
    EXPECT_EQ(run({0.5}, pars), " changing parameters\n") << c.what;
  }
}

// A parameter set shorter than the table is a fault of the calling tool, not a silent read
// past the set.
TEST(Changepar, ParameterSetShorterThanTheTableEndsTheRun) {
  small_basin();
  // Captured here and not through run(), so that the capture can be ended after the exception has
  // been caught.
  testing::internal::CaptureStdout();
  const InputError e = test::input_error_of([] {
    changepar({0.5}, {par(10, 1, 0), par(33, 1, 0)});
  });
  testing::internal::GetCapturedStdout();
  // One value for two lines: the message gives both numbers, which tells this apart from an error
  // in the parameter file itself.
  EXPECT_STREQ(e.what(), "a parameter set of 1 values for 2 parameters of changepar.dat");
}

}  // namespace
}  // namespace kavo
