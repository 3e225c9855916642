// Urban loads and filter strips inside the subbasin day of the example basin's first year:
// with the loads the upstream processes really give, the strips pass exactly their share and
// the urban HRUs give finite, non-negative loads, wash solids off on runoff days and sweep them
// on dry days.
#include <gtest/gtest.h>

#include <cmath>

#include "common/units.h"
#include "e2e/e2e_util.h"
#include "input/input.h"
#include "land/hru_day.h"
#include "land/land_run.h"
#include "land/urban.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

int32_t g_strip_days = 0, g_loaded_strip_days = 0, g_urban_calls = 0, g_washoff_days = 0;
int32_t g_sweeps = 0;

// The runoff loads before and after the strip: passed = in x (1 - trapeff), bacteria x fsred.
void watched_filter() {
  const int32_t j = parm.ihru;
  const float in[] = {parm.sedyld(j), parm.sedorgn(j), parm.surqno3(j), parm.surqsolp(j),
                      parm.sedminpa(j)};
  const float bact = parm.bactrop;
  filter();
  const float out[] = {parm.sedyld(j), parm.sedorgn(j), parm.surqno3(j), parm.surqsolp(j),
                       parm.sedminpa(j)};
  const float pass = 1.0f - parm.trapeff(j);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(out[i], in[i] * pass, 1e-6f * in[i] + 1e-12f) << "HRU " << j << " load " << i;
    EXPECT_NEAR(in[i] - out[i], in[i] * parm.trapeff(j), 1e-5f * in[i] + 1e-12f) << j;
  }
  EXPECT_NEAR(parm.bactrop, bact * parm.fsred(j), 1e-6f * bact + 1e-12f);
  ++g_strip_days;
  if (in[0] > 0.0f) ++g_loaded_strip_days;
}

// The urban loads stay finite and non-negative; runoff days on the build-up HRU wash solids off
// (the build-up time falls), dry days count the sweeps.
void watched_urban() {
  const int32_t j = parm.ihru;
  ++g_urban_calls;
  const float twash = parm.twash(j);
  const int32_t nsweep = parm.nsweep(j);
  urban();
  for (float v : {parm.sedyld(j), parm.sedorgn(j), parm.surqno3(j), parm.sedorgp(j),
                  parm.surqsolp(j), parm.twash(j)}) {
    EXPECT_TRUE(std::isfinite(v) && v >= 0.0f) << "HRU " << j << " day " << parm.iida;
  }
  if (parm.iurban(j) == 2) {
    if (parm.surfq(j) > 0.1f && parm.peakr > 0.0f && parm.al5 > 0.0f) {
      EXPECT_LE(parm.twash(j), twash);
      ++g_washoff_days;
    }
    g_sweeps += parm.nsweep(j) - nsweep;
  }
}

TEST(UrbanRun, StripsAndUrbanHrusThroughTheExampleYear) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  units().close_all();
  parm = Parm();
  read_basin();
  openwth();
  // HRU 1 builds up and washes off solids of residential land with two sweeps dated in spring
  // and summer; HRU 2 takes regression loads; HRU 3 gets a 10 m strip
  parm.iurban(1) = 2;
  parm.urblu(1) = 1;
  parm.isweep(1, 1, 1) = 120;
  parm.sweepeff(1, 1, 1) = 0.7f;
  parm.fr_curb(1, 1, 1) = 1.0f;
  parm.isweep(1, 2, 1) = 240;
  parm.sweepeff(1, 2, 1) = 0.7f;
  parm.fr_curb(1, 2, 1) = 1.0f;
  parm.iurban(2) = 1;
  parm.urblu(2) = 1;
  parm.filterw(3) = 10.0f;
  parm.trapeff(3) = 0.367f * std::pow(10.0f, 0.2967f);
  parm.fsred(3) = 0.43f;
  int32_t strip_hrus = 0;
  for (int32_t j = 1; j <= parm.nhru; ++j) strip_hrus += parm.filterw(j) > 0.0f ? 1 : 0;

  LandProcesses p = kLandProcesses;
  p.filter = watched_filter;
  p.urban = watched_urban;
  test::run_first_year([](int32_t) {}, [](int32_t) {}, p);

  EXPECT_EQ(g_urban_calls, 2 * 365);
  EXPECT_EQ(g_strip_days, strip_hrus * 365);
  EXPECT_GT(g_loaded_strip_days, 5);
  EXPECT_GT(g_washoff_days, 3);
  EXPECT_EQ(g_sweeps, 2);
}

}  // namespace
}  // namespace kavo
