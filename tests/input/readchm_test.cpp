/*
 * Feeds readchm() small soil-chemistry files and checks the layer values and pesticide slots it
 * leaves in parm. read() writes a file named after the HRU, opens it on kChmUnit and calls the
 * reader. npno gives the pesticide number of a slot, nope the slot of a pesticide, and npmx the
 * next free slot. These three are shared by all HRUs, so a second read() in a test builds on the
 * slots of the first, while amounts are stored per HRU.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "input/soil_file.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// A soil-chemistry file: three headings, four layer rows, four headings, pesticide lines.
std::string chm_text(const std::string& pesticides) {
  std::string t = "Soil chemistry\nSoil nutrient data\nSoil layer         :\n";
  t += test::layer_line(" Soil NO3 [mg/kg]  :", {5.0f, 3.0f, 1.0f});
  t += test::layer_line(" Soil org N [mg/kg]:", {900.0f, 600.0f, 300.0f});
  t += test::layer_line(" Soil labile P     :", {12.0f, 8.0f, 2.0f});
  t += test::layer_line(" Soil org P [mg/kg]:", {80.0f, 50.0f, 20.0f});
  t += "\nPesticide data\n\n Pst   Pst on plant  Pst in soil  Pst enrichment\n";
  return t + pesticides;
}

class ReadChm : public ::testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhru = 2;
    c.mlyr = 7;
    c.mpdb = 20;
    c.mpst = 3;  // two pesticides in use
    test::fresh_parm(c);
    parm.npmx = 1;
  }
  void read(int32_t hru, const std::string& text) {
    const std::string name = "hru" + std::to_string(hru) + ".chm";
    dir.write(name, text);
    // readchm() takes no arguments: ihru tells it which HRU the values belong to, so it is set
    // before the call.
    parm.ihru = hru;
    units().open(kChmUnit, name);
    readchm();
  }
  test::ScratchDir dir;
};

TEST_F(ReadChm, EmptyFileLeavesEverythingAtZero) {
  read(1, "");
  for (int l = 1; l <= 7; ++l) {
    EXPECT_EQ(parm.sol_no3(l, 1), 0.0f);
    EXPECT_EQ(parm.sol_orgp(l, 1), 0.0f);
  }
  EXPECT_EQ(parm.hrupest(1), 0);
  EXPECT_EQ(parm.npmx, 1);
  EXPECT_FALSE(units().is_open(kChmUnit));
}

TEST_F(ReadChm, ReadsLayerRowsAndLeavesLayersBeyondTheFileAtZero) {
  read(1, chm_text(""));
  const float no3[] = {5, 3, 1, 0, 0, 0, 0};
  const float orgn[] = {900, 600, 300, 0, 0, 0, 0};
  const float solp[] = {12, 8, 2, 0, 0, 0, 0};
  const float orgp[] = {80, 50, 20, 0, 0, 0, 0};
  for (int l = 1; l <= 7; ++l) {
    EXPECT_FLOAT_EQ(parm.sol_no3(l, 1), no3[l - 1]) << "layer " << l;
    EXPECT_FLOAT_EQ(parm.sol_orgn(l, 1), orgn[l - 1]) << "layer " << l;
    EXPECT_FLOAT_EQ(parm.sol_solp(l, 1), solp[l - 1]) << "layer " << l;
    EXPECT_FLOAT_EQ(parm.sol_orgp(l, 1), orgp[l - 1]) << "layer " << l;
  }
  EXPECT_EQ(parm.hrupest(1), 0);
}

// A layer row holds mlyr fields (7 here); a note written after them is not read.
TEST_F(ReadChm, ReadsOnlyTheLayerFieldsOfARow) {
  std::string text = chm_text("");
  const size_t row = text.find(" Soil NO3");
  const size_t end = text.find('\n', row);
  // The fields end at column 28 + 12 * 7 = 112. Padding brings the row to 111 characters and the
  // note opens with two blanks, so its first letter stands in column 114, outside the field of
  // layer 7.
  text.insert(end, std::string(28 + 12 * 7 - 1 - (end - row), ' ') + "  from survey");
  read(1, text);
  EXPECT_FLOAT_EQ(parm.sol_no3(1, 1), 5.0f);
  EXPECT_FLOAT_EQ(parm.sol_orgn(1, 1), 900.0f);
}

TEST_F(ReadChm, TwoHrusListingPesticide12ShareOneSlot) {
  read(1, chm_text("  12   0.50   1.20   0.00\n"));
  EXPECT_EQ(parm.npno(1), 12);
  EXPECT_EQ(parm.nope(12), 1);
  EXPECT_EQ(parm.npmx, 2);
  // Pesticide 12 already has slot 1, so npmx stays 2 and only the amounts for HRU 2 are added.
  read(2, chm_text("  12   0.25   3.00   1.50\n"));
  EXPECT_EQ(parm.npmx, 2);
  EXPECT_EQ(parm.npno(2), 0);
  for (int j = 1; j <= 2; ++j) EXPECT_EQ(parm.hrupest(j), 1);
  EXPECT_FLOAT_EQ(parm.plt_pst(1, 1), 0.5f);
  EXPECT_FLOAT_EQ(parm.sol_pst(1, 1, 1), 1.2f);
  EXPECT_FLOAT_EQ(parm.plt_pst(1, 2), 0.25f);
  EXPECT_FLOAT_EQ(parm.sol_pst(1, 2, 1), 3.0f);
  EXPECT_FLOAT_EQ(parm.pst_enr(1, 2), 1.5f);
}

TEST_F(ReadChm, KeepsSlotsGivenEarlierAndSkipsLinesWithoutANumber) {
  // pesticide 5 registered by a management operation of an earlier HRU
  parm.npno(1) = 5;
  parm.nope(5) = 1;
  parm.npmx = 2;
  // The line numbered 0 is skipped with its amounts, 12 takes free slot 2 and moves npmx to 3, and
  // 5 finds its existing slot 1. Slots thus follow registration, not line order.
  read(1, chm_text("  0   9.0   9.0   9.0\n  12   0.1   0.2   0.3\n  5   0.4   0.5   0.6\n"));
  EXPECT_EQ(parm.nope(12), 2);
  EXPECT_EQ(parm.npno(2), 12);
  EXPECT_EQ(parm.npmx, 3);
  EXPECT_FLOAT_EQ(parm.plt_pst(1, 1), 0.4f);
  EXPECT_FLOAT_EQ(parm.plt_pst(2, 1), 0.1f);
  EXPECT_FLOAT_EQ(parm.sol_pst(2, 1, 1), 0.2f);
  EXPECT_FLOAT_EQ(parm.pst_enr(2, 1), 0.3f);
}

// The limit counts lines, not pesticides: the three lines numbered 0 use it up.
TEST_F(ReadChm, ReadsAtMostMpstPesticideLines) {
  // mpst 3: the fourth line is not read
  read(1, chm_text("  0 0 0 0\n  0 0 0 0\n  0 0 0 0\n  12 1 1 1\n"));
  EXPECT_EQ(parm.hrupest(1), 0);
  EXPECT_EQ(parm.npmx, 1);
}

TEST_F(ReadChm, RejectsPesticideNumbersOutsideTheDatabase) {
  const InputError e = test::input_error_of([&] { read(1, chm_text("  21   0.5   1.0   0.0\n")); });
  const std::string m = e.what();
  EXPECT_NE(m.find("hru1.chm"), std::string::npos) << m;
  EXPECT_NE(m.find("line 12"), std::string::npos) << m;
  EXPECT_NE(m.find("\"21\""), std::string::npos) << m;
}

TEST_F(ReadChm, RejectsMorePesticidesThanCounted) {
  // the slot arrays hold mpst = 3 slots; a fourth pesticide has none
  read(1, chm_text("  1 0 0 0\n  2 0 0 0\n  3 0 0 0\n"));
  // All three slots are taken, which is still valid. Pesticide 4 lies within the database of 20,
  // so only the lack of a slot can refuse it.
  EXPECT_EQ(parm.npmx, 4);
  EXPECT_THROW(read(2, chm_text("  4 0 0 0\n")), InputError);
}

}  // namespace
}  // namespace kavo
