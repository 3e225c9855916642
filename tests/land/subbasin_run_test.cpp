// The land phase inside a whole run of the example basin: every subbasin command fills its
// own routing slot every day, and the subbasin sums agree with the HRU sums; and the water of
// every HRU (soil, canopy, snow, aquifers) balances every day of its first year.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/units.h"
#include "driver/driver.h"
#include "e2e/e2e_util.h"
#include "input/input.h"
#include "land/hru_day.h"
#include "land/hydrology.h"
#include "land/land_run.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

TEST(SubbasinRun, EverySubbasinFillsItsSlotEveryDay) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  units().close_all();
  parm = Parm();
  read_basin();
  openwth();
  testing::internal::CaptureStdout();
  simulate();
  testing::internal::GetCapturedStdout();
  units().close_all();

  ASSERT_EQ(parm.subtot, 3);
  const float days = 3.0f * 365.0f;  // 2001 to 2003
  for (int32_t k = 1; k <= 3; ++k) {
    // subbasin k writes slot k every day: the loads never fall below their floor of 1e-6
    // kg/ha a day over the subbasin's area, and stay finite
    const float area = parm.da_ha * parm.sub_fr(k);
    EXPECT_TRUE(std::isfinite(parm.shyd(3, k))) << k;
    EXPECT_GE(parm.shyd(3, k), (1.0f - 1e-3f) * days * 1.0e-6f * area) << k;

    // precipitation of the subbasin = HRU precipitation weighted by the HRUs' areas, summed
    // over the run by the closings into the average-annual records
    float hru_rain = 0.0f;
    for (int32_t j = parm.hru1(k); j < parm.hru1(k) + parm.hrutot(k); ++j)
      hru_rain += parm.hruaao(1, j) * parm.hru_dafr(j) / parm.sub_fr(k);
    EXPECT_GT(parm.subaao(1, k), 1000.0f) << k;
    EXPECT_NEAR(parm.subaao(1, k), hru_rain, 1e-3f * hru_rain) << k;
  }
}

// What an HRU's day moved and held, taken when its day begins (albedo, the first process) and
// ends (watbal, the last one); the example's subbasins hold several HRUs, so the day's working
// values are read inside the HRU's own day.
struct HruDay {
  float sol_sw, canstor, sno_hru, shallst, deepst, bss1, bss3;  // before the day [mm]
  float precipday, snofall, snomlt, snoev, canev, es_day, ep_day, qtile, tloss, gwseep, revapday;
};
std::vector<HruDay> g_day;

void day_begins() {
  const int32_t j = parm.ihru;
  HruDay& d = g_day[j];
  d = {};
  d.sol_sw = parm.sol_sw(j);
  d.canstor = parm.canstor(j);
  d.sno_hru = parm.sno_hru(j);
  d.shallst = parm.shallst(j);
  d.deepst = parm.deepst(j);
  d.bss1 = parm.bss(1, j);
  d.bss3 = parm.bss(3, j);
  albedo();
}

void day_ends() {
  HruDay& d = g_day[parm.ihru];
  d.precipday = parm.precipday;
  d.snofall = parm.snofall;
  d.snomlt = parm.snomlt;
  d.snoev = parm.snoev;
  d.canev = parm.canev;
  d.es_day = parm.es_day;
  d.ep_day = parm.ep_day;
  d.qtile = parm.qtile;
  d.tloss = parm.tloss;
  d.gwseep = parm.gwseep;
  d.revapday = parm.revapday;
  watbal();
}

// Every land HRU of the example (crops, pasture and forest; elevation bands in subbasin 1;
// snow, canopy and lagged lateral flow) over the first year:
// - soil: SW_END - SW_INIT = the water reaching the soil - SURQ_GEN - PERC - lateral and tile
//   flow as generated - transpiration - soil evaporation, and SW_INIT = yesterday's SW_END;
// - canopy: its store changes by the water it took from the day's input less its evaporation;
// - snow: the pack changes by snowfall - snowmelt - sublimation;
// - aquifers: shallow by recharge - deep recharge - revap - baseflow + tributary losses, deep
//   by the deep recharge.
// The day's input is the HRU's precipitation, or in a subbasin with bands the band
// precipitation weighted by the bands' fractions (the bands' own lapse rates).
TEST(SubbasinRun, ExampleWaterBalancesEveryDayOfTheFirstYear) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  units().close_all();
  parm = Parm();
  read_basin();
  openwth();
  g_day.assign(static_cast<size_t>(parm.nhru) + 1, HruDay{});
  LandProcesses p = kLandProcesses;
  p.albedo = day_begins;
  p.watbal = day_ends;

  int32_t hru_days = 0;
  float snow = 0.0f, intercepted = 0.0f;
  test::run_first_year(
      [](int32_t) {},
      [&](int32_t day) {
        const int32_t k = parm.inum1;
        for (int32_t j = parm.hru1(k); j < parm.hru1(k) + parm.hrutot(k); ++j) {
          const HruDay& d = g_day[j];
          ++hru_days;
          const std::string at = "HRU " + std::to_string(j) + " day " + std::to_string(day);
          EXPECT_FLOAT_EQ(parm.sol_cnsw(j), d.sol_sw) << at;

          const float latq = parm.latq(j) + parm.bss(1, j) - d.bss1;
          const float tile = d.qtile + parm.bss(3, j) - d.bss3;
          const float soil = d.precipday - parm.surfq(j) - parm.sepbtm(j) - latq - tile - d.ep_day -
                             (d.es_day - d.snoev);
          EXPECT_NEAR(parm.sol_sw(j) - d.sol_sw, soil, 0.005f) << at;

          float input = parm.subp(j);
          if (parm.elevb_fr(1, k) > 0.0f) {
            input = 0.0f;
            for (int32_t b = 1; b <= 10 && parm.elevb_fr(b, k) > 0.0f; ++b)
              input += parm.pcpband(b, j) * parm.elevb_fr(b, k);
          }
          const float taken = input - d.snofall + d.snomlt - d.precipday;
          EXPECT_NEAR(parm.canstor(j) - d.canstor, taken - d.canev, 1.0e-3f) << at;
          EXPECT_NEAR(parm.sno_hru(j) - d.sno_hru, d.snofall - d.snomlt - d.snoev, 1.0e-3f) << at;

          const float shallow = parm.rchrg(j) - d.gwseep - d.revapday - parm.gw_q(j) + d.tloss;
          EXPECT_NEAR(parm.shallst(j) - d.shallst, shallow, 1.0e-3f) << at;
          EXPECT_NEAR(parm.deepst(j) - d.deepst, d.gwseep, 1.0e-4f) << at;

          EXPECT_TRUE(std::isfinite(parm.qdr(j)) && std::isfinite(parm.surfq(j))) << at;
          snow += d.snofall;
          intercepted += taken;
        }
      },
      p);
  EXPECT_EQ(hru_days, 12 * 365);
  // the snow and canopy paths are taken
  EXPECT_GT(snow, 10.0f);
  EXPECT_GT(intercepted, 10.0f);
}

}  // namespace
}  // namespace kavo
