// The calibration-record command: the daily line of flow and concentrations in its exact
// columns, and the monthly means closed after the month's simulated days.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/units.h"
#include "helpers/units.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::lines_of;

class Autocal : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhyd = 4;
    c.nauto = 1;
    c.myr = 4;
    test::fresh_parm(c);
    test::leap_year_months();
    parm.iyr = 2001;
    parm.leapyr = 1;
    parm.curyr = 1;
    parm.nbyr = 2;
    parm.ihout = 2;
  }
  // Opens the file of calibration point n as the configuration reader does.
  void open_point(int32_t n) {
    units().open(autocal_unit(n), "autocal" + std::to_string(n) + ".out", FileMode::write);
  }
  std::vector<std::string> written(int32_t n) {
    units().close_all();
    return lines_of(dir_.read("autocal" + std::to_string(n) + ".out"));
  }
  // The worked slot: 86400 m3, 8.64 t sediment, 8.64 kg organic N, 86.4 kg nitrate N, and
  // the bacteria rows, already concentrations.
  static void worked_slot(float water) {
    for (int32_t k = 1; k <= parm.mvaro; ++k) parm.varoute(k, 2) = 0.0f;
    parm.varoute(2, 2) = water;
    parm.varoute(3, 2) = 8.64f;
    parm.varoute(4, 2) = 8.64f;
    parm.varoute(6, 2) = 86.4f;
    parm.varoute(5, 2) = 4.32f;    // organic P: 0.05 mg/L
    parm.varoute(14, 2) = 17.28f;  // ammonium N: 0.2 mg/L
    parm.varoute(15, 2) = 8.64f;   // nitrite N: 0.1 mg/L
    parm.varoute(7, 2) = 2.592f;   // mineral P: 0.03 mg/L
    parm.varoute(18, 2) = 250.0f;
    parm.varoute(19, 2) = 40.0f;
    parm.varoute(1, 2) = 12.5f;
  }
  test::ScratchDir dir_;
};

// Value k in the 11 columns from 14 + 11 (k - 1): flow 1 m3/s, sediment 100, organic N 0.1,
// nitrate 1.0 mg/L; bacteria as they stand; Kjeldahl, total N and total P from the others.
// 0.1 m3 or less gives 22 zeros.
TEST_F(Autocal, DailyLineInItsColumns) {
  open_point(3);
  parm.inum1 = 3;
  parm.inum2 = 0;
  parm.iida = 45;
  worked_slot(86400.0f);
  autocal();
  parm.iida = 46;
  worked_slot(0.1f);
  autocal();
  const std::vector<std::string> lines = written(3);
  ASSERT_EQ(lines.size(), 2u);
  const std::string& l = lines[0];
  ASSERT_EQ(l.size(), 255u);
  EXPECT_EQ(l.substr(0, 13), " 2001   45   ");
  auto col = [&](const std::string& s, int k) { return s.substr(13 + 11 * (k - 1), 11); };
  EXPECT_EQ(col(l, 1), "  0.100E+01");
  EXPECT_EQ(col(l, 2), "  0.100E+03");
  EXPECT_EQ(col(l, 3), "  0.100E+00");
  EXPECT_EQ(col(l, 5), "  0.100E+01");
  EXPECT_EQ(col(l, 4), "  0.500E-01");
  EXPECT_EQ(col(l, 6), "  0.200E+00");
  EXPECT_EQ(col(l, 7), "  0.100E+00");
  EXPECT_EQ(col(l, 8), "  0.300E-01");
  EXPECT_EQ(col(l, 14), "  0.250E+03");
  EXPECT_EQ(col(l, 15), "  0.400E+02");
  EXPECT_EQ(col(l, 19), "  0.125E+02");
  EXPECT_EQ(col(l, 20), "  0.300E+00");  // Kjeldahl N: 0.1 + 0.2
  EXPECT_EQ(col(l, 21), "  0.140E+01");  // total N: 1.0 + 0.1 + 0.3
  EXPECT_EQ(col(l, 22), "  0.800E-01");  // total P: 0.05 + 0.03
  EXPECT_EQ(lines[1].substr(0, 13), " 2001   46   ");
  for (int k = 1; k <= 22; ++k) EXPECT_EQ(col(lines[1], k), "  0.000E+00") << k;
}

// Nothing in the skipped years, nothing for the hourly variant under daily routing or for an
// unknown variant.
TEST_F(Autocal, WritesNothingOutsideItsCases) {
  open_point(1);
  worked_slot(86400.0f);
  parm.inum1 = 1;
  parm.nyskip = 1;
  parm.inum2 = 0;
  autocal();
  parm.inum2 = 3;
  autocal();
  EXPECT_EQ(parm.itelmon(1), 0);
  parm.nyskip = 0;
  for (int32_t v : {1, 2, 4, -1}) {
    parm.inum2 = v;
    autocal();
  }
  EXPECT_TRUE(written(1).empty());
}

// A run starting on 15 January: the first monthly line closes after 17 days with the mean
// daily amounts (flow as m3/s); February of a common year after 28 days. The standard output
// carries the day count and the water summed before the day.
TEST_F(Autocal, MonthlyMeansCloseAfterTheMonthsSimulatedDays) {
  // Point 70 with one calibration command: the sums are indexed by point number.
  open_point(70);
  parm.inum1 = 70;
  parm.inum2 = 3;
  parm.idaf = 15;
  testing::internal::CaptureStdout();
  for (int32_t day = 15; day <= 59; ++day) {
    parm.iida = day;
    parm.i_mo = day <= 31 ? 1 : 2;
    worked_slot(day <= 31 ? 86400.0f * 2.0f : 0.0f);
    autocal();
    if (day == 30) {
      EXPECT_TRUE(lines_of(dir_.read("autocal70.out")).empty());
    }
  }
  const std::vector<std::string> out = lines_of(testing::internal::GetCapturedStdout());
  ASSERT_EQ(out.size(), 45u);
  EXPECT_EQ(out[0], " 1 0");
  EXPECT_EQ(out[1], " 2 172800");
  EXPECT_EQ(out[17], " 1 0");  // 1 February
  const std::vector<std::string> lines = written(70);
  ASSERT_EQ(lines.size(), 2u);
  const std::string& jan = lines[0];
  ASSERT_EQ(jan.size(), 13u + 16u * 11u);
  EXPECT_EQ(jan.substr(0, 13), " 2001 m  1   ");
  auto col = [&](const std::string& s, int k) { return s.substr(13 + 11 * (k - 1), 11); };
  EXPECT_EQ(col(jan, 1), "  0.200E+01");   // 172800 m3 a day: 2 m3/s
  EXPECT_EQ(col(jan, 2), "  0.864E+01");   // t a day
  EXPECT_EQ(col(jan, 5), "  0.864E+02");   // kg a day
  EXPECT_EQ(col(jan, 14), "  0.259E+02");  // Kjeldahl: 8.64 + 17.28
  EXPECT_EQ(col(jan, 15), "  0.121E+03");  // total N: 25.92 + 86.4 + 8.64
  EXPECT_EQ(col(jan, 16), "  0.691E+01");  // total P: 4.32 + 2.592
  EXPECT_EQ(lines[1].substr(0, 13), " 2001 m  2   ");
  EXPECT_EQ(col(lines[1], 1), "  0.000E+00");
  EXPECT_EQ(col(lines[1], 2), "  0.864E+01");
  EXPECT_EQ(parm.itelmon(70), 0);
}

// The month count by the calendar of the year: February of a leap year 29 days; a run ending
// on day 10 of a month closes that month after 10 days.
TEST_F(Autocal, MonthLengthFollowsTheYearAndTheLastDay) {
  struct Case {
    int32_t leapyr, curyr, idal, month, first_day, days;
  } cases[] = {{0, 2, 0, 2, 32, 29}, {1, 2, 69, 3, 60, 10}, {0, 1, 366, 12, 336, 31}};
  open_point(2);
  parm.inum1 = 2;
  parm.inum2 = 3;
  for (const Case& c : cases) {
    parm.leapyr = c.leapyr;
    parm.curyr = c.curyr;
    parm.idal = c.idal;
    parm.i_mo = c.month;
    worked_slot(86400.0f);
    testing::internal::CaptureStdout();
    for (int32_t d = 0; d < c.days; ++d) {
      EXPECT_EQ(parm.itelmon(2), d) << c.month;
      parm.iida = c.first_day + d;
      autocal();
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(parm.itelmon(2), 0) << "month " << c.month << " closed after " << c.days;
  }
  EXPECT_EQ(written(2).size(), 3u);
}

}  // namespace
}  // namespace kavo
