// The valley and storm example basins together use every capability a user would, and a run
// shows each one at work: the reservoir releases its measured outflow, the spring's record
// reaches the outlet, the save file holds the reservoir outflow day by day (hour by hour in the
// storm basin), irrigation, grazing and continuous fertiliser show in "output.hru", potholes,
// ponds and wetlands hold water, tiles drain, and switching the urban HRUs, the filter strips
// or the in-stream water quality off changes what they act on and nothing else. Every run ends
// with status 0 and writes no NaN and no asterisks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/e2e_util.h"
#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;
using test::lines_of;

const fs::path kValley = fs::path(KAVO_EXAMPLES) / "valley";
const fs::path kStorm = fs::path(KAVO_EXAMPLES) / "storm";
constexpr int kYears = 2;      // 2001 and 2002, neither a leap year
constexpr int kDays = 730;     // simulated days
constexpr int kReaches = 3;    // reach 3 is the outlet reach
constexpr double kTol = 5e-4;  // relative rounding of 4 printed digits

// HRUs of the valley and storm basins by what they exercise (see examples/valley/README.md).
const std::vector<int> kPotholes = {1, 6, 11};  // the pothole HRU of each subbasin
const std::vector<int> kCornSoy = {2, 15};      // tile drains, filter strip, into the pothole
const std::vector<int> kPasture = {3, 7};       // grazing, continuous urea, scheduled irrigation
const std::vector<int> kSoyCorn = {5, 9, 13};   // automatic irrigation, filter strip
const std::vector<int> kUrban = {10, 14};       // build-up and wash-off, street sweeping
constexpr int kHrus = 15;

// ---------------------------------------------------------------------------------------
// A run of a basin folder, edited first: its status, standard error and every file it wrote.

struct BasinRun {
  int status = -1;
  std::string out, err;
  std::map<std::string, std::string> files;  // the files that the run created, by name
  const std::string& file(const std::string& name) const {
    static const std::string none;
    auto f = files.find(name);
    return f == files.end() ? none : f->second;
  }
};

using Edit = std::function<void(const test::ScratchDir&)>;

BasinRun run_basin(const fs::path& basin, const Edit& edit) {
  test::ScratchDir dir;
  dir.copy_from(basin);
  edit(dir);
  std::set<std::string> inputs;
  for (const auto& e : fs::directory_iterator(dir.path()))
    inputs.insert(e.path().filename().string());
  const test::RunResult r = test::run_kavo(dir.path());
  BasinRun run{r.status, r.out, r.err, {}};
  for (const auto& e : fs::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    if (!inputs.count(name)) run.files[name] = dir.read(name);
  }
  return run;
}

// Daily printing (line 59 of "file.cio").
void daily_lines(const test::ScratchDir& dir) {
  e2e::replace_line(dir, "file.cio", 59, "               1    | IPRINT: print code: daily");
}

// The runs, each made once per test program.
const BasinRun& valley() {
  static const BasinRun r = run_basin(kValley, daily_lines);
  return r;
}
// The valley basin with its urban HRUs and filter strips switched off.
const BasinRun& valley_plain_land() {
  static const BasinRun r = run_basin(kValley, [](const test::ScratchDir& dir) {
    daily_lines(dir);
    e2e::replace_line(dir, "urban_b.mgt", 16, "               0    | IURBAN: no urban simulation");
    for (const char* mgt : {"cornsoy_b.mgt", "soycorn_c.mgt"})
      e2e::replace_line(dir, mgt, 14, "           0.000    | FILTERW: no filter strip");
  });
  return r;
}
// The valley basin with the in-stream water quality switched off.
const BasinRun& valley_no_quality() {
  static const BasinRun r = run_basin(kValley, [](const test::ScratchDir& dir) {
    daily_lines(dir);
    e2e::replace_line(dir, "basin.bsn", 63,
                      "               0    | IWQ : no in-stream water quality");
  });
  return r;
}
const BasinRun& storm() {
  static const BasinRun r = run_basin(kStorm, [](const test::ScratchDir&) {});
  return r;
}

// Status 0, nothing on standard error, no NaN and no asterisks in any file the run wrote.
void expect_clean(const BasinRun& run) {
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(lines_of(run.out), e2e::expected_run(kYears));
  EXPECT_GT(run.files.size(), 10u);
  for (const auto& [name, text] : run.files) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_EQ(lower.find("nan"), std::string::npos) << name;
    EXPECT_EQ(text.find('*'), std::string::npos) << name;
  }
}

// ---------------------------------------------------------------------------------------
// A periodic output table: the labels of its heading line, in cells of `width` from column
// `first` (from 0), and its data lines, each with its object number and its day (or month).

struct Layout {
  const char* heading;  // the heading line begins with this
  size_t first, width;  // the first value cell [column from 0] and the cell width
  size_t id_at, id_width, day_at, day_width;
};
const Layout kHruTable = {"LULC HRU", 42, 10, 4, 4, 27, 5};        // output.hru, output.wtr
const Layout kRchTable = {"       RCH", 37, 12, 5, 5, 19, 7};      // output.rch
const Layout kRsvTable = {"           RES", 19, 12, 6, 8, 14, 5};  // output.rsv

struct Line {
  int id = 0, day = 0;
  std::string text;
};

class Table {
 public:
  Table(const std::string& text, const Layout& layout) : layout_(layout) {
    bool data = false;
    for (const std::string& l : lines_of(text)) {
      if (l.rfind(layout.heading, 0) == 0) {
        for (size_t k = 0; layout.first + layout.width * (k + 1) <= l.size(); ++k) {
          std::string cell = l.substr(layout.first + layout.width * k, layout.width);
          cell.erase(0, cell.find_first_not_of(' '));
          cell.erase(cell.find_last_not_of(' ') + 1);
          col_[cell] = k;
        }
        data = true;
      } else if (data && l.size() >= layout.first + layout.width * col_.size()) {
        lines_.push_back({std::stoi(l.substr(layout.id_at, layout.id_width)),
                          std::stoi(l.substr(layout.day_at, layout.day_width)), l});
      }
    }
  }
  const std::vector<Line>& lines() const { return lines_; }
  double at(const Line& line, const std::string& label) const {
    auto c = col_.find(label);
    if (c == col_.end()) {
      ADD_FAILURE() << "no column " << label;
      return 0.0;
    }
    return std::stod(line.text.substr(layout_.first + layout_.width * c->second, layout_.width));
  }
  // The days of object `id` on which `label` is above 0: year of the run (from 0, a year
  // being 365 lines of the object), day and value.
  struct Day {
    int year, day;
    double value;
  };
  std::vector<Day> positive(int id, const std::string& label) const {
    std::vector<Day> out;
    int n = 0;
    for (const Line& l : lines_) {
      if (l.id != id) continue;
      if (at(l, label) > 0.0) out.push_back({n / 365, l.day, at(l, label)});
      ++n;
    }
    return out;
  }
  double sum(int id, const std::string& label) const {
    double s = 0.0;
    for (const Line& l : lines_)
      if (l.id == id) s += at(l, label);
    return s;
  }
  // The lines of object `id`, in file order.
  std::vector<const Line*> of(int id) const {
    std::vector<const Line*> out;
    for (const Line& l : lines_)
      if (l.id == id) out.push_back(&l);
    return out;
  }

 private:
  Layout layout_;
  std::map<std::string, size_t> col_;
  std::vector<Line> lines_;
};

// The numbers of each line of an example's input file after its `headings` lines, read from
// the start of the line up to the first text.
std::vector<std::vector<double>> records(const fs::path& file, size_t headings) {
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::vector<double>> out;
  const std::vector<std::string> lines = lines_of(text);
  for (size_t n = headings; n < lines.size(); ++n) {
    std::vector<double> v;
    size_t pos = 0;
    const std::string& l = lines[n];
    while (pos < l.size()) {
      size_t used = 0;
      try {
        v.push_back(std::stod(l.substr(pos), &used));
      } catch (const std::exception&) {
        break;
      }
      pos += used;
    }
    out.push_back(v);
  }
  return out;
}

// ---------------------------------------------------------------------------------------

// The reservoir below the outlet releases, every day it holds water, the outflow of its
// measured daily outflow file; the save file holds that outflow, one line a day after its six
// heading lines.
void reservoir_releases_its_measured_outflow() {
  const BasinRun& run = valley();
  const Table rsv(run.file("output.rsv"), kRsvTable);
  const std::vector<const Line*> days = rsv.of(1);
  const std::vector<std::vector<double>> measured = records(kValley / "lake1.dou", 1);
  ASSERT_EQ(days.size(), static_cast<size_t>(kDays));
  ASSERT_EQ(measured.size(), static_cast<size_t>(kDays));
  const std::vector<std::string> saved = lines_of(run.file("outlet1.sav"));
  ASSERT_EQ(saved.size(), 6u + kDays);
  EXPECT_EQ(saved[5].substr(0, 25), " DAY YEAR HR   WATER m^3 ");
  int full = 0;
  for (int d = 0; d < kDays; ++d) {
    SCOPED_TRACE(days[d]->text);
    const double q = rsv.at(*days[d], "FLOW_OUTcms"), m = measured[d].at(0);
    if (rsv.at(*days[d], "VOLUMEm3") > 0.0) {
      EXPECT_NEAR(q, m, kTol * m + 1e-4);
      ++full;
    } else {
      EXPECT_LE(q, m * (1.0 + kTol));
    }
    const std::string& line = saved[6 + d];
    EXPECT_EQ(std::stoi(line.substr(1, 3)), d % 365 + 1);
    EXPECT_EQ(std::stoi(line.substr(5, 4)), 2001 + d / 365);
    EXPECT_NEAR(std::stod(line.substr(13, 11)), q * 86400.0, kTol * q * 86400.0 + 1.0);
  }
  EXPECT_GT(full, kDays / 2);
}

// The spring's tracer (metal 1, which no land source gives) leaves every reach down to the
// outlet on the day it enters, and its water is part of reach 1's inflow.
void spring_record_arrives_at_the_outlet() {
  const Table rch(valley().file("output.rch"), kRchTable);
  const std::vector<std::vector<double>> spring = records(kValley / "spring1.day", 6);
  ASSERT_EQ(spring.size(), static_cast<size_t>(kDays));
  for (int r = 1; r <= kReaches; ++r) {
    const std::vector<const Line*> days = rch.of(r);
    ASSERT_EQ(days.size(), static_cast<size_t>(kDays)) << r;
    for (int d = 0; d < kDays; ++d) {
      SCOPED_TRACE(days[d]->text);
      const double water = spring[d].at(2), metal = spring[d].at(17);
      EXPECT_NEAR(rch.at(*days[d], "CMETAL#1kg"), metal, kTol * metal);
      if (r == 1) {
        EXPECT_GE(rch.at(*days[d], "FLOW_INcms") * 86400.0, water * (1.0 - kTol));
      }
    }
  }
}

// Irrigation, grazing and continuous fertiliser appear in the HRU table of the HRUs that have
// them and of no other: the pasture is irrigated on its two dates (1 July, 1 August: days 182
// and 213) with at most its 30 mm, the soybean-first rotation automatically from 1 June (day
// 152) with more than its 60 mm deficit threshold; the pasture gets 8 kg/ha of urea (46 % N)
// every 7 days, ten times a year, and is grazed on at most 60 days a year.
void irrigation_grazing_and_fertiliser_show() {
  const Table hru(valley().file("output.hru"), kHruTable);
  ASSERT_EQ(hru.lines().size(), static_cast<size_t>(kHrus * kDays));
  auto in = [](const std::vector<int>& set, int j) {
    return std::find(set.begin(), set.end(), j) != set.end();
  };
  for (int j = 1; j <= kHrus; ++j) {
    SCOPED_TRACE("HRU " + std::to_string(j));
    const auto irr = hru.positive(j, "IRRmm");
    const auto fert = hru.positive(j, "NCFRTkg/ha");
    const auto graze = hru.positive(j, "NGRZkg/ha");
    if (in(kPasture, j)) {
      EXPECT_GE(irr.size(), 2u);
      for (const auto& i : irr) {
        EXPECT_TRUE(i.day == 182 || i.day == 213) << i.day;
        EXPECT_LE(i.value, 30.0 + 1e-3) << i.day;
      }
      ASSERT_EQ(fert.size(), 20u);
      for (size_t n = 0; n < fert.size(); ++n) {
        EXPECT_EQ(fert[n].year, static_cast<int>(n / 10));
        EXPECT_NEAR(fert[n].value, 8.0 * 0.46, 0.005);
        if (n % 10 != 0) {
          EXPECT_EQ(fert[n].day - fert[n - 1].day, 7) << n;
        }
      }
      for (int y = 0; y < kYears; ++y) {
        const auto days =
            std::count_if(graze.begin(), graze.end(), [&](const auto& g) { return g.year == y; });
        EXPECT_GT(days, 0) << y;
        EXPECT_LE(days, 60) << y;
      }
    } else if (in(kSoyCorn, j)) {
      EXPECT_GE(irr.size(), 2u);
      for (const auto& i : irr) {
        EXPECT_GE(i.day, 152);
        EXPECT_GT(i.value, 60.0) << i.day;
      }
    }
    if (!in(kPasture, j) && !in(kSoyCorn, j)) {
      EXPECT_TRUE(irr.empty());
    }
    if (!in(kPasture, j)) {
      EXPECT_TRUE(fert.empty());
      EXPECT_TRUE(graze.empty());
    }
  }
}

// Every pothole HRU's pothole holds water on some day, and the one of subbasin 1 receives the
// runoff of its corn-soybean HRU; no other HRU has a pothole. Every HRU's ponds and wetlands
// hold water on some day.
void potholes_ponds_and_wetlands_hold_water() {
  const Table wtr(valley().file("output.wtr"), kHruTable);
  ASSERT_EQ(wtr.lines().size(), static_cast<size_t>(kHrus * kDays));
  for (int j = 1; j <= kHrus; ++j) {
    SCOPED_TRACE("HRU " + std::to_string(j));
    const bool pothole = std::find(kPotholes.begin(), kPotholes.end(), j) != kPotholes.end();
    EXPECT_EQ(!wtr.positive(j, "POTVOLm^3").empty(), pothole);
    EXPECT_FALSE(wtr.positive(j, "PNDVOLm^3").empty());
    EXPECT_FALSE(wtr.positive(j, "WETVOLm^3").empty());
  }
  EXPECT_FALSE(wtr.positive(1, "POT_INmm").empty());
}

// The tile drains of the corn-soybean HRUs give the basin tile flow.
void tile_drains_flow() {
  const std::string& std_out = valley().file("output.std");
  const size_t at = std_out.find("TILE Q =");
  ASSERT_NE(at, std::string::npos);
  EXPECT_GT(std::stod(std_out.substr(at + 8, 9)), 0.0);
}

// With the in-stream water quality off every reach carries the same water on every day but
// other nutrients; with it on "watqual.out" has a line for every reach and day.
void in_stream_quality_transforms_nutrients() {
  const Table on(valley().file("output.rch"), kRchTable);
  const Table off(valley_no_quality().file("output.rch"), kRchTable);
  ASSERT_EQ(on.lines().size(), off.lines().size());
  for (size_t n = 0; n < on.lines().size(); ++n)
    EXPECT_EQ(on.at(on.lines()[n], "FLOW_OUTcms"), off.at(off.lines()[n], "FLOW_OUTcms"))
        << on.lines()[n].text;
  for (const char* load : {"NH4_OUTkg", "NO2_OUTkg", "ORGN_OUTkg"}) {
    const double a = on.sum(kReaches, load), b = off.sum(kReaches, load);
    EXPECT_GT(std::fabs(a - b), 0.01 * std::max(a, b)) << load << " " << a << " " << b;
  }
  size_t lines = 0;
  for (const std::string& l : lines_of(valley().file("watqual.out")))
    if (l.rfind("REACH", 0) == 0) ++lines;
  EXPECT_EQ(lines, static_cast<size_t>(kReaches * kDays));
}

// With the urban HRUs and the filter strips switched off: the HRUs of subbasin 1 without a
// strip are unchanged day by day; the HRUs with a strip yield the same water but more
// sediment, the strip of 5 m trapping 0.367 x 5^0.2967 of it; the urban HRUs yield other
// loads.
void urban_loads_and_filter_strips_act_on_their_hrus() {
  const Table on(valley().file("output.hru"), kHruTable);
  const Table off(valley_plain_land().file("output.hru"), kHruTable);
  ASSERT_EQ(on.lines().size(), off.lines().size());
  for (int j : {3, 4}) {
    const std::vector<const Line*> a = on.of(j), b = off.of(j);
    ASSERT_EQ(a.size(), b.size());
    for (size_t n = 0; n < a.size(); ++n) EXPECT_EQ(a[n]->text, b[n]->text);
  }
  const double trapeff = 0.367 * std::pow(5.0, 0.2967);
  std::vector<int> strips = kCornSoy;
  strips.insert(strips.end(), kSoyCorn.begin(), kSoyCorn.end());
  for (int j : strips) {
    SCOPED_TRACE("HRU " + std::to_string(j));
    const std::vector<const Line*> a = on.of(j), b = off.of(j);
    for (size_t n = 0; n < a.size(); ++n)
      EXPECT_EQ(on.at(*a[n], "WYLDmm"), off.at(*b[n], "WYLDmm")) << a[n]->text;
    const double with = on.sum(j, "SYLDt/ha"), without = off.sum(j, "SYLDt/ha");
    EXPECT_GT(without, 0.0);
    EXPECT_NEAR(with, (1.0 - trapeff) * without, 0.02 * without);
  }
  for (int j : kUrban) {
    const double a = on.sum(j, "SYLDt/ha"), b = off.sum(j, "SYLDt/ha");
    EXPECT_GT(std::fabs(a - b), 0.01 * std::max(a, b)) << j << " " << a << " " << b;
  }
}

// Each capability of the valley basin, checked on its one daily run (and, for the switches, on
// one run with the urban HRUs and filter strips off and one with the in-stream quality off).
TEST(ExampleCapabilities, ValleyBasinShowsEachCapability) {
  for (const auto& [name, run] : std::vector<std::pair<const char*, const BasinRun*>>{
           {"valley", &valley()},
           {"valley without urban HRUs and filter strips", &valley_plain_land()},
           {"valley without in-stream quality", &valley_no_quality()}}) {
    SCOPED_TRACE(name);
    expect_clean(*run);
  }
  const std::pair<const char*, void (*)()> checks[] = {
      {"reservoir with a measured daily outflow; save command",
       reservoir_releases_its_measured_outflow},
      {"daily record command", spring_record_arrives_at_the_outlet},
      {"scheduled and automatic irrigation, grazing, continuous fertiliser",
       irrigation_grazing_and_fertiliser_show},
      {"pothole, ponds and wetlands", potholes_ponds_and_wetlands_hold_water},
      {"tile drains", tile_drains_flow},
      {"in-stream water quality", in_stream_quality_transforms_nutrients},
      {"urban HRUs, filter strips", urban_loads_and_filter_strips_act_on_their_hrus},
  };
  for (const auto& [name, check] : checks) {
    SCOPED_TRACE(name);
    check();
  }
}

// The storm basin runs on hourly rain: runoff by Green & Ampt infiltration, hourly routing,
// and the reservoir outflow saved in 24 hourly lines a day (hours 0 to 23) whose sum is the
// day's measured outflow whenever the reservoir holds water.
TEST(ExampleCapabilities, StormBasinRunsGreenAmptAndHourlyRouting) {
  expect_clean(storm());
  const BasinRun& run = storm();
  const std::string& input = run.file("input.std");
  EXPECT_NE(input.find("Runoff estimated with Green & Ampt method"), std::string::npos);
  EXPECT_NE(input.find("Hourly stream routing"), std::string::npos);
  const Table hru(run.file("output.hru"), kHruTable);
  double runoff = 0.0;
  for (int j = 1; j <= kHrus; ++j) runoff += hru.sum(j, "SURQ_GENmm");
  EXPECT_GT(runoff, 0.0);

  const std::vector<std::string> saved = lines_of(run.file("outlet1.sav"));
  ASSERT_EQ(saved.size(), 6u + 24u * kDays);
  const std::vector<std::vector<double>> measured = records(kStorm / "lake1.dou", 1);
  ASSERT_EQ(measured.size(), static_cast<size_t>(kDays));
  int equal = 0;
  for (int d = 0; d < kDays; ++d) {
    double water = 0.0;
    for (int h = 0; h < 24; ++h) {
      const std::string& line = saved[6 + 24 * d + h];
      ASSERT_EQ(std::stoi(line.substr(1, 3)), d % 365 + 1) << line;
      ASSERT_EQ(std::stoi(line.substr(5, 4)), 2001 + d / 365) << line;
      ASSERT_EQ(std::stoi(line.substr(10, 2)), h) << line;
      water += std::stod(line.substr(13, 11));
    }
    const double m = measured[d].at(0) * 86400.0;
    EXPECT_LE(water, m * (1.0 + kTol) + 1.0) << d;
    if (std::fabs(water - m) <= kTol * m + 1.0) ++equal;
  }
  EXPECT_GT(equal, kDays / 2);
}

}  // namespace
}  // namespace kavo
