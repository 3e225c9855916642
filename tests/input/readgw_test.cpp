/*
 * Checks what readgw stores for an HRU: the values of the groundwater file, the defaults for
 * missing or zero values and the factors derived from them. Each test resets the state with fresh
 * and builds a file text from the eight values of kHead, as they are, altered, shortened or
 * extended. read_gw then writes the file, selects the HRU through parm.ihru, opens the unit and
 * calls readgw, and the results are read back from the global parm.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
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

std::string gw_file(const std::vector<std::string>& values) {
  std::string s = "Groundwater file\n";
  for (const std::string& v : values) s += v + "    | value\n";
  return s;
}

// shallow, deep, delay, alpha_bf, gwqmn, revap, revapmn, rchrg_dp
const std::vector<std::string> kHead = {"1000.0", "0.0",  "0.0",  "0.05",
                                        "5.0",    "0.02", "10.0", "0.05"};

void read_gw(const ScratchDir& dir, const std::string& text, int j = 1) {
  dir.write("a.gw", text);
  parm.ihru = j;
  units().open(kGwUnit, "a.gw");
  readgw();
}

void fresh() {
  test::Counts c;
  c.mhru = 3;
  test::fresh_parm(c);
  parm.i = 1;
}

// A file of 9 lines: the optional values stay 0 and the half-life is 365 days.
TEST(Readgw, NineLinesTakeTheDefaults) {
  ScratchDir dir;
  fresh();
  read_gw(dir, gw_file(kHead));
  EXPECT_FLOAT_EQ(parm.shallst(1), 1000.0f);
  // The file gives 0.0 for the deep storage and for the delay; they are replaced by 1000 and 1.
  EXPECT_FLOAT_EQ(parm.deepst(1), 1000.0f);
  EXPECT_FLOAT_EQ(parm.delay(1), 1.0f);
  EXPECT_FLOAT_EQ(parm.gwht(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.gw_spyld(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.shallst_n(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.gwminp(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.gw_nloss(1), std::exp(-0.693f / 365.0f));
  EXPECT_EQ(parm.hlife_ngw(1), 365.0f);
  EXPECT_FLOAT_EQ(parm.alpha_bfe(1), std::exp(-0.05f));
  EXPECT_FLOAT_EQ(parm.gw_delaye(1), std::exp(-1.0f / 1.000001f));
  EXPECT_FLOAT_EQ(parm.rchrg_dp(1), 0.05f);
  EXPECT_FALSE(units().is_open(kGwUnit));
}

TEST(Readgw, EightLinesAreAnError) {
  ScratchDir dir;
  fresh();
  std::vector<std::string> head = kHead;
  // Leaves the heading and seven values, so the required ninth line is missing.
  head.pop_back();
  EXPECT_THROW(read_gw(dir, gw_file(head)), InputError);
}

// Nitrate 2 mg/L in 1000 mm of water: 20 kg N/ha; a delay of 31 days and a half-life of 30.
TEST(Readgw, DerivedFactorsOfAFullFile) {
  ScratchDir dir;
  fresh();
  std::vector<std::string> v = kHead;
  v[1] = "3000.0";
  v[2] = "31.0";
  v.insert(v.end(), {"2.5", "0.003", "2.0", "0.01", "30.0"});
  read_gw(dir, gw_file(v));
  EXPECT_FLOAT_EQ(parm.deepst(1), 3000.0f);
  EXPECT_FLOAT_EQ(parm.gw_delaye(1), std::exp(-1.0f / 31.000001f));
  EXPECT_FLOAT_EQ(parm.gwht(1), 2.5f);
  EXPECT_FLOAT_EQ(parm.gw_spyld(1), 0.003f);
  EXPECT_FLOAT_EQ(parm.shallst_n(1), 20.0f);
  EXPECT_FLOAT_EQ(parm.gwminp(1), 0.01f);
  EXPECT_FLOAT_EQ(parm.gw_nloss(1), std::exp(-0.693f / 30.0f));
  EXPECT_EQ(parm.hlife_ngw(1), 30.0f);
}

// The reach of the subbasin takes the revap coefficient of the last HRU read.
TEST(Readgw, ReachRevapFromTheLastHru) {
  ScratchDir dir;
  fresh();
  // The state is not reset between the three reads, so HRU 1 keeps its 0.02 while the reach value
  // is overwritten each time and ends at 0.1.
  int j = 1;
  for (const char* revap : {"0.02", "0.05", "0.1"}) {
    std::vector<std::string> v = kHead;
    v[5] = revap;
    read_gw(dir, gw_file(v), j++);
  }
  EXPECT_FLOAT_EQ(parm.gw_revap(1), 0.02f);
  EXPECT_FLOAT_EQ(parm.ch_revap(1), 0.1f);
}

}  // namespace
}  // namespace kavo
