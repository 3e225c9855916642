// The daily walk of the routing-command list and its running totals.
#include <gtest/gtest.h>

#include "driver/driver.h"
#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

void set_command(int32_t e, int32_t code, int32_t slot, int32_t n1 = 0, int32_t n2 = 0) {
  parm.icodes(e) = code;
  parm.ihouts(e) = slot;
  parm.inum1s(e) = n1;
  parm.inum2s(e) = n2;
  parm.inum3s(e) = 10 * e;
  parm.rnum1s(e) = 0.5f * e;
  parm.inum4s(e) = 100 * e;
}

class CommandTest : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhyd = 16;
    test::fresh_parm(c);
    // Every slot carries a day's record: row r of slot s holds r + 100 s.
    for (int32_t s = 1; s <= 16; ++s)
      for (int32_t r = 1; r <= 33; ++r) parm.varoute(r, s) = static_cast<float>(r + 100 * s);
  }
};

TEST_F(CommandTest, RunningTotalsOnlyForTheCodesThatAddThem) {
  // One command per code 1 .. 16, each writing the slot of its own number.
  // The route command (code 2) routes reach 1, which needs a channel, a month and the first
  // HRU of its subbasin (whose air temperature sets the water temperature).
  for (int32_t code = 1; code <= 16; ++code) set_command(code, code, code, 1, 1);
  parm.i_mo = 1;
  parm.hru1(1) = 1;
  parm.ch_w(2, 1) = 10.0f;
  parm.ch_d(1) = 1.0f;
  parm.ch_n(2, 1) = 0.04f;
  parm.ch_s(2, 1) = 0.001f;
  parm.ch_l2(1) = 1.0f;
  ttcoef(1);
  const int rows[7] = {2, 3, 4, 5, 6, 7, 11};
  // What each slot holds after each day's walk: the commands that compute (route, add) change
  // their slot, the others leave it as it was.
  float held[2][7][17] = {};
  for (int day = 0; day < 2; ++day) {
    command();
    for (int32_t code = 1; code <= 16; ++code)
      for (int k = 0; k < 7; ++k) held[day][k][code] = parm.varoute(rows[k], code);
  }
  for (int32_t code = 1; code <= 16; ++code) {
    const bool adds = code == 2 || code == 3 || code == 5 || code == 6 || code == 7 || code == 8 ||
                      code == 10 || code == 11;
    for (int k = 0; k < 7; ++k)
      EXPECT_FLOAT_EQ(parm.shyd(k + 1, code), adds ? held[0][k][code] + held[1][k][code] : 0.0f)
          << "code " << code << " row " << k + 1;
  }
  // The current command keeps the fields of the last entry run.
  EXPECT_EQ(parm.icode, 16);
  EXPECT_EQ(parm.ihout, 16);
  EXPECT_EQ(parm.inum3, 160);
  EXPECT_FLOAT_EQ(parm.rnum1, 8.0f);
  EXPECT_EQ(parm.inum4, 1600);
}

TEST_F(CommandTest, CodeZeroEndsTheDaysWalk) {
  set_command(1, 6, 3);
  set_command(2, 0, 0);
  set_command(3, 6, 4);
  command();
  EXPECT_FLOAT_EQ(parm.shyd(1, 3), 302.0f);
  EXPECT_FLOAT_EQ(parm.shyd(1, 4), 0.0f);
  EXPECT_EQ(parm.icode, 0);
}

TEST_F(CommandTest, FirstEntryCodeZeroRunsNothing) {
  set_command(2, 2, 3);
  command();
  EXPECT_FLOAT_EQ(parm.shyd(1, 3), 0.0f);
}

}  // namespace
}  // namespace kavo
