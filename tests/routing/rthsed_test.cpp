// Hourly channel sediment of one reach: the mass balance hour by hour, the store carried
// through a dry hour and into the next day, and deposition against the capacity.
#include <gtest/gtest.h>

#include <string>

#include "routing/reach_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// How an hour is left out of the sediment routing.
enum class Skip { kNoOutflow, kNoDepth, kHardlyWater };

// Hours of 1000 m3 leaving and 3000 m3 staying at 0.5 m depth, 1 t of sediment coming in each
// hour; hour `dry` (0 for none) has no outflow, or no depth, or 0.01 m3 of water in all.
void sediment_hours(int32_t dry, Skip skip = Skip::kNoOutflow) {
  test::one_reach();
  parm.ievent = 3;
  parm.prf = 1.0f;
  parm.spexp = 1.0f;
  parm.ch_erod(1) = 0.0f;
  parm.ch_cov(1) = 1.0f;
  for (int32_t h = 1; h <= 24; ++h) {
    parm.hrtwtr(h) = h == dry ? 0.0f : 1000.0f;
    parm.hhstor(h) = 3000.0f;
    parm.hdepth(h) = 0.5f;
    parm.hharea(h) = 3.5f;
    parm.hsdti(h) = 0.5f;
    parm.hhvaroute(3, 2, h) = 1.0f;
    parm.hsedyld(h) = parm.hsedst(h) = 0.0f;
  }
  if (dry > 0 && skip == Skip::kNoDepth) {
    parm.hrtwtr(dry) = 1000.0f;
    parm.hdepth(dry) = 0.0f;
  }
  if (dry > 0 && skip == Skip::kHardlyWater) parm.hrtwtr(dry) = parm.hhstor(dry) = 0.005f;
  parm.rtwtr = 24000.0f;
  parm.rchstor(1) = 3000.0f;
  parm.sedrch = 0.0f;
}

// A capacity far above the load and no bed erosion: every tonne in leaves or stays, and a
// dry hour keeps the store it found (its own inflow sediment settles out of the account), in
// the first hour, within the day and in the last hour, whatever leaves the hour out.
TEST(Rthsed, KeepsTheMassHourByHourThroughADryHour) {
  struct Case {
    int32_t dry;
    Skip skip;
  };
  for (const Case& c :
       {Case{0, Skip::kNoOutflow}, Case{7, Skip::kNoOutflow}, Case{1, Skip::kNoOutflow},
        Case{24, Skip::kNoOutflow}, Case{7, Skip::kNoDepth}, Case{7, Skip::kHardlyWater}}) {
    const int32_t dry = c.dry;
    SCOPED_TRACE("hour " + std::to_string(dry) + " kind " + std::to_string(int(c.skip)));
    sediment_hours(dry, c.skip);
    parm.spcon = 100.0f;
    parm.sedst(1) = 2.0f;
    rthsed();
    float store = 2.0f, out = 0.0f;
    for (int32_t h = 1; h <= 24; ++h) {
      const float in = h == dry ? 0.0f : 1.0f;
      EXPECT_NEAR(store + in, parm.hsedyld(h) + parm.hsedst(h), 1e-4f) << "hour " << h;
      if (h == dry) {
        EXPECT_FLOAT_EQ(parm.hsedst(h), store);
      }
      store = parm.hsedst(h);
      out += parm.hsedyld(h);
    }
    EXPECT_NEAR(parm.sedrch, out, 1e-4f);
    EXPECT_FLOAT_EQ(parm.sedst(1), parm.hsedst(24));
    EXPECT_NEAR(2.0f + (dry ? 23.0f : 24.0f), parm.sedrch + parm.sedst(1), 1e-3f);
  }
}

// Capacity below the load: the surplus deposits and the store is what the capacity leaves.
TEST(Rthsed, DepositsAboveTheCapacity) {
  sediment_hours(0);
  parm.spcon = 0.0001f;  // 0.0001 x 0.142857 m/s x 4000 m3 = 0.057 t carried
  parm.sedst(1) = 0.0f;
  rthsed();
  const float carried = 0.0001f * (0.5f / 3.5f) * 4000.0f;
  EXPECT_NEAR(parm.hsedyld(1), carried / 4.0f, 1e-6f);
  EXPECT_NEAR(parm.hsedst(1), carried * 0.75f, 1e-6f);
  EXPECT_NEAR(parm.sedst(1), carried * 0.75f, 1e-6f);
}

}  // namespace
}  // namespace kavo
