// Month of a day, day of a date, and the day ranges of the year loop.
#include <gtest/gtest.h>

#include "driver/driver.h"
#include "helpers/helpers.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

TEST(Xmon, MonthBoundariesInLeapAndNonLeapYears) {
  test::fresh_parm();
  struct Case {
    int32_t leapyr, day, month;
  } cases[] = {
      {0, 1, 1},    {0, 31, 1},   {0, 32, 2},   {0, 60, 2},  {0, 61, 3},
      {0, 335, 11}, {0, 336, 12}, {0, 366, 12}, {0, 367, 1}, {1, 31, 1},
      {1, 32, 2},   {1, 59, 2},   {1, 60, 3},   {1, 90, 3},  {1, 91, 4},
      {1, 334, 11}, {1, 335, 12}, {1, 365, 12}, {1, 366, 1},
  };
  for (const auto& c : cases) {
    parm.leapyr = c.leapyr;
    parm.iida = c.day;
    parm.i_mo = -1;
    xmon();
    EXPECT_EQ(parm.i_mo, c.month) << "leapyr " << c.leapyr << " day " << c.day;
  }
}

TEST(Jdt, CountsTwentyEightDaysInFebruary) {
  test::fresh_parm();
  struct Case {
    int32_t day, month, doy;
  } cases[] = {{1, 1, 1},   {31, 1, 31}, {1, 2, 32},    {28, 2, 59},
               {29, 2, 60}, {1, 3, 60},  {31, 12, 365}, {15, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(jdt(parm.ndays, c.day, c.month), c.doy) << c.day << "/" << c.month;
}

// Runs the year loop quietly and reports the days simulated.
void run_quietly() {
  testing::internal::CaptureStdout();
  simulate();
  testing::internal::GetCapturedStdout();
}

TEST(Simulate, FirstAndLastDaysOfTheRun) {
  test::ScratchDir dir;  // the run writes its unnamed output units ("fort." files) here
  struct Case {
    int32_t nbyr, iyr, idaf, idal;
    float days;         // days simulated
    int32_t last_iida;  // day after the last day simulated
  } cases[] = {
      {1, 2001, 100, 200, 101.0f, 201},  // one year, days 100 to 200
      {1, 2000, 0, 0, 366.0f, 367},      // leap year runs to day 366
      {1, 1900, 0, 0, 366.0f, 367},      // no century rule: 1900 is a leap year
      {1, 2001, 0, 0, 365.0f, 366},
      {2, 2001, 100, 200, 466.0f, 201},  // 266 days of 2001, then days 1 to 200 of 2002
      {2, 2003, 360, 0, 372.0f, 367},    // 6 days of 2003, then the whole of 2004
      {1, 2001, 300, 0, 66.0f, 366},
  };
  for (const auto& c : cases) {
    test::fresh_parm();
    parm.nbyr = c.nbyr;
    parm.iyr = c.iyr;
    parm.idaf = c.idaf;
    parm.idal = c.idal;
    run_quietly();
    EXPECT_FLOAT_EQ(parm.dtot, c.days) << c.iyr << " " << c.idaf << "-" << c.idal;
    EXPECT_EQ(parm.iida, c.last_iida) << c.iyr;
    EXPECT_EQ(parm.curyr, c.nbyr + 1);
    EXPECT_EQ(parm.iyr, c.iyr + c.nbyr);
  }
}

TEST(Simulate, LeapFlagFollowsTheCalendarYear) {
  test::ScratchDir dir;  // the run writes its unnamed output units ("fort." files) here
  for (int32_t year : {1900, 1999, 2000, 2001, 2004}) {
    test::fresh_parm();
    parm.nbyr = 1;
    parm.iyr = year;
    run_quietly();
    EXPECT_EQ(parm.leapyr, year % 4 == 0 ? 0 : 1) << year;
  }
}

TEST(Simulate, NoYearsSimulatesNothing) {
  test::ScratchDir dir;  // the run writes its unnamed output units ("fort." files) here
  test::fresh_parm();
  parm.nbyr = 0;
  parm.iyr = 2001;
  testing::internal::CaptureStdout();
  simulate();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(parm.curyr, 1);
  EXPECT_EQ(parm.iyr, 2001);
  EXPECT_FLOAT_EQ(parm.dtot, 0.0f);
}

TEST(Simulate, FirstDayBeyondTheYearStillEndsTheYear) {
  test::ScratchDir dir;  // the run writes its unnamed output units ("fort." files) here
  test::fresh_parm();
  parm.nbyr = 1;
  parm.iyr = 2001;
  parm.idaf = 366;
  parm.nhru = 1;
  parm.nrot(1) = 2;
  run_quietly();
  EXPECT_FLOAT_EQ(parm.dtot, 0.0f);
  EXPECT_EQ(parm.iyr, 2002);
  EXPECT_EQ(parm.nro(1), 2);
}

TEST(Simulate, ProgressLineShowsTheSimulationYear) {
  test::ScratchDir dir;  // the run writes its unnamed output units ("fort." files) here
  test::fresh_parm();
  parm.nbyr = 2;
  parm.iyr = 1998;
  parm.idaf = 360;
  parm.idal = 3;
  testing::internal::CaptureStdout();
  simulate();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "  Executing year    1\n  Executing year    2\n");
}

TEST(Simulate, SkippedYearsAreNotCountedInTheMonths) {
  test::ScratchDir dir;  // the run writes its unnamed output units ("fort." files) here
  test::fresh_parm();
  parm.nbyr = 5;
  parm.iyr = 2001;
  parm.nyskip = 2;
  run_quietly();
  // Years 3, 4 (leap) and 5 counted: January 3 x 31, February 28 + 29 + 28.
  EXPECT_EQ(parm.ndmo(1), 93);
  EXPECT_EQ(parm.ndmo(2), 85);
  EXPECT_EQ(parm.ndmo(12), 93);
  EXPECT_FLOAT_EQ(parm.dtot, 1826.0f);
  EXPECT_EQ(parm.nd_30, (1826 - 1) % 30 + 1);
}

}  // namespace
}  // namespace kavo
