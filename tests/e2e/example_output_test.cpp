// The outputs of the example basins as written (monthly printing): the water that leaves the
// outlet against the subbasins' yield and the losses on the way, yearly lines against their
// months, the standard report's basin precipitation against the subbasin table, a golden
// closing summary, every table's fields in the columns of its column-position file, no NaN or
// overflow anywhere, and a second run that writes the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_util.h"
#include "e2e/example_runs.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;
using e2e::BasinFacts;
using e2e::ExampleRun;
using e2e::TableLayout;
using e2e::TableRow;

bool leap(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int month_days(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month - 1] + (month == 2 && leap(year) ? 1 : 0);
}

// The monthly and yearly lines of one object of a table, in file order: each yearly line
// with the monthly lines before it (pointing into the rows, which must outlive them).
struct YearOfLines {
  int year = 0;
  std::vector<const TableRow*> months;
  const TableRow* total = nullptr;
};

std::map<int, std::vector<YearOfLines>> years_by_object(const std::vector<TableRow>& rows) {
  std::map<int, std::vector<YearOfLines>> out;
  std::map<int, YearOfLines> open;
  for (const TableRow& r : rows) {
    if (r.average_annual) continue;
    YearOfLines& y = open[r.id];
    if (r.period >= 1 && r.period <= 12) {
      y.months.push_back(&r);
    } else {
      y.year = r.period;
      y.total = &r;
      out[r.id].push_back(y);
      y = YearOfLines{};
    }
  }
  return out;
}

// A data line of the finest period the run prints (days, months or years, by the print code)
// with its calendar year and the simulated days it covers.
struct Dated {
  const TableRow* row;
  int year;
  int days;
};

std::vector<Dated> dated_rows(const std::vector<TableRow>& rows, const BasinFacts& f) {
  std::vector<Dated> out;
  if (f.iprint == 0) {
    for (const auto& [id, years] : years_by_object(rows))
      for (const YearOfLines& y : years)
        for (const TableRow* m : y.months)
          out.push_back({m, y.year, e2e::simulated_days(f, y.year, m->period)});
  } else if (f.iprint == 1) {
    std::map<int, std::pair<int, int>> at;  // object -> (year, day of the last line)
    for (const TableRow& r : rows) {
      if (r.average_annual) continue;
      auto [it, fresh] = at.try_emplace(r.id, f.first_year + f.nyskip, 0);
      if (r.period <= it->second.second) it->second.first += 1;
      it->second.second = r.period;
      out.push_back({&r, it->second.first, 1});
    }
  } else {
    for (const TableRow& r : rows)
      if (!r.average_annual && r.period > 12)
        out.push_back({&r, r.period, e2e::simulated_days(f, r.period, 0)});
  }
  return out;
}

class ExampleOutputs : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    facts_ = &e2e::basin_facts(GetParam());
    run_ = &e2e::example_run(GetParam(), e2e::RunKind::as_written);
    ASSERT_EQ(run_->result.status, 0) << run_->result.err;
  }

  std::vector<TableRow> rows(const TableLayout& t, int values) const {
    return e2e::table_rows(run_->read(t.file), t, values);
  }

  // Output files of a run: every file of its folder that the example does not hold.
  static std::set<std::string> outputs(const ExampleRun& run, const std::string& example) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(run.folder)) {
      const std::string name = entry.path().filename().string();
      if (!fs::exists(fs::path(KAVO_EXAMPLES) / example / name)) names.insert(name);
    }
    return names;
  }

  const BasinFacts* facts_ = nullptr;
  const ExampleRun* run_ = nullptr;
};

// ---- water through the stream network

// Over the run, from the lines of the finest period printed [m3]. The subbasins' water yield
// (WYLDmm times the area), with the water of the daily record commands, is what the reaches and
// reservoirs take in less what they pass on downstream, within print rounding (every object passes
// its outflow to one object downstream; the outlet is the object of the last route or reservoir
// command). Each object leaves an unprinted remainder of its balance:
// - a reach: inflow less outflow, evaporation and the deep-aquifer share of its transmission
//   losses leaves the change of its channel and bank storage, the evaporation from bank storage
//   and its water-use withdrawal. It is never negative (channel and bank start empty) and at
//   most the bank's share of the transmission losses, plus the largest withdrawal its water use
//   allows, plus one day of inflow for the water left in the channel;
// - a reservoir: inflow plus rain less outflow, evaporation, seepage and the change of its
//   printed volume leaves the water taken by irrigation and transfers: never negative, at most
//   its largest water-use withdrawal plus its irrigation and transfer draws (unbounded here).
// The outlet's outflow then equals the yield less the printed losses less these remainders.
TEST_P(ExampleOutputs, OutletWaterIsTheYieldLessTheLosses) {
  ASSERT_FALSE(facts_->log_flows) << GetParam() << ": reach flows printed as logarithms";
  if (facts_->nyskip > 0) GTEST_SKIP() << GetParam() << ": the first years are not printed";
  const std::vector<TableRow> sub_rows = rows(e2e::kSubTable, 18);
  const std::vector<TableRow> rch_rows = rows(e2e::kRchTable, 42);
  const std::vector<TableRow> rsv_rows = rows(e2e::kRsvTable, 41);
  ASSERT_FALSE(rch_rows.empty());
  ASSERT_GT(facts_->outlet, 0) << GetParam() << ": no route or reservoir command";

  double yield = 0.0;  //[m3]
  std::set<int> subbasins;
  for (const Dated& d : dated_rows(sub_rows, *facts_)) {
    yield += d.row->v[8] * 1000.0 * facts_->sub_km[static_cast<size_t>(d.row->id)];
    subbasins.insert(d.row->id);
  }
  ASSERT_EQ(static_cast<int>(subbasins.size()), facts_->nsub);
  if (facts_->other_records)
    GTEST_SKIP() << GetParam() << ": a record command other than a daily one brings water in";
  // point sources and inlets of the daily record commands enter the network beside the yield
  yield += facts_->recorded_water;

  // volumes of each reach and reservoir over the run [m3]
  struct Volumes {
    double in = 0, out = 0, evap = 0, tloss = 0, precip = 0, seep = 0, days = 0, last_in = 0;
    double vol_end = 0;
  };
  std::map<int, Volumes> reach, res;
  for (const Dated& d : dated_rows(rch_rows, *facts_)) {
    Volumes& v = reach[d.row->id];
    const double s = d.days * 86400.0;
    v.in += d.row->v[0] * s;
    v.out += d.row->v[1] * s;
    v.evap += d.row->v[2] * s;
    v.tloss += d.row->v[3] * s;
    v.days += d.days;
    v.last_in = d.row->v[0] * 86400.0;
  }
  for (const Dated& d : dated_rows(rsv_rows, *facts_)) {
    Volumes& v = res[d.row->id];
    const double s = d.days * 86400.0;
    v.in += d.row->v[1] * s;
    v.out += d.row->v[2] * s;
    v.precip += d.row->v[3];
    v.evap += d.row->v[4];
    v.seep += d.row->v[5];
    v.days += d.days;
    v.vol_end = d.row->v[0];
  }
  EXPECT_EQ(static_cast<int>(res.size()), facts_->nres) << GetParam();

  double taken_in = 0.0, passed_on = 0.0, scale = yield;
  double printed_losses = 0.0;  // evaporation, deep share, reservoir seepage less rain [m3]
  double remainders = 0.0, bound = 0.0;
  for (const auto& [k, v] : reach) {
    taken_in += v.in;
    if (facts_->outlet_reservoir || k != facts_->outlet) passed_on += v.out;
    scale += v.in + v.out;
    printed_losses += v.evap + facts_->trnsrch * v.tloss;
    const double rest = v.in - v.out - v.evap - facts_->trnsrch * v.tloss;
    const double tol = 5e-4 * (v.in + v.out + v.evap + v.tloss) + 1.0;
    const double most = (1.0 - facts_->trnsrch) * v.tloss +
                        facts_->reach_use[static_cast<size_t>(k)] * v.days + v.last_in;
    EXPECT_GE(rest, -tol) << GetParam() << " reach " << k;
    EXPECT_LE(rest, most + tol) << GetParam() << " reach " << k;
    remainders += rest;
    bound += most;
  }
  for (const auto& [j, v] : res) {
    taken_in += v.in;
    if (!facts_->outlet_reservoir || j != facts_->outlet) passed_on += v.out;
    const double change = v.vol_end - facts_->res_vol[static_cast<size_t>(j)];
    scale += v.in + v.out + v.precip + v.evap + v.seep + std::abs(v.vol_end);
    printed_losses += v.evap + v.seep - v.precip + change;
    const double rest = v.in - v.out + v.precip - v.evap - v.seep - change;
    const double tol =
        5e-4 * (v.in + v.out + v.precip + v.evap + v.seep + std::abs(v.vol_end)) + 1.0;
    EXPECT_GE(rest, -tol) << GetParam() << " reservoir " << j << ": volume gained more than its "
                          << "flows";
    remainders += rest;
    bound += std::max(rest, facts_->res_use[static_cast<size_t>(j)] * v.days);
  }
  EXPECT_NEAR(taken_in - passed_on, yield, 5e-4 * scale + 10.0)
      << GetParam() << ": water taken in by the network less the water passed on";

  const double out = facts_->outlet_reservoir ? res[facts_->outlet].out : reach[facts_->outlet].out;
  EXPECT_NEAR(out, yield - printed_losses - remainders, 5e-4 * scale + 10.0) << GetParam();
  EXPECT_LE(yield - printed_losses - out, bound + 5e-4 * scale + 10.0) << GetParam();
}

// ---- yearly lines

// How a yearly value follows from the monthly values of its column.
enum class Fold { sum, day_mean, last, none };

struct TableFolds {
  const TableLayout* table;
  int values;
  std::map<int, Fold> special;  // 1-based column -> fold; the others are sums
  bool hru_days;  // day means over the whole calendar month and year (else the simulated days)
  double abs_tol, rel_tol;  // print rounding of one value
};

// Yearly lines are the sums of their months, or for the columns that are means over the days
// (HRU: soil water at the start of the day, curve number, temperatures, solar radiation;
// reach: flows, evaporation, transmission loss, sediment concentration and the bacteria, which
// are concentrations too; reservoir: flows and concentrations) the day-weighted mean of the months,
// and for the states (HRU: SW_END, the aquifers; subbasin: soil water; reach: pesticide in the bed;
// reservoir: volume, Secchi depth) the value of the last month. Left out: the HRU's biomass, LAI
// and yield columns, whose yearly lines print the harvested biomass, the year's largest LAI and the
// harvested yield, none a function of the monthly lines. Tolerance: the print rounding of twelve
// months and the year (F10.3: 0.0005 each; E12.4, four digits: 5e-4 of each value).
TEST_P(ExampleOutputs, YearlyLinesFoldTheirMonths) {
  if (facts_->iprint != 0) GTEST_SKIP() << GetParam() << ": no monthly lines (print code)";
  const std::vector<TableFolds> tables = {
      {&e2e::kHruTable,
       68,
       {{7, Fold::day_mean},
        {8, Fold::last},
        {15, Fold::last},
        {16, Fold::last},
        {23, Fold::day_mean},
        {24, Fold::day_mean},
        {25, Fold::day_mean},
        {26, Fold::day_mean},
        {27, Fold::day_mean},
        {28, Fold::day_mean},
        {64, Fold::none},
        {65, Fold::none},
        {66, Fold::none}},
       true,
       0.0005,
       1e-6},
      {&e2e::kSubTable, 18, {{5, Fold::last}}, false, 0.0005, 1e-6},
      {&e2e::kRchTable,
       42,
       {{1, Fold::day_mean},
        {2, Fold::day_mean},
        {3, Fold::day_mean},
        {4, Fold::day_mean},
        {7, Fold::day_mean},
        {37, Fold::last},
        {38, Fold::day_mean},
        {39, Fold::day_mean}},
       false,
       0.0,
       5e-4},
      {&e2e::kRsvTable,
       41,
       {{1, Fold::last},
        {2, Fold::day_mean},
        {3, Fold::day_mean},
        {9, Fold::day_mean},
        {12, Fold::day_mean},
        {15, Fold::day_mean},
        {18, Fold::day_mean},
        {21, Fold::day_mean},
        {24, Fold::day_mean},
        {27, Fold::day_mean},
        {30, Fold::last},
        {40, Fold::day_mean},
        {41, Fold::day_mean}},
       false,
       0.0,
       5e-4},
  };
  for (const TableFolds& t : tables) {
    const std::vector<TableRow> lines = rows(*t.table, t.values);
    const auto objects = years_by_object(lines);
    if (std::string(t.table->file) == "output.rsv" && facts_->nres == 0) continue;
    EXPECT_FALSE(objects.empty()) << GetParam() << ": no lines in " << t.table->file;
    int failures = 0;
    for (const auto& [id, years] : objects) {
      for (const YearOfLines& y : years) {
        if (y.months.empty()) continue;
        int year_days = 0;  // simulated days of the year
        for (const TableRow* m : y.months)
          year_days += e2e::simulated_days(*facts_, y.year, m->period);
        const int calendar = leap(y.year) ? 366 : 365;
        for (int c = 1; c <= t.values; ++c) {
          const auto it = t.special.find(c);
          const Fold fold = it == t.special.end() ? Fold::sum : it->second;
          if (fold == Fold::none) continue;
          double expect = 0.0, rounding = t.abs_tol, size = 0.0;
          for (const TableRow* m : y.months) {
            const double x = m->v[static_cast<size_t>(c - 1)];
            if (fold == Fold::sum) expect += x;
            if (fold == Fold::day_mean && t.hru_days)
              expect += x * month_days(y.year, m->period) / calendar;
            if (fold == Fold::day_mean && !t.hru_days)
              expect += x * e2e::simulated_days(*facts_, y.year, m->period) / year_days;
            if (fold == Fold::last) expect = x;
            rounding += t.abs_tol;
            size += std::abs(x);
          }
          const double got = y.total->v[static_cast<size_t>(c - 1)];
          const double tol = rounding + t.rel_tol * (size + std::abs(got)) + 1e-12;
          if (failures < 10 && !(std::abs(got - expect) <= tol)) {
            ++failures;
            ADD_FAILURE() << GetParam() << " " << t.table->file << " object " << id << " year "
                          << y.year << " column " << c << ": yearly " << got << ", months give "
                          << expect;
          }
        }
      }
    }
  }
}

// ---- the standard report

// The basin precipitation of each yearly line and of the average-annual summary of
// "output.std" is the area-weighted precipitation of the subbasins in "output.sub" (the sum of
// the year's lines; the average-annual lines, or with daily printing the mean of the years),
// within 0.1 % and the report's print rounding (F7.2 and F8.1).
TEST_P(ExampleOutputs, BasinPrecipitationIsTheSubbasinsAreaWeighted) {
  const std::vector<TableRow> sub = rows(e2e::kSubTable, 18);
  std::map<int, double> weighted;  // year (0: average annual) -> precipitation [mm]
  double area = 0.0;
  for (int k = 1; k <= facts_->nsub; ++k) area += facts_->sub_km[static_cast<size_t>(k)];
  for (const Dated& d : dated_rows(sub, *facts_))
    weighted[d.year] += d.row->v[0] * facts_->sub_km[static_cast<size_t>(d.row->id)] / area;
  const size_t years = weighted.size();
  ASSERT_GT(years, 0u) << GetParam();
  bool average_lines = false;
  for (const TableRow& r : sub) {
    if (!r.average_annual) continue;
    average_lines = true;
    weighted[0] += r.v[0] * facts_->sub_km[static_cast<size_t>(r.id)] / area;
  }
  if (!average_lines) {  // daily printing: the mean of the years
    for (const auto& [year, pcp] : weighted) weighted[0] += pcp / static_cast<double>(years);
  }

  int found = 0;
  for (const std::string& line : e2e::lines_of(run_->read("output.std"))) {
    double year = 0.0, pcp = 0.0;
    if (line.size() > 12 && line[0] == ' ' && e2e::parse_field(line, 1, 5, year) &&
        weighted.count(static_cast<int>(year)) && year > 0 && e2e::parse_field(line, 6, 7, pcp)) {
      EXPECT_NEAR(pcp, weighted[static_cast<int>(year)], 1e-3 * pcp + 0.005)
          << GetParam() << ": " << line;
      ++found;
    }
    const size_t at = line.find("PRECIP = ");
    if (at != std::string::npos && line.find(" MM") != std::string::npos) {
      pcp = std::stod(line.substr(at + 9));
      EXPECT_NEAR(pcp, weighted[0], 1e-3 * pcp + 0.05) << GetParam() << ": " << line;
      ++found;
    }
  }
  EXPECT_EQ(found, static_cast<int>(years) + 1) << GetParam();
}

// The stored reference outputs (tests/fixtures/golden/) are written by scripts/write_golden.sh,
// never by a test: a missing one fails, and a change of the outputs shows in the diff.
namespace {

std::string golden_text(const std::string& name) {
  const fs::path golden = fs::path(KAVO_FIXTURES) / "golden" / name;
  std::ifstream in(golden, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "no golden file " << golden << " (bash scripts/write_golden.sh writes it)";
    return {};
  }
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The lines of an output compared with those of its golden file, whole: the first differing
// line is named (one failure per file, so that a shifted column does not flood the log).
void expect_same_lines(const std::vector<std::string>& got, const std::string& golden) {
  const std::vector<std::string> want = e2e::lines_of(golden_text(golden));
  const size_t n = std::min(got.size(), want.size());
  for (size_t k = 0; k < n; ++k)
    if (got[k] != want[k]) {
      ADD_FAILURE() << golden << ": first difference at line " << k + 1 << "\n  run:    " << got[k]
                    << "\n  golden: " << want[k];
      return;
    }
  EXPECT_EQ(got.size(), want.size()) << golden << ": lines";
}

}  // namespace

// The closing summary of "output.std" (every line after the last yearly basin line: final
// values, crop and HRU tables, monthly basin means, stress days, the average-annual water,
// nutrient and pesticide summaries) as its golden file has it.
TEST_P(ExampleOutputs, ClosingSummaryMatchesItsGoldenFile) {
  const std::vector<std::string> std = e2e::lines_of(run_->read("output.std"));
  size_t last_year = std.size();
  const std::string final_year = " " + std::to_string(facts_->first_year + facts_->years - 1) + " ";
  for (size_t k = 0; k < std.size(); ++k)
    if (std[k].rfind(final_year, 0) == 0) last_year = k;
  ASSERT_LT(last_year, std.size()) << GetParam() << ": no yearly line " << final_year;
  const std::vector<std::string> summary(std.begin() + static_cast<long>(last_year) + 1, std.end());
  expect_same_lines(summary, GetParam() + "_closing_summary.std");
}

// With daily printing, the daily reach, subbasin, reservoir and water-quality tables as their
// golden files have them, each whole.
TEST_P(ExampleOutputs, DailyTablesMatchTheirGoldenFiles) {
  const e2e::ExampleRun& daily = e2e::example_run(GetParam(), e2e::RunKind::daily);
  ASSERT_EQ(daily.result.status, 0) << daily.result.err;
  for (const char* table : {"output.rch", "output.sub", "output.rsv", "watqual.out"})
    expect_same_lines(e2e::lines_of(daily.read(table)), GetParam() + "_daily_" + table);
}

// ---- columns, NaN, overflow

// Every data line of the HRU, subbasin, reach and reservoir tables holds, for each label of
// the table's column-position file, a right-aligned number that fills the field the file gives
// (start column and width), the last field ending the line; the heading line holds the
// label right-aligned in the same field. The reservoir position file is the exception the
// model keeps: it gives the start columns of the reach table (38 + 12(k - 2) for label k, from
// "FLOW_INcms" on), six columns right of where the reservoir lines and their heading put them
// (20 + 12(k - 1)); it lists 18 of the line's 41 values.
TEST_P(ExampleOutputs, DataLinesSitInTheColumnsOfTheirPositionFile) {
  struct Table {
    const TableLayout* layout;
    int shift;   // data and heading columns less the position file's [columns]
    bool whole;  // the position file lists every value of the line
  };
  for (const Table& t : {Table{&e2e::kHruTable, 0, true}, Table{&e2e::kSubTable, 0, true},
                         Table{&e2e::kRchTable, 0, true}, Table{&e2e::kRsvTable, -6, false}}) {
    const std::vector<e2e::Column> cols = e2e::column_positions(run_->read(t.layout->positions));
    ASSERT_FALSE(cols.empty()) << GetParam() << ": " << t.layout->positions;
    const std::vector<std::string> lines = e2e::lines_of(run_->read(t.layout->file));
    // the heading: the line that holds the first label
    bool heading = false;
    for (const std::string& line : lines) {
      const e2e::Column& c0 = cols.front();
      if (line.size() < static_cast<size_t>(c0.first + t.shift + c0.width - 1)) continue;
      if (line.find(c0.label) == std::string::npos) continue;
      heading = true;
      for (const e2e::Column& c : cols) {
        const std::string field =
            line.substr(static_cast<size_t>(c.first + t.shift - 1), static_cast<size_t>(c.width));
        EXPECT_EQ(field.substr(field.find_first_not_of(' ')), c.label)
            << GetParam() << " " << t.layout->file << " heading, label " << c.label;
      }
      break;
    }
    EXPECT_TRUE(heading) << GetParam() << ": no heading in " << t.layout->file;

    const std::vector<TableRow> data = rows(*t.layout, 0);
    int failures = 0;
    for (const TableRow& r : data) {
      const e2e::Column& last = cols.back();
      const size_t end = static_cast<size_t>(last.first + t.shift + last.width - 1);
      if (failures < 10 && (t.whole ? r.text.size() != end : r.text.size() < end)) {
        ++failures;
        ADD_FAILURE() << GetParam() << " " << t.layout->file << ": line of " << r.text.size()
                      << " characters\n"
                      << r.text;
      }
      for (const e2e::Column& c : cols) {
        double x = 0.0;
        const int first = c.first + t.shift;
        const bool number = e2e::parse_field(r.text, first, c.width, x);
        if (failures < 10 && !number) {
          ++failures;
          ADD_FAILURE() << GetParam() << " " << t.layout->file << ": no number in the field of "
                        << c.label << " (columns " << first << " to " << first + c.width - 1
                        << ")\n"
                        << r.text;
        }
      }
    }
    if (std::string(t.layout->file) != "output.rsv" || facts_->nres > 0) {
      EXPECT_FALSE(data.empty()) << GetParam() << ": no data lines in " << t.layout->file;
    }
  }
}

// No output file of a run, as written or with daily HRU printing, holds a NaN, an infinity or
// a field of asterisks (a value too wide for its field).
TEST_P(ExampleOutputs, NoOutputHoldsNanOrAsterisks) {
  for (const e2e::RunKind kind : {e2e::RunKind::as_written, e2e::RunKind::daily_hru}) {
    const ExampleRun& run = e2e::example_run(GetParam(), kind);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const std::set<std::string> files = outputs(run, GetParam());
    EXPECT_GT(files.size(), 10u);
    for (const std::string& f : files) {
      int n = 0;
      for (const std::string& line : e2e::lines_of(run.read(f))) {
        // a NaN or an infinity prints as a word of its own ("NaN", "-nan", "Infinity")
        bool word = false;
        std::istringstream in(line);
        for (std::string w; in >> w;) {
          std::transform(w.begin(), w.end(), w.begin(),
                         [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
          if (!w.empty() && (w[0] == '-' || w[0] == '+')) w.erase(0, 1);
          if (w.rfind("nan", 0) == 0 || w == "inf" || w == "infinity") word = true;
          // or glued to the end of a full field before it
          const size_t at = w.find("nan");
          if (at != std::string::npos && at > 0 &&
              (std::isdigit(static_cast<unsigned char>(w[at - 1])) || w[at - 1] == '.'))
            word = true;
        }
        if (n < 5 && (line.find('*') != std::string::npos || word)) {
          ++n;
          ADD_FAILURE() << GetParam() << " " << f << ":\n" << line;
        }
      }
    }
  }
}

// Two runs of the same basin write the same output files, byte for byte.
TEST_P(ExampleOutputs, TwoRunsWriteTheSameBytes) {
  const ExampleRun& again = e2e::example_run(GetParam(), e2e::RunKind::as_written, 1);
  ASSERT_EQ(again.result.status, 0) << again.result.err;
  EXPECT_EQ(again.result.out, run_->result.out);
  const std::set<std::string> files = outputs(*run_, GetParam());
  EXPECT_EQ(outputs(again, GetParam()), files);
  for (const std::string& f : files)
    EXPECT_TRUE(again.read(f) == run_->read(f)) << GetParam() << ": " << f << " differs";
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleOutputs, testing::ValuesIn(e2e::kExamples),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
}  // namespace kavo
