// The example basins grow crops and a forest as fields at 43 degrees north grow them: every
// harvest of corn and soybean comes at maturity with a yield, an above-ground biomass and a
// peak leaf area in the ranges an agronomist expects for the latitude; the pasture's hay cut
// takes a real harvest and with its grazing removes a pasture's forage; the deciduous forest
// leafs out to a mature stand's leaf area and sheds a forest's leaf litter; the unharvested
// grass of the grassed depressions and lawns keeps a grass cover. The ranges and the run's
// figures are those of the tables in the examples' README.md files; the test prints the run's
// figures and checks the tables against them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_util.h"
#include "e2e/example_ledger.h"

namespace kavo {
namespace {

using e2e::HruDay;
using e2e::Ledger;

// An expected range and the values the run gave for it.
struct Measure {
  const char* what;
  double lo, hi;
  std::vector<double> got;
};

// The figures of one land use: measure name to measure.
struct Figures {
  std::vector<Measure> m;
  Measure& at(const char* what) {
    for (Measure& x : m)
      if (std::string(x.what) == what) return x;
    ADD_FAILURE() << "no measure " << what;
    return m.front();
  }
};

// Expected ranges at 43 degrees north: dry matter [t/ha] and leaf area index [m2/m2].
std::map<std::string, Figures> expected() {
  return {
      {"CORN",
       {{{"grain yield [t/ha]", 7.0, 11.0, {}},
         {"above-ground biomass at harvest [t/ha]", 14.0, 23.0, {}},
         {"peak leaf area index", 4.0, 6.0, {}}}}},
      {"SOYB",
       {{{"grain yield [t/ha]", 2.3, 3.6, {}},
         {"above-ground biomass at harvest [t/ha]", 6.0, 12.0, {}},
         {"peak leaf area index", 3.5, 6.0, {}}}}},
      {"PAST",
       {{{"hay cut [t/ha]", 1.5, 5.0, {}},
         {"above-ground biomass before the hay cut [t/ha]", 3.0, 8.0, {}},
         {"forage removed in a year, grazed and cut [t/ha]", 3.0, 8.0, {}},
         {"peak leaf area index", 1.5, 4.0, {}}}}},
      {"FRSD",
       {{{"peak leaf area index", 4.0, 6.0, {}},
         {"leaf litter at leaf fall [t/ha]", 3.0, 5.0, {}},
         {"biomass before leaf fall [t/ha]", 8.0, 16.0, {}}}}},
      {"grass", {{{"peak leaf area index", 1.5, 4.0, {}}}}},
  };
}

// One row of the crops table in an example's README.md: land use, measure, the run's figures
// and the expected range ("lo - hi" in both columns).
struct ReadmeRow {
  std::string use, measure;
  double run_lo = 0, run_hi = 0, lo = 0, hi = 0;
};

bool parse_range(const std::string& cell, double& lo, double& hi) {
  std::istringstream in(cell);
  char dash = 0;
  return static_cast<bool>(in >> lo >> dash >> hi) && dash == '-';
}

std::vector<ReadmeRow> readme_rows(const std::string& example) {
  std::ifstream in(std::filesystem::path(KAVO_EXAMPLES) / example / "README.md");
  std::vector<ReadmeRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("| ", 0) != 0) continue;
    std::vector<std::string> cells;
    std::istringstream split(line.substr(1));
    for (std::string c; std::getline(split, c, '|');) {
      const size_t a = c.find_first_not_of(' '), b = c.find_last_not_of(' ');
      cells.push_back(a == std::string::npos ? std::string() : c.substr(a, b - a + 1));
    }
    ReadmeRow r;
    if (cells.size() < 4 || !parse_range(cells[2], r.run_lo, r.run_hi) ||
        !parse_range(cells[3], r.lo, r.hi))
      continue;  // the heading and its rule
    r.use = cells[0];
    r.measure = cells[1];
    rows.push_back(r);
  }
  return rows;
}

// The plant code of a README land use.
std::string crop_of(const std::string& use) {
  for (const auto& [prefix, code] : std::map<std::string, std::string>{{"corn", "CORN"},
                                                                       {"soybean", "SOYB"},
                                                                       {"pasture", "PAST"},
                                                                       {"deciduous forest", "FRSD"},
                                                                       {"grass", "grass"}})
    if (use.rfind(prefix, 0) == 0) return code;
  return use;
}

class ExampleCrops : public testing::TestWithParam<std::string> {};

// Every harvest, hay cut, leaf fall and season of the run, measured against its range; each
// corn and soybean harvest comes at or after maturity.
TEST_P(ExampleCrops, YieldsBiomassAndLeafAreaLieInTheirRanges) {
  const Ledger& led = e2e::example_ledger(GetParam());
  ASSERT_EQ(led.status, 0) << led.error;
  std::map<std::string, Figures> fig = expected();
  int immature = 0;
  for (int j = 1; j <= led.nhru; ++j) {
    const std::vector<HruDay>& days = led.days[j];
    double peak_lai = 0.0;                      // of the season so far
    double year_removed = 0.0, year_lai = 0.0;  // of the pasture's or grass's year
    bool hay = false, pasture = false;
    auto close_year = [&] {
      if (pasture && hay) {
        fig["PAST"]
            .at("forage removed in a year, grazed and cut [t/ha]")
            .got.push_back(year_removed / 1000.0);
        fig["PAST"].at("peak leaf area index").got.push_back(year_lai);
      } else if (pasture) {
        fig["grass"].at("peak leaf area index").got.push_back(year_lai);
      }
      year_removed = year_lai = 0.0;
      hay = pasture = false;
    };
    for (size_t t = 0; t < days.size(); ++t) {
      const HruDay& d = days[t];
      const std::string name =
          led.plant_names.count(d.crp_plant) != 0 ? led.plant_names.at(d.crp_plant) : std::string();
      const int idc = led.plant_class.count(d.crp_plant) != 0 ? led.plant_class.at(d.crp_plant) : 0;
      peak_lai = std::max(peak_lai, d.lai);
      if (name == "CORN" || name == "SOYB") {
        if (d.crp_killed && d.crp_yield > 0.0) {
          Figures& f = fig[name];
          f.at("grain yield [t/ha]").got.push_back(d.crp_yield / 1000.0);
          f.at("above-ground biomass at harvest [t/ha]")
              .got.push_back(d.crp_bio0 * (1.0 - d.crp_rwt0) / 1000.0);
          f.at("peak leaf area index").got.push_back(peak_lai);
          if (d.crp_phuacc0 < 1.0) {
            ++immature;
            ADD_FAILURE() << GetParam() << " HRU " << j << " day " << d.day << ": " << name
                          << " harvested at " << d.crp_phuacc0 << " of its heat units";
          }
        }
      }
      if (d.crp_killed) peak_lai = 0.0;
      if (idc == 6) {
        pasture = true;
        year_lai = std::max(year_lai, d.lai);
        year_removed += d.grazed;
        if (d.crp_yield > 0.0 && !d.crp_killed && !d.crp_dormant) {
          const double removed = d.crp_yield - d.crp_residue;  // less the clippings
          fig["PAST"].at("hay cut [t/ha]").got.push_back(removed / 1000.0);
          fig["PAST"]
              .at("above-ground biomass before the hay cut [t/ha]")
              .got.push_back(d.crp_bio0 * (1.0 - d.crp_rwt0) / 1000.0);
          year_removed += removed;
          hay = true;
        }
      }
      if (idc == 7) year_lai = std::max(year_lai, d.lai);
      if (d.crp_dormant && idc == 7) {
        // the stand the header gives goes dormant on the run's first day: not a leaf fall
        if (t > 0) {
          Figures& f = fig["FRSD"];
          f.at("peak leaf area index").got.push_back(year_lai);
          f.at("leaf litter at leaf fall [t/ha]").got.push_back(d.crp_residue / 1000.0);
          f.at("biomass before leaf fall [t/ha]").got.push_back(d.crp_bio0 / 1000.0);
        }
        year_lai = 0.0;
      }
      // the pasture's and grass's year ends at their dormancy
      if (d.crp_dormant && idc == 6) {
        if (t > 0) close_year();
        year_lai = 0.0;
        year_removed = 0.0;
        hay = false;
        pasture = false;
      }
    }
  }
  EXPECT_EQ(immature, 0) << GetParam();

  // the run's figures against their ranges, as the README's table gives them
  for (auto& [crop, f] : fig) {
    for (const Measure& m : f.m) {
      if (m.got.empty()) continue;
      const double lo = *std::min_element(m.got.begin(), m.got.end());
      const double hi = *std::max_element(m.got.begin(), m.got.end());
      std::printf("[ crops    ] %s | %s | %s | %.2f - %.2f | %.1f - %.1f | %zu\n",
                  GetParam().c_str(), crop.c_str(), m.what, lo, hi, m.lo, m.hi, m.got.size());
      EXPECT_GE(lo, m.lo) << GetParam() << " " << crop << ": " << m.what;
      EXPECT_LE(hi, m.hi) << GetParam() << " " << crop << ": " << m.what;
    }
  }
  // the README's table holds exactly these measures, with these ranges and the run's figures
  // (one decimal)
  const std::vector<ReadmeRow> rows = readme_rows(GetParam());
  std::vector<bool> matched(rows.size(), false);
  for (auto& [crop, f] : fig) {
    for (const Measure& m : f.m) {
      if (m.got.empty()) continue;
      size_t r = 0;
      while (r < rows.size() && (crop_of(rows[r].use) != crop || rows[r].measure != m.what)) ++r;
      if (r == rows.size()) {
        ADD_FAILURE() << GetParam() << " README.md: no row for " << crop << " " << m.what;
        continue;
      }
      matched[r] = true;
      EXPECT_EQ(rows[r].lo, m.lo) << GetParam() << " README.md: " << crop << " " << m.what;
      EXPECT_EQ(rows[r].hi, m.hi) << GetParam() << " README.md: " << crop << " " << m.what;
      const double lo = *std::min_element(m.got.begin(), m.got.end());
      const double hi = *std::max_element(m.got.begin(), m.got.end());
      EXPECT_NEAR(rows[r].run_lo, lo, 0.051)
          << GetParam() << " README.md: " << crop << " " << m.what << ": the run's figures";
      EXPECT_NEAR(rows[r].run_hi, hi, 0.051)
          << GetParam() << " README.md: " << crop << " " << m.what << ": the run's figures";
    }
  }
  EXPECT_FALSE(rows.empty()) << GetParam() << ": README.md has no crops table";
  for (size_t r = 0; r < rows.size(); ++r)
    EXPECT_TRUE(matched[r]) << GetParam() << " README.md: the row " << rows[r].use << " | "
                            << rows[r].measure << " measures nothing the run has";

  // every land use of the example is measured
  for (const char* crop : {"CORN", "SOYB", "PAST", "FRSD"})
    EXPECT_FALSE(fig[crop].m.front().got.empty()) << GetParam() << ": no " << crop;
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleCrops, testing::ValuesIn(e2e::kExamples),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
}  // namespace kavo
