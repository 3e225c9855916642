// Reach file: mandatory lines, the optional tail, limits and defaults, the initial-geometry
// copies, and the rejection of a channel without width or depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/units.h"
#include "e2e/e2e_util.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::ScratchDir;

// A reach file: the heading, then one value per line with a label.
std::string rte_file(const std::vector<std::string>& values) {
  std::string s = " .rte file Subbasin: 2: main channel\n";
  for (const std::string& v : values) s += "    " + v + "    | value\n";
  return s;
}

// Width, depth, slope, length, roughness, conductivity, erodibility: lines 2 to 8.
const std::vector<std::string> kMandatory = {"10.0", "1.0", "0.001", "10.0", "0.05", "2.0", "0.1"};

class Readrte : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.msub = 3;
    c.mch = 3;
    test::fresh_parm(c);
    parm.i = 2;
  }
  void read(const std::string& text) {
    dir_.write("reach.rte", text);
    units().open(kRteUnit, "reach.rte");
    readrte();
  }
  InputError error_of(const std::string& text) {
    return test::input_error_of([&] { read(text); });
  }
  ScratchDir dir_;
};

TEST_F(Readrte, FullFileAndTheInitialGeometry) {
  std::vector<std::string> v = kMandatory;
  v.insert(v.end(), {"0.2", "6.0", "0.048", "1"});
  read(rte_file(v));
  EXPECT_FLOAT_EQ(parm.ch_w(2, 2), 10.0f);
  EXPECT_FLOAT_EQ(parm.ch_d(2), 1.0f);
  EXPECT_FLOAT_EQ(parm.ch_s(2, 2), 0.001f);
  EXPECT_FLOAT_EQ(parm.ch_l2(2), 10.0f);
  EXPECT_FLOAT_EQ(parm.ch_n(2, 2), 0.05f);
  EXPECT_FLOAT_EQ(parm.ch_k(2, 2), 2.0f);
  EXPECT_FLOAT_EQ(parm.ch_erod(2), 0.1f);
  EXPECT_FLOAT_EQ(parm.ch_cov(2), 0.2f);
  EXPECT_FLOAT_EQ(parm.ch_wdr(2), 6.0f);
  EXPECT_FLOAT_EQ(parm.alpha_bnk(2), 0.048f);
  EXPECT_EQ(parm.icanal(2), 1);
  EXPECT_FLOAT_EQ(parm.ch_di(2), 1.0f);
  EXPECT_FLOAT_EQ(parm.ch_li(2), 10.0f);
  EXPECT_FLOAT_EQ(parm.ch_si(2), 0.001f);
  EXPECT_FLOAT_EQ(parm.ch_wi(2), 10.0f);
  // only the main-channel row of reach 2 is written
  EXPECT_EQ(parm.ch_w(1, 2), 0.0f);
  EXPECT_EQ(parm.ch_w(2, 1), 0.0f);
  EXPECT_FALSE(units().is_open(kRteUnit));
}

// A file ending after line 8 takes the tail defaults; slope and length of 0 take theirs in the
// channel and in its initial-geometry copy alike.
TEST_F(Readrte, EndingAfterLineEightTakesTheDefaults) {
  std::vector<std::string> v = kMandatory;
  v[2] = "0.0";  // slope
  v[3] = "0.0";  // length
  read(rte_file(v));
  EXPECT_FLOAT_EQ(parm.ch_cov(2), 0.0f);
  EXPECT_FLOAT_EQ(parm.ch_wdr(2), 3.5f);
  EXPECT_FLOAT_EQ(parm.alpha_bnk(2), 0.0f);
  EXPECT_EQ(parm.icanal(2), 0);
  EXPECT_FLOAT_EQ(parm.ch_s(2, 2), 1.0e-4f);
  EXPECT_FLOAT_EQ(parm.ch_si(2), 1.0e-4f);
  EXPECT_FLOAT_EQ(parm.ch_l2(2), 0.001f);
  EXPECT_FLOAT_EQ(parm.ch_li(2), 0.001f);
  EXPECT_FALSE(units().is_open(kRteUnit));
}

TEST_F(Readrte, TailEndingInsideAndAnUnreadableTailValue) {
  // ends after line 10: the ratio is read, the recession and the canal flag keep 0
  std::vector<std::string> v = kMandatory;
  v.insert(v.end(), {"0.3", "5.0"});
  read(rte_file(v));
  EXPECT_FLOAT_EQ(parm.ch_cov(2), 0.3f);
  EXPECT_FLOAT_EQ(parm.ch_wdr(2), 5.0f);
  EXPECT_FLOAT_EQ(parm.alpha_bnk(2), 0.0f);
  EXPECT_EQ(parm.icanal(2), 0);

  // a letter on line 10 keeps the previous ratio (then the default) and reading goes on
  SetUp();
  v = kMandatory;
  v.insert(v.end(), {"0.3", "x.0", "0.05", "1"});
  testing::internal::CaptureStderr();
  read(rte_file(v));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kavo: warning: reach.rte: line 10: \"x.0\" is not a real number: the value is left as "
            "it was\n");
  EXPECT_FLOAT_EQ(parm.ch_wdr(2), 3.5f);
  EXPECT_FLOAT_EQ(parm.alpha_bnk(2), 0.05f);
  EXPECT_EQ(parm.icanal(2), 1);
}

// Slope, length and width/depth ratio at or below 0 take their defaults; values above 0 stay.
TEST_F(Readrte, NonPositiveSlopeLengthAndRatioTakeTheirDefaults) {
  struct Case {
    const char *value, *ratio;
    float slope, length, ratio_stored;
  };
  const Case cases[] = {{"0.0", "0.0", 1.0e-4f, 0.001f, 3.5f},
                        {"-0.5", "-2.0", 1.0e-4f, 0.001f, 3.5f},
                        {"2.0e-5", "1.5", 2.0e-5f, 2.0e-5f, 1.5f}};
  for (const Case& c : cases) {
    SetUp();
    std::vector<std::string> v = kMandatory;
    v[2] = c.value;  // slope
    v[3] = c.value;  // length
    v.insert(v.end(), {"0.0", c.ratio});
    testing::internal::CaptureStderr();
    read(rte_file(v));
    // 0 asks for the default without a word; a negative value is warned, one line each
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.value[0] == '-' ? 3 : 0) << err;
    EXPECT_FLOAT_EQ(parm.ch_s(2, 2), c.slope) << c.value;
    EXPECT_FLOAT_EQ(parm.ch_si(2), c.slope) << c.value;
    EXPECT_FLOAT_EQ(parm.ch_l2(2), c.length) << c.value;
    EXPECT_FLOAT_EQ(parm.ch_li(2), c.length) << c.value;
    EXPECT_FLOAT_EQ(parm.ch_wdr(2), c.ratio_stored) << c.ratio;
  }
}

TEST_F(Readrte, RoughnessAndErodibilityLimits) {
  struct Case {
    const char* n;
    const char* erod;
    float n_stored, erod_stored;
    int warnings;  // a roughness outside 0 .. 0.7 or an erodibility outside 0 .. 1 cannot be meant
  };
  const Case cases[] = {{"0.005", "-0.2", 0.01f, 0.0f, 1},
                        {"0.9", "1.5", 0.70f, 1.0f, 2},
                        {"0.035", "0.4", 0.035f, 0.4f, 0}};
  for (const Case& c : cases) {
    SetUp();
    std::vector<std::string> v = kMandatory;
    v[4] = c.n;
    v[6] = c.erod;
    testing::internal::CaptureStderr();
    read(rte_file(v));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.warnings) << err;
    EXPECT_FLOAT_EQ(parm.ch_n(2, 2), c.n_stored) << c.n;
    EXPECT_FLOAT_EQ(parm.ch_erod(2), c.erod_stored) << c.erod;
  }
}

// The channel coefficients divide by width and depth: a channel without either is refused,
// naming the file and the line of the value.
TEST_F(Readrte, ZeroWidthOrDepthIsRefused) {
  struct Case {
    int index;  // in kMandatory
    const char* value;
    int line;
  };
  for (const Case& c : {Case{0, "0.0", 2}, Case{1, "0.0", 3}, Case{1, "-1.0", 3}}) {
    SetUp();
    std::vector<std::string> v = kMandatory;
    v[c.index] = c.value;
    const InputError e = error_of(rte_file(v));
    EXPECT_EQ(e.line(), c.line) << c.value;
    EXPECT_NE(e.file().find("reach.rte"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.index == 0 ? "width" : "depth"), std::string::npos)
        << e.what();
  }
}

TEST_F(Readrte, MissingOrUnreadableMandatoryLineEndsTheRun) {
  std::vector<std::string> v = kMandatory;
  v.pop_back();  // no line 8
  EXPECT_EQ(error_of(rte_file(v)).line(), 8);
  SetUp();
  v = kMandatory;
  v[3] = "1O.0";  // a letter in the length
  EXPECT_EQ(error_of(rte_file(v)).line(), 5);
}

TEST_F(Readrte, ReachNumberOutsideTheReachArraysIsRefused) {
  for (int32_t reach : {0, 4}) {
    SetUp();
    parm.i = reach;
    const InputError e = error_of(rte_file(kMandatory));
    EXPECT_NE(std::string(e.what()).find("reach number " + std::to_string(reach)),
              std::string::npos)
        << e.what();
  }
}

// End to end in the example basin: a reach file without its tail runs to completion; a reach
// without width stops the run with one line naming the reach file and the line.
TEST(ReadrteRun, ExampleBasinWithAShortReachFileAndAReachWithoutWidth) {
  {
    ScratchDir dir;
    dir.copy_from(e2e::kDemo);
    std::vector<std::string> lines = e2e::lines_of(dir.read("000020000.rte"));
    lines.resize(8);
    dir.write("000020000.rte", e2e::joined(lines));
    const test::RunResult r = test::run_kavo(dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(e2e::lines_of(r.out), e2e::expected_run(e2e::kDemoYears));
  }
  {
    ScratchDir dir;
    dir.copy_from(e2e::kDemo);
    e2e::replace_line(dir, "000020000.rte", 2,
                      "           0.000    | CH_W2 : Main channel width [m]");
    const test::RunResult r = test::run_kavo(dir.path());
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> err = e2e::lines_of(r.err);
    ASSERT_EQ(err.size(), 1u) << r.err;
    EXPECT_EQ(err[0].rfind("kavo: 000020000.rte: line 2: expected a bankfull width above 0 m", 0),
              0u)
        << err[0];
  }
}

}  // namespace
}  // namespace kavo
