// Pond and wetland file: every line optional, an unreadable value left at 0 with reading going
// on, the limits of the initial volumes, the defaults, the settling rates per day and the
// initial masses, copied to every HRU of the subbasin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::ScratchDir;

// The 49 lines of a pond and wetland file; values by line number (from 1), headings where the
// layout has them. `value(n, text)` replaces the text of line n.
class PondText {
 public:
  PondText() {
    lines_.assign(49, "       0.000    | value");
    for (int h : {1, 2, 25, 28}) lines_[h - 1] = " heading line";
  }
  PondText& value(int n, const std::string& text) {
    lines_.at(n - 1) = "   " + text + "    | value";
    return *this;
  }
  // The text of the first `keep` lines.
  std::string text(int keep = 49) const {
    std::string s;
    for (int n = 0; n < keep && n < 49; ++n) s += lines_[n] + "\n";
    return s;
  }

 private:
  std::vector<std::string> lines_;
};

// A typical file: ponds and wetlands with every value given.
PondText typical() {
  PondText p;
  p.value(3, "0.4").value(4, "8.0").value(5, "20.0").value(6, "12.0").value(7, "30.0");
  p.value(8, "5.0").value(9, "300").value(10, "50").value(11, "0.3");
  p.value(12, "4").value(13, "9").value(14, "10");
  p.value(15, "3.65").value(16, "7.30").value(17, "36.5").value(18, "18.25");
  p.value(19, "2.0").value(20, "0.5");
  p.value(21, "1.0").value(22, "0.2").value(23, "0.5").value(24, "0.1");
  p.value(26, "5").value(27, "10");
  p.value(29, "0.3").value(30, "4.0").value(31, "10.0").value(32, "6.0").value(33, "20.0");
  p.value(34, "8.0").value(35, "200").value(36, "40").value(37, "0.2");
  p.value(38, "3.65").value(39, "3.65").value(40, "7.3").value(41, "7.3");
  p.value(42, "1.5").value(43, "0.8");
  p.value(44, "2.0").value(45, "0.1").value(46, "1.0").value(47, "0.3");
  p.value(48, "0.7").value(49, "0.8");
  return p;
}

// Subbasin 2 with two HRUs (3 and 4) after the two HRUs of subbasin 1.
void read_pnd(const ScratchDir& dir, const std::string& text, int32_t hrutot = 2) {
  test::Counts c;
  c.mhru = 5;
  c.msub = 3;
  test::fresh_parm(c);
  parm.i = 2;
  parm.nhru = 2;
  parm.hrutot(2) = hrutot;
  dir.write("p.pnd", text);
  units().open(kPndUnit, "p.pnd");
  readpnd();
}

// Every value of the typical file reaches both HRUs of the subbasin, treated as the layout
// says, and no other HRU; the unit is closed.
TEST(Readpnd, TypicalFileToEveryHruOfTheSubbasin) {
  ScratchDir dir;
  read_pnd(dir, typical().text());
  EXPECT_FALSE(units().is_open(kPndUnit));
  for (int32_t j : {3, 4}) {
    EXPECT_FLOAT_EQ(parm.pnd_fr(j), 0.4f);
    EXPECT_FLOAT_EQ(parm.pnd_psa(j), 8.0f);
    EXPECT_FLOAT_EQ(parm.pnd_pvol(j), 20.0f);
    EXPECT_FLOAT_EQ(parm.pnd_esa(j), 12.0f);
    EXPECT_FLOAT_EQ(parm.pnd_evol(j), 30.0f);
    EXPECT_FLOAT_EQ(parm.pnd_vol(j), 5.0f);
    EXPECT_FLOAT_EQ(parm.pnd_sed(j), 300.0f);
    EXPECT_FLOAT_EQ(parm.pnd_nsed(j), 50.0f);
    EXPECT_FLOAT_EQ(parm.pnd_k(j), 0.3f);
    EXPECT_EQ(parm.iflod1(j), 4);
    EXPECT_EQ(parm.iflod2(j), 9);
    EXPECT_EQ(parm.ndtarg(j), 10);
    EXPECT_FLOAT_EQ(parm.psetlp(1, j), 0.01f);  // 3.65 m/year
    EXPECT_FLOAT_EQ(parm.psetlp(2, j), 0.02f);
    EXPECT_FLOAT_EQ(parm.nsetlp(1, j), 0.1f);
    EXPECT_FLOAT_EQ(parm.nsetlp(2, j), 0.05f);
    EXPECT_FLOAT_EQ(parm.chlap(j), 2.0f);
    EXPECT_FLOAT_EQ(parm.seccip(j), 0.5f);
    EXPECT_FLOAT_EQ(parm.pnd_no3(j), 50.0f);  // 1 mg/L in 5 x 10^4 m3
    EXPECT_FLOAT_EQ(parm.pnd_solp(j), 10.0f);
    EXPECT_FLOAT_EQ(parm.pnd_orgn(j), 25.0f);
    EXPECT_FLOAT_EQ(parm.pnd_orgp(j), 5.0f);
    EXPECT_EQ(parm.ipnd1(j), 5);
    EXPECT_EQ(parm.ipnd2(j), 10);
    EXPECT_FLOAT_EQ(parm.wet_fr(j), 0.3f);
    EXPECT_FLOAT_EQ(parm.wet_nsa(j), 4.0f);
    EXPECT_FLOAT_EQ(parm.wet_nvol(j), 10.0f);
    EXPECT_FLOAT_EQ(parm.wet_mxsa(j), 6.0f);
    EXPECT_FLOAT_EQ(parm.wet_mxvol(j), 20.0f);
    EXPECT_FLOAT_EQ(parm.wet_vol(j), 8.0f);
    EXPECT_FLOAT_EQ(parm.wet_sed(j), 200.0f);
    EXPECT_FLOAT_EQ(parm.wet_nsed(j), 40.0f);
    EXPECT_FLOAT_EQ(parm.wet_k(j), 0.2f);
    EXPECT_FLOAT_EQ(parm.psetlw(1, j), 0.01f);
    EXPECT_FLOAT_EQ(parm.psetlw(2, j), 0.01f);
    EXPECT_FLOAT_EQ(parm.nsetlw(1, j), 0.02f);
    EXPECT_FLOAT_EQ(parm.nsetlw(2, j), 0.02f);
    EXPECT_FLOAT_EQ(parm.chlaw(j), 1.5f);
    EXPECT_FLOAT_EQ(parm.secciw(j), 0.8f);
    EXPECT_FLOAT_EQ(parm.wet_no3(j), 160.0f);  // 2 mg/L in 8 x 10^4 m3
    EXPECT_FLOAT_EQ(parm.wet_solp(j), 8.0f);
    EXPECT_FLOAT_EQ(parm.wet_orgn(j), 80.0f);
    EXPECT_FLOAT_EQ(parm.wet_orgp(j), 24.0f);
    EXPECT_FLOAT_EQ(parm.evpnd(j), 0.7f);
    EXPECT_FLOAT_EQ(parm.evwet(j), 0.8f);
  }
  for (int32_t j : {2, 5}) {
    EXPECT_EQ(parm.pnd_fr(j), 0.0f) << j;
    EXPECT_EQ(parm.evpnd(j), 0.0f) << j;
    EXPECT_EQ(parm.ndtarg(j), 0) << j;
  }
}

// Initial volumes above their limits: the pond's cut to the principal volume (and its masses
// with it), the wetland's to 95 % of the normal volume; a principal volume of 0 leaves no
// initial pond water and no initial pond nutrients.
TEST(Readpnd, InitialVolumesWithinTheirLimits) {
  ScratchDir dir;
  PondText p = typical();
  p.value(8, "30.0").value(34, "30.0");
  read_pnd(dir, p.text());
  EXPECT_FLOAT_EQ(parm.pnd_vol(3), 20.0f);
  EXPECT_FLOAT_EQ(parm.pnd_no3(3), 200.0f);
  EXPECT_FLOAT_EQ(parm.wet_vol(3), 9.5f);
  EXPECT_FLOAT_EQ(parm.wet_no3(3), 190.0f);

  p.value(5, "0.0");
  read_pnd(dir, p.text());
  EXPECT_EQ(parm.pnd_vol(4), 0.0f);
  EXPECT_EQ(parm.pnd_no3(4), 0.0f);
  EXPECT_EQ(parm.pnd_orgp(4), 0.0f);
}

// Zero and negative coefficients take their defaults; a project run has no wetlands.
TEST(Readpnd, DefaultsAndProjectRun) {
  ScratchDir dir;
  PondText p = typical();
  p.value(14, "0").value(19, "-1.0").value(20, "0.0").value(42, "0.0").value(43, "-2");
  p.value(48, "0.0").value(49, "-0.1");
  testing::internal::CaptureStderr();
  read_pnd(dir, p.text());
  // 0 asks for the default without a word; a negative coefficient cannot be meant
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kavo: warning: p.pnd: line 19: the pond chlorophyll-a coefficient CHLAP -1 is "
            "negative: taken as 1\n"
            "kavo: warning: p.pnd: line 43: the wetland water-clarity coefficient SECCIW -2 is "
            "negative: taken as 1\n"
            "kavo: warning: p.pnd: line 49: the wetland evaporation coefficient EVWET -0.1 is "
            "negative: taken as 0.6\n");
  EXPECT_EQ(parm.ndtarg(3), 15);
  EXPECT_FLOAT_EQ(parm.chlap(3), 1.0f);
  EXPECT_FLOAT_EQ(parm.seccip(3), 1.0f);
  EXPECT_FLOAT_EQ(parm.chlaw(3), 1.0f);
  EXPECT_FLOAT_EQ(parm.secciw(3), 1.0f);
  EXPECT_FLOAT_EQ(parm.evpnd(3), 0.6f);
  EXPECT_FLOAT_EQ(parm.evwet(3), 0.6f);
  EXPECT_FLOAT_EQ(parm.wet_fr(3), 0.3f);

  test::Counts c;
  c.mhru = 5;
  c.msub = 3;
  test::fresh_parm(c);
  parm.isproj = 2;
  parm.i = 2;
  parm.nhru = 2;
  parm.hrutot(2) = 2;
  dir.write("q.pnd", typical().text());
  units().open(kPndUnit, "q.pnd");
  readpnd();
  EXPECT_EQ(parm.wet_fr(3), 0.0f);
  EXPECT_FLOAT_EQ(parm.wet_nvol(3), 10.0f);
  EXPECT_FLOAT_EQ(parm.pnd_fr(3), 0.4f);
}

// A file that ends early: the values read stand, every later one is 0, and the defaults still
// apply; an empty file gives a subbasin without ponds and wetlands.
struct Ending {
  const char* name;
  int keep;        // lines kept
  float pnd_fr;    // line 3
  float pnd_no3;   // line 21 (kg, from 5 x 10^4 m3)
  int32_t ipnd2;   // line 27
  float wet_nvol;  // line 31
  float evpnd;     // line 48
};

class ReadpndEnding : public testing::TestWithParam<Ending> {};

TEST_P(ReadpndEnding, ValuesNotReadAreZeroOrDefault) {
  const Ending& e = GetParam();
  ScratchDir dir;
  read_pnd(dir, typical().text(e.keep));
  EXPECT_FALSE(units().is_open(kPndUnit));
  EXPECT_FLOAT_EQ(parm.pnd_fr(4), e.pnd_fr);
  EXPECT_FLOAT_EQ(parm.pnd_no3(4), e.pnd_no3);
  EXPECT_EQ(parm.ipnd2(4), e.ipnd2);
  EXPECT_FLOAT_EQ(parm.wet_nvol(4), e.wet_nvol);
  EXPECT_FLOAT_EQ(parm.evpnd(4), e.evpnd);
  EXPECT_FLOAT_EQ(parm.evwet(4), e.keep >= 49 ? 0.8f : 0.6f);
  EXPECT_EQ(parm.ndtarg(4), e.keep >= 14 ? 10 : 15);
  EXPECT_FLOAT_EQ(parm.chlaw(4), e.keep >= 42 ? 1.5f : 1.0f);
}

const Ending kEndings[] = {
    {"Empty", 0, 0.0f, 0.0f, 0, 0.0f, 0.6f},
    {"AfterTheHeadings", 2, 0.0f, 0.0f, 0, 0.0f, 0.6f},
    {"InsideThePondValues", 12, 0.4f, 0.0f, 0, 0.0f, 0.6f},
    {"BeforeTheSettlingSeason", 24, 0.4f, 50.0f, 0, 0.0f, 0.6f},
    {"InsideTheWetlandValues", 33, 0.4f, 50.0f, 10, 10.0f, 0.6f},
    {"BeforeTheWetlandEvaporation", 48, 0.4f, 50.0f, 10, 10.0f, 0.7f},
    {"Complete", 49, 0.4f, 50.0f, 10, 10.0f, 0.7f},
};

INSTANTIATE_TEST_SUITE_P(Readpnd, ReadpndEnding, testing::ValuesIn(kEndings),
                         [](const testing::TestParamInfo<Ending>& info) {
                           return std::string(info.param.name);
                         });

// An unreadable value stays 0 (or takes its default) and the next line is read as usual.
TEST(Readpnd, LetterInAValueLeavesItZeroAndReadsOn) {
  ScratchDir dir;
  PondText p = typical();
  p.value(5, "2x.0").value(14, "1o").value(27, "ten").value(48, "O.7");
  testing::internal::CaptureStderr();
  read_pnd(dir, p.text());
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "kavo: warning: p.pnd: line 5: \"2x.0\" is not a real number: the value is left as it "
      "was\n"
      "kavo: warning: p.pnd: line 14: \"1o\" is not an integer: the value is left as it was\n"
      "kavo: warning: p.pnd: line 27: \"ten\" is not an integer: the value is left as it was\n"
      "kavo: warning: p.pnd: line 48: \"O.7\" is not a real number: the value is left as it "
      "was\n");
  EXPECT_EQ(parm.pnd_pvol(3), 0.0f);
  EXPECT_FLOAT_EQ(parm.pnd_esa(3), 12.0f);  // the next line
  EXPECT_EQ(parm.pnd_vol(3), 0.0f);         // limited by the principal volume left at 0
  EXPECT_EQ(parm.ndtarg(3), 15);
  EXPECT_FLOAT_EQ(parm.psetlp(1, 3), 0.01f);
  EXPECT_EQ(parm.ipnd1(3), 5);
  EXPECT_EQ(parm.ipnd2(3), 0);
  EXPECT_FLOAT_EQ(parm.wet_fr(3), 0.3f);
  EXPECT_FLOAT_EQ(parm.evpnd(3), 0.6f);
  EXPECT_FLOAT_EQ(parm.evwet(3), 0.8f);
}

// A subbasin without HRUs receives nothing, and the file is closed all the same.
TEST(Readpnd, SubbasinWithoutHrus) {
  ScratchDir dir;
  read_pnd(dir, typical().text(), 0);
  EXPECT_FALSE(units().is_open(kPndUnit));
  for (int32_t j = 1; j <= 5; ++j) {
    EXPECT_EQ(parm.pnd_fr(j), 0.0f);
    EXPECT_EQ(parm.ndtarg(j), 0);
  }
}

}  // namespace
}  // namespace kavo
