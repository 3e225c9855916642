// Point-source record files of the monthly, yearly and constant record commands: the search for
// the first simulated year, the filling in file order, the early end, the mandatory headings
// and constant line, and the input-error factor of the constant loads.
#include <gtest/gtest.h>

#include <string>

#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"
#include "state/state.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::ScratchDir;

const std::string kHeadings =
    "Point source file\nmonthly loads\n\n\nline 5\n MO YEAR   FLOCNST ...\n";

// One record line: the date fields, the water load `flow`, and loads 2 .. 18 equal to k x 10
// plus a tenth of the flow (so that every table shows which line it came from).
std::string record(const std::string& date, float flow) {
  std::string s = date + " " + std::to_string(flow);
  for (int k = 2; k <= 18; ++k) s += " " + std::to_string(k * 10.0f + flow / 10.0f);
  return s + "\n";
}

class RecordFiles : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mrecm = 2;
    c.mrecy = 2;
    c.mrecc = 2;
    c.myr = 3;  // one year
    test::fresh_parm(c);
    parm.nbyr = 1;
    parm.iyr = 2001;
    parm.i = 2;
  }
  void read(int unit, const std::string& text, void (*reader)()) {
    dir_.write("point.dat", text);
    units().open(unit, "point.dat");
    reader();
  }
  InputError error_of(int unit, const std::string& text, void (*reader)()) {
    return test::input_error_of([&] { read(unit, text, reader); });
  }
  ScratchDir dir_;
};

// Monthly lines from two years before iyr: the January line of iyr lands in (set, 1, 1), then
// month after month up to simulation year nbyr + 2, every load in its table.
TEST_F(RecordFiles, MonthlySearchAndFill) {
  std::string text = kHeadings;
  for (int y = 1999; y <= 2004; ++y)
    for (int m = 1; m <= 12; ++m)
      text += record(std::to_string(m) + " " + std::to_string(y), y * 100.0f + m);
  read(kRecmonUnit, text, readmon);
  for (int32_t y = 1; y <= 3; ++y) {
    for (int32_t m = 1; m <= 12; ++m) {
      const float flow = (2000 + y) * 100.0f + m;
      EXPECT_FLOAT_EQ(parm.flomon(2, y, m), flow) << y << " " << m;
      EXPECT_FLOAT_EQ(parm.sedmon(2, y, m), 20.0f + flow / 10.0f) << y << " " << m;
    }
  }
  const float dec = 200312.0f;  // December of simulation year 3
  EXPECT_FLOAT_EQ(parm.orgnmon(2, 3, 12), 30.0f + dec / 10.0f);
  EXPECT_FLOAT_EQ(parm.orgpmon(2, 3, 12), 40.0f + dec / 10.0f);
  EXPECT_FLOAT_EQ(parm.no3mon(2, 3, 12), 50.0f + dec / 10.0f);
  EXPECT_FLOAT_EQ(parm.nh3mon(2, 3, 12), 60.0f + dec / 10.0f);
  EXPECT_FLOAT_EQ(parm.no2mon(2, 3, 12), 70.0f + dec / 10.0f);
  EXPECT_FLOAT_EQ(parm.minpmon(2, 3, 12), 80.0f + dec / 10.0f);
  EXPECT_FLOAT_EQ(parm.cbodmon(2, 3, 12), 90.0f + dec / 10.0f);
  EXPECT_FLOAT_EQ(parm.disoxmon(2, 3, 12), 100.0f + dec / 10.0f);
  EXPECT_FLOAT_EQ(parm.chlamon(2, 3, 12), 110.0f + dec / 10.0f);
  EXPECT_FLOAT_EQ(parm.solpstmon(2, 3, 12), 120.0f + dec / 10.0f);
  EXPECT_FLOAT_EQ(parm.srbpstmon(2, 3, 12), 130.0f + dec / 10.0f);
  EXPECT_FLOAT_EQ(parm.bactpmon(2, 3, 12), 140.0f + dec / 10.0f);
  EXPECT_FLOAT_EQ(parm.bactlpmon(2, 3, 12), 150.0f + dec / 10.0f);
  EXPECT_FLOAT_EQ(parm.cmtl1mon(2, 3, 12), 160.0f + dec / 10.0f);
  EXPECT_FLOAT_EQ(parm.cmtl2mon(2, 3, 12), 170.0f + dec / 10.0f);
  EXPECT_FLOAT_EQ(parm.cmtl3mon(2, 3, 12), 180.0f + dec / 10.0f);
  EXPECT_EQ(parm.flomon(1, 1, 1), 0.0f);
  EXPECT_FALSE(units().is_open(kRecmonUnit));
}

// The first line of year iyr is month 1 whatever its month field; later lines follow in file
// order, and the end of the file leaves the months not reached at their start values.
TEST_F(RecordFiles, MonthlyFromAMarchLineAndAnEarlyEnd) {
  std::string text = kHeadings + record("12 2000", 1.0f);
  for (int m = 3; m <= 12; ++m) text += record(std::to_string(m) + " 2001", 300.0f + m);
  text += record("1 2002", 401.0f);
  read(kRecmonUnit, text, readmon);
  EXPECT_FLOAT_EQ(parm.flomon(2, 1, 1), 303.0f);   // March
  EXPECT_FLOAT_EQ(parm.flomon(2, 1, 10), 312.0f);  // December, two months early
  EXPECT_FLOAT_EQ(parm.flomon(2, 1, 11), 401.0f);  // January of the next year
  EXPECT_EQ(parm.flomon(2, 1, 12), 0.0f);
  EXPECT_EQ(parm.flomon(2, 2, 1), 0.0f);
  EXPECT_EQ(parm.cmtl3mon(2, 1, 12), 0.0f);
}

// Yearly lines: search for iyr, then the following years in file order; a run of five years
// with lines for iyr and the two after fills simulation years 1 to 3 only.
TEST_F(RecordFiles, YearlySearchAndEarlyEnd) {
  test::Counts c;
  c.mrecy = 2;
  c.myr = 7;
  test::fresh_parm(c);
  parm.nbyr = 5;
  parm.iyr = 2001;
  parm.i = 2;
  std::string text = kHeadings;
  for (int y = 1998; y <= 2003; ++y) text += record(std::to_string(y), static_cast<float>(y));
  read(kRecyearUnit, text, readyr);
  for (int32_t y = 1; y <= 3; ++y) {
    EXPECT_FLOAT_EQ(parm.floyr(2, y), 2000.0f + y) << y;
    EXPECT_FLOAT_EQ(parm.cmtl3yr(2, y), 180.0f + (2000.0f + y) / 10.0f) << y;
    EXPECT_FLOAT_EQ(parm.bactpyr(2, y), 140.0f + (2000.0f + y) / 10.0f) << y;
  }
  for (int32_t y = 4; y <= 7; ++y) EXPECT_EQ(parm.floyr(2, y), 0.0f) << y;
  EXPECT_FALSE(units().is_open(kRecyearUnit));
}

// A file without a line of the first simulated year ends the run naming the file, the year and
// the line after the last.
TEST_F(RecordFiles, MissingFirstYearEndsTheRun) {
  const std::string mon = kHeadings + record("1 1999", 1.0f) + record("2 1999", 2.0f);
  const InputError m = error_of(kRecmonUnit, mon, readmon);
  EXPECT_EQ(m.file(), "point.dat");
  EXPECT_EQ(m.line(), 9);
  EXPECT_EQ(m.found(), "end of file");
  EXPECT_NE(m.expected().find("2001"), std::string::npos) << m.what();

  SetUp();
  const std::string yr = kHeadings + record("2002", 1.0f) + record("2003", 2.0f);
  const InputError y = error_of(kRecyearUnit, yr, readyr);
  EXPECT_EQ(y.line(), 9);
  EXPECT_NE(y.expected().find("2001"), std::string::npos) << y.what();

  SetUp();
  const InputError empty = error_of(kRecyearUnit, kHeadings, readyr);
  EXPECT_EQ(empty.line(), 7);
}

// The constant line: 18 loads in the order of the tables; headings and load line mandatory.
TEST_F(RecordFiles, ConstantLoads) {
  read(kReccnstUnit, kHeadings + record("", 5.0f), readcnst);
  EXPECT_FLOAT_EQ(parm.flocnst(2), 5.0f);
  EXPECT_FLOAT_EQ(parm.sedcnst(2), 20.5f);
  EXPECT_FLOAT_EQ(parm.orgncnst(2), 30.5f);
  EXPECT_FLOAT_EQ(parm.orgpcnst(2), 40.5f);
  EXPECT_FLOAT_EQ(parm.no3cnst(2), 50.5f);
  EXPECT_FLOAT_EQ(parm.nh3cnst(2), 60.5f);
  EXPECT_FLOAT_EQ(parm.no2cnst(2), 70.5f);
  EXPECT_FLOAT_EQ(parm.minpcnst(2), 80.5f);
  EXPECT_FLOAT_EQ(parm.cbodcnst(2), 90.5f);
  EXPECT_FLOAT_EQ(parm.disoxcnst(2), 100.5f);
  EXPECT_FLOAT_EQ(parm.chlacnst(2), 110.5f);
  EXPECT_FLOAT_EQ(parm.solpstcnst(2), 120.5f);
  EXPECT_FLOAT_EQ(parm.srbpstcnst(2), 130.5f);
  EXPECT_FLOAT_EQ(parm.bactpcnst(2), 140.5f);
  EXPECT_FLOAT_EQ(parm.bactlpcnst(2), 150.5f);
  EXPECT_FLOAT_EQ(parm.cmtl1cnst(2), 160.5f);
  EXPECT_FLOAT_EQ(parm.cmtl2cnst(2), 170.5f);
  EXPECT_FLOAT_EQ(parm.cmtl3cnst(2), 180.5f);
  EXPECT_EQ(parm.flocnst(1), 0.0f);
  EXPECT_FALSE(units().is_open(kReccnstUnit));
}

// Under input-error sampling each constant load is multiplied by
// 1 + (bias + spread x sample) / 100; with zero bias and spread it is unchanged.
TEST_F(RecordFiles, ConstantLoadsUnderInputErrorSampling) {
  parm.iclb = 9;
  allocate_input_errors();
  read(kReccnstUnit, kHeadings + record("", 5.0f), readcnst);
  EXPECT_FLOAT_EQ(parm.flocnst(2), 5.0f);
  EXPECT_FLOAT_EQ(parm.cmtl3cnst(2), 180.5f);

  SetUp();
  parm.iclb = 9;
  allocate_input_errors();
  parm.stpcst(2, 1, 1) = 10.0f;    // +10 % on the water
  parm.stpcst(2, 18, 1) = -50.0f;  // -50 % on metal 3
  read(kReccnstUnit, kHeadings + record("", 5.0f), readcnst);
  // the sample of the sampler as built is 0: only the bias acts
  EXPECT_FLOAT_EQ(parm.flocnst(2), static_cast<float>(5.0 * (1.0 + (10.0 + 0.0) / 100.0)));
  EXPECT_FLOAT_EQ(parm.sedcnst(2), 20.5f);
  EXPECT_FLOAT_EQ(parm.cmtl3cnst(2), 90.25f);
}

// Bad input: the heading lines and the constant line are mandatory, and an unreadable value in
// any record file ends the run naming its line.
TEST_F(RecordFiles, BadInputNamesFileAndLine) {
  struct Case {
    const char* name;
    int unit;
    void (*reader)();
    std::string text;
    int line;
  };
  const Case cases[] = {
      {"constant without its load line", kReccnstUnit, readcnst, kHeadings, 7},
      {"constant with a short load line", kReccnstUnit, readcnst, kHeadings + " 1 2 3\n", 8},
      {"constant with five headings", kReccnstUnit, readcnst, "a\nb\nc\nd\ne\n", 6},
      {"letter in a constant load", kReccnstUnit, readcnst,
       kHeadings + " 1 2 3 4 5 6 7 8 9 1O 11 12 13 14 15 16 17 18\n", 7},
      {"monthly with three headings", kRecmonUnit, readmon, "a\nb\nc\n", 4},
      {"letter while searching", kRecmonUnit, readmon, kHeadings + record("1 199x", 1.0f), 7},
      {"letter after the first year", kRecmonUnit, readmon,
       kHeadings + record("1 2001", 1.0f) + record("2 2001", 2.0f) + " 3 2001 x\n", 9},
      {"letter in a yearly load", kRecyearUnit, readyr,
       kHeadings + record("2001", 1.0f) + "2002 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 l8\n", 8},
  };
  for (const Case& c : cases) {
    SetUp();
    const InputError e = error_of(c.unit, c.text, c.reader);
    EXPECT_EQ(e.file(), "point.dat") << c.name << ": " << e.what();
    EXPECT_EQ(e.line(), c.line) << c.name << ": " << e.what();
  }
}

TEST_F(RecordFiles, RecordSetNumberOutsideTheTablesIsRefused) {
  struct Case {
    int unit;
    void (*reader)();
    const char* what;
  };
  const Case cases[] = {{kRecmonUnit, readmon, "monthly record set number"},
                        {kRecyearUnit, readyr, "yearly record set number"},
                        {kReccnstUnit, readcnst, "constant record set number"}};
  for (const Case& c : cases) {
    for (int32_t n : {0, 3}) {
      SetUp();
      parm.i = n;
      const InputError e = error_of(c.unit, kHeadings + record("1 2001", 1.0f), c.reader);
      EXPECT_NE(std::string(e.what()).find(std::string(c.what) + " " + std::to_string(n)),
                std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace kavo
