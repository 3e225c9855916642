// Water balances of the example basins' HRUs, day by day, from a daily run that prints every
// HRU column of every HRU: the soil profile, the snow pack and the two aquifers. Every flux of
// the soil is in a printed column once the stores that no column prints (canopy water, the
// lateral and tile lag stores) are switched off in the run's copy of the basin; the one flux
// that stays unprinted, snow sublimation, is inferred and checked against the snow on the
// ground and against the basin report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e/e2e_util.h"
#include "e2e/example_runs.h"

namespace kavo {
namespace {

using e2e::BasinFacts;
using e2e::TableRow;

// Columns of the HRU table (0-based positions of its 68 values).
enum HruCol {
  kPrecip = 0,
  kSnofall = 1,
  kSnomelt = 2,
  kIrr = 3,
  kEt = 5,
  kSwInit = 6,
  kSwEnd = 7,
  kPerc = 8,
  kGwRchg = 9,
  kDaRchg = 10,
  kRevap = 11,
  kSaIrr = 12,
  kDaIrr = 13,
  kSaSt = 14,
  kDaSt = 15,
  kSurqGen = 16,
  kSurqCnt = 17,
  kTloss = 18,
  kLatq = 19,
  kGwQ = 20,
  kWyld = 21,
};

// Print rounding of a day's balance: about ten F10.3 values, each within 0.0005 mm.
constexpr double kDayTol = 0.01;  //[mm]

class HruBalance : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    facts_ = &e2e::basin_facts(GetParam());
    const e2e::ExampleRun& run = e2e::example_run(GetParam(), e2e::RunKind::daily_hru);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const std::vector<TableRow> rows = e2e::table_rows(run.read("output.hru"), e2e::kHruTable, 68);
    by_hru_.assign(static_cast<size_t>(facts_->nhru) + 1, {});
    for (const TableRow& r : rows) {
      ASSERT_GE(r.id, 1);
      ASSERT_LE(r.id, facts_->nhru);
      by_hru_[static_cast<size_t>(r.id)].push_back(r);
    }
    for (int j = 1; j <= facts_->nhru; ++j)
      ASSERT_EQ(by_hru_[static_cast<size_t>(j)].size(), static_cast<size_t>(days()))
          << "daily lines of HRU " << j;
    std_ = e2e::lines_of(run.read("output.std"));
  }

  // Printed days of the run.
  int days() const {
    int n = 0;
    for (int y = facts_->first_year + facts_->nyskip; y < facts_->first_year + facts_->years; ++y)
      n += e2e::simulated_days(*facts_, y, 0);
    return n;
  }

  // Tile flow of the day [mm], printed in no column: the water yield less its printed parts
  // (WYLD = LATQ + surface runoff to the reach + GW_Q + tile flow, the surface runoff to the
  // reach being SURQ_CNT less TLOSS).
  static double tile_flow(const TableRow& r) {
    return r.v[kWyld] - r.v[kLatq] - (r.v[kSurqCnt] - r.v[kTloss]) - r.v[kGwQ];
  }

  const BasinFacts* facts_ = nullptr;
  std::vector<std::vector<TableRow>> by_hru_;
  std::vector<std::string> std_;
};

// Soil water of every HRU-day, within 0.01 mm:
//   SW_END - SW_INIT = PRECIP - SNOFALL + SNOMELT + IRR - SURQ_GEN - PERC - LATQ - ET - tile
//                      flow + sublimation.
// The soil receives the day's rain and snowmelt, not the snowfall. ET holds the sublimation of
// snow, which the soil does not lose and no column prints: the balance's difference is taken as
// the day's sublimation, and it must be never negative, come only from snow on the ground (the
// pack rebuilt from the snowfall, melt and sublimation of the days before) and add up over the
// basin to the report's average-annual "SUBLIMATION" (area-weighted; a part year counts as its
// share of a year). The profile carries over: each day's SW_INIT is the day before's SW_END.
// HRUs left out, each for a flow or state no column shows:
// - a pothole's HRU: the pothole's seepage into the soil; and on days the pothole holds water
//   the surface step does not run, so SW_INIT keeps an earlier day's value;
// - an HRU its schedule impounds: no surface step either while impounded;
// - an HRU that receives a share of its reach's inflow as overland flow: it joins the day's
//   water input;
// - an HRU with a tile drain and a pond or wetland: these take their share of the water yield,
//   from which the tile flow is otherwise known;
// - only for the carry-over, an HRU irrigated from a reach or reservoir: that water reaches the
//   soil in the routing phase, after the day's HRU line.
TEST_P(HruBalance, SoilWaterClosesEveryDay) {
  if (!facts_->daily_land) GTEST_SKIP() << GetParam() << ": sub-daily land step";
  if (facts_->nyskip > 0) GTEST_SKIP() << GetParam() << ": the first years are not printed";
  double basin_sublimation = 0.0;  //[mm over the basin, whole run]
  int checked = 0;
  for (int j = 1; j <= facts_->nhru; ++j) {
    const size_t jj = static_cast<size_t>(j);
    if (facts_->pothole[jj] || facts_->impounded[jj] || facts_->overland_inflow[jj] ||
        (facts_->tile[jj] && facts_->impoundment[jj]))
      continue;
    ++checked;
    const bool tile = facts_->tile[static_cast<size_t>(j)];
    double pack = facts_->initial_snow[static_cast<size_t>(j)];  // snow on the ground [mm]
    double sublimation = 0.0;
    const TableRow* before = nullptr;
    int failures = 0;
    for (const TableRow& r : by_hru_[static_cast<size_t>(j)]) {
      const double in = r.v[kPrecip] - r.v[kSnofall] + r.v[kSnomelt] + r.v[kIrr];
      const double out =
          r.v[kSurqGen] + r.v[kPerc] + r.v[kLatq] + r.v[kEt] + (tile ? tile_flow(r) : 0.0);
      const double subl = (r.v[kSwEnd] - r.v[kSwInit]) - (in - out);
      const double snow = pack + r.v[kSnofall] - r.v[kSnomelt];  // before sublimation
      if (failures < 5 && (subl < -kDayTol || subl > std::max(0.0, snow) + kDayTol)) {
        ++failures;
        ADD_FAILURE() << GetParam() << " HRU " << j << " day " << r.period << ": soil water "
                      << "change less its fluxes " << subl << " mm, snow on the ground " << snow
                      << " mm\n"
                      << r.text.substr(0, 42 + 22 * 10);
      }
      // a difference within the day's rounding is rounding, not sublimation: left in the pack,
      // it would add up over a winter; a pack is never below 0
      pack = std::max(0.0, subl > kDayTol ? snow - subl : snow);
      sublimation += subl;
      if (before != nullptr && !facts_->routed_irrigation[static_cast<size_t>(j)] && failures < 5 &&
          std::abs(r.v[kSwInit] - before->v[kSwEnd]) > 0.0015) {
        ++failures;
        ADD_FAILURE() << GetParam() << " HRU " << j << " day " << r.period << ": SW_INIT "
                      << r.v[kSwInit] << " after SW_END " << before->v[kSwEnd];
      }
      before = &r;
    }
    basin_sublimation += sublimation * facts_->hru_km[static_cast<size_t>(j)];
  }
  ASSERT_GT(checked, 0) << GetParam() << ": every HRU is left out";

  // the basin report's average annual sublimation: F8.2, and each day's inferred value
  // carries the print rounding of its columns
  bool found = false;
  double years = 0.0;  // each year counts with its simulated share of its length
  for (int y = facts_->first_year; y < facts_->first_year + facts_->years; ++y)
    years += e2e::simulated_days(*facts_, y, 0) /
             ((y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366.0 : 365.0);
  float area = 0.0f;
  for (int j = 1; j <= facts_->nhru; ++j) area += facts_->hru_km[static_cast<size_t>(j)];
  for (const std::string& line : std_) {
    const size_t at = line.find("SUBLIMATION =");
    if (at == std::string::npos) continue;
    found = true;
    if (checked == facts_->nhru) {
      EXPECT_NEAR(basin_sublimation / area / years, std::stod(line.substr(at + 13)), 0.02)
          << GetParam();
    }
  }
  EXPECT_TRUE(found) << GetParam() << ": no \"SUBLIMATION =\" in output.std";
}

// The aquifers of every HRU-day. Shallow: SA_ST - SA_ST the day before = GW_RCHG - DA_RCHG -
// REVAP - GW_Q + TLOSS - SA_IRR (the tributary channel's transmission losses feed it); deep:
// DA_ST - DA_ST the day before = DA_RCHG - DA_IRR. Flows the HRU table does not print, each
// with its sign, so the check becomes one-sided where the HRU has them: withdrawals by water
// use (out), seepage of the HRU's pond or wetland and of a reservoir (into the shallow aquifer),
// the share of reach transmission losses that goes to the deep aquifers (in). An HRU with both
// kinds on one aquifer is not checked on it.
TEST_P(HruBalance, AquifersCloseEveryDay) {
  int checked = 0;
  for (int j = 1; j <= facts_->nhru; ++j) {
    const size_t jj = static_cast<size_t>(j);
    const bool shallow_out = facts_->shallow_use[jj];
    const bool shallow_in = facts_->impoundment[jj] || facts_->nres > 0;
    const bool deep_out = facts_->deep_use[jj];
    const bool deep_in = facts_->trnsrch > 0.0f;
    const TableRow* before = nullptr;
    int failures = 0;
    for (const TableRow& r : by_hru_[jj]) {
      if (before != nullptr && failures < 5) {
        const double shallow =
            (r.v[kSaSt] - before->v[kSaSt]) -
            (r.v[kGwRchg] - r.v[kDaRchg] - r.v[kRevap] - r.v[kGwQ] + r.v[kTloss] - r.v[kSaIrr]);
        const double deep = (r.v[kDaSt] - before->v[kDaSt]) - (r.v[kDaRchg] - r.v[kDaIrr]);
        const auto bad = [](double d, bool in, bool out) {
          if (in && out) return false;
          if (in) return d < -kDayTol;
          if (out) return d > kDayTol;
          return std::abs(d) > kDayTol;
        };
        if (bad(shallow, shallow_in, shallow_out) || bad(deep, deep_in, deep_out)) {
          ++failures;
          ADD_FAILURE() << GetParam() << " HRU " << j << " day " << r.period
                        << ": shallow aquifer off by " << shallow << " mm, deep by " << deep
                        << " mm\n"
                        << r.text.substr(0, 42 + 22 * 10);
        }
        ++checked;
      }
      before = &r;
    }
  }
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Examples, HruBalance, testing::ValuesIn(e2e::kExamples),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
}  // namespace kavo
