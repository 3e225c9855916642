#include <gtest/gtest.h>

#include <cstdio>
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

// One "(6F10.1)" line.
std::string f10_line(const std::vector<float>& v) {
  std::string s;
  char buf[16];
  for (float x : v) {
    std::snprintf(buf, sizeof buf, "%10.1f", x);
    s += buf;
  }
  return s + "\n";
}

const std::string kHeadings = "Water use\nWithdrawals\n[10^4 m3/day]\n";

// Subbasin 2 with two HRUs (3 and 4) after two HRUs of subbasin 1.
void read_wus(const ScratchDir& dir, const std::string& text) {
  test::Counts c;
  c.mhru = 4;
  c.msub = 3;
  test::fresh_parm(c);
  parm.i = 2;
  parm.nhru = 2;
  parm.hrutot(2) = 2;
  dir.write("a.wus", text);
  units().open(kWusUnit, "a.wus");
  readwus();
}

// A July pond withdrawal of 2.0 shared by HRU fractions 0.25 and 0.75: 0.5 and 1.5.
TEST(Readwus, PondWithdrawalSharedByHruFraction) {
  ScratchDir dir;
  const std::vector<float> zeros(6, 0.0f);
  read_wus(dir, kHeadings + f10_line(zeros) + f10_line({2.0f, 0, 0, 0, 0, 0}) +
                    f10_line({1, 2, 3, 4, 5, 6}) + f10_line(zeros) + f10_line(zeros) +
                    f10_line({0, 0, 0, 0, 0, 0.4f}) + f10_line({0.3f, 0, 0, 0, 0, 0}));
  EXPECT_EQ(parm.ihru, 4);
  EXPECT_FLOAT_EQ(parm.wupnd(7, 3), 2.0f);
  EXPECT_FLOAT_EQ(parm.wupnd(7, 4), 2.0f);
  EXPECT_FLOAT_EQ(parm.wupnd(7, 2), 0.0f);  // not of this subbasin
  EXPECT_FLOAT_EQ(parm.wurch(3, 2), 3.0f);
  EXPECT_FLOAT_EQ(parm.wurch(7, 2), 0.0f);
  EXPECT_FLOAT_EQ(parm.wushal(12, 4), 0.4f);
  EXPECT_FLOAT_EQ(parm.wudeep(1, 3), 0.3f);
  EXPECT_FALSE(units().is_open(kWusUnit));

  parm.nhru = 4;
  parm.hru_fr(3) = 0.25f;
  parm.hru_fr(4) = 0.75f;
  parm.divmax.fill(1.0f);
  h2omgt_init();
  EXPECT_FLOAT_EQ(parm.wupnd(7, 3), 0.5f);
  EXPECT_FLOAT_EQ(parm.wupnd(7, 4), 1.5f);
  EXPECT_FLOAT_EQ(parm.wushal(12, 4), 0.3f);
  EXPECT_FLOAT_EQ(parm.wudeep(1, 3), 0.075f);
  EXPECT_FLOAT_EQ(parm.wurch(3, 2), 3.0f);  // the reach's share is not split
}

// Every line is optional: headings only, or a file that ends within the aquifer lines.
TEST(Readwus, MissingLinesAreZeroWithdrawals) {
  {
    ScratchDir dir;
    read_wus(dir, kHeadings);
    for (int m = 1; m <= 12; ++m) {
      EXPECT_FLOAT_EQ(parm.wurch(m, 2), 0.0f);
      EXPECT_FLOAT_EQ(parm.wupnd(m, 3), 0.0f);
    }
  }
  {
    ScratchDir dir;
    read_wus(dir, kHeadings + f10_line({1, 1, 1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(parm.wupnd(6, 4), 1.0f);
    EXPECT_FLOAT_EQ(parm.wupnd(7, 4), 0.0f);
  }
  {
    ScratchDir dir;
    read_wus(dir, "");
    EXPECT_FLOAT_EQ(parm.wupnd(1, 3), 0.0f);
  }
}

// An unset diversion limit becomes the profile's water at field capacity; a volume stays.
TEST(Readwus, DiversionLimitDefault) {
  test::Counts c;
  c.mhru = 3;
  test::fresh_parm(c);
  parm.nhru = 3;
  parm.divmax(1) = 0.0f;
  parm.divmax(2) = -5.0f;
  parm.divmax(3) = 4.0f;
  parm.sol_sumfc.fill(180.0f);
  h2omgt_init();
  EXPECT_FLOAT_EQ(parm.divmax(1), 180.0f);
  EXPECT_FLOAT_EQ(parm.divmax(2), -5.0f);
  EXPECT_FLOAT_EQ(parm.divmax(3), 4.0f);
}

}  // namespace
}  // namespace kavo
