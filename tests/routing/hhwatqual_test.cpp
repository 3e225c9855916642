// Hourly in-stream quality of one reach, with and without kinetics: nitrogen and phosphorus
// kept hour by hour on the hourly water routing, the pass-through equal to kinetics without
// rates, the chain broken by a dry hour and the hour-24 state carried into the next day.
#include <gtest/gtest.h>

#include <string>

#include "routing/quality_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

test::Quality hour_quality(int32_t h) {
  return {parm.halgae(h), parm.horgn(h), parm.hnh4(h), parm.hno2(h),  parm.hno3(h),
          parm.horgp(h),  parm.hsolp(h), parm.hbod(h), parm.hdisox(h)};
}

// The reach of the quality tests under hourly routing, without water losses and without
// settling or bed sources; hourly rates; radiation spread over the daylight hours.
void hourly_quality_reach() {
  test::quality_reach();
  parm.ievent = 3;
  parm.ch_k(2, 1) = 0.0f;
  parm.pet_day = 0.0f;
  parm.sub_pet(1) = 0.0f;
  for (auto* r : {&parm.rs1, &parm.rs2, &parm.rs3, &parm.rs4, &parm.rs5, &parm.rk1, &parm.rk2,
                  &parm.rk3, &parm.rk4, &parm.bc1, &parm.bc2, &parm.bc3, &parm.bc4})
    (*r)(1) /= 24.0f;
  parm.mumax /= 24.0f;
  parm.rhoq /= 24.0f;
  for (auto* r : {&parm.rs1, &parm.rs2, &parm.rs3, &parm.rs4, &parm.rs5}) (*r)(1) = 0.0f;
  for (int32_t h = 1; h <= 24; ++h) parm.frad(1, h) = (h >= 7 && h <= 18) ? 1.0f / 12.0f : 0.0f;
}

// The hour's inflow of `vol` m3 with the given concentrations, as loads [kg].
void set_hour_inflow(int32_t h, float vol, const test::Quality& q) {
  test::set_inflow(vol, q);
  for (int32_t k = 1; k <= 17; ++k) parm.hhvaroute(k, 2, h) = parm.varoute(k, 2);
}

// One day: inflow in every hour, `dry` hours without inflow and without stored water.
void route_quality_day(int32_t iwq) {
  for (auto* a : {&parm.hrtwtr, &parm.hhstor, &parm.hrchwtr, &parm.hharea, &parm.hdepth,
                  &parm.hsdti, &parm.hhtime})
    a->fill(0.0f);
  rthourly();
  if (iwq == 1)
    hhwatqual();
  else
    hhnoqual();
}

class HourlyQuality : public testing::TestWithParam<int32_t> {};

// Nitrogen and phosphorus (algal shares included) stored at the start of each hour plus the
// hour's inflow equal what leaves in the hour plus what stays, over two days.
TEST_P(HourlyQuality, KeepsNitrogenAndPhosphorusHourByHour) {
  hourly_quality_reach();
  parm.rchstor(1) = 20000.0f;
  test::set_state({0.5f, 1.0f, 0.3f, 0.1f, 1.5f, 0.2f, 0.1f, 2.0f, 8.0f});
  for (int32_t day = 0; day < 2; ++day) {
    for (int32_t h = 1; h <= 24; ++h)
      set_hour_inflow(h, 3000.0f + 500.0f * h,
                      {0.2f * (h % 3), 1.5f, 0.4f, 0.1f, 2.0f + 0.1f * h, 0.3f, 0.2f, 3.0f, 8.0f});
    test::Quality prev = test::state();
    route_quality_day(GetParam());
    for (int32_t h = 1; h <= 24; ++h) {
      const float vs = parm.hrchwtr(h);
      const float vi = parm.hhvaroute(2, 2, h);
      const float algin = parm.hhvaroute(13, 2, h) * 1000.0f / parm.ai0;  // [kg]
      const double n_in = parm.hhvaroute(4, 2, h) + parm.hhvaroute(14, 2, h) +
                          parm.hhvaroute(15, 2, h) + parm.hhvaroute(6, 2, h) + parm.ai1 * algin;
      const double p_in = parm.hhvaroute(5, 2, h) + parm.hhvaroute(7, 2, h) + parm.ai2 * algin;
      const test::Quality q = hour_quality(h);
      const double kept = (parm.hrtwtr(h) + parm.hhstor(h)) / 1000.0;
      const std::string where = "day " + std::to_string(day) + " hour " + std::to_string(h);
      ASSERT_NEAR(vs + vi, parm.hrtwtr(h) + parm.hhstor(h), 1e-3f * (vs + vi)) << where;
      EXPECT_NEAR(n_in + test::total_n(prev) * vs / 1000.0, test::total_n(q) * kept, 1e-4 * n_in)
          << where;
      EXPECT_NEAR(p_in + test::total_p(prev) * vs / 1000.0, test::total_p(q) * kept, 1e-4 * p_in)
          << where;
      EXPECT_FLOAT_EQ(parm.hchla(h), parm.halgae(h) * parm.ai0 / 1000.0f);
      prev = q;
    }
    // the reach carries the hour-24 state into the next day
    EXPECT_FLOAT_EQ(parm.nitraten(1), parm.hno3(24));
    EXPECT_FLOAT_EQ(parm.algae(1), parm.halgae(24));
    EXPECT_FLOAT_EQ(parm.chlora(1), parm.hchla(24));
    EXPECT_FLOAT_EQ(parm.rch_dox(1), parm.hdisox(24));
  }
}

// An hour of too little outflow breaks the chain: its results are 0 and the next hour mixes
// its inflow with the stored water at zero concentration.
TEST_P(HourlyQuality, ADryHourBreaksTheChain) {
  hourly_quality_reach();
  test::no_kinetics();
  parm.rchstor(1) = 0.0f;
  test::set_state({0.5f, 1.0f, 0.3f, 0.1f, 1.5f, 0.2f, 0.1f, 2.0f, 8.0f});
  const test::Quality q{0.3f, 2.0f, 0.5f, 0.2f, 3.0f, 0.4f, 0.3f, 1.0f, 9.0f};
  for (int32_t h = 1; h <= 24; ++h) set_hour_inflow(h, h == 1 ? 0.0f : 200000.0f, q);
  route_quality_day(GetParam());
  ASSERT_LE(parm.hrtwtr(1), 36.0f);
  EXPECT_EQ(parm.hno3(1), 0.0f);
  EXPECT_EQ(parm.hdisox(1), 0.0f);
  // hour 2 starts from the water stored in hour 1 (at zero concentration) and its inflow
  const float vs = parm.hrchwtr(2);
  const float vi = parm.hhvaroute(2, 2, 2);
  EXPECT_NEAR(parm.hno3(2), 3.0f * vi / (vi + vs), 1e-5f);
  EXPECT_NEAR(parm.hno3(24), 3.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Methods, HourlyQuality, testing::Values(0, 1));

// Kinetics with every rate 0 pass the mixed concentrations through like the pass-through.
TEST(Hhwatqual, WithoutRatesEqualsThePassThrough) {
  hourly_quality_reach();
  test::no_kinetics();
  parm.rchstor(1) = 20000.0f;
  const test::Quality s{0.5f, 1.0f, 0.3f, 0.1f, 1.5f, 0.2f, 0.1f, 2.0f, 8.0f};
  for (int32_t h = 1; h <= 24; ++h)
    set_hour_inflow(h, 1000.0f * h, {0.1f, 1.5f, 0.4f, 0.1f, 2.0f, 0.3f, 0.2f, 3.0f, 8.5f});
  test::set_state(s);
  route_quality_day(1);
  test::Quality kin[24];
  for (int32_t h = 1; h <= 24; ++h) kin[h - 1] = hour_quality(h);
  test::set_state(s);
  parm.rchstor(1) = 20000.0f;
  route_quality_day(0);
  for (int32_t h = 1; h <= 24; ++h) {
    const test::Quality p = hour_quality(h);
    EXPECT_NEAR(kin[h - 1].algae, p.algae, 1e-5f) << h;
    EXPECT_NEAR(kin[h - 1].no3, p.no3, 1e-5f) << h;
    EXPECT_NEAR(kin[h - 1].cbod, p.cbod, 1e-5f) << h;
    EXPECT_NEAR(kin[h - 1].solp, p.solp, 1e-5f) << h;
  }
}

}  // namespace
}  // namespace kavo
