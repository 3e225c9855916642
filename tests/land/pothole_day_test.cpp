// The pothole HRU's whole day inside the valley example's land phase: while its pothole
// impounds, its surface processes do not run and the whole of its rain enters the pothole, so
// its water closes every day with the pothole's storage, on a day of rain on an empty pothole
// and on a full one alike. And an HRU its schedule impounds, without a pothole, takes its rain
// into the soil.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "common/units.h"
#include "land/hru_day.h"
#include "land/hydrology.h"
#include "land/land_run.h"
#include "state/parm.h"
#include "support/day_loop.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// The water of HRU j that the pothole HRU's day moves around [mm over the HRU]: its pothole,
// soil, canopy, snow and the runoff, lateral and tile lag stores.
double held(int32_t j) {
  double s = parm.pot_vol(j) / (10.0 * parm.hru_ha(j)) + parm.canstor(j) + parm.sno_hru(j) +
             parm.surf_bs(1, j) + parm.bss(1, j) + parm.bss(3, j);
  for (int32_t l = 1; l <= parm.sol_nly(j); ++l) s += parm.sol_st(l, j);
  return s;
}

// The day of the watched HRU, set up and seen by the hooks.
struct Watch {
  int32_t hru = 0;
  int start_after = 0;  // first day of the year a test day may be
  float fill = -1.0f;   // pothole volume the test day starts with [m3] (-1: none yet)
  bool done = false;
  int32_t day = 0;
  double held0 = 0.0, precip = 0.0, ovrlnd = 0.0;
  double held1 = 0.0, et = 0.0, potev = 0.0, sepbtm = 0.0, qday = 0.0, latq = 0.0, qtile = 0.0;
  double potpcp = 0.0, potflwo = 0.0, inflpcp = 0.0, surfq = 0.0, vol1 = 0.0;
};
Watch g_w;

void begins() {
  const int32_t j = parm.ihru;
  if (j == g_w.hru && !g_w.done && g_w.fill >= 0.0f && g_w.day == 0 && parm.i >= g_w.start_after &&
      parm.subp(j) >= 8.0f && parm.tmpav(j) > 3.0f && parm.sno_hru(j) <= 0.0f) {
    g_w.day = parm.i;
    parm.pot_vol(j) = g_w.fill;
    g_w.held0 = held(j);
    g_w.precip = parm.subp(j);
    g_w.ovrlnd = parm.ovrlnd(j);
  }
  albedo();
}

void ends() {
  watbal();
  const int32_t j = parm.ihru;
  if (j != g_w.hru || g_w.day != parm.i || g_w.done) return;
  g_w.done = true;
  g_w.held1 = held(j);
  g_w.et = parm.etday;
  g_w.potev = parm.potevmm;
  g_w.sepbtm = parm.sepbtm(j);
  g_w.qday = parm.qday;
  g_w.latq = parm.latq(j);
  g_w.qtile = parm.qtile;
  g_w.potpcp = parm.potpcpmm;
  g_w.potflwo = parm.potflwo;
  g_w.inflpcp = parm.inflpcp;
  g_w.surfq = parm.surfq(j);
  g_w.vol1 = parm.pot_vol(j);
}

// The first rainy day (at least 8 mm, no snow) from `after` on of the valley's first year, on
// the pothole HRU of subbasin 2 with its pothole set to `fill` [share of its largest volume]
// when the day begins.
void run_day(float fill, int after) {
  test::ScratchDir dir;
  dir.copy_from(std::filesystem::path(KAVO_EXAMPLES) / "valley");
  test::read_basin_here();
  g_w = Watch{};
  g_w.hru = parm.hru1(2);
  ASSERT_EQ(parm.ipot(g_w.hru), g_w.hru);
  ASSERT_GT(parm.pot_fr(g_w.hru), 0.0f);
  g_w.fill = fill * parm.pot_volx(g_w.hru);
  g_w.start_after = after;
  LandProcesses p = kLandProcesses;
  p.albedo = begins;
  p.watbal = ends;
  test::run_first_year([](int32_t) {}, [](int32_t) {}, p);
  units().close_all();
  ASSERT_TRUE(g_w.done) << "no rainy day found";
}

// Held water changes by the rain less what left the HRU: evapotranspiration, the pothole's
// evaporation, percolation out of the profile and the surface runoff (the pothole's outflow),
// lateral and tile flow that reached the reach.
void expect_closes(const char* what) {
  const double out = g_w.et + g_w.potev + g_w.sepbtm + g_w.qday + g_w.latq + g_w.qtile;
  EXPECT_NEAR(g_w.held1 - g_w.held0, g_w.precip + g_w.ovrlnd - out, 2.0e-3)
      << what << ": day " << g_w.day << ", rain " << g_w.precip << " mm";
}

TEST(PotholeDay, RainOnAnEmptyPotholeEntersIt) {
  run_day(0.0f, 120);
  // all the rain is the pothole's, none of it infiltrates or runs off the surface
  EXPECT_NEAR(g_w.potpcp, g_w.precip, 1.0e-4);
  EXPECT_EQ(g_w.inflpcp, 0.0);
  EXPECT_GT(g_w.vol1, 0.0);
  expect_closes("empty pothole");
}

TEST(PotholeDay, RainOnAFullPotholeSpills) {
  run_day(1.0f, 150);
  EXPECT_NEAR(g_w.potpcp, g_w.precip, 1.0e-4);
  EXPECT_EQ(g_w.inflpcp, 0.0);
  // the pothole was full: the rain left as spill (with the day's tile outflow)
  EXPECT_GE(g_w.potflwo, g_w.precip - g_w.potev - 1.0e-3);
  expect_closes("full pothole");
}

}  // namespace
}  // namespace kavo
