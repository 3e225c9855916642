#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::ScratchDir;

// Header lines 1 to 30 of a management file; values are given by line number.
std::string mgt_file(const std::map<int, std::string>& v, const std::string& schedule = "") {
  std::string s;
  for (int line = 1; line <= 30; ++line) {
    const auto it = v.find(line);
    const bool heading = line == 1 || line == 3 || line == 9 || line == 15 || line == 18 ||
                         line == 24 || line == 28 || line == 30;
    if (heading) {
      s += "heading\n";
    } else {
      s += (it == v.end() ? std::string("0") : it->second) + "    | value\n";
    }
  }
  return s + schedule;
}

// HRU 2 with a plant database of 3 records and an urban database of 2.
void fresh(int mcr = 2) {
  test::Counts c;
  c.mhru = 3;
  c.mcrdb = 3;
  c.mudb = 2;
  c.mnr = 3;
  c.mcr = mcr;
  test::fresh_parm(c);
  parm.ihru = 2;
  parm.bio_e(3) = 30.0f;
  parm.cnyld(3) = 0.02f;
  parm.hvsti(3) = 0.5f;
  parm.fimp(1) = 0.5f;
  parm.fcimp(1) = 0.4f;
  parm.urbcn2(1) = 98.0f;
  parm.fimp(2) = 0.2f;
  parm.fcimp(2) = 0.1f;
  parm.urbcn2(2) = 90.0f;
}

void read_mgt(const ScratchDir& dir, const std::string& text) {
  dir.write("a.mgt", text);
  units().open(kMgtUnit, "a.mgt");
  readmgt();
}

// The curve number is clamped to 35..98; the urban blend is not clamped again.
TEST(Readmgt, CurveNumberClampAndUrbanBlend) {
  struct Case {
    std::string cn2, iurban, urblu;
    float expected;
  };
  const float f = 0.2f, c = 0.1f;
  for (const Case& k : std::vector<Case>{
           {"20", "0", "0", 35.0f},
           {"99", "0", "0", 98.0f},
           {"60", "1", "1", 79.0f},  // 60 + 0.5 (98 - 60)
           {"60", "2", "0", 79.0f},  // build-up/wash-off HRU: land type 1 by default
           {"60", "1", "2", 60.0f + f * 30.0f * (1.0f - (f - c) / (2.0f * f))},
       }) {
    ScratchDir dir;
    fresh();
    read_mgt(dir, mgt_file({{11, k.cn2}, {16, k.iurban}, {17, k.urblu}}));
    EXPECT_FLOAT_EQ(parm.cn2(2), k.expected) << k.cn2 << " " << k.iurban << " " << k.urblu;
  }
}

TEST(Readmgt, FilterStripFactors) {
  for (const auto& [w, trap, red] : std::vector<std::tuple<std::string, float, float>>{
           {"0", 0.0f, 1.0f},
           {"10", 0.367f * std::pow(10.0f, 0.2967f), 0.43f},
           {"30", 1.0f, 0.0f}}) {
    ScratchDir dir;
    fresh();
    read_mgt(dir, mgt_file({{14, w}}));
    EXPECT_FLOAT_EQ(parm.trapeff(2), trap) << w;
    EXPECT_NEAR(parm.fsred(2), red, 1e-6f) << w;
  }
}

TEST(Readmgt, DefaultsOfTheGeneralSettings) {
  ScratchDir dir;
  fresh();
  testing::internal::CaptureStderr();
  read_mgt(dir, mgt_file({{2, "7"},
                          {10, "0"},
                          {12, "1.5"},
                          {13, "500"},
                          {19, "0"},
                          {20, "0"},
                          {21, "0.2"},
                          {22, "-3"},
                          {23, "0"},
                          {25, "0"},
                          {26, "0"},
                          {27, "0"}}));
  // a support practice factor above 1 is clamped, and warned: it cannot be meant
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kavo: warning: a.mgt: line 12: the USLE support practice factor USLE_P 1.5 is "
            "outside 0 to 1: taken as 1\n");
  EXPECT_EQ(parm.nmgt(2), 7);
  EXPECT_FLOAT_EQ(parm.biomix(2), 0.2f);
  EXPECT_FLOAT_EQ(parm.usle_p(2), 1.0f);
  EXPECT_FLOAT_EQ(parm.bio_min(2), 500.0f);
  EXPECT_EQ(parm.irrsc(2), 5);
  EXPECT_EQ(parm.irrno(2), 2);  // the HRU itself
  EXPECT_FLOAT_EQ(parm.flowmin(2), 0.2f);
  EXPECT_FLOAT_EQ(parm.divmax(2), -3.0f);
  EXPECT_FLOAT_EQ(parm.flowfr(2), 1.0f);
  // no drain: the drain times stay as read
  EXPECT_FLOAT_EQ(parm.tdrain(2), 0.0f);
  EXPECT_FLOAT_EQ(parm.gdrain(2), 0.0f);
  EXPECT_FALSE(units().is_open(kMgtUnit));
}

TEST(Readmgt, DrainTimesDefaultWithADrain) {
  ScratchDir dir;
  fresh();
  read_mgt(dir, mgt_file({{25, "1200"}, {26, "0"}, {27, "48"}}));
  EXPECT_FLOAT_EQ(parm.ddrain(2), 1200.0f);
  EXPECT_FLOAT_EQ(parm.tdrain(2), 24.0f);
  EXPECT_FLOAT_EQ(parm.gdrain(2), 48.0f);
}

// A plant growing at the start: crop slots 1 and 2 of year 1, heat-unit fraction 0.1, and
// the expected N yield bio_e x cnyld x 350 for a harvest index below 1.
TEST(Readmgt, PlantGrowingAtTheStart) {
  ScratchDir dir;
  fresh();
  read_mgt(dir, mgt_file({{4, "1"}, {5, "3"}, {6, "0.5"}, {7, "1000"}, {8, "1800"}}));
  EXPECT_EQ(parm.igro(2), 1);
  EXPECT_EQ(parm.idplt(1, 1, 2), 3);
  EXPECT_EQ(parm.idplt(1, 2, 2), 3);
  EXPECT_FLOAT_EQ(parm.phuacc(2), 0.1f);
  EXPECT_FLOAT_EQ(parm.laiday(2), 0.5f);
  EXPECT_FLOAT_EQ(parm.bio_ms(2), 1000.0f);
  EXPECT_FLOAT_EQ(parm.phu_plt(1, 1, 2), 1800.0f);
  EXPECT_FLOAT_EQ(parm.tnylda(1, 1, 2), 30.0f * 0.02f * 350.0f);

  // with a harvest index of 1 or more the factor is 1000
  ScratchDir dir2;
  fresh();
  parm.hvsti(3) = 1.2f;
  read_mgt(dir2, mgt_file({{4, "1"}, {5, "3"}}));
  EXPECT_FLOAT_EQ(parm.tnylda(1, 1, 2), 30.0f * 0.02f * 1000.0f);
}

// Without any rotation in the basin the crop table has one slot: the start plant fits in it.
TEST(Readmgt, PlantGrowingAtTheStartWithOneCropSlot) {
  ScratchDir dir;
  fresh(1);
  read_mgt(dir, mgt_file({{4, "1"}, {5, "3"}}));
  EXPECT_EQ(parm.idplt(1, 1, 2), 3);
}

// Record numbers that name no database record end the reading with the file and line.
TEST(Readmgt, RejectsRecordNumbersOutsideTheDatabases) {
  struct Case {
    std::map<int, std::string> v;
    int line;
  };
  for (const Case& c : std::vector<Case>{{{{4, "1"}, {5, "0"}}, 5},
                                         {{{4, "1"}, {5, "4"}}, 5},
                                         {{{16, "1"}, {17, "0"}}, 17},
                                         {{{16, "2"}, {17, "3"}}, 17}}) {
    ScratchDir dir;
    fresh();
    try {
      read_mgt(dir, mgt_file(c.v));
      ADD_FAILURE() << "no InputError";
    } catch (const InputError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(e.file().find("a.mgt"), std::string::npos);
    }
  }
  // a plant number is not looked at when no plant grows at the start
  ScratchDir dir;
  fresh();
  EXPECT_NO_THROW(read_mgt(dir, mgt_file({{4, "0"}, {5, "99"}})));
}

// A hole in the urban database (a land type number without a record) is no land type.
TEST(Readmgt, RejectsAnUrbanLandTypeWithoutARecord) {
  ScratchDir dir;
  fresh();
  parm.fimp(2) = 0.0f;
  parm.fcimp(2) = 0.0f;
  EXPECT_THROW(read_mgt(dir, mgt_file({{16, "1"}, {17, "2"}})), InputError);
}

// A pothole starts every rotation year impounded; nrot 0 reads nothing after line 30.
TEST(Readmgt, PotholeImpoundSwitchesAndRotation) {
  {
    ScratchDir dir;
    fresh();
    parm.ipot(2) = 2;
    parm.imp_trig.fill(1);
    read_mgt(dir, mgt_file({{29, "2"}}, "\n\n"));  // two end-of-year lines
    EXPECT_EQ(parm.nrot(2), 2);
    EXPECT_EQ(parm.imp_trig(1, 1, 2), 0);
    EXPECT_EQ(parm.imp_trig(2, 1, 2), 0);
    EXPECT_EQ(parm.imp_trig(3, 1, 2), 1);
    EXPECT_EQ(parm.imp_trig(1, 2, 2), 1);
  }
  {
    ScratchDir dir;
    fresh();
    parm.ipot(2) = 2;
    parm.imp_trig.fill(1);
    read_mgt(dir, mgt_file({{29, "0"}}, "this line is never read\n"));
    EXPECT_EQ(parm.imp_trig(1, 1, 2), 1);
  }
}

TEST(Readmgt, RejectsARotationLongerThanTheScheduleTables) {
  ScratchDir dir;
  fresh();  // rotation years 1 to 2 plus the carried year
  try {
    read_mgt(dir, mgt_file({{29, "3"}}, "\n\n\n"));
    ADD_FAILURE() << "no InputError";
  } catch (const InputError& e) {
    EXPECT_EQ(e.line(), 29);
  }
}

TEST(Readmgt, HeaderLinesAreMandatory) {
  ScratchDir dir;
  fresh();
  std::string text = mgt_file({});
  text = text.substr(0, text.rfind("0    | value"));  // ends before line 29
  EXPECT_THROW(read_mgt(dir, text), InputError);
}

}  // namespace
}  // namespace kavo
