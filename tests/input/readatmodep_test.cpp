// Atmospheric deposition file: layout, implied decimals, the basin nitrate for blank values,
// short files, bad values, and the tables kept over the reset routines of a re-run.
#include <gtest/gtest.h>

#include <string>

#include "common/error.h"
#include "common/text.h"
#include "common/units.h"
#include "input/input.h"
#include "state/parm.h"
#include "state/state.h"
#include "support/test_support.h"

namespace kavo {
namespace {

constexpr const char* kHeadings = "Atmospheric deposition\nline 2\nline 3\nline 4\nline 5\n";

void setup(const char* file) {
  test::Counts c;
  c.msub = 4;
  test::fresh_parm(c);
  parm.subtot = 3;
  parm.rcn = 0.8f;
  parm.atmofile = fixed_width(file, 13);
  for (int32_t j = 1; j <= 4; ++j) {  // values the reader must replace
    parm.rammo_sub(j) = -99.0f;
    parm.rcn_sub(j) = -99.0f;
  }
}

// No file: 0 ammonium and 1.0 mg/L nitrate, whatever the basin value.
TEST(Readatmodep, NoFile) {
  test::ScratchDir dir;
  setup("");
  readatmodep();
  for (int32_t j = 1; j <= 3; ++j) {
    EXPECT_EQ(parm.rammo_sub(j), 0.0f);
    EXPECT_EQ(parm.rcn_sub(j), 1.0f);
  }
  EXPECT_FALSE(units().is_open(127));
}

// Values of "(8X,2F10.3)": three implied decimals, a zero or negative nitrate takes the basin
// value; the name is lower-cased and the unit stays open.
TEST(Readatmodep, Values) {
  test::ScratchDir dir;
  dir.write("atmo.dat", std::string(kHeadings) +
                            "sub 1       0.250     1.250\n"
                            "sub 2         150       150\n"
                            "sub 3       0.000    -0.400\n");
  setup("ATMO.DAT");
  testing::internal::CaptureStderr();
  readatmodep();
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "kavo: warning: atmo.dat: line 8: the nitrate-N concentration in rain -0.4 is negative: "
      "taken as the basin's 0.8 mg/L\n");
  EXPECT_FLOAT_EQ(parm.rammo_sub(1), 0.25f);
  EXPECT_FLOAT_EQ(parm.rcn_sub(1), 1.25f);
  EXPECT_FLOAT_EQ(parm.rammo_sub(2), 0.15f);
  EXPECT_FLOAT_EQ(parm.rcn_sub(2), 0.15f);
  EXPECT_EQ(parm.rammo_sub(3), 0.0f);
  EXPECT_FLOAT_EQ(parm.rcn_sub(3), 0.8f);
  EXPECT_TRUE(units().is_open(127));

  // the reset routines of a calibration re-run leave the tables as read
  zero0();
  zero1();
  zero2();
  zeroini();
  EXPECT_FLOAT_EQ(parm.rammo_sub(1), 0.25f);
  EXPECT_FLOAT_EQ(parm.rcn_sub(2), 0.15f);
}

// A file shorter than the subbasins: the subbasins it lacks get 0 ammonium and the basin's
// rain nitrate, with one warning naming the first line missing; so does a file with the
// headings alone.
TEST(Readatmodep, ShortFileGivesTheBasinValues) {
  struct Case {
    int lines;  // subbasin lines the file holds
    const char* lacking;
  };
  const Case cases[] = {
      {1, "subbasins 2 to 3 take"}, {0, "subbasins 1 to 3 take"}, {2, "subbasin 3 takes"}};
  for (const Case& c : cases) {
    test::ScratchDir dir;
    const std::string name = "short" + std::to_string(c.lines) + ".dat";
    std::string body;
    for (int k = 0; k < c.lines; ++k) body += "sub k       0.250     1.250\n";
    dir.write(name, kHeadings + body);
    setup(name.c_str());
    testing::internal::CaptureStderr();
    readatmodep();
    const std::string err = testing::internal::GetCapturedStderr();
    const int first = c.lines + 1;
    EXPECT_EQ(err, "kavo: warning: " + name + ": line " + std::to_string(5 + first) +
                       ": the file ends before the line of subbasin " + std::to_string(first) +
                       " of 3: " + c.lacking +
                       " no ammonium and the basin's rain nitrate 0.8 mg/L\n");
    for (int32_t j = 1; j < first; ++j) EXPECT_FLOAT_EQ(parm.rcn_sub(j), 1.25f) << j;
    for (int32_t j = first; j <= 3; ++j) {
      EXPECT_EQ(parm.rammo_sub(j), 0.0f) << j;
      EXPECT_EQ(parm.rcn_sub(j), 0.8f) << j;
    }
  }
}

// A letter in a value ends the run naming the file and the line; so does a named file whose
// headings are missing.
TEST(Readatmodep, BadInput) {
  {
    test::ScratchDir dir;
    dir.write("atmo.dat", std::string(kHeadings) +
                              "sub 1       0.250     1.250\n"
                              "sub 2       0.2x0     1.000\n");
    setup("atmo.dat");
    const InputError e = test::input_error_of([] { readatmodep(); });
    EXPECT_EQ(e.file(), "atmo.dat");
    EXPECT_EQ(e.line(), 7);
    EXPECT_NE(std::string(e.what()).find("0.2x0"), std::string::npos) << e.what();
  }
  {
    test::ScratchDir dir;
    dir.write("atmo.dat", "two\nheadings\n");
    setup("atmo.dat");
    const InputError e = test::input_error_of([] { readatmodep(); });
    EXPECT_EQ(e.file(), "atmo.dat");
    EXPECT_EQ(e.found(), "end of file");
  }
  {
    // a negative ammonium concentration would take nitrogen out of the soil on rainy days
    test::ScratchDir dir;
    dir.write("atmo.dat", std::string(kHeadings) + "sub 1      -0.100     1.250\n");
    setup("atmo.dat");
    const InputError e = test::input_error_of([] { readatmodep(); });
    EXPECT_EQ(e.file(), "atmo.dat");
    EXPECT_EQ(e.line(), 6);
    EXPECT_EQ(e.found(), "-0.1");
  }
  {
    test::ScratchDir dir;
    setup("absent.dat");
    const InputError e = test::input_error_of([] { readatmodep(); });
    EXPECT_EQ(e.file(), "absent.dat");
  }
}

}  // namespace
}  // namespace kavo
