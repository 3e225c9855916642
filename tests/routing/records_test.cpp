// The record commands: the loads of a table or of a record file in their rows of the output
// slot, the start-date search of the daily and hourly record files and their day-by-day reading.
#include <gtest/gtest.h>

#include <string>

#include "common/error.h"
#include "common/read.h"
#include "common/units.h"
#include "helpers/units.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// Routing-record row of each of the 18 loads, in their file order.
constexpr int32_t kRows[18] = {2, 3, 4, 5, 6, 14, 15, 7, 16, 17, 13, 11, 12, 18, 19, 20, 21, 22};

// Load p (0-based) of a record or table "dated" d: distinct in every position.
float load(int p, int d) {
  return 1000.0f * d + 10.0f * p + 1.5f;
}

// A record line: the date fields, then the 18 loads of date d, then a trailing value that the
// reader must leave alone.
std::string record(const std::string& date, int d) {
  std::string s = date;
  for (int p = 0; p < 18; ++p) s += " " + std::to_string(load(p, d));
  return s + " 99.0\n";
}

const std::string kHeading = "title 1\ntitle 2\ntitle 3\n\n\n DAY YEAR HR  WATER m^3\n";

class Records : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhyd = 4;
    c.mrecm = 2;
    c.mrecy = 2;
    c.mrecc = 2;
    c.myr = 4;
    test::fresh_parm(c);
    parm.ihout = 3;
    parm.iyr = 2001;
    parm.id1 = 1;
    parm.curyr = 2;
    parm.i_mo = 7;
    // Every row of the output slot (and its hours) holds something the command must clear.
    for (int32_t k = 1; k <= parm.mvaro; ++k) {
      parm.varoute(k, 3) = -7.0f;
      for (int32_t h = 1; h <= 24; ++h) parm.hhvaroute(k, 3, h) = -7.0f;
    }
  }
  // The output slot holds the loads of date d in their rows and 0 in every other row.
  static void expect_slot(int d, const char* what) {
    for (int p = 0; p < 18; ++p)
      EXPECT_FLOAT_EQ(parm.varoute(kRows[p], 3), load(p, d)) << what << " load " << p + 1;
    for (int32_t k : {1, 8, 9, 10}) EXPECT_EQ(parm.varoute(k, 3), 0.0f) << what << " row " << k;
    for (int32_t k = 23; k <= parm.mvaro; ++k)
      EXPECT_EQ(parm.varoute(k, 3), 0.0f) << what << " row " << k;
  }
  // Opens a daily (or hourly) record file of number n as the configuration reader leaves it:
  // behind its 6 heading lines.
  void open_record(int unit, const std::string& name, const std::string& data) {
    dir_.write(name, kHeading + data);
    units().open(unit, name);
    skip_records(unit, 6);
  }
  test::ScratchDir dir_;
};

// The first-read flags and the monthly calibration sums have one entry for every file number
// the configuration reader accepts, however few commands the basin has.
TEST_F(Records, FlagsAndSumsCoverEveryAcceptedFileNumber) {
  EXPECT_GE(parm.ifirstr.extent(1), kMaxRecordFile);
  EXPECT_GE(parm.ifirsthr.extent(1), kMaxRecordFile);
  EXPECT_GE(parm.itelmon.extent(1), kMaxAutocalFile);
  EXPECT_GE(parm.variimon.extent(1), kMaxAutocalFile);
}

// Each table command takes set n's values of the current month and year (or its constants),
// whatever the other sets and periods hold.
TEST_F(Records, TableCommandsTakeTheirSetAndPeriod) {
  float* mon[18] = {&parm.flomon(2, 2, 7),    &parm.sedmon(2, 2, 7),   &parm.orgnmon(2, 2, 7),
                    &parm.orgpmon(2, 2, 7),   &parm.no3mon(2, 2, 7),   &parm.nh3mon(2, 2, 7),
                    &parm.no2mon(2, 2, 7),    &parm.minpmon(2, 2, 7),  &parm.cbodmon(2, 2, 7),
                    &parm.disoxmon(2, 2, 7),  &parm.chlamon(2, 2, 7),  &parm.solpstmon(2, 2, 7),
                    &parm.srbpstmon(2, 2, 7), &parm.bactpmon(2, 2, 7), &parm.bactlpmon(2, 2, 7),
                    &parm.cmtl1mon(2, 2, 7),  &parm.cmtl2mon(2, 2, 7), &parm.cmtl3mon(2, 2, 7)};
  float* yr[18] = {&parm.floyr(2, 2),    &parm.sedyr(2, 2),   &parm.orgnyr(2, 2),
                   &parm.orgpyr(2, 2),   &parm.no3yr(2, 2),   &parm.nh3yr(2, 2),
                   &parm.no2yr(2, 2),    &parm.minpyr(2, 2),  &parm.cbodyr(2, 2),
                   &parm.disoxyr(2, 2),  &parm.chlayr(2, 2),  &parm.solpstyr(2, 2),
                   &parm.srbpstyr(2, 2), &parm.bactpyr(2, 2), &parm.bactlpyr(2, 2),
                   &parm.cmtl1yr(2, 2),  &parm.cmtl2yr(2, 2), &parm.cmtl3yr(2, 2)};
  float* cnst[18] = {&parm.flocnst(2),    &parm.sedcnst(2),   &parm.orgncnst(2),
                     &parm.orgpcnst(2),   &parm.no3cnst(2),   &parm.nh3cnst(2),
                     &parm.no2cnst(2),    &parm.minpcnst(2),  &parm.cbodcnst(2),
                     &parm.disoxcnst(2),  &parm.chlacnst(2),  &parm.solpstcnst(2),
                     &parm.srbpstcnst(2), &parm.bactpcnst(2), &parm.bactlpcnst(2),
                     &parm.cmtl1cnst(2),  &parm.cmtl2cnst(2), &parm.cmtl3cnst(2)};
  // Neighbouring sets, years and months hold other values.
  for (Array<float, 3>* t : {&parm.flomon, &parm.sedmon, &parm.cmtl3mon}) t->fill(-1.0f);
  for (Array<float, 2>* t : {&parm.floyr, &parm.sedyr, &parm.cmtl3yr}) t->fill(-1.0f);
  for (Array<float, 1>* t : {&parm.flocnst, &parm.cmtl3cnst}) t->fill(-1.0f);
  for (int p = 0; p < 18; ++p) {
    *mon[p] = load(p, 1);
    *yr[p] = load(p, 2);
    *cnst[p] = load(p, 3);
  }
  parm.inum1 = 2;
  recmon();
  expect_slot(1, "monthly");
  recyear();
  expect_slot(2, "yearly");
  reccnst();
  expect_slot(3, "constant");
  // The 29th of February takes February's daily load like every other day of the month.
  parm.i_mo = 2;
  parm.flomon(2, 2, 2) = 55.0f;
  recmon();
  EXPECT_FLOAT_EQ(parm.varoute(2, 3), 55.0f);
}

// The search skips the records before the first simulated day; every later call takes the
// next record as it comes, its date not looked at. A large file number has its own flag.
TEST_F(Records, DailyFileIsSkippedToTheFirstDayThenReadRecordByRecord) {
  for (int32_t n : {1, 150, kMaxRecordFile}) {
    open_record(recday_unit(n), "day" + std::to_string(n) + ".rec",
                record("365 2000", 1) + record("1 2000", 2) + record("  1, 2001", 3) +
                    record("2 2001", 4) + record("3 2001", 5));
    parm.inum1 = n;
    parm.i = 1;
    recday();
    expect_slot(3, "first day");
    EXPECT_EQ(parm.ifirstr(n), 0);
    parm.i = 2;
    recday();
    expect_slot(4, "second day");
    parm.i = 3;
    recday();
    expect_slot(5, "third day");
    // The file is read out: the next day ends the run with the end-of-file message.
    parm.i = 4;
    const InputError e = test::input_error_of(recday);
    EXPECT_EQ(e.file(), "day" + std::to_string(n) + ".rec");
    EXPECT_EQ(e.found(), "end of file");
  }
}

// After the first record every dated record must carry the simulated day: a missing or added
// line would shift every later day (or hour), so it ends the run naming the file, the line and
// both dates. An hourly file holds 24 records a day, each dated with its day.
TEST_F(Records, RecordOfAnotherDayEndsTheRun) {
  auto hours = [](const char* date, int count) {
    std::string s;
    for (int h = 0; h < count; ++h) s += record(std::string(date) + " " + std::to_string(h), h);
    return s;
  };
  struct Case {
    const char* name;
    bool hourly;
    std::string data;
    int32_t failing_day;  // the simulated day that meets the record of another day
    int line;
    const char* found;
    const char* expected;
  } const cases[] = {
      {"daily record of day 3 on day 2", false, record("1 2001", 1) + record("3 2001", 3), 2, 8,
       "year 2001 day 3", "the record of year 2001 day 2 (one record per simulated day"},
      {"hourly file with 23 hours on day 1", true, hours("1 2001", 23) + hours("2 2001", 24), 1, 30,
       "year 2001 day 2", "the record of year 2001 day 1 (24 records per simulated day"},
      {"hourly record of day 3 on day 2", true, hours("1 2001", 24) + hours("3 2001", 24), 2, 31,
       "year 2001 day 3", "the record of year 2001 day 2 (24 records per simulated day"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const int unit = c.hourly ? rechour_unit(4) : recday_unit(4);
    open_record(unit, "gap.rec", c.data);
    void (*const command)() = c.hourly ? rechour : recday;
    parm.inum1 = 4;
    for (parm.i = 1; parm.i < c.failing_day; ++parm.i) command();
    const InputError e = test::input_error_of(command);
    EXPECT_EQ(e.file(), "gap.rec");
    EXPECT_EQ(e.line(), c.line);
    EXPECT_EQ(e.found(), c.found);
    EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.what();
    units().close(unit);
  }
}

// A record dated 0 (day plus year 0 or less) ends the search: its loads are the first day's.
// A first day not in the file ends the run naming the file and the date.
TEST_F(Records, DailySearchEndsAtAZeroDateOrStopsTheRun) {
  open_record(recday_unit(2), "zero.rec",
              record("5 2000", 1) + record("0 0", 2) + record("2 2001", 3));
  parm.inum1 = 2;
  parm.i = 1;
  recday();
  expect_slot(2, "zero date");
  parm.i = 2;
  recday();
  expect_slot(3, "next record");

  open_record(recday_unit(3), "late.rec", record("5 2001", 1) + record("6 2001", 2));
  parm.inum1 = 3;
  const InputError e = test::input_error_of(recday);
  EXPECT_EQ(e.file(), "late.rec");
  EXPECT_EQ(e.line(), 9);
  const std::string what = e.what();
  EXPECT_NE(what.find("a daily record of day 1 of 2001, the first simulated day"),
            std::string::npos)
      << what;
}

// Under daily routing too the hourly command fills the 24 hours of the slot from 24 records
// and the day as their sum, bacteria included; the search starts the day in hour 1.
TEST_F(Records, HourlyFileFillsTheHoursAndSumsTheDay) {
  std::string data;
  for (int h = 0; h < 24; ++h) data += record("365 2000 " + std::to_string(h), 50);
  data += record("1 2001 0", 0);                                                  // hour 1 of day 1
  for (int h = 1; h < 24; ++h) data += record("1 2001 " + std::to_string(h), h);  // hours 2..24
  for (int h = 0; h < 24; ++h) data += record("2 2001 " + std::to_string(h), 30);
  open_record(rechour_unit(7), "hour.rec", data);
  parm.inum1 = 7;
  for (int day = 1; day <= 2; ++day) {
    parm.i = day;
    rechour();
    for (int p = 0; p < 18; ++p) {
      float sum = 0.0f, weighted = 0.0f, water = 0.0f;
      for (int32_t h = 1; h <= 24; ++h) {
        const float want = day == 1 ? load(p, h - 1) : load(p, 30);
        EXPECT_FLOAT_EQ(parm.hhvaroute(kRows[p], 3, h), want) << day << " " << p << " " << h;
        sum += want;
        weighted += want * parm.hhvaroute(2, 3, h);
        water += parm.hhvaroute(2, 3, h);
      }
      // the bacteria rows are concentrations: the day takes their volume-weighted mean
      const bool bacteria = kRows[p] == 18 || kRows[p] == 19;
      const float day_value = bacteria ? weighted / water : sum;
      EXPECT_NEAR(parm.varoute(kRows[p], 3), day_value, 1e-5f * day_value)
          << "day " << day << " load " << p;
    }
    for (int32_t h = 1; h <= 24; ++h) EXPECT_EQ(parm.hhvaroute(1, 3, h), 0.0f);
    EXPECT_EQ(parm.varoute(1, 3), 0.0f);
    EXPECT_EQ(parm.varoute(23, 3), 0.0f);
  }
  EXPECT_EQ(parm.ifirsthr(7), 0);

  // Set back to 1 for a new run, the flag makes the next call search again from the headings.
  units().rewind(rechour_unit(7));
  skip_records(rechour_unit(7), 6);
  parm.ifirsthr(7) = 1;
  parm.i = 1;
  rechour();
  EXPECT_FLOAT_EQ(parm.hhvaroute(2, 3, 1), load(0, 0));
  EXPECT_FLOAT_EQ(parm.hhvaroute(2, 3, 24), load(0, 23));

  // An hourly file without the first day stops the run naming it.
  open_record(rechour_unit(8), "short.rec", record("1 2000 0", 1));
  parm.inum1 = 8;
  const InputError e = test::input_error_of(rechour);
  EXPECT_EQ(e.file(), "short.rec");
  EXPECT_NE(std::string(e.what()).find("an hourly record of day 1 of 2001"), std::string::npos)
      << e.what();
}

}  // namespace
}  // namespace kavo
