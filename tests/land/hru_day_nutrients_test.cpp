// A land HRU's nutrient day in the subbasin day's order: the whole-profile nitrogen and
// phosphorus balances, and the loads that the HRU output reports are the fluxes of that day.
#include <gtest/gtest.h>

#include "driver/driver.h"
#include "helpers/helpers.h"
#include "land/nutrients.h"
#include "land/soil_profile.h"
#include "land/summation.h"
#include "state/parm.h"

namespace kavo {
namespace {

struct Day {
  float rain, runoff, peak, sed;  // sed: the MUSLE yield of a runoff day [t]
};

float profile(float (*pool)(int32_t)) {
  float s = 0.0f;
  for (int32_t l = 1; l <= parm.sol_nly(1); ++l) s += pool(l);
  return s;
}

// One day of the nutrient routines in the order of the subbasin day, after the daily reset;
// the water fluxes of the day are set as the hydrology would leave them.
void run_day(const Day& d) {
  sim_initday();
  reset_hru_day(1);
  parm.hmntl = parm.wdntl = 0.0f;
  parm.wshd_dnit = parm.wshd_voln = 0.0f;
  parm.enratio = 0.0f;
  parm.tmpav(1) = 16.0f;
  parm.precipday = d.rain;
  parm.surfq(1) = d.runoff;
  parm.peakr = d.peak;
  parm.sedyld(1) = d.sed;
  parm.latq(1) = 1.5f;
  parm.gw_q(1) = 0.7f;
  for (int32_t l = 1; l <= 4; ++l) {
    parm.sol_prk(l, 1) = d.rain > 0.0f ? 6.0f - l : 0.0f;
    parm.flat(l, 1) = 0.3f;
  }
  int32_t hru_form = 0;
  nminrl();
  nitvol();
  pminrl();
  if (parm.surfq(1) > 0.0f && parm.peakr > 1e-6f && parm.precipday > 0.0f) {
    enrsb(hru_form);
    orgn(hru_form);
    psed(hru_form);
  }
  nrain();
  nlch();
  solp();
  subwq();
  latsed();
}

TEST(HruDayNutrients, BalancesAndDailyLoads) {
  test::soil_profile();
  parm.sdnco = 0.6f;  // let some nitrogen denitrify
  parm.isubwq = 1;
  parm.lat_sed(1) = 0.02f;
  parm.rcn_sub(1) = 1.2f;
  parm.rammo_sub(1) = 0.4f;
  const Day days[] = {
      {30.0f, 9.0f, 1.2f, 40.0f}, {25.0f, 6.0f, 0.8f, 20.0f}, {0.0f, 0.0f, 0.0f, 0.0f}};
  for (const Day& d : days) {
    const float n0 = profile(test::layer_n), p0 = profile(test::layer_p);
    run_day(d);
    const float n1 = profile(test::layer_n), p1 = profile(test::layer_p);

    // nitrogen: rain in; runoff, lateral, percolation, sediment, denitrification and
    // volatilisation out (wshd sums are weighted by the HRU's 0.5 share of the basin)
    const float n_in = parm.no3pcp + 0.01f * 0.4f * d.rain;
    const float n_out = parm.surqno3(1) + parm.latno3(1) + parm.percn(1) + parm.sedorgn(1) +
                        parm.wdntl + parm.wshd_voln / 0.5f;
    EXPECT_NEAR(n0 + n_in, n1 + n_out, 2e-4f) << "rain " << d.rain;

    // phosphorus: runoff and sediment out; leached P stays in the profile
    const float p_out = parm.surqsolp(1) + parm.sedorgp(1) + parm.sedminpa(1) + parm.sedminps(1);
    EXPECT_NEAR(p0, p1 + p_out, 2e-5f) << "rain " << d.rain;

    // the sediment of the day: the MUSLE part only on runoff days, subsurface flow every day
    const float subsurface = (1.5f + 0.7f) * 1.0f * 0.02f;
    EXPECT_NEAR(parm.sedyld(1), d.sed + subsurface, 1e-5f);
    if (d.runoff == 0.0f) {
      EXPECT_EQ(parm.sedorgn(1) + parm.sedorgp(1) + parm.surqno3(1) + parm.surqsolp(1), 0.0f);
      EXPECT_EQ(parm.cbodu(1), 0.0f);
      EXPECT_GT(parm.latno3(1), 0.0f);
    } else {
      EXPECT_GT(parm.sedorgn(1), 0.0f);
      EXPECT_GT(parm.surqno3(1), 0.0f);
      EXPECT_GT(parm.cbodu(1), 0.0f);
    }
  }
}

}  // namespace
}  // namespace kavo
