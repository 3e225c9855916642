// Hourly in-stream quality of one reach, with and without kinetics: nitrogen and phosphorus
// kept hour by hour on the hourly water routing, every hourly rate's temperature correction
// and the hour's light, the floors of an hour, the pass-through equal to kinetics without
// rates, the chain broken by a dry hour, a small inflow that only dilutes, an hour of bank
// return flow alone, and the hour-24 state carried into the next day.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "helpers/helpers.h"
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

// A reach that is empty and gets no inflow still lets out its bank storage's return flow,
// hour by hour: such an hour holds no water to mix, so it carries no quality (rather than a
// division of nothing by nothing), and the outflow record gets no loads.
TEST_P(HourlyQuality, BankReturnFlowAloneCarriesNoQuality) {
  hourly_quality_reach();
  parm.iwq = GetParam();
  parm.rchstor(1) = 0.0f;
  parm.bankst(1) = 100000.0f;
  parm.alpha_bnke(1) = 0.5f;  // 50000 m3 return flow: some 2083 m3 an hour
  test::set_state({0.5f, 1.0f, 0.3f, 0.1f, 1.5f, 0.2f, 0.1f, 2.0f, 8.0f});
  for (int32_t k = 1; k <= parm.mvaro; ++k) {
    parm.varoute(k, 2) = 0.0f;
    for (int32_t h = 1; h <= 24; ++h) parm.hhvaroute(k, 2, h) = 0.0f;
  }
  route();
  for (int32_t h = 1; h <= 24; ++h) {
    ASSERT_GT(parm.hrtwtr(h) / 3600.0f, 0.01f) << h;
    const test::Quality q = hour_quality(h);
    for (float c : {q.algae, q.orgn, q.nh4, q.no2, q.no3, q.orgp, q.solp, q.cbod, q.dox})
      EXPECT_EQ(c, 0.0f) << "hour " << h;
    EXPECT_EQ(parm.hchla(h), 0.0f) << "hour " << h;
  }
  EXPECT_EQ(test::total_n(test::state()) + test::total_p(test::state()), 0.0f);
  for (int32_t k : {4, 5, 6, 7, 13, 14, 15, 16, 17}) EXPECT_EQ(parm.varoute(k, 3), 0.0f) << k;
}

// Hours set by hand: 1 m3/s leaves every hour at 0.5 m depth from 5000 m3 stored, but hour 5
// and hour 24 let out only 30 m3 (below 0.01 m3/s). Hours 1 to 4 bring `early`, the others q.
void hours_with_dry_ones(int32_t iwq, const test::Quality& early, const test::Quality& q) {
  for (int32_t h = 1; h <= 24; ++h) {
    parm.hrtwtr(h) = h == 5 || h == 24 ? 30.0f : 3600.0f;
    parm.hrchwtr(h) = 5000.0f;
    parm.hdepth(h) = 0.5f;
    set_hour_inflow(h, 2000.0f, h <= 4 ? early : q);
  }
  if (iwq == 1)
    hhwatqual();
  else
    hhnoqual();
}

// A dry hour breaks the chain of kinetics even with water stored: its results are 0, the next
// hour mixes its inflow with the stored water at zero concentration, and what came before
// (the reach state, the earlier hours' inflow) no longer matters; a dry hour 24 leaves the
// reach state 0 although hour 23 carried water.
TEST_P(HourlyQuality, ADryHourWithWaterStoredBreaksTheChain) {
  const test::Quality q{0.3f, 2.0f, 0.5f, 0.2f, 3.0f, 0.4f, 0.3f, 1.0f, 9.0f};
  test::Quality runs[2][24];
  for (int32_t run = 0; run < 2; ++run) {
    hourly_quality_reach();
    parm.frad(1, 1) = parm.frad(1, 5) = 0.1f;
    const float s = run == 0 ? 1.0f : 3.0f;
    test::set_state(
        {0.5f * s, 1.0f * s, 0.3f * s, 0.1f * s, 1.5f * s, 0.2f * s, 0.1f * s, 2.0f * s, 8.0f});
    const test::Quality early{0.1f * s, 0.5f * s,  0.2f * s, 0.1f * s, 1.0f * s,
                              0.1f * s, 0.05f * s, 2.0f * s, 7.0f};
    hours_with_dry_ones(GetParam(), early, q);
    for (int32_t h = 1; h <= 24; ++h) runs[run][h - 1] = hour_quality(h);
    EXPECT_GT(parm.hno3(4), 0.0f);
    EXPECT_GT(parm.hno3(23), 0.0f);
    const test::Quality end = test::state();
    for (float c : {end.algae, end.orgn, end.nh4, end.no2, end.no3, end.orgp, end.solp, end.cbod,
                    end.dox, parm.chlora(1)})
      EXPECT_EQ(c, 0.0f) << "run " << run;
  }
  for (int32_t h : {5, 24}) {
    const test::Quality& d = runs[0][h - 1];
    for (float c : {d.algae, d.orgn, d.nh4, d.no2, d.no3, d.orgp, d.solp, d.cbod, d.dox})
      EXPECT_EQ(c, 0.0f) << "hour " << h;
  }
  EXPECT_NE(runs[0][3].no3, runs[1][3].no3);  // before the dry hour the start matters
  for (int32_t h = 6; h <= 23; ++h) {
    const test::Quality &a = runs[0][h - 1], &b = runs[1][h - 1];
    EXPECT_EQ(a.algae, b.algae) << h;
    EXPECT_EQ(a.nh4, b.nh4) << h;
    EXPECT_EQ(a.no3, b.no3) << h;
    EXPECT_EQ(a.solp, b.solp) << h;
    EXPECT_EQ(a.cbod, b.cbod) << h;
    EXPECT_EQ(a.dox, b.dox) << h;
  }

  // without transformation hour 6 is the inflow diluted by the stored water at 0
  hourly_quality_reach();
  test::no_kinetics();
  test::set_state({0.5f, 1.0f, 0.3f, 0.1f, 1.5f, 0.2f, 0.1f, 2.0f, 8.0f});
  hours_with_dry_ones(GetParam(), q, q);
  EXPECT_NEAR(parm.hno3(6), 3.0f * 2000.0f / 7000.0f, 1e-6f);
  EXPECT_NEAR(parm.hdisox(6), 9.0f * 2000.0f / 7000.0f, 1e-6f);
  EXPECT_NEAR(parm.halgae(6), 0.3f * 2000.0f / 7000.0f, 1e-6f);
}

// An hour's inflow of 0.001 m3 or less brings no load but still dilutes the stored water;
// a larger one, however small, brings its concentrations (no lower limit as under daily
// routing).
TEST_P(HourlyQuality, ASmallInflowOnlyDilutes) {
  struct Case {
    float vi;        // the hour's inflow [m3]
    float expected;  // nitrate of the hour [mg/L] from 1 m3 stored at 1.5 and inflow at 3
  };
  const Case cases[] = {{0.0005f, 1.5f / 1.0005f},
                        {0.001f, 1.5f / 1.001f},
                        {0.002f, (1.5f + 3.0f * 0.002f) / 1.002f}};
  for (const Case& c : cases) {
    hourly_quality_reach();
    test::no_kinetics();
    test::set_state({0.5f, 1.0f, 0.3f, 0.1f, 1.5f, 0.2f, 0.1f, 2.0f, 8.0f});
    for (int32_t h = 1; h <= 24; ++h) {
      parm.hrtwtr(h) = 3600.0f;
      parm.hrchwtr(h) = 1.0f;
      parm.hdepth(h) = 0.5f;
    }
    set_hour_inflow(1, c.vi, {0.3f, 2.0f, 0.5f, 0.2f, 3.0f, 0.4f, 0.3f, 1.0f, 9.0f});
    if (GetParam() == 1)
      hhwatqual();
    else
      hhnoqual();
    EXPECT_NEAR(parm.hno3(1), c.expected, 1e-6f) << c.vi << " m3";
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, HourlyQuality, testing::Values(0, 1));

// ---- One hour of kinetics

// The mixed water of the rate table: organic N 2, ammonium 0.5, nitrite 0.2, nitrate 1,
// organic P 0.3, dissolved P 0.1, CBOD 4 mg/L; depth 0.5 m.
constexpr float kN = 2.0f, kNh4 = 0.5f, kNo2 = 0.2f, kNo3 = 1.0f, kP = 0.3f, kSolp = 0.1f;
constexpr float kCbod = 4.0f, kDep = 0.5f;

// Hour 1 lets out 1 m3/s at 0.5 m depth from no stored water, so the hour's water is its
// inflow of 1000 m3 with the given algae and oxygen; a twelfth of the day's 20 MJ/m2 of the
// subbasin's first HRU falls in the hour. Every rate is 0 until a case switches it on.
void one_hour(float air, float algae, float ox, const std::function<void()>& set,
              float light = 1.0f / 12.0f, float dep = kDep) {
  hourly_quality_reach();
  test::no_kinetics();
  set();
  // the subbasin's first HRU is HRU 2; HRU 1 has other weather that must not be used
  parm.hru1(1) = 2;
  parm.hrutot(1) = 1;
  parm.tmpav(2) = air;
  parm.hru_ra(2) = 20.0f;
  parm.frad(2, 1) = light;
  parm.tmpav(1) = air + 10.0f;
  parm.hru_ra(1) = 5.0f;
  parm.frad(1, 1) = parm.frad(1, 2) = 0.5f;
  for (int32_t h = 1; h <= 24; ++h) {
    parm.hrtwtr(h) = 3600.0f;
    parm.hrchwtr(h) = 0.0f;
    parm.hdepth(h) = dep;
  }
  set_hour_inflow(1, 1000.0f, {algae, kN, kNh4, kNo2, kNo3, kP, kSolp, kCbod, ox});
  hhwatqual();
}

double th(double r, double thk, double tw) {
  return r * std::pow(thk, tw - 20.0);
}
double fnit(double ox) {
  return 1.0 - std::exp(-0.6 * ox);
}

// One process at a time, each rate per hour corrected by its own coefficient at the water
// temperature; oxygen is not bounded in the nitrification factor nor in the reaeration, and
// the light is the hour's radiation over the depth (no day-length factor).
struct HourCase {
  const char* name;
  float algae, ox;                       // algae and oxygen of the water [mg/L]
  std::function<void()> set;             // the rate(s) switched on [1/h]
  std::function<float()> value;          // the value checked (hour 1)
  std::function<double(double)> expect;  // expected value at the water temperature
};

TEST(Hhwatqual, EveryRateOfTheHourIsCorrectedByItsOwnCoefficient) {
  // growth of 0.5 mg/L algae with 0.1 per hour at the hour's light (igropt 2: the scarcer
  // nutrient, here dissolved P)
  auto growth = [](double tw) {
    const double chl = 50.0 * 0.5;
    const double l = 1.0 + 0.03 * chl + 0.054 * std::pow(chl, 0.66667);
    const double i = 20.0 / 12.0 * 0.3;  // [MJ/m2/h]
    const double kl = 0.75 * 0.001 * 60.0;
    const double fl = std::log((i + kl) / (i * std::exp(-l * kDep) + kl)) / (l * kDep);
    const double fp = kSolp / (kSolp + 0.025);
    return th(0.1 * fl * fp, 1.047, tw);
  };
  const double f1 = 0.5 * kNh4 / (0.000001 + 0.5 * kNh4 + 0.5 * kNo3);
  const std::vector<HourCase> cases = {
      {"CBOD decay and settling", 0, 8, [] { parm.rk1(1) = 0.02f, parm.rk3(1) = 0.01f; },
       [] { return parm.hbod(1); },
       [](double tw) { return kCbod * (1.0 - th(0.02, 1.047, tw) - th(0.01, 1.024, tw)); }},
      {"organic N hydrolysis and settling", 0, 8, [] { parm.bc3(1) = 0.01f, parm.rs4(1) = 0.002f; },
       [] { return parm.horgn(1); },
       [](double tw) { return kN * (1.0 - th(0.01, 1.047, tw) - th(0.002, 1.024, tw)); }},
      {"ammonium from hydrolysis and the bed", 0, 8,
       [] { parm.bc3(1) = 0.01f, parm.rs3(1) = 0.02f; }, [] { return parm.hnh4(1); },
       [](double tw) {
         return kNh4 + th(0.01, 1.047, tw) * kN + th(0.02, 1.074, tw) / (1000.0 * kDep);
       }},
      {"ammonium oxidation at 8 mg/L oxygen", 0, 8, [] { parm.bc1(1) = 0.03f; },
       [] { return parm.hnh4(1); },
       [](double tw) { return kNh4 * (1.0 - th(0.03 * fnit(8.0), 1.083, tw)); }},
      {"nitrification slowed by oxygen below 0.001 mg/L", 0, 0.0004f, [] { parm.bc1(1) = 1.0f; },
       [] { return parm.hnh4(1); },
       [](double tw) { return kNh4 * (1.0 - th(fnit(0.0004f), 1.083, tw)); }},
      {"nitrite oxidation", 0, 8, [] { parm.bc1(1) = 0.03f, parm.bc2(1) = 0.05f; },
       [] { return parm.hno2(1); },
       [](double tw) {
         return kNo2 + th(0.03 * fnit(8.0), 1.083, tw) * kNh4 -
                th(0.05 * fnit(8.0), 1.047, tw) * kNo2;
       }},
      {"nitrate from nitrite", 0, 8, [] { parm.bc2(1) = 0.05f; }, [] { return parm.hno3(1); },
       [](double tw) { return kNo3 + th(0.05 * fnit(8.0), 1.047, tw) * kNo2; }},
      {"organic P mineralisation and settling", 0, 8,
       [] { parm.bc4(1) = 0.015f, parm.rs5(1) = 0.002f; }, [] { return parm.horgp(1); },
       [](double tw) { return kP * (1.0 - th(0.015, 1.047, tw) - th(0.002, 1.024, tw)); }},
      {"dissolved P from organic P and the bed", 0, 8,
       [] { parm.bc4(1) = 0.015f, parm.rs2(1) = 0.002f; }, [] { return parm.hsolp(1); },
       [](double tw) {
         return kSolp + th(0.015, 1.047, tw) * kP + th(0.002, 1.074, tw) / (1000.0 * kDep);
       }},
      {"benthic oxygen demand", 0, 8, [] { parm.rk4(1) = 0.08f; }, [] { return parm.hdisox(1); },
       [](double tw) { return 8.0 - th(0.08, 1.060, tw) / (1000.0 * kDep); }},
      {"oxygen used by CBOD decay", 0, 8, [] { parm.rk1(1) = 0.02f; },
       [] { return parm.hdisox(1); }, [](double tw) { return 8.0 - th(0.02, 1.047, tw) * kCbod; }},
      {"oxygen used by nitrification", 0, 8, [] { parm.bc1(1) = 0.03f, parm.bc2(1) = 0.05f; },
       [] { return parm.hdisox(1); },
       [](double tw) {
         return 8.0 - 3.5 * th(0.03 * fnit(8.0), 1.083, tw) * kNh4 -
                1.07 * th(0.05 * fnit(8.0), 1.047, tw) * kNo2;
       }},
      {"reaeration of water above 30 mg/L", 0, 40, [] { parm.rk2(1) = 0.1f; },
       [] { return parm.hdisox(1); },
       [](double tw) { return 40.0 + th(0.1, 1.024, tw) * (parm.soxy - 40.0); }},
      {"reaeration at the default 50 a day (2.08 an hour): to saturation, from below", 0, 8,
       [] { parm.rk2(1) = 50.0f / 24.0f; }, [] { return parm.hdisox(1); },
       [](double) { return parm.soxy; }},
      {"and from above", 0, 40, [] { parm.rk2(1) = 50.0f / 24.0f; }, [] { return parm.hdisox(1); },
       [](double) { return parm.soxy; }},
      {"algal settling", 0.5f, 8, [] { parm.rs1(1) = 0.01f; }, [] { return parm.halgae(1); },
       [](double tw) { return 0.5 * (1.0 - th(0.01, 1.024, tw) / kDep); }},
      {"algal respiration", 0.5f, 8, [] { parm.rhoq = 0.02f; }, [] { return parm.halgae(1); },
       [](double tw) { return 0.5 * (1.0 - th(0.02, 1.047, tw)); }},
      {"organic N and P from respiration", 0.5f, 8, [] { parm.rhoq = 0.02f; },
       [] { return parm.horgn(1) + parm.horgp(1); },
       [](double tw) { return kN + kP + (0.08 + 0.015) * th(0.02, 1.047, tw) * 0.5; }},
      {"oxygen used by respiration", 0.5f, 8, [] { parm.rhoq = 0.02f; },
       [] { return parm.hdisox(1); },
       [](double tw) { return 8.0 - 2.0 * th(0.02, 1.047, tw) * 0.5; }},
      {"growth in the hour's light", 0.5f, 8, [] { parm.mumax = 0.1f; },
       [] { return parm.halgae(1); }, [&](double tw) { return 0.5 * (1.0 + growth(tw)); }},
      {"oxygen from growth", 0.5f, 8, [] { parm.mumax = 0.1f; }, [] { return parm.hdisox(1); },
       [&](double tw) { return 8.0 + 1.6 * growth(tw) * 0.5; }},
      {"growth takes ammonium by preference", 0.5f, 8, [] { parm.mumax = 0.1f; },
       [] { return parm.hnh4(1); }, [&](double tw) { return kNh4 - f1 * 0.08 * 0.5 * growth(tw); }},
      {"and nitrate for the rest", 0.5f, 8, [] { parm.mumax = 0.1f; }, [] { return parm.hno3(1); },
       [&](double tw) { return kNo3 - (1.0 - f1) * 0.08 * 0.5 * growth(tw); }},
      {"growth takes dissolved P", 0.5f, 8, [] { parm.mumax = 0.1f; }, [] { return parm.hsolp(1); },
       [&](double tw) { return kSolp - 0.015 * growth(tw) * 0.5; }},
  };
  for (const float air : {20.0f, 33.333f, 6.0f, -10.0f}) {
    for (const HourCase& c : cases) {
      one_hour(air, c.algae, c.ox, c.set);
      double tw = 0.75f * air + 5.0f;
      if (tw <= 0.0) tw = 0.1f;
      const double e = c.expect(tw);
      EXPECT_NEAR(c.value(), e, 2e-6 * (1.0 + std::fabs(e))) << c.name << " at " << tw << " deg C";
    }
  }
}

// An hour without light grows no algae: the light factor is 0 over the depth; where the
// half-saturation of the light is 0 or infinite the factor is not a number, as the Smith
// function gives it, and the hour's algae end at the floor of 0.
TEST(Hhwatqual, ADarkHourGrowsNoAlgae) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float k_l, dep, want_algae;
  } cases[] = {{0.045f, kDep, 0.5f}, {0.045f, 3.0f, 0.5f}, {0.0f, kDep, 0.0f}, {inf, kDep, 0.0f}};
  for (const auto& c : cases) {
    const auto set = [&] {
      parm.mumax = 0.1f;
      parm.k_l = c.k_l;
    };
    one_hour(20.0f, 0.5f, 8.0f, set, 0.0f, c.dep);
    EXPECT_EQ(parm.halgae(1), c.want_algae) << c.k_l << " " << c.dep;
    one_hour(20.0f, 0.5f, 8.0f, set, 1.0f / 12.0f, c.dep);  // the same hour in the light
    if (c.k_l == 0.045f) {
      EXPECT_GT(parm.halgae(1), 0.5f) << c.dep;
    }
  }
}

// Reaeration closes at most the whole gap between the oxygen and saturation in an hour: the
// default 50 a day, 2.08 an hour, is at least 1.3 an hour at any water temperature and brings
// the hour's water to saturation; a rate below 1 an hour gives the oxygen plus the rate times
// the deficit, to the last bit. Every other process off.
TEST(Hhwatqual, ReaerationClosesAtMostTheWholeGap) {
  struct Case {
    float rk2, air, ox;  // rate at 20 deg C [1/h], air temperature, oxygen [mg/L]
    bool saturates;
  };
  const Case cases[] = {{50.0f / 24.0f, 20.0f, 8.0f, true}, {50.0f / 24.0f, -10.0f, 3.0f, true},
                        {1.0f, 20.0f, 40.0f, true},         {0.5f, 20.0f, 8.0f, false},
                        {0.9f, 6.0f, 40.0f, false},         {1.2f, 6.0f, 3.0f, false}};
  for (const Case& c : cases) {
    one_hour(c.air, 0.0f, c.ox, [&] { parm.rk2(1) = c.rk2; });
    float tw = 0.75f * c.air + 5.0f;
    if (tw <= 0.0f) tw = 0.1f;
    const std::string what = "rk2 " + std::to_string(c.rk2) + " at " + std::to_string(tw) +
                             " deg C from " + std::to_string(c.ox) + " mg/L";
    if (c.saturates) {
      EXPECT_FLOAT_EQ(parm.hdisox(1), parm.soxy) << what;
    } else {
      EXPECT_EQ(parm.hdisox(1), c.ox + theta(c.rk2, 1.024f, tw) * (parm.soxy - c.ox)) << what;
    }
  }
}

// The bounds of an hour: small concentrations stay (no zeroing below 1e-6), a loss beyond
// its store ends at 0, and the saturation oxygen is the polynomial's value however small.
TEST(Hhwatqual, FloorsOfTheHour) {
  auto none = [] {};
  one_hour(20.0f, 0.0f, 8.0f, none);
  const float tiny = 5e-7f;
  for (int32_t h = 1; h <= 24; ++h) parm.hhvaroute(2, 2, h) = 0.0f;
  set_hour_inflow(1, 1000.0f, {tiny, tiny, tiny, tiny, tiny, tiny, tiny, tiny, tiny});
  hhwatqual();
  const test::Quality q = hour_quality(1);
  for (float c : {q.algae, q.orgn, q.nh4, q.no2, q.no3, q.orgp, q.solp, q.cbod, q.dox})
    EXPECT_NEAR(c, tiny, 1e-12f);

  one_hour(20.0f, 0.5f, 8.0f, [] {
    parm.rk1(1) = 0.8f, parm.rk3(1) = 0.5f, parm.bc3(1) = 0.9f, parm.rs4(1) = 0.5f;
    parm.rs1(1) = 2.0f, parm.rk4(1) = 5000.0f;
  });
  EXPECT_EQ(parm.hbod(1), 0.0f);
  EXPECT_EQ(parm.horgn(1), 0.0f);
  EXPECT_EQ(parm.halgae(1), 0.0f);
  EXPECT_EQ(parm.hchla(1), 0.0f);
  EXPECT_EQ(parm.hdisox(1), 0.0f);  // the bed takes more oxygen than there is

  // water at some 500 deg C holds hardly any oxygen, and the hour keeps that value
  one_hour(660.0f, 0.0f, 8.0f, none);
  const double tk = 0.75 * 660.0 + 5.0 + 273.15;
  const double sat = std::exp(-139.3441 + 157570.1 / tk - 6.642308e7 / (tk * tk) +
                              1.2438e10 / (tk * tk * tk) - 8.621949e11 / (tk * tk * tk * tk));
  ASSERT_LT(sat, 1e-6);
  EXPECT_NEAR(parm.soxy, sat, 0.01 * sat);
}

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
