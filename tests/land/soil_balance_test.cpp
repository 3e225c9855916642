// Daily water balances of the land HRUs over the whole subbasin day: a fixture basin of three
// one-HRU subbasins (free drainage on silt loam; tile drains above a shallow impervious layer on
// sandy loam; an impervious layer right under the clay loam, so that a saturated profile pushes
// water out at the top), daily curve number, no cracks, bands, canopy, impoundments or
// irrigation, warm measured temperatures and a short lateral travel time, run for a year day
// by day and checked after every subbasin command.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "common/units.h"
#include "input/input.h"
#include "land/land_run.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// The stores of HRU j before its day.
struct Stores {
  float sol_sw, shallst, deepst, rchrg, gw_q, surf_bs1, bss1, bss3;
};

Stores stores_of(int32_t j) {
  return {parm.sol_sw(j), parm.shallst(j),    parm.deepst(j), parm.rchrg(j),
          parm.gw_q(j),   parm.surf_bs(1, j), parm.bss(1, j), parm.bss(3, j)};
}

// Runs the first year of the fixture, calling `check` with the day, the HRU and its stores
// before the day after each subbasin command. Every subbasin of the fixture has one HRU, so
// the day's working values of the model state are that HRU's when `check` runs.
void run_first_year(const std::function<void(int32_t, int32_t, const Stores&)>& check) {
  Stores before{};
  test::run_first_year([&](int32_t) { before = stores_of(parm.hru1(parm.inum1)); },
                       [&](int32_t day) { check(day, parm.hru1(parm.inum1), before); });
}

// Curve-number runoff [mm] of the day's water input p [mm] at curve number cn.
float cn_runoff(float p, float cn) {
  const float s = 25400.0f / cn - 254.0f;
  return p - 0.2f * s > 0.0f ? (p - 0.2f * s) * (p - 0.2f * s) / (p + 0.8f * s) : 0.0f;
}

class SoilBalance : public testing::Test {
 protected:
  void SetUp() override {
    dir_.copy_from(std::filesystem::path(KAVO_FIXTURES) / "soil_balance");
    units().close_all();
    parm = Parm();
    read_basin();
    openwth();
    ASSERT_EQ(parm.nhru, 3);
    for (int32_t k = 1; k <= 3; ++k) ASSERT_EQ(parm.hrutot(k), 1) << k;
  }
  void TearDown() override { units().close_all(); }

  test::ScratchDir dir_;
};

// Every day of every HRU: SW_END - SW_INIT = PRECIP - SURQ_GEN - PERC - LATQ - ET - tile flow,
// and SW_INIT is the SW_END of the day before. The generated surface runoff holds the water
// that a saturated profile pushes out at the top (HRU 3), which shows as runoff above the
// curve number's. Lateral and tile flow are taken as generated: what they leave in their lag
// stores (nothing, with these travel times) is added back.
// Leaks that the model's rules keep, inside the 0.005 mm: the 1e-6 mm floors of the layer
// water after percolation and soil evaporation (at most 1e-6 mm a layer a day), and the
// amounts below 1e-6 mm that the lag of lateral and tile flow drops.
TEST_F(SoilBalance, SoilWaterClosesEveryDay) {
  float rain = 0.0f;
  float pushed_out[4] = {};  // runoff above the curve number's, by HRU [mm]
  float tiles[4] = {};       // tile flow, by HRU [mm]
  float perc[4] = {};        // percolation out of the profile, by HRU [mm]
  int32_t days = 0;
  run_first_year([&](int32_t day, int32_t j, const Stores& b) {
    ++days;
    // -- the fixture's premises: no snow, no canopy water, unfrozen soil
    ASSERT_EQ(parm.snofall, 0.0f) << day;
    ASSERT_EQ(parm.snomlt, 0.0f) << day;
    ASSERT_EQ(parm.snoev, 0.0f) << day;
    ASSERT_EQ(parm.canev, 0.0f) << day;
    ASSERT_GT(parm.sol_tmp(2, j), 0.0f) << day;

    const float sw_init = parm.sol_cnsw(j);
    EXPECT_FLOAT_EQ(sw_init, b.sol_sw) << "HRU " << j << " day " << day;

    const float latq = parm.latq(j) + parm.bss(1, j) - b.bss1;
    const float tile = parm.qtile + parm.bss(3, j) - b.bss3;
    const float in_out = parm.subp(j) - parm.surfq(j) - parm.sepbtm(j) - latq - tile - parm.etday;
    EXPECT_NEAR(parm.sol_sw(j) - sw_init, in_out, 0.005f) << "HRU " << j << " day " << day;

    // -- short travel times: lateral and tile flow reach the channel the same day
    EXPECT_LT(parm.bss(1, j), 1.0e-5f) << "HRU " << j << " day " << day;
    EXPECT_LT(parm.bss(3, j), 1.0e-5f) << "HRU " << j << " day " << day;

    // -- the runoff lag store takes the generated runoff (pushed-out water included) and gives
    //    what reaches the main channel and the tributary losses; a dry day's refill to 1e-6 mm
    //    is the one gain without a flux
    EXPECT_NEAR(parm.surf_bs(1, j) - b.surf_bs1, parm.surfq(j) - (parm.qday + parm.tloss), 1.0e-4f)
        << "HRU " << j << " day " << day;

    const float extra = parm.surfq(j) - cn_runoff(parm.subp(j), parm.cnday(j));
    EXPECT_GT(extra, -1.0e-3f) << "HRU " << j << " day " << day;
    pushed_out[j] += extra;
    tiles[j] += tile;
    perc[j] += parm.sepbtm(j);
    rain += parm.subp(j);
  });
  EXPECT_EQ(days, 3 * 365);
  EXPECT_GT(rain, 4000.0f);
  // every path of the balance is taken: free drainage, tile flow, water pushed out at the top
  EXPECT_GT(perc[1], 100.0f);
  EXPECT_GT(tiles[2], 100.0f);
  EXPECT_GT(perc[2], 100.0f);
  EXPECT_GT(pushed_out[3], 100.0f);
  EXPECT_EQ(perc[3], 0.0f);              // on the impervious layer
  EXPECT_EQ(tiles[1] + tiles[3], 0.0f);  // no drains
}

// Every day of every HRU the shallow aquifer changes by recharge - deep recharge - revap -
// baseflow + tributary losses, the deep aquifer by the deep recharge; neither baseflow nor
// revap takes the store below its threshold. With a delay of almost 0 days (HRU 1: a delay of
// 0 reads as 1 day) the recharge is the day's percolation, and on its days without recharge
// the baseflow recedes by exp(-0.048) = 0.95313 while the store stays above its threshold. With
// a delay (HRUs 2 and 3: 31 days) the water still on its way down is d / (1 - d) x the last
// recharge (d = exp(-1 / delay)), so that percolation = recharge + that store over the year.
// Leaks that the model's rules keep: the nitrate routine drops a store, baseflow, revap or
// deep recharge below 1e-6 mm after the stores were updated, and the recharge drops amounts
// below 1e-6 mm; all inside the tolerances.
TEST_F(SoilBalance, AquifersCloseEveryDay) {
  double perc[4] = {}, rchrg[4] = {};
  int32_t recessions = 0, revap_days = 0, baseflow_days = 0;
  for (int32_t j = 1; j <= 3; ++j) ASSERT_EQ(parm.rchrg(j), 0.0f) << j;
  run_first_year([&](int32_t day, int32_t j, const Stores& b) {
    const float tloss = parm.tloss;
    const float gain = parm.rchrg(j) - parm.gwseep - parm.revapday - parm.gw_q(j) + tloss;
    EXPECT_NEAR(parm.shallst(j) - b.shallst, gain, 1.0e-3f) << "HRU " << j << " day " << day;
    EXPECT_NEAR(parm.deepst(j) - b.deepst, parm.gwseep, 1.0e-4f) << "HRU " << j << " day " << day;
    EXPECT_NEAR(parm.gwseep, parm.rchrg_dp(j) * parm.rchrg(j), 1.0e-6f)
        << "HRU " << j << " day " << day;

    // -- thresholds: the store after revap, and after baseflow
    const float after_revap = b.shallst + tloss + parm.rchrg(j) - parm.gwseep - parm.revapday;
    if (parm.revapday > 0.0f) {
      ++revap_days;
      EXPECT_GE(after_revap, parm.revapmn(j) - 1.0e-3f) << "HRU " << j << " day " << day;
    }
    if (parm.gw_q(j) > 0.0f) {
      ++baseflow_days;
      EXPECT_GE(parm.shallst(j), parm.gwqmn(j) - 1.0e-3f) << "HRU " << j << " day " << day;
    }

    perc[j] += parm.sepbtm(j);
    rchrg[j] += parm.rchrg(j);
    if (j != 1) return;
    EXPECT_NEAR(parm.rchrg(j), parm.sepbtm(j), 1.0e-6f) << "day " << day;
    if (parm.rchrg(j) == 0.0f && b.gw_q > 0.0f && parm.shallst(j) > parm.gwqmn(j)) {
      ++recessions;
      EXPECT_NEAR(parm.gw_q(j), 0.95313f * b.gw_q, 1.0e-5f * b.gw_q) << "day " << day;
    }
  });
  EXPECT_GT(recessions, 10);
  EXPECT_GT(revap_days, 100);
  EXPECT_GT(baseflow_days, 100);
  for (int32_t j = 2; j <= 3; ++j) {
    const float d = parm.gw_delaye(j);
    EXPECT_NEAR(d, std::exp(-1.0f / 31.0f), 1.0e-6f) << j;
    const double in_transit = d / (1.0f - d) * parm.rchrg(j);
    EXPECT_NEAR(perc[j], rchrg[j] + in_transit, 0.01) << j;
  }
  EXPECT_GT(perc[2], 100.0);
  EXPECT_GT(rchrg[2], 50.0);
}

}  // namespace
}  // namespace kavo
