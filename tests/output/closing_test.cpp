// The output accumulation chain, day to month to year to average annual: a synthetic calendar
// drives the daily output and the closings the way the driver's year and day loops do, with
// the day's basin and reach values filled by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/units.h"
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "output/output.h"
#include "output/output_setup.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::file_lines;

// ---- the basin: one HRU, one subbasin with its reach, the watershed 1000 ha

void setup(int32_t msub) {
  test::Counts c;
  c.msub = msub;
  test::fresh_parm(c);
  test::leap_year_months();
  test::select_all();
  parm.nhru = 1;
  parm.subtot = 1;
  parm.nrch = 1;
  parm.nres = 0;
  parm.iscen = 1;
  parm.da_ha = 1000.0f;
  parm.subgis(1) = 7;
  parm.rch_dakm(1) = 12.5f;
  parm.hru_ha(1) = 1000.0f;
  parm.hru_km(1) = 10.0f;
  parm.sub_km(1) = 10.0f;
  parm.hru_dafr(1) = 1.0f;
}

// Opens the output files of the closings, as the master control file reader does.
void open_all(bool project) {
  test::open_outputs(project);
  units().open(kOutputStdUnit, "output.std", FileMode::write);
  units().open(kTempvelUnit, "tempvel", FileMode::write);
  units().open(kHydOutUnit, "hyd.out", FileMode::write);
  units().open(kChanDegUnit, "chan.deg", FileMode::write);
  units().open(kQstUnit, "kavo.qst", FileMode::write);
  if (project) units().open(kOutput2StdUnit, "output2.std", FileMode::write);
}

// A scratch folder for one run of the closings: the basin set up (with msub subbasin slots),
// the output files open (a project's second files too) and the print code `iprint` (0 monthly,
// 1 daily, 2 yearly).
struct ClosingDir : test::ScratchDir {
  explicit ClosingDir(int32_t iprint, bool project = false, int32_t msub = 2) {
    setup(msub);
    open_all(project);
    parm.iprint = iprint;
  }
};

// ---- the calendar

struct Period {
  int32_t first_year = 2001;
  int32_t nbyr = 1;
  int32_t idaf = 0;
  int32_t idal = 0;
  int32_t nyskip = 0;
};

// What the harness saw: the day count idlast of every month closed and the days simulated in
// the reported years.
struct Seen {
  std::vector<int32_t> month_days;
  int32_t days = 0;
};

// The day's values of a constant basin: 1 mm of lateral flow, varying precipitation, the soil
// water the number of the day in the run, 0.01 t/ha of sediment; 10 m3/s through reach 1 with
// 4 bacteria per volume, the bed pesticide the day of the year.
void constant_day(int32_t n) {
  parm.wshddayo(1) = static_cast<float>(parm.i % 7) * 0.37f;
  parm.wshddayo(4) = 1.0f;
  parm.wshddayo(8) = 20.0f;
  parm.wshddayo(9) = 5.0f;
  parm.wshddayo(35) = static_cast<float>(n);
  parm.wshddayo(12) = 0.01f * parm.da_ha;  // [t]
  parm.rchdy(1, 1) = 10.0f;
  parm.rchdy(2, 1) = 10.0f;
  parm.rchdy(37, 1) = static_cast<float>(parm.i);
  parm.rchdy(38, 1) = 4.0f;
  // -- the route command's monthly sums
  parm.rchmono(1, 1) += 10.0f;
  parm.rchmono(2, 1) += 10.0f;
  parm.rchmono(40, 1) += 4.0f;
}

// The driver's year and day loops around the output steps, then the average-annual closing.
Seen run(const Period& p, const std::function<void(int32_t)>& day = constant_day) {
  Seen seen;
  parm.nbyr = p.nbyr;
  parm.idaf = p.idaf;
  parm.idal = p.idal;
  parm.nyskip = p.nyskip;
  parm.iyr = p.first_year;
  int32_t n = 0;
  for (parm.curyr = 1; parm.curyr <= p.nbyr; ++parm.curyr) {
    parm.leapyr = parm.iyr % 4 == 0 ? 0 : 1;
    parm.id1 = parm.curyr == 1 && p.idaf > 0 ? p.idaf : 1;
    const int32_t last = parm.curyr == p.nbyr && p.idal > 0 ? p.idal : 366 - parm.leapyr;
    parm.iida = parm.id1;
    xmon();
    for (int32_t d = parm.id1; d <= last; ++d) {
      parm.i = d;
      parm.mo_chk = parm.i_mo;
      parm.wshddayo.fill(0.0f);
      parm.wpstdayo.fill(0.0f);
      parm.hrupstd.fill(0.0f);
      parm.rchdy.fill(0.0f);
      const bool reported = parm.curyr > parm.nyskip;
      if (reported) {
        parm.ndmo(parm.i_mo) += 1;
        ++seen.days;
      }
      day(++n);
      if (reported) {
        writed();
        parm.iida = d + 1;
        xmon();
        const int32_t months = parm.immo;
        writem();
        if (parm.immo != months) seen.month_days.push_back(parm.idlast);
      } else {
        parm.iida = d + 1;
        xmon();
      }
    }
    parm.iyr += 1;
  }
  writeaa();
  return seen;
}

// ---- reading the lines

// The basin lines of the standard report: its lines before the closing summary, which begins
// with the line "1" of its banner.
std::vector<std::string> basin_lines(const test::ScratchDir& dir) {
  std::vector<std::string> lines = file_lines(dir, "output.std");
  for (size_t k = 0; k < lines.size(); ++k)
    if (lines[k] == "1") {
      lines.resize(k);
      break;
    }
  return lines;
}

std::string cols(const std::string& line, size_t first, size_t width) {
  return line.size() < first - 1 + width ? "<short>" : line.substr(first - 1, width);
}
// Value k of a basin line of the standard report, k = 1..13 (precipitation to NO3 in lateral
// flow): the F7.2 fields after the I5 key.
float basin_value(const std::string& line, size_t k) {
  return std::stof(cols(line, 6 + 7 * (k - 1), 7));
}
int32_t basin_key(const std::string& line) {
  return std::stoi(cols(line, 1, 5));
}
// Selected value k of a reach line (columns 38 + 12(k-1) on).
std::string rch_field(const std::string& line, size_t k) {
  return cols(line, 38 + 12 * (k - 1), 12);
}
std::string rch_mon(const std::string& line) {
  return cols(line, 21, 5);
}
// Value k of a reservoir line (columns 20 + 12(k-1) on; value 1 the volume).
std::string rsv_field(const std::string& line, size_t k) {
  return cols(line, 20 + 12 * (k - 1), 12);
}

// Precipitation (1), soil water (7) and sediment (11) columns of the standard report.
constexpr size_t kPcp = 1, kSw = 7, kSed = 11;

// ---- daily print option

// iprint 1: each month's daily lines, then its monthly line, whose fluxes are the sums of the
// daily lines and whose soil water is the last day's; the yearly line sums the months and
// stands between one empty line before and two after. A run ending on 1 March closes March
// with one day.
TEST(Closing, DailyLinesThenMonthlyLines) {
  const ClosingDir dir(1);
  const Seen seen = run({.nbyr = 1, .idal = 60});
  EXPECT_EQ(seen.month_days, (std::vector<int32_t>{31, 28, 1}));

  const auto std = basin_lines(dir);
  ASSERT_EQ(std.size(), 31u + 1 + 28 + 1 + 1 + 1 + 4);
  size_t at = 0;
  float year_pcp = 0.0f;
  const int32_t month_len[] = {31, 28, 1};
  for (int32_t m = 1; m <= 3; ++m) {
    float pcp = 0.0f, sed = 0.0f;
    for (int32_t d = 0; d < month_len[m - 1]; ++d, ++at) {
      pcp += basin_value(std[at], kPcp);
      sed += basin_value(std[at], kSed);
    }
    const std::string& month = std[at++];
    EXPECT_EQ(basin_key(month), m) << month;
    EXPECT_NEAR(basin_value(month, kPcp), pcp, 0.005f * month_len[m - 1]) << month;
    EXPECT_NEAR(basin_value(month, kSed), sed, 0.005f) << month;
    EXPECT_FLOAT_EQ(basin_value(month, kSw), basin_value(std[at - 2], kSw)) << month;
    year_pcp += basin_value(month, kPcp);
  }
  EXPECT_EQ(basin_value(std[30], kSed), 0.01f);  // t/ha on the daily line
  EXPECT_EQ(basin_value(std[31], kSed), 0.31f);
  EXPECT_EQ(basin_value(std[31], kSw), 31.0f);
  EXPECT_EQ(std[at], "");
  EXPECT_EQ(basin_key(std[at + 1]), 2001);
  EXPECT_NEAR(basin_value(std[at + 1], kPcp), year_pcp, 0.015f);
  EXPECT_EQ(basin_value(std[at + 1], kSw), 60.0f);
  EXPECT_EQ(std[at + 2], "");
  EXPECT_EQ(std[at + 3], "");

  // -- reach: daily lines only, MON the day
  const auto rch = file_lines(dir, "output.rch");
  ASSERT_EQ(rch.size(), 60u);
  EXPECT_EQ(cols(rch[0], 1, 37), "REACH    1        7     1  0.1250E+02");
  EXPECT_EQ(rch_mon(rch[59]), "   60");
  EXPECT_EQ(rch_field(rch[59], 2), "  0.1000E+02");
  EXPECT_EQ(rch_field(rch[59], 37), "  0.6000E+02");
  EXPECT_EQ(rch_field(rch[59], 38), "  0.4000E+01");

  // -- "tempvel": one line a day
  const auto vel = file_lines(dir, "tempvel");
  ASSERT_EQ(vel.size(), 60u);
  EXPECT_EQ(vel[59], "   60 2001      0.0000");
}

// Every column of the daily, monthly and yearly basin lines, each item its own number: the
// daily line's two narrow fields, the sediment in t/ha, the soil water of the day, and the
// yearly line between its empty lines.
TEST(Closing, BasinLinesColumnByColumn) {
  const ClosingDir dir(1);
  run({.nbyr = 1, .idal = 1}, [](int32_t) {
    for (int32_t item : {1, 3, 4, 5, 6, 7, 35, 40, 41, 42, 43, 44, 45, 46, 104, 108, 109})
      parm.wshddayo(item) = static_cast<float>(item);
    parm.wshddayo(12) = 12.0f * parm.da_ha;  // [t]
  });
  const std::string first13 =
      "   1.00   3.00   4.00 104.00   5.00 109.00  35.00   7.00 108.00   6.00  12.00  42.00"
      "  45.00";
  const std::string last3 = "    40.00   43.00   41.00";
  EXPECT_EQ(basin_lines(dir),
            (std::vector<std::string>{"    1" + first13 + "46.0044.00" + last3,
                                      "    1" + first13 + "  46.00  44.00" + last3, "",
                                      " 2001" + first13 + "  46.00  44.00" + last3, "", ""}));
}

// ---- monthly print option

// iprint 0, two full years: the yearly fluxes are the sums of the months (within the print
// rounding), December's soil water is the year's, and the average-annual values are the means
// of the years.
TEST(Closing, MonthsAddUpToYearsAndYearsToTheAverage) {
  const ClosingDir dir(0);
  const Seen seen = run({.nbyr = 2});
  EXPECT_EQ(seen.days, 730);

  const auto std = basin_lines(dir);
  ASSERT_EQ(std.size(), 2u * (12 + 4));
  float years_pcp = 0.0f;
  for (size_t y = 0; y < 2; ++y) {
    float pcp = 0.0f;
    for (size_t m = 0; m < 12; ++m) {
      ASSERT_EQ(basin_key(std[16 * y + m]), static_cast<int32_t>(m + 1));
      pcp += basin_value(std[16 * y + m], kPcp);
    }
    const std::string& year = std[16 * y + 13];
    EXPECT_EQ(basin_key(year), static_cast<int32_t>(2001 + y));
    EXPECT_NEAR(basin_value(year, kPcp), pcp, 0.06f);
    EXPECT_EQ(basin_value(year, kSw), basin_value(std[16 * y + 11], kSw));
    EXPECT_NEAR(basin_value(year, kSed), 3.65f, 0.005f);
    years_pcp += basin_value(year, kPcp);
  }
  EXPECT_NEAR(parm.wshdaao(1), years_pcp / 2.0f, 0.01f);
  EXPECT_FLOAT_EQ(parm.wshdaao(4), 365.0f);
  EXPECT_NEAR(parm.wshdaao(12), 3.65f, 1e-4f);
  // the temperatures enter the year as monthly means and the year as their mean
  EXPECT_FLOAT_EQ(parm.wshdaao(8), 20.0f);
  EXPECT_FLOAT_EQ(parm.wshdaao(9), 5.0f);

  // -- reach: 12 monthly lines and a yearly line per year, then the average annual
  const auto rch = file_lines(dir, "output.rch");
  ASSERT_EQ(rch.size(), 2u * 13 + 1);
  EXPECT_EQ(rch_mon(rch[12]), " 2001");
  EXPECT_EQ(rch_mon(rch[25]), " 2002");
  EXPECT_EQ(rch_mon(rch[26]), "  2.0");
  for (const auto& line : rch) EXPECT_EQ(rch_field(line, 2), "  0.1000E+02") << line;
  // the bed pesticide is the last day's value in every period
  EXPECT_EQ(rch_field(rch[0], 37), "  0.3100E+02");
  EXPECT_EQ(rch_field(rch[26], 37), "  0.3650E+03");
}

// The print codes over a run of January and February: 0 monthly, yearly and average-annual
// tables; 1 daily lines (and the basin's monthly and yearly lines); 2 yearly and average-annual
// tables only. The month climatology grows in every case.
TEST(Closing, PrintCodes) {
  const struct {
    int32_t iprint;
    size_t std_lines, rch_lines, hru_lines;
  } cases[] = {{0, 2 + 4, 2 + 1 + 1, 2 + 1 + 1}, {1, 59 + 2 + 4, 59, 0}, {2, 4, 1 + 1, 1 + 1}};
  for (const auto& c : cases) {
    const ClosingDir dir(c.iprint);
    run({.nbyr = 1, .idal = 59});
    EXPECT_EQ(basin_lines(dir).size(), c.std_lines) << c.iprint;
    EXPECT_EQ(file_lines(dir, "output.rch").size(), c.rch_lines) << c.iprint;
    EXPECT_EQ(file_lines(dir, "output.hru").size(), c.hru_lines) << c.iprint;
    EXPECT_EQ(file_lines(dir, "tempvel").size(), 59u) << c.iprint;
    EXPECT_GT(parm.wshd_aamon(2, 1), 0.0f) << c.iprint;
  }
}

// ---- day counts and the year count

// The days of the months closed and the reported years Y, found from an item of 1 mm a day:
// the average-annual value is the days simulated divided by Y.
struct CountCase {
  const char* name;
  Period period;
  std::vector<int32_t> first_months;  // day counts of the first months closed
  int32_t last_month;                 // day count of the last month closed
  float years;
};

class DayCounts : public testing::TestWithParam<CountCase> {};

TEST_P(DayCounts, MonthsAndYears) {
  const CountCase& c = GetParam();
  const ClosingDir dir(1);  // the yearly closing then leaves idlast as the month left it
  const Seen seen = run(c.period);
  ASSERT_GE(seen.month_days.size(), c.first_months.size());
  for (size_t k = 0; k < c.first_months.size(); ++k)
    EXPECT_EQ(seen.month_days[k], c.first_months[k]) << k;
  EXPECT_EQ(seen.month_days.back(), c.last_month);
  EXPECT_NEAR(static_cast<float>(seen.days) / parm.wshdaao(4), c.years, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Closing, DayCounts,
    testing::Values(
        CountCase{"FirstDay100", {.nbyr = 1, .idaf = 100}, {21, 31}, 31, 266.0f / 365.0f},
        CountCase{"LastDay60", {.nbyr = 1, .idal = 60}, {31, 28}, 1, 60.0f / 365.0f},
        CountCase{"ThreeYearsDay100ToDay200",
                  {.nbyr = 3, .idaf = 100, .idal = 200},
                  {21},
                  19,
                  831.0f / 365.0f},
        // one year with a first and a last day counts its simulated days
        CountCase{"OneYearDay100ToDay200",
                  {.nbyr = 1, .idaf = 100, .idal = 200},
                  {21},
                  19,
                  101.0f / 365.0f},
        // a run inside one month counts its own days, not the month's rest
        CountCase{"Days100To110", {.nbyr = 1, .idaf = 100, .idal = 110}, {11}, 11, 11.0f / 365.0f},
        // the first year's share is of its own length: 2000 is a leap year
        CountCase{"LeapFirstYear",
                  {.first_year = 2000, .nbyr = 2, .idaf = 100},
                  {22},
                  31,
                  267.0f / 366.0f + 1.0f},
        // with skipped years the first day has no effect: January counts 31 days
        CountCase{"SkippedYear", {.nbyr = 2, .idaf = 100, .nyskip = 1}, {31, 28}, 31, 1.0f}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

// No reported year: no average-annual lines, no "hyd.out" lines, no averages.
TEST(Closing, NoReportedYearWritesNoAverageAnnual) {
  const ClosingDir dir(0);
  parm.icodes(1) = 1;
  parm.ihouts(1) = 1;
  parm.shyd(1, 1) = 5.0f;
  parm.hruaao(1, 1) = 8.0f;
  run({.nbyr = 1, .nyskip = 1});
  EXPECT_EQ(parm.hruaao(1, 1), 8.0f);
  EXPECT_TRUE(file_lines(dir, "output.rch").empty());
  EXPECT_TRUE(file_lines(dir, "output.std").empty());
  EXPECT_TRUE(file_lines(dir, "hyd.out").empty());
  EXPECT_TRUE(file_lines(dir, "tempvel").empty());
}

// ---- the reach table

// A constant 10 m3/s prints 10 on the monthly, yearly and average-annual lines of a part-year
// run, and so do the bacteria; the MON column of the average annual is the fractional count.
TEST(Closing, ReachMeansStayMeansInAPartYearRun) {
  const ClosingDir dir(0);
  run({.nbyr = 3, .idaf = 100, .idal = 200});
  const auto rch = file_lines(dir, "output.rch");
  // 9 + 12 + 7 months and 3 years, then the average annual
  ASSERT_EQ(rch.size(), 9u + 1 + 12 + 1 + 7 + 1 + 1);
  for (const auto& line : rch) {
    EXPECT_EQ(rch_field(line, 1), "  0.1000E+02") << line;
    EXPECT_EQ(rch_field(line, 2), "  0.1000E+02") << line;
    EXPECT_EQ(rch_field(line, 38), "  0.4000E+01") << line;
  }
  EXPECT_EQ(rch_mon(rch.back()), "  2.3");
  EXPECT_EQ(rch_mon(rch[0]), "    4");
  EXPECT_EQ(rch_mon(rch[9]), " 2001");
  EXPECT_EQ(parm.idlast, 200);
}

// Every column of the reach table from its row of the period sums: 31 days of January with row
// r of the month's sums growing by r a day. The flows, the sediment concentration and the
// bacteria are day means (r) on the monthly and yearly lines and stay so on the average
// annual; the other sums are the month's (31 r) and, over the 31/365 years, 365 r a year; the
// bed pesticide is the last day's.
TEST(Closing, ReachColumnsFromTheirPeriodRows) {
  // period row of each output variable (0: the bed pesticide), negative when a day mean
  const int32_t row[43] = {0,  -1, -2, -10, -11, 3,  4,  -5,  6,   7,  8,  // 1-10
                           9,  15, 16, 32,  33,  34, 35, 17,  18,  30,     // 11-20
                           31, 36, 37, 38,  39,  19, 20, 21,  22,  23,     // 21-30
                           24, 25, 26, 27,  28,  29, 0,  -40, -41, 12,     // 31-40
                           13, 14};                                        // 41-42
  const ClosingDir dir(0);
  run({.nbyr = 1, .idal = 31}, [](int32_t) {
    parm.rchdy(37, 1) = 3.7f;
    for (int32_t r = 1; r <= 42; ++r) parm.rchmono(r, 1) += static_cast<float>(r);
  });
  const auto rch = file_lines(dir, "output.rch");
  ASSERT_EQ(rch.size(), 3u);  // January, the year, the average annual
  for (size_t line = 0; line < 3; ++line)
    for (int32_t k = 1; k <= 42; ++k) {
      const int32_t r = std::abs(row[k]);
      const float per_year = line == 2 ? 365.0f : 31.0f;
      const float want = row[k] == 0 ? 3.7f : row[k] < 0 ? r : per_year * r;
      EXPECT_NEAR(std::stof(rch_field(rch[line], k)), want, 1e-3f * want)
          << "line " << line << " column " << k;
    }
}

// Log option: flows of 1 m3/s or less print 0, others their decimal logarithm, on daily and
// monthly lines; the other columns are untouched.
TEST(Closing, LogOptionOnTheFlowColumns) {
  for (int32_t iprint : {1, 0}) {
    const ClosingDir dir(iprint);
    parm.ilog = 1;
    run({.nbyr = 1, .idal = 31}, [](int32_t) {
      parm.rchdy(1, 1) = 100.0f;
      parm.rchdy(2, 1) = 0.5f;
      parm.rchdy(3, 1) = 0.5f;
      parm.rchmono(1, 1) += 100.0f;
      parm.rchmono(2, 1) += 0.5f;
      parm.rchmono(10, 1) += 0.5f;
    });
    const auto rch = file_lines(dir, "output.rch");
    ASSERT_FALSE(rch.empty());
    EXPECT_EQ(rch_field(rch[0], 1), "  0.2000E+01") << iprint;
    EXPECT_EQ(rch_field(rch[0], 2), "  0.0000E+00") << iprint;
    EXPECT_EQ(rch_field(rch[0], 3), "  0.5000E+00") << iprint;
  }
}

// Where the lines of a run go: the first run to the main files, a project's second scenario to
// the second files, a later forecast cycle nowhere; "tempvel" and the sums in every run, and
// the yearly means of the reach are formed even when no line is written.
struct UnitCase {
  int32_t iscen, isproj;
  const char* std_file;  // "" when nothing is written
  const char* rch_file;
};

TEST(Closing, UnitByScenario) {
  const UnitCase cases[] = {
      {1, 0, "output.std", "output.rch"}, {2, 1, "output2.std", "output2.rch"}, {2, 0, "", ""}};
  for (const UnitCase& c : cases) {
    const ClosingDir dir(0, true);
    parm.iscen = c.iscen;
    parm.isproj = c.isproj;
    run({.nbyr = 1, .idaf = 335});
    for (const char* f : {"output.std", "output2.std", "output.rch", "output2.rch"}) {
      const bool written = std::string(f) == c.std_file || std::string(f) == c.rch_file;
      EXPECT_EQ(file_lines(dir, f).empty(), !written) << f << " scenario " << c.iscen;
    }
    EXPECT_EQ(file_lines(dir, "tempvel").size(), 31u);
    EXPECT_FLOAT_EQ(parm.rchaao(2, 1), 10.0f) << c.iscen;
    EXPECT_FLOAT_EQ(parm.wshdaao(4), 365.0f) << c.iscen;
  }
}

// ---- the closing summary of the standard report

// The value printed after `label` on the closing summary's line that holds it.
float summary_value(const std::vector<std::string>& lines, const std::string& label) {
  for (const std::string& line : lines) {
    const size_t at = line.find(label);
    if (at != std::string::npos) return std::stof(line.substr(at + label.size()));
  }
  ADD_FAILURE() << "no line " << label;
  return -1.0f;
}

// Two full years of the constant basin: the water-balance block of the closing summary holds
// the average-annual values, the means of the two yearly basin lines (1 mm of lateral flow a
// day, 0.01 t/ha of sediment a day, the precipitation within the print rounding), and its
// monthly climatology the mean of each month.
TEST(Closing, SummaryWaterBalanceIsTheMeanOfTheYearlyLines) {
  const ClosingDir dir(0);
  run({.nbyr = 2});
  const auto basin = basin_lines(dir);
  const auto all = file_lines(dir, "output.std");
  const std::vector<std::string> summary(all.begin() + static_cast<long>(basin.size()), all.end());
  ASSERT_EQ(basin.size(), 2u * (12 + 4));
  const float pcp = (basin_value(basin[13], kPcp) + basin_value(basin[29], kPcp)) / 2.0f;
  EXPECT_NEAR(summary_value(summary, "PRECIP = "), pcp, 0.06f);
  EXPECT_EQ(summary_value(summary, "LATERAL SOIL Q ="), 365.0f);
  EXPECT_EQ(summary_value(summary, "TOTAL SEDIMENT LOADING =  "), 3.65f);
  EXPECT_EQ(summary_value(summary, "LATERAL SOIL Q ="),
            (basin_value(basin[13], 3) + basin_value(basin[29], 3)) / 2.0f);
  // -- January of the climatology: 31 days of 1 mm lateral flow
  bool january = false;
  for (const std::string& line : summary)
    if (line.rfind("    1 ", 0) == 0) {
      EXPECT_EQ(cols(line, 33, 9), "    31.00") << line;
      january = true;
    }
  EXPECT_TRUE(january);
}

// ---- reservoirs, channel dimensions, pesticides

// The basin's one reservoir, operating from `month` of 2001, holding `vol` [m3] with a Secchi
// depth `secchi` [m].
void one_reservoir(int32_t month, float vol, float secchi) {
  parm.nres = 1;
  parm.iyres(1) = 2001;
  parm.mores(1) = month;
  parm.res_vol(1) = vol;
  parm.res_seci(1) = secchi;
}

// A reservoir that starts in March of the first year gets monthly lines from March on; its
// flows are means over the month's days, its sediment sums; the yearly line holds the year's
// means. Sums of the months before it operates still move into the year.
TEST(Closing, ReservoirMonthlyAndYearlyLines) {
  const ClosingDir dir(0);
  one_reservoir(3, 2.5e6f, 1.5f);
  run({.nbyr = 1, .idal = 120}, [](int32_t n) {
    constant_day(n);
    parm.resoutm(1, 1) += 5.0f;   // inflow [m3/s]
    parm.resoutm(3, 1) += 2.0f;   // sediment in [t]
    parm.resoutm(38, 1) += 1.0f;  // a concentration
  });
  const auto rsv = file_lines(dir, "output.rsv");
  ASSERT_EQ(rsv.size(), 3u);
  EXPECT_EQ(cols(rsv[0], 1, 31), "RES          1    3  0.2500E+07");
  EXPECT_EQ(rsv_field(rsv[0], 2), "  0.5000E+01");
  EXPECT_EQ(rsv_field(rsv[0], 7), "  0.6200E+02");   // 31 days of 2 t
  EXPECT_EQ(rsv_field(rsv[0], 12), "  0.1000E+01");  // a mean
  EXPECT_EQ(rsv_field(rsv[0], 30), "  0.1500E+01");  // the Secchi depth
  EXPECT_EQ(cols(rsv[1], 1, 19), "RES          1    4");
  EXPECT_EQ(cols(rsv[2], 1, 19), "RES          1 2001");
  EXPECT_EQ(rsv_field(rsv[2], 2), "  0.5000E+01");
  EXPECT_EQ(rsv_field(rsv[2], 7), "  0.2400E+03");  // 120 days of 2 t
  EXPECT_EQ(rsv_field(rsv[2], 12), "  0.1000E+01");
  EXPECT_EQ(rsv[2].size(), 31u + 40 * 12);
}

// Every value of the monthly and yearly reservoir lines from its row of the reservoir sums:
// 31 days of January with row r growing by r a day. The flow and concentration rows are day
// means (r), the others the month's or year's sums (31 r).
TEST(Closing, ReservoirColumnsFromTheirRows) {
  // row of values 2 to 41 (value 1 the volume, 30 the Secchi depth), negative when a day mean
  const int32_t row[42] = {0,   0,   -1, -2,  19,  17, 18,  3,   4,  -5,  22,  // 1-10
                           23,  -38, 24, 25,  -36, 26, 27,  -39, 28, 29,       // 11-20
                           -40, 30,  31, -41, 32,  33, -37, 34,  35, 0,        // 21-30
                           6,   7,   8,  9,   10,  11, 12,  13,  14, -15,      // 31-40
                           -16};                                               // 41
  const ClosingDir dir(0);
  one_reservoir(1, 7.0e5f, 0.3f);
  run({.nbyr = 1, .idal = 31}, [](int32_t) {
    for (int32_t r = 1; r <= 41; ++r) parm.resoutm(r, 1) += static_cast<float>(r);
  });
  const auto rsv = file_lines(dir, "output.rsv");
  ASSERT_EQ(rsv.size(), 2u);  // January, the year
  for (const auto& line : rsv) {
    EXPECT_EQ(rsv_field(line, 1), "  0.7000E+06") << line;
    for (int32_t k = 2; k <= 41; ++k) {
      const int32_t r = std::abs(row[k]);
      const float want = k == 30 ? 0.3f : row[k] < 0 ? r : 31.0f * r;
      EXPECT_NEAR(std::stof(rsv_field(line, k)), want, 1e-3f * want)
          << line.substr(0, 19) << " value " << k;
    }
  }
}

// Channel degradation: a block of channel dimensions at every year end, in every scenario.
TEST(Closing, ChannelDimensionsAtTheYearEnd) {
  const ClosingDir dir(1);
  parm.ideg = 1;
  parm.ch_d(1) = 1.25f;
  parm.ch_w(2, 1) = 12.0f;
  parm.ch_s(2, 1) = 0.0015f;
  run({.nbyr = 2, .idaf = 360});
  EXPECT_EQ(
      file_lines(dir, "chan.deg"),
      (std::vector<std::string>{
          "", " Year End 2001 Channel Dimensions ", " Reach    Depth (m)  Width (m)  Slope (m/m)",
          "   1      1.2500     12.0000      0.0015", "", " Year End 2002 Channel Dimensions ",
          " Reach    Depth (m)  Width (m)  Slope (m/m)",
          "   1      1.2500     12.0000      0.0015"}));
}

// HRU pesticide lines: a day or month with loads in surface runoff gets a line, one without
// gets none; the average-annual block lists every HRU with pesticides, loads or not (here the
// loads of a 3-day run over its 3/365 years).
TEST(Closing, HruPesticideLines) {
  const ClosingDir dir(1);
  parm.nhru = 1;
  parm.npmx = 1;
  parm.hrupest(1) = 1;
  parm.iprp = 1;
  run({.nbyr = 1, .idal = 3}, [](int32_t n) {
    if (n == 2) {
      parm.hrupstd(1, 1, 1) = 1500.0f;
      parm.hrupstd(1, 2, 1) = 25.0f;
    }
  });
  EXPECT_EQ(file_lines(dir, "output.pst"),
            (std::vector<std::string>{"    1 2001   2       0.1500E+04       0.2500E+02",
                                      "Average Annual Loadings",
                                      "    1   0.           0.1825E+06       0.3042E+04"}));
}

// ---- the average-annual closing

// Averages of two full years: the year count divides the sums; irrigation counts keep their
// integer part; the month climatology divides by the years each month was simulated (February
// counted against 29 days); the reservoir budget and the soil stocks of the watershed.
TEST(Closing, AverageAnnualDivisions) {
  const ClosingDir dir(2);
  parm.nbyr = 2;
  parm.iyr = 2003;  // the year loop has moved past 2002
  parm.irn(1) = 5;
  parm.aairr(1) = 300.0f;
  parm.lai_aamx(1) = 9.0f;
  parm.hruaao(5, 1) = 40.0f;
  parm.wshdaao(11) = 4000.0f;   // [t]
  parm.wshdaao(19) = 20000.0f;  // [m3]
  parm.wshd_aamon(2, 1) = 58.0f;
  parm.ndmo(2) = 58;
  parm.wshd_aamon(3, 1) = 7.0f;  // never simulated: kept
  parm.nres = 1;
  parm.resouta(17, 1) = 2.0e5f;  // evaporation [m3]
  parm.resouta(3, 1) = 600.0f;   // inflow sediment [t]
  parm.sol_nly(1) = 2;
  parm.sol_no3(1, 1) = 10.0f;
  parm.sol_no3(2, 1) = 5.0f;
  parm.rchaao(2, 1) = 20.0f;  // two yearly means of 10
  parm.rchaao(6, 1) = 20.0f;  // two yearly sums of 10
  writeaa();
  EXPECT_EQ(parm.irn(1), 2);
  EXPECT_FLOAT_EQ(parm.aairr(1), 150.0f);
  EXPECT_FLOAT_EQ(parm.lai_aamx(1), 4.5f);
  EXPECT_FLOAT_EQ(parm.hruaao(5, 1), 20.0f);
  EXPECT_FLOAT_EQ(parm.wshdaao(11), 2.0f);  // [t/ha]
  EXPECT_FLOAT_EQ(parm.wshdaao(19), 1.0f);  // [mm]
  EXPECT_FLOAT_EQ(parm.wshd_aamon(2, 1), 29.0f);
  EXPECT_FLOAT_EQ(parm.wshd_aamon(3, 1), 7.0f);
  EXPECT_FLOAT_EQ(parm.resdata(1), 10.0f);  // 1e5 m3 a year over 1000 ha
  EXPECT_FLOAT_EQ(parm.resdata(5), 0.3f);   // 300 t a year over 1000 ha
  EXPECT_FLOAT_EQ(parm.basno3f, 15.0f);
  EXPECT_FLOAT_EQ(parm.rchaao(2, 1), 10.0f);
  EXPECT_FLOAT_EQ(parm.rchaao(6, 1), 10.0f);
}

// In a part-year run the means of yearly values (largest leaf area, reach flows) are divided
// by the years closed, the sums by the fractional year count.
TEST(Closing, MeansOfYearlyValuesOverTheYearsClosed) {
  const ClosingDir dir(2);
  parm.nbyr = 3;
  parm.idaf = 100;
  parm.idal = 200;
  parm.iyr = 2004;
  parm.lai_aamx(1) = 12.0f;  // 4 in each of the three years
  parm.yldaa(1) = 12.0f;
  parm.rchaao(1, 1) = 30.0f;
  writeaa();
  EXPECT_FLOAT_EQ(parm.lai_aamx(1), 4.0f);
  EXPECT_NEAR(parm.yldaa(1), 12.0f * 365.0f / 831.0f, 1e-5f);
  EXPECT_FLOAT_EQ(parm.rchaao(1, 1), 10.0f);
}

// "hyd.out": one line per command up to the end command; a slot field that is no slot (the
// transfer command's source type 0) gives blanks and zeros.
TEST(Closing, HydrographSummary) {
  const ClosingDir dir(1);
  parm.nbyr = 1;
  parm.iyr = 2002;
  const int32_t code[] = {1, 4, 9, 0};
  const int32_t slot[] = {2, 0, 2, 3};
  for (int32_t k = 1; k <= 4; ++k) {
    parm.icodes(k) = code[k - 1];
    parm.ihouts(k) = slot[k - 1];
    parm.inum1s(k) = k;
  }
  parm.subed(2) = 1234;
  parm.recmonps(2) = "pointsrc  ";
  parm.shyd(1, 2) = 2.5e6f;
  parm.shyd(7, 2) = 1.0f;
  writeaa();
  const auto hyd = file_lines(dir, "hyd.out");
  ASSERT_EQ(hyd.size(), 3u);
  EXPECT_EQ(cols(hyd[0], 1, 48), "       1       2       1       0       0    1234");
  EXPECT_EQ(cols(hyd[0], 49, 30), "     pointsrc" + std::string(17, ' '));
  EXPECT_EQ(cols(hyd[0], 79, 12), "  0.2500E+07");
  EXPECT_EQ(cols(hyd[0], 79 + 72, 12), "  0.1000E+01");
  EXPECT_EQ(hyd[1], "       4       0       2       0       0       0" + std::string(30, ' ') +
                        "  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00"
                        "  0.0000E+00  0.0000E+00");
  EXPECT_EQ(cols(hyd[2], 1, 16), "       9       2");
}

// A forecast cycle ends "kavo.qst" with its line: the cycle and the 16 forecast sums.
TEST(Closing, ForecastLine) {
  const ClosingDir dir(1);
  parm.nbyr = 1;
  parm.iyr = 2002;
  parm.iscen = 3;
  parm.ffcst = 1;
  parm.fcstcnt = 30;
  for (int32_t k = 1; k <= 16; ++k) parm.fcstaao(k) = static_cast<float>(k);
  writeaa();
  EXPECT_EQ(file_lines(dir, "kavo.qst"),
            (std::vector<std::string>{" 3 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"}));
}

// More than 500 reaches: the day's velocities of all of them stand on the one line.
TEST(Closing, VelocitiesOfManyReachesOnOneLine) {
  const ClosingDir dir(2, false, 502);
  parm.nrch = 501;
  parm.iida = 9;
  parm.iyr = 2001;
  parm.vel_chan(501) = 1.5f;
  writed();
  const auto vel = file_lines(dir, "tempvel");
  ASSERT_EQ(vel.size(), 1u);
  EXPECT_EQ(vel[0].size(), 10u + 501 * 12);
  EXPECT_EQ(vel[0].substr(vel[0].size() - 12), "      1.5000");
}

}  // namespace
}  // namespace kavo
