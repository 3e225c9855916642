// Runoff water quality: saturation oxygen, chlorophyll-a, CBOD and the oxygen deficit.
#include <gtest/gtest.h>

#include <cmath>

#include "land/nutrients.h"
#include "land/soil_profile.h"
#include "state/parm.h"

namespace kavo {
namespace {

double saturation(double tc) {
  const double tk = std::max(0.1, 0.75 * tc + 5.0) + 273.15;
  return std::exp(-139.34410 + 157570.1 / tk - 6.642308e7 / (tk * tk) + 1.2438e10 / (tk * tk * tk) -
                  8.621949e11 / (tk * tk * tk * tk));
}

// With the switch off every HRU reports the saturation oxygen on every day, runoff or not; a
// very cold day uses 0.1 deg C (about 14.6 mg/L).
TEST(Subwq, SwitchOffReportsSaturation) {
  struct Case {
    float tmpav, surfq;
  };
  for (const Case c : {Case{20.0f, 0.0f}, Case{20.0f, 15.0f}, Case{-10.0f, 3.0f}}) {
    test::soil_profile();
    parm.isubwq = 0;
    parm.tmpav(1) = c.tmpav;
    parm.surfq(1) = c.surfq;
    parm.sedyld(1) = 10.0f;
    parm.enratio = 2.0f;
    subwq();
    EXPECT_NEAR(parm.doxq(1), saturation(c.tmpav), 2e-3) << c.tmpav;
    EXPECT_EQ(parm.soxy, parm.doxq(1));
    EXPECT_EQ(parm.chl_a(1), 0.0f);
    EXPECT_EQ(parm.cbodu(1), 0.0f);
  }
  EXPECT_NEAR(saturation(20.0), 9.09, 0.02);  // 20 deg C air: water at 20 deg C
  EXPECT_NEAR(saturation(-10.0), 14.6, 0.05);
}

// With the switch on, a day without runoff changes nothing.
TEST(Subwq, NoRunoffChangesNothing) {
  test::soil_profile();
  parm.isubwq = 1;
  parm.tmpav(1) = 15.0f;
  parm.surfq(1) = 1e-4f;
  parm.soxy = -1.0f;
  subwq();
  EXPECT_EQ(parm.chl_a(1), 0.0f);
  EXPECT_EQ(parm.cbodu(1), 0.0f);
  EXPECT_EQ(parm.doxq(1), 0.0f);
  EXPECT_EQ(parm.soxy, -1.0f);
}

// A runoff day: chlorophyll-a by the nitrogen and phosphorus indices, CBOD from the carbon of
// the enriched sediment, oxygen lowered over the overland travel time.
TEST(Subwq, RunoffDay) {
  struct Case {
    float orgn, no3, orgp, solp, sed, enr;
    double chl_times_2q;  // chl_a x 2 q
  };
  const Case cases[] = {
      {0.5f, 0.2f, 0.1f, 0.05f, 20.0f, 2.0f, 501.1873},  // N and P
      {0.5f, 0.2f, 0.0f, 0.0f, 20.0f, 2.0f, 3.1622777},  // no P
      {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0},         // no N, no P, no sediment
      {0.0f, 0.0f, 0.1f, 0.0f, 0.0f, 2.0f, 0.0},         // P without N
  };
  for (const Case& c : cases) {
    test::soil_profile();
    parm.isubwq = 1;
    parm.tmpav(1) = 12.0f;
    parm.surfq(1) = 8.64f;  // q = 8.64 x 1 / 86.4 = 0.1 m3/s
    parm.sedorgn(1) = c.orgn;
    parm.surqno3(1) = c.no3;
    parm.sedorgp(1) = c.orgp;
    parm.surqsolp(1) = c.solp;
    parm.sedyld(1) = c.sed;
    parm.enratio = c.enr;
    parm.t_ov(1) = 1.2f;
    subwq();
    EXPECT_NEAR(parm.chl_a(1), c.chl_times_2q / 0.2, 1e-3) << c.orgn << " " << c.orgp;
    const double cbod = 1.5 / 100.0 * c.enr * c.sed * 1000.0 * 2.7 / 8.64;
    EXPECT_NEAR(parm.cbodu(1), cbod, 1e-4 * cbod + 1e-7);
    const double sat = saturation(12.0);
    EXPECT_NEAR(parm.soxy, sat, 2e-3);
    EXPECT_NEAR(parm.doxq(1), std::max(0.0, sat - 1.047 * cbod * 1.2 / 24.0), 2e-3);
  }
}

// A runoff rate of 1e-5 m3/s or less carries no algae.
TEST(Subwq, TinyRunoffRateCarriesNoAlgae) {
  test::soil_profile();
  parm.isubwq = 1;
  parm.hru_km(1) = 0.001f;
  parm.surfq(1) = 0.5f;  // 0.5 x 0.001 / 86.4 < 1e-5
  parm.sedorgn(1) = 1.0f;
  parm.sedorgp(1) = 1.0f;
  subwq();
  EXPECT_EQ(parm.chl_a(1), 0.0f);
}

}  // namespace
}  // namespace kavo
