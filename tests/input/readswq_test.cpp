// Stream water-quality file: every line optional, the defaults of the rate and pesticide
// constants, the hourly rates of hourly routing, and an unreadable value that keeps its previous
// content while the reading goes on.
#include <gtest/gtest.h>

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

// A stream water-quality file: two headings, the 17 rate constants, a heading and the 10
// pesticide constants, as many of them as `values` holds (one per line, with a label).
std::string swq_file(const std::vector<std::string>& values) {
  std::string s = " .swq file Reach: 2\nNutrient (QUAL2E parameters)\n";
  for (size_t n = 0; n < values.size(); ++n) {
    if (n == 17) s += "Pesticide parameters\n";
    s += "      " + values[n] + "    | value " + std::to_string(n + 3) + "\n";
  }
  return s;
}

// Rate constants of lines 3 to 19, then pesticide constants of lines 21 to 30.
const std::vector<std::string> kFull = {"0.8",   "0.06",  "0.4", "0.04", "0.03",  "2.0",   "3.0",
                                        "1.5",   "40.0",  "0.3", "1.8",  "2.2",   "1.6",   "0.5",
                                        "1.0",   "0.2",   "0.3", "0.01", "0.02",  "0.003", "0.9",
                                        "0.004", "0.002", "5.0", "0.04", "0.003", "0.05"};

class Readswq : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.msub = 3;
    c.mch = 3;
    test::fresh_parm(c);
    parm.i = 2;
  }
  void read(const std::string& text) {
    dir_.write("reach.swq", text);
    units().open(kSwqUnit, "reach.swq");
    readswq();
  }
  ScratchDir dir_;
};

TEST_F(Readswq, FullFileIsStoredAsRead) {
  read(swq_file(kFull));
  const int32_t i = 2;
  EXPECT_FLOAT_EQ(parm.rs1(i), 0.8f);
  EXPECT_FLOAT_EQ(parm.rs2(i), 0.06f);
  EXPECT_FLOAT_EQ(parm.rs3(i), 0.4f);
  EXPECT_FLOAT_EQ(parm.rs4(i), 0.04f);
  EXPECT_FLOAT_EQ(parm.rs5(i), 0.03f);
  EXPECT_FLOAT_EQ(parm.rs6(i), 2.0f);
  EXPECT_FLOAT_EQ(parm.rs7(i), 3.0f);
  EXPECT_FLOAT_EQ(parm.rk1(i), 1.5f);
  EXPECT_FLOAT_EQ(parm.rk2(i), 40.0f);
  EXPECT_FLOAT_EQ(parm.rk3(i), 0.3f);
  EXPECT_FLOAT_EQ(parm.rk4(i), 1.8f);
  EXPECT_FLOAT_EQ(parm.rk5(i), 2.2f);
  EXPECT_FLOAT_EQ(parm.rk6(i), 1.6f);
  EXPECT_FLOAT_EQ(parm.bc1(i), 0.5f);
  EXPECT_FLOAT_EQ(parm.bc2(i), 1.0f);
  EXPECT_FLOAT_EQ(parm.bc3(i), 0.2f);
  EXPECT_FLOAT_EQ(parm.bc4(i), 0.3f);
  EXPECT_FLOAT_EQ(parm.chpst_rea(i), 0.01f);
  EXPECT_FLOAT_EQ(parm.chpst_vol(i), 0.02f);
  EXPECT_FLOAT_EQ(parm.chpst_koc(i), 0.003f);
  EXPECT_FLOAT_EQ(parm.chpst_stl(i), 0.9f);
  EXPECT_FLOAT_EQ(parm.chpst_rsp(i), 0.004f);
  EXPECT_FLOAT_EQ(parm.chpst_mix(i), 0.002f);
  EXPECT_FLOAT_EQ(parm.sedpst_conc(i), 5.0f);
  EXPECT_FLOAT_EQ(parm.sedpst_rea(i), 0.04f);
  EXPECT_FLOAT_EQ(parm.sedpst_bry(i), 0.003f);
  EXPECT_FLOAT_EQ(parm.sedpst_act(i), 0.05f);
  // only reach 2 is written
  EXPECT_EQ(parm.rs1(1), 0.0f);
  EXPECT_EQ(parm.rs1(3), 0.0f);
  EXPECT_FALSE(units().is_open(kSwqUnit));
}

// An empty file, a missing file and a file of headings only give the full set of defaults
// (rk3 has none); with hourly routing (ievent 3) thirteen of them are per hour, with ievent 2
// (sub-daily rainfall, daily routing) none is.
TEST_F(Readswq, DefaultsDailyAndHourly) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no such file
    int32_t ievent;
    float per;  // divisor of the hourly rates
  };
  const Case cases[] = {{"empty, daily", "", 0, 1.0f},
                        {"missing, daily", nullptr, 0, 1.0f},
                        {"headings only, ievent 2", " .swq\nNutrient\n", 2, 1.0f},
                        {"empty, hourly", "", 3, 24.0f}};
  for (const Case& c : cases) {
    SetUp();
    parm.ievent = c.ievent;
    if (c.text) {
      read(c.text);
    } else {
      units().open(kSwqUnit, "none.swq");
      readswq();
    }
    const int32_t i = 2;
    EXPECT_FLOAT_EQ(parm.rs1(i), 1.0f / c.per) << c.name;
    EXPECT_FLOAT_EQ(parm.rs2(i), 0.05f / c.per) << c.name;
    EXPECT_FLOAT_EQ(parm.rs3(i), 0.5f / c.per) << c.name;
    EXPECT_FLOAT_EQ(parm.rs4(i), 0.05f / c.per) << c.name;
    EXPECT_FLOAT_EQ(parm.rs5(i), 0.05f / c.per) << c.name;
    EXPECT_FLOAT_EQ(parm.rk1(i), 1.71f / c.per) << c.name;
    EXPECT_FLOAT_EQ(parm.rk2(i), 50.0f / c.per) << c.name;
    EXPECT_EQ(parm.rk3(i), 0.0f) << c.name;
    EXPECT_FLOAT_EQ(parm.rk4(i), 2.0f / c.per) << c.name;
    EXPECT_FLOAT_EQ(parm.bc1(i), 0.55f / c.per) << c.name;
    EXPECT_FLOAT_EQ(parm.bc2(i), 1.1f / c.per) << c.name;
    EXPECT_FLOAT_EQ(parm.bc3(i), 0.21f / c.per) << c.name;
    EXPECT_FLOAT_EQ(parm.bc4(i), 0.35f / c.per) << c.name;
    // never per hour
    EXPECT_FLOAT_EQ(parm.rs6(i), 2.5f) << c.name;
    EXPECT_FLOAT_EQ(parm.rs7(i), 2.5f) << c.name;
    EXPECT_FLOAT_EQ(parm.rk5(i), 2.0f) << c.name;
    EXPECT_FLOAT_EQ(parm.rk6(i), 1.71f) << c.name;
    EXPECT_FLOAT_EQ(parm.chpst_rea(i), 0.007f) << c.name;
    EXPECT_FLOAT_EQ(parm.chpst_vol(i), 0.01f) << c.name;
    EXPECT_EQ(parm.chpst_koc(i), 0.0f) << c.name;
    EXPECT_FLOAT_EQ(parm.chpst_stl(i), 1.0f) << c.name;
    EXPECT_FLOAT_EQ(parm.chpst_rsp(i), 0.002f) << c.name;
    EXPECT_FLOAT_EQ(parm.chpst_mix(i), 0.001f) << c.name;
    EXPECT_EQ(parm.sedpst_conc(i), 0.0f) << c.name;
    EXPECT_FLOAT_EQ(parm.sedpst_rea(i), 0.05f) << c.name;
    EXPECT_FLOAT_EQ(parm.sedpst_bry(i), 0.002f) << c.name;
    EXPECT_FLOAT_EQ(parm.sedpst_act(i), 0.03f) << c.name;
    EXPECT_FALSE(units().is_open(kSwqUnit)) << c.name;
  }
}

// Values as read under hourly routing: the rates of the in-stream processes (rk3 included)
// are divided by 24, the others are not.
TEST_F(Readswq, HourlyRoutingDividesTheReadRates) {
  parm.ievent = 3;
  read(swq_file(kFull));
  EXPECT_FLOAT_EQ(parm.rs1(2), 0.8f / 24.0f);
  EXPECT_FLOAT_EQ(parm.rk3(2), 0.3f / 24.0f);
  EXPECT_FLOAT_EQ(parm.bc4(2), 0.3f / 24.0f);
  EXPECT_FLOAT_EQ(parm.rs6(2), 2.0f);
  EXPECT_FLOAT_EQ(parm.rk5(2), 2.2f);
  EXPECT_FLOAT_EQ(parm.rk6(2), 1.6f);
  EXPECT_FLOAT_EQ(parm.chpst_rea(2), 0.01f);
  EXPECT_FLOAT_EQ(parm.sedpst_act(2), 0.05f);
}

// Rate constants take their default at or below 0, the pesticide constants at or below 1e-6.
TEST_F(Readswq, DefaultThresholds) {
  struct Case {
    size_t index;  // in kFull
    const char* value;
    float (*stored)();
    float expected;
    const char* warning;
  };
  const Case cases[] = {
      {0, "0.0", [] { return parm.rs1(2); }, 1.0f, ""},
      {0, "-0.5", [] { return parm.rs1(2); }, 1.0f,
       "kavo: warning: reach.swq: line 3: the local algal settling rate RS1 [m/day] -0.5 is "
       "negative: taken as 1\n"},
      {0, "1.0e-7", [] { return parm.rs1(2); }, 1.0e-7f, ""},
      {9, "0.0", [] { return parm.rk3(2); }, 0.0f, ""},  // rk3 has no default
      {17, "1.0e-6", [] { return parm.chpst_rea(2); }, 0.007f, ""},
      {17, "2.0e-6", [] { return parm.chpst_rea(2); }, 2.0e-6f, ""},
      {19, "-0.01", [] { return parm.chpst_koc(2); }, 0.0f,
       "kavo: warning: reach.swq: line 23: the pesticide partition coefficient CHPST_KOC [m3/g] "
       "-0.01 is negative: taken as 0\n"},
      {23, "-3.0", [] { return parm.sedpst_conc(2); }, 0.0f,
       "kavo: warning: reach.swq: line 27: the initial bed-sediment pesticide concentration "
       "SEDPST_CONC [mg/m3] -3 is negative: taken as 0\n"},
      {26, "1.0e-6", [] { return parm.sedpst_act(2); }, 0.03f, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    std::vector<std::string> v = kFull;
    v[c.index] = c.value;
    testing::internal::CaptureStderr();
    read(swq_file(v));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warning)
        << "line " << c.index + 3 << ": " << c.value;
    EXPECT_FLOAT_EQ(c.stored(), c.expected) << "line " << c.index + 3 << ": " << c.value;
  }
}

// An unreadable value keeps its previous content (0, then its default) and the next lines are
// read in their places; a file ending inside the pesticide lines leaves the rest at defaults.
TEST_F(Readswq, UnreadableValueAndEarlyEnd) {
  std::vector<std::string> v = kFull;
  v[1] = "x.06";  // rs2
  v[20] = "O.9";  // chpst_stl
  testing::internal::CaptureStderr();
  read(swq_file(v));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kavo: warning: reach.swq: line 4: \"x.06\" is not a real number: the value is left as "
            "it was\n"
            "kavo: warning: reach.swq: line 24: \"O.9\" is not a real number: the value is left as "
            "it was\n");
  EXPECT_FLOAT_EQ(parm.rs2(2), 0.05f);
  EXPECT_FLOAT_EQ(parm.rs3(2), 0.4f);
  EXPECT_FLOAT_EQ(parm.chpst_stl(2), 1.0f);
  EXPECT_FLOAT_EQ(parm.chpst_rsp(2), 0.004f);
  EXPECT_FLOAT_EQ(parm.sedpst_act(2), 0.05f);

  SetUp();
  v = kFull;
  v.resize(20);  // up to chpst_koc
  read(swq_file(v));
  EXPECT_FLOAT_EQ(parm.chpst_koc(2), 0.003f);
  EXPECT_FLOAT_EQ(parm.chpst_stl(2), 1.0f);
  EXPECT_FLOAT_EQ(parm.sedpst_act(2), 0.03f);
  EXPECT_FALSE(units().is_open(kSwqUnit));
}

// A negative CBOD settling loss (rk3, which has no default) would make oxygen demand out of
// nothing: the run ends naming the line and the value.
TEST_F(Readswq, NegativeSettlingLossIsRefused) {
  std::vector<std::string> v = kFull;
  v[9] = "-0.3";
  const InputError e = test::input_error_of([&] { read(swq_file(v)); });
  EXPECT_EQ(e.file(), "reach.swq");
  EXPECT_EQ(e.line(), 12);
  EXPECT_EQ(e.found(), "-0.3");
}

TEST_F(Readswq, ReachNumberOutsideTheReachArraysIsRefused) {
  for (int32_t reach : {0, 4}) {
    SetUp();
    parm.i = reach;
    const InputError e = test::input_error_of([&] { read(swq_file(kFull)); });
    EXPECT_NE(std::string(e.what()).find("reach.swq: reach number " + std::to_string(reach)),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace kavo
