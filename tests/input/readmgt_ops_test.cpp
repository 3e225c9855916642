#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/read.h"
#include "common/units.h"
#include "input/input.h"
#include "state/parm.h"
#include "state/state.h"
#include "support/test_support.h"

namespace kavo {
namespace {

const std::string kFixture = std::string(KAVO_FIXTURES) + "/mgt_schedule";
constexpr int kMgtUnit = 109;

// One stored value and what it should be.
struct Expect {
  template <class A, class E>
  Expect(const char* w, A a, E e)
      : what(w), actual(static_cast<double>(a)), expected(static_cast<double>(e)) {}
  const char* what;
  double actual;
  double expected;
};
void check(const std::vector<Expect>& table) {
  for (const Expect& e : table) EXPECT_FLOAT_EQ(e.actual, e.expected) << e.what;
}

// An operation line in the fixed columns of the management file.
std::string op(int mon, int day, int code, int i1 = 0, int i2 = 0, int i3 = 0, float r4 = 0.0f) {
  char s[96];
  std::snprintf(s, sizeof s, " %2d %2d %8.3f %2d %4d %3d %2d %12.5f", mon, day, 0.0, code, i1, i2,
                i3, r4);
  return s;
}

// The 30 header lines of a management file: igro on line 4, the initial plant on line 5, the
// rotation length on line 29, 0 on the other value lines.
std::string header(int igro, int plant, int nrot) {
  std::string t;
  for (int l = 1; l <= 30; ++l) {
    const bool heading =
        l == 1 || l == 3 || l == 9 || l == 15 || l == 18 || l == 24 || l == 28 || l == 30;
    t += heading   ? "heading"
         : l == 4  ? std::to_string(igro)
         : l == 5  ? std::to_string(plant)
         : l == 29 ? std::to_string(nrot)
                   : "0";
    t += "\n";
  }
  return t;
}

// The management file of HRU 1 is read whole: the header leaves igro, the rotation length and
// a plant growing at the start (crop slots 1 and 2 of rotation year 1) for the schedule.
class ReadMgtOps : public ::testing::Test {
 protected:
  void SetUp() override {
    test::fresh_parm({.mnr = 5,
                      .mapp = 5,
                      .mcr = 4,
                      .mgr = 2,
                      .mcut = 2,
                      .mcrdb = 3,
                      .mfdb = 3,
                      .mpdb = 3,
                      .mtil = 2,
                      .mpst = 3});
    dir_.copy_from(kFixture);
    // plant database: expected N removed with the yield bio_e x cnyld x 350 (hvsti < 1) or
    // x 1000: 147, 400 and 35 kg N/ha
    const float bio_e[] = {30.0f, 20.0f, 10.0f}, cnyld[] = {0.014f, 0.02f, 0.01f},
                hvsti[] = {0.5f, 1.2f, 0.9f};
    for (int p = 1; p <= 3; ++p) {
      parm.bio_e(p) = bio_e[p - 1];
      parm.cnyld(p) = cnyld[p - 1];
      parm.hvsti(p) = hvsti[p - 1];
    }
    parm.ihru = 1;
  }

  // Reads the whole management file of HRU 1 from unit 109.
  void read(const std::string& name) {
    units().open(kMgtUnit, name);
    readmgt();
  }

  test::ScratchDir dir_;
};

TEST_F(ReadMgtOps, DatesAreDaysOfANonLeapYear) {
  testing::internal::CaptureStderr();
  read("dates.mgt");
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "kavo: warning: dates.mgt: line 33: day 30 of month 2 is beyond the month: taken as day "
      "61 of the year\n");
  check({{"1 March", parm.iir(1, 1, 1), 60},
         {"31 December", parm.iir(1, 2, 1), 365},
         {"30 February runs on into March", parm.iir(1, 3, 1), 61},
         {"month 0: no date", parm.iir(1, 4, 1), 0},
         {"1 January", parm.iir(1, 5, 1), 1},
         {"dated: trigger left unreached", parm.phuirr(1, 1, 1), 300},
         {"undated: heat-unit trigger", parm.phuirr(1, 4, 1), 0.4},
         {"depth [mm]", parm.irr_amt(1, 2, 1), 30},
         {"salt", parm.irr_salt(1, 1, 1), 0.5}});
  EXPECT_EQ(parm.kirr(1), "x");
}

// Year 1: plant 1, tillage, harvest and kill, plant 2; year 2: plant 3, harvest and kill.
TEST_F(ReadMgtOps, PlantingsFillTheirCropSlotsAndCarryTheLastPlant) {
  read("plant.mgt");
  check({// first planting: crop slots 2 and 3; heat units 500 become 1700
         {"plant in slot 2", parm.idplt(1, 2, 1), 1},
         {"planting date", parm.iplant(1, 2, 1), 105},
         {"heat units 500", parm.phu_plt(1, 2, 1), 1700},
         {"no trigger given", parm.phup(1, 2, 1), 300},
         {"leaf area", parm.lai_init(1, 2, 1), 0.5},
         {"biomass [kg/ha]", parm.bio_init(1, 2, 1), 200},
         {"target harvest index", parm.hi_targ(1, 2, 1), 0.45},
         {"target biomass 12 t/ha [kg/ha]", parm.bio_targ(1, 2, 1), 12000},
         {"expected N of plant 1", parm.tnylda(1, 2, 1), 147},
         // second planting: slots 3 and 4; 4000 heat units become 3500, trigger 0.6 becomes 0.15
         {"plant in slot 3", parm.idplt(1, 3, 1), 2},
         {"plant in slot 4", parm.idplt(1, 4, 1), 2},
         {"heat units 4000", parm.phu_plt(1, 3, 1), 3500},
         {"heat units in slot 4", parm.phu_plt(1, 4, 1), 3500},
         {"trigger 0.6", parm.phup(1, 3, 1), 0.15},
         {"expected N of plant 2", parm.tnylda(1, 3, 1), 400},
         // harvest and kill between the plantings ends slot 2, its date also into slot 1
         {"harvest date", parm.ihv(1, 2, 1), 232},
         {"harvest date copied", parm.ihv(1, 1, 1), 232},
         // curve numbers, each in its own table: the planting and the harvest at the crop
         // slot, the tillage at its ordinal; none overwrites another
         {"planting curve number", parm.cnop_plt(1, 2, 1), 75},
         {"harvest curve number", parm.cnop_hv(1, 2, 1), 68},
         {"tillage curve number", parm.cnop(1, 1, 1), 70},
         {"no tillage curve number at slot 2", parm.cnop(1, 2, 1), 0},
         {"no harvest curve number for the second planting", parm.cnop_hv(1, 3, 1), 0},
         {"tillage", parm.idtill(1, 1, 1), 2},
         {"tillage date", parm.iop(1, 1, 1), 121},
         // year end: slot 1 of year 2 carries the plant planted last
         {"carried into year 2", parm.idplt(2, 1, 1), 2},
         {"empty slot 1 heat units", parm.phu_plt(1, 1, 1), 1700},
         // year 2: heat units 2000 stay; a plant was growing, so no harvest date is copied
         {"year 2 plant", parm.idplt(2, 2, 1), 3},
         {"heat units 2000", parm.phu_plt(2, 2, 1), 2000},
         {"year 2 harvest", parm.ihv(2, 2, 1), 274},
         {"year 2 slot 1 harvest", parm.ihv(2, 1, 1), 0},
         {"year 2 slot 1 heat units", parm.phu_plt(2, 1, 1), 2000},
         {"year 2 slot 1 expected N", parm.tnylda(2, 1, 1), 35},
         // the rotation closes: year 1 carries the plant planted last in the rotation
         {"carried into year 1", parm.idplt(1, 1, 1), 3},
         {"after the last year", parm.idplt(3, 1, 1), 3},
         {"age of trees, last planting", parm.curyr_mat(1), 0}});
}

// Four years, a planting only in year 3: the years without planting carry the plant.
TEST_F(ReadMgtOps, YearsWithoutPlantingTakeThePlantOfTheYearBefore) {
  read("carry.mgt");
  check({{"year 1: planted last in the rotation", parm.idplt(1, 1, 1), 3},
         {"year 2: from year 1", parm.idplt(2, 1, 1), 3},
         {"year 3: its own planting", parm.idplt(3, 1, 1), 3},
         {"year 4: planted before it", parm.idplt(4, 1, 1), 3},
         {"trigger 0.3 kept", parm.phup(3, 2, 1), 0.3},
         {"year 3 slot 1 expected N", parm.tnylda(3, 1, 1), 35},
         {"year 4 slot 2 from year 3", parm.tnylda(4, 2, 1), 35},
         {"year 4 slot 1", parm.tnylda(4, 1, 1), 35},
         {"year 2 has none before", parm.tnylda(2, 1, 1), 0}});
  // the text line after the last end-of-year line is never read (it would be a bad line)
}

TEST_F(ReadMgtOps, AutomaticIrrigationAndReleaseKeepTheirSettingsOneSlotOn) {
  read("auto.mgt");
  check({{"no automatic irrigation before the first", parm.auto_wstr(1, 1, 1), 0},
         {"first date", parm.iairr(1, 1, 1), 152},
         {"first: dated", parm.phuai(1, 1, 1), 300},
         {"first trigger type 0 becomes 1", parm.wstrs_id(1, 2, 1), 1},
         {"first threshold", parm.auto_wstr(1, 2, 1), 0.9},
         {"second: no date", parm.iairr(1, 2, 1), 0},
         {"second: heat units", parm.phuai(1, 2, 1), 0.5},
         {"second trigger type", parm.wstrs_id(1, 3, 1), 2},
         {"second threshold [mm]", parm.auto_wstr(1, 3, 1), 25},
         {"year 2 starts again at slot 1", parm.iairr(2, 1, 1), 121},
         {"year 2 threshold", parm.auto_wstr(2, 2, 1), 0.8},
         {"release year 1", parm.irelease(1, 1, 1), 182},
         {"switch before it", parm.imp_trig(1, 1, 1), 1},
         {"switch after it", parm.imp_trig(1, 2, 1), 0},
         {"release year 2", parm.irelease(2, 1, 1), 213},
         {"switch year 2", parm.imp_trig(2, 2, 1), 0}});
  EXPECT_EQ(parm.kirr(1), "x");
}

// The applications file read plainly and under input-error sampling (iclb 9) with a bias of
// +10 % on fertiliser and -20 % on pesticide amounts; the sample drawn is 0 until the sampling
// is built, so only the bias acts.
TEST_F(ReadMgtOps, ApplicationsGrazingAndSweeping) {
  for (const bool sampled : {false, true}) {
    SCOPED_TRACE(sampled ? "under input-error sampling" : "plain");
    SetUp();
    float fert = 1.0f, pest = 1.0f;
    if (sampled) {
      parm.iclb = 9;
      allocate_input_errors();
      parm.stpfrt(1, 1) = 10.0f;
      parm.stppst(1, 1) = -20.0f;
      fert = 1.1f;
      pest = 0.8f;
    }
    // the line of an operation code outside 0 to 15 is passed over, warned once per run
    testing::internal::CaptureStderr();
    read("apps.mgt");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(err.empty() ||
                err ==
                    "kavo: warning: apps.mgt: line 44: the operation code 16 in columns 17-18 is "
                    "not one of 0 to 15: the line is passed over\n")
        << err;
    check({// the fertiliser line without a fertiliser takes no slot
           {"fertiliser date", parm.ifert(1, 1, 1), 100},
           {"fertiliser", parm.ifrttyp(1, 1, 1), 2},
           {"amount [kg/ha]", parm.frt_kg(1, 1, 1), 150 * fert},
           {"surface fraction default", parm.frt_surface(1, 1, 1), 0.2},
           {"second fertiliser", parm.ifrttyp(1, 2, 1), 1},
           {"second amount", parm.frt_kg(1, 2, 1), 50 * fert},
           {"second trigger", parm.phun(1, 2, 1), 0.2},
           {"second surface fraction", parm.frt_surface(1, 2, 1), 0.6},
           {"no third", parm.ifrttyp(1, 3, 1), 0},
           // automatic fertilisation: the line with a fertiliser, defaults filled
           {"automatic fertiliser", parm.iafrttyp(1), 3},
           {"N stress", parm.auto_nstrs(1), 0.9},
           {"per application", parm.auto_napp(1), 200},
           {"per year", parm.auto_nyr(1), 300},
           {"efficiency", parm.auto_eff(1), 1.3},
           {"surface fraction", parm.afrt_surface(1), 0.2},
           // pesticide, then continuous pesticides of the same and of a new number
           {"pesticide date", parm.ipst(1, 1, 1), 135},
           {"pesticide", parm.ipest(1, 1, 1), 3},
           {"active ingredient [kg/ha]", parm.pst_kg(1, 1, 1), 1.5 * pest},
           {"HRU has pesticides", parm.hrupest(1), 1},
           {"continuous pesticide", parm.cpst_id(1, 1, 1), 3},
           {"its days", parm.pest_days(1, 1, 1), 20},
           {"its amount, not sampled", parm.cpst_kg(1, 1, 1), 2.7},
           {"its frequency default", parm.ipst_freq(1, 1, 1), 1},
           {"second start", parm.icpest(1, 2, 1), 153},
           {"second trigger", parm.phucp(1, 2, 1), 0.6},
           {"second frequency", parm.ipst_freq(1, 2, 1), 3},
           {"slot of pesticide 3", parm.nope(3), 1},
           {"slot of pesticide 1", parm.nope(1), 2},
           {"pesticide in slot 2", parm.npno(2), 1},
           {"next free slot", parm.npmx, 3},
           // continuous fertiliser
           {"continuous fertiliser start", parm.icfert(1, 1, 1), 161},
           {"days", parm.fert_days(1, 1, 1), 30},
           {"fertiliser", parm.cfrt_id(1, 1, 1), 2},
           {"amount", parm.cfrt_kg(1, 1, 1), 12.5},
           {"frequency default", parm.ifrt_freq(1, 1, 1), 1},
           // grazing: manure 0.95 of 20 kg/ha eaten, minimum biomass default
           {"grazing start", parm.igraz(1, 1, 1), 182},
           {"grazing days", parm.grz_days(1, 1, 1), 10},
           {"manure", parm.manure_id(1, 1, 1), 1},
           {"eaten", parm.bio_eat(1, 1, 1), 20},
           {"trampled", parm.bio_trmp(1, 1, 1), 5},
           {"manure [kg/ha/day]", parm.manure_kg(1, 1, 1), 19},
           {"minimum biomass [kg/ha]", parm.bio_min(1), 3000},
           // street sweeping, harvest only, kill of the plant in slot 1
           {"sweeping", parm.isweep(1, 1, 1), 196},
           {"removal efficiency", parm.sweepeff(1, 1, 1), 0.7},
           {"curb fraction default", parm.fr_curb(1, 1, 1), 1},
           {"harvest only", parm.ihvo(1, 1, 1), 213},
           {"harvest efficiency default", parm.harveff(1, 1, 1), 1},
           {"harvest index override", parm.hi_ovr(1, 1, 1), 0.3},
           {"kill", parm.ikill(1, 1, 1), 244},
           {"kill trigger", parm.phuk(1, 1, 1), 300},
           // no plant in the whole rotation
           {"no plant carried", parm.idplt(1, 1, 1), 0}});
  }
}

TEST_F(ReadMgtOps, APlantGrowingAtTheStartIsCarriedWhenNothingIsPlanted) {
  dir_.write("grow.mgt", header(1, 2, 1) + op(9, 1, 5) + "\n\n");
  read("grow.mgt");
  // the plant growing at the start is harvested in slot 1; with a harvest count of 0 at the
  // start no date is copied
  check({{"harvest in slot 1", parm.ihv(1, 1, 1), 244},
         {"slot 2 untouched", parm.ihv(1, 2, 1), 0},
         {"year 1 keeps the initial plant", parm.idplt(1, 1, 1), 2},
         {"carried into year 2", parm.idplt(2, 1, 1), 2}});
}

// An HRU whose only pesticide comes by continuous application carries pesticide, so its
// pesticide decays, moves and is reported like any other.
TEST_F(ReadMgtOps, AContinuousPesticideAloneMarksTheHruAsCarryingPesticide) {
  dir_.write("cpest.mgt", header(0, 0, 1) + op(6, 1, 15, 2, 10, 3, 1.0f) + "\n\n");
  read("cpest.mgt");
  EXPECT_EQ(parm.hrupest(1), 1);
  EXPECT_EQ(parm.nope(2), 1);
  EXPECT_EQ(parm.pest_days(1, 1, 1), 10);
}

// ---- Lines that the schedule tables cannot hold, or a file that ends too early

struct BadCase {
  const char* name;
  int nrot;
  std::vector<std::string> lines;
  int line;              // line named by the message
  const char* expected;  // part of the message
};
std::ostream& operator<<(std::ostream& os, const BadCase& c) {
  return os << c.name;
}

class ReadMgtOpsBad : public ReadMgtOps, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ReadMgtOpsBad, StopsWithTheFileAndLine) {
  const BadCase& c = GetParam();
  std::string t = header(0, 0, c.nrot);
  for (const std::string& l : c.lines) t += l + "\n";
  dir_.write("bad.mgt", t);
  try {
    read("bad.mgt");
    FAIL() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.file(), "bad.mgt");
    EXPECT_EQ(e.line(), c.line);
    EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Schedule, ReadMgtOpsBad,
    ::testing::Values(
        BadCase{"plant_beyond_database", 1, {op(4, 15, 1, 4)}, 31, "plant database (1 to 3)"},
        BadCase{"plant_zero", 1, {op(4, 15, 1, 0)}, 31, "plant database"},
        BadCase{
            "fertiliser_beyond_database", 1, {op(4, 1, 3, 4)}, 31, "fertiliser database (1 to 3)"},
        BadCase{"automatic_fertiliser_beyond", 1, {op(4, 1, 11, 9)}, 31, "fertiliser database"},
        BadCase{"continuous_fertiliser_zero",
                1,
                {op(4, 1, 14, 10, 0)},
                31,
                "fertiliser database (1 to 3) in columns 25-27"},
        BadCase{"manure_beyond",
                1,
                {op(4, 1, 9, 10, 4, 0, 20.0f)},
                31,
                "fertiliser database (1 to 3) in columns 25-27"},
        BadCase{"pesticide_zero", 1, {op(5, 1, 4, 0)}, 31, "pesticide database (1 to 3)"},
        BadCase{"continuous_pesticide_beyond", 1, {op(5, 1, 15, 4, 10)}, 31, "pesticide database"},
        BadCase{"tillage_zero", 1, {op(5, 1, 6, 0)}, 31, "tillage database (1 to 2)"},
        BadCase{"month_13", 1, {op(13, 1, 2)}, 31, "a month of 0 to 12"},
        BadCase{"month_negative", 1, {op(-1, 1, 2)}, 31, "a month of 0 to 12"},
        BadCase{"grazing_no_days", 1, {op(7, 1, 9, 0, 1, 0, 20.0f)}, 31, "grazing length"},
        BadCase{"continuous_fertiliser_no_days",
                1,
                {op(7, 1, 14, 0, 1)},
                31,
                "continuous-fertiliser length"},
        BadCase{"continuous_pesticide_no_days",
                1,
                {op(7, 1, 15, 1, 0)},
                31,
                "continuous-pesticide length"},
        BadCase{"harvest_only_beyond_count",
                1,
                {op(7, 1, 7), op(8, 1, 7), op(9, 1, 7)},
                33,
                "at most 2 harvest-only slots in rotation year 1"},
        BadCase{"plantings_beyond_count",
                2,
                {"", op(4, 1, 1, 1), op(5, 1, 1, 1), op(6, 1, 1, 1)},
                34,
                "at most 4 crop slots in rotation year 2"},
        BadCase{"no_schedule", 1, {}, 31, "rotation year 1 of 1 has no end-of-year line"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST_F(ReadMgtOps, FewerEndOfYearLinesThanRotationYears) {
  try {
    read("short.mgt");
    FAIL() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.file(), "short.mgt");
    EXPECT_EQ(e.line(), 34);
    EXPECT_EQ(e.found(), "end of file");
    EXPECT_NE(std::string(e.what()).find("rotation year 2 of 2 has no end-of-year line"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace kavo
