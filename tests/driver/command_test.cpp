// The daily walk of the routing-command list and its running totals.
#include <gtest/gtest.h>

#include <string>

#include "common/read.h"
#include "common/units.h"
#include "driver/driver.h"
#include "helpers/units.h"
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
  // HRU of its subbasin (whose air temperature sets the water temperature); the record
  // commands read record file 1 (two days of records from the first one, dated 0) and the
  // save commands write file 1, all in a scratch folder.
  for (int32_t code = 1; code <= 16; ++code) set_command(code, code, code, 1, 1);
  test::ScratchDir dir;
  std::string daily = "h\nh\nh\nh\nh\nh\n", hourly = daily;
  for (int day = 0; day < 2; ++day) {
    daily += "0 0 " + std::to_string(1000 + day) + " 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\n";
    for (int h = 0; h < 24; ++h)
      hourly += "0 0 " + std::to_string(h) + " 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
  }
  dir.write("day.rec", daily);
  dir.write("hour.rec", hourly);
  units().open(recday_unit(1), "day.rec");
  units().open(rechour_unit(1), "hour.rec");
  skip_records(recday_unit(1), 6);
  skip_records(rechour_unit(1), 6);
  units().open(save_unit(1), "save.out", FileMode::write);
  units().open(conc_unit(1), "conc.out", FileMode::write);
  parm.curyr = 1;
  parm.i_mo = 1;
  parm.hru1(1) = 1;
  parm.ch_w(2, 1) = 10.0f;
  parm.ch_d(1) = 1.0f;
  parm.ch_n(2, 1) = 0.04f;
  parm.ch_s(2, 1) = 0.001f;
  parm.ch_l2(1) = 1.0f;
  ttcoef(1);
  // The reservoir command (code 3) runs reservoir 1, which lies in subbasin 1.
  parm.res_sub(1) = 1;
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
  // Constant record commands: slot 3 receives 302 m3 a day, slot 4 would too.
  parm.flocnst(1) = 302.0f;
  set_command(1, 11, 3, 1);
  set_command(2, 0, 0);
  set_command(3, 11, 4, 1);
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
