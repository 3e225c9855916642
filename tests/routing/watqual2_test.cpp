// Daily in-stream water quality with the alternative kinetics: the kinetics act on the stored
// water before the inflow is mixed in, the reach carries its own water temperature, the
// thresholds of the day, the floors of the states and the treatment of scarce algae and
// ammonium. (Its nitrogen and phosphorus balances are in watqual_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "helpers/helpers.h"
#include "routing/quality_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::Quality;

class Watqual2 : public testing::Test {
 protected:
  void SetUp() override {
    test::quality_reach();
    parm.wattemp(1) = 20.0f;
  }
  test::ScratchDir dir_;
};

const Quality kStored = {0.5f, 2.0f, 0.5f, 0.2f, 1.0f, 0.3f, 0.1f, 4.0f, 8.0f};
const Quality kInflow = {0.2f, 1.0f, 0.3f, 0.1f, 2.0f, 0.2f, 0.05f, 1.0f, 9.0f};

// A reach without stored water ends the day with exactly the inflow concentrations, whatever
// its state: that day's kinetics weigh nothing.
TEST_F(Watqual2, NoStoredWaterPassesTheInflow) {
  test::set_state(kStored);
  parm.rchwtr = 0.0f;
  test::set_inflow(5000.0f, kInflow);
  watqual2();
  const Quality q = test::state();
  EXPECT_FLOAT_EQ(q.algae, kInflow.algae);
  EXPECT_FLOAT_EQ(q.orgn, kInflow.orgn);
  EXPECT_FLOAT_EQ(q.nh4, kInflow.nh4);
  EXPECT_FLOAT_EQ(q.no2, kInflow.no2);
  EXPECT_FLOAT_EQ(q.no3, kInflow.no3);
  EXPECT_FLOAT_EQ(q.orgp, kInflow.orgp);
  EXPECT_FLOAT_EQ(q.solp, kInflow.solp);
  EXPECT_FLOAT_EQ(q.cbod, kInflow.cbod);
  EXPECT_FLOAT_EQ(q.dox, kInflow.dox);
  EXPECT_FLOAT_EQ(parm.chlora(1), kInflow.algae * 50.0f / 1000.0f);
}

// The stored water reacts first and is mixed afterwards: 1000 m3 stored at 4 mg/L CBOD with a
// decay of 0.2 per day and 1000 m3 entering at 1 mg/L end at (4 x 0.8 + 1) / 2 = 2.1 mg/L,
// where the full kinetics (mixing first) give 2.5 x 0.8 = 2.0 mg/L.
TEST_F(Watqual2, ReactsBeforeMixing) {
  for (const int iwq : {2, 1}) {
    test::quality_reach();
    test::no_kinetics();
    parm.wattemp(1) = 20.0f;
    parm.rk1(1) = 0.2f;
    test::set_state({0, 0, 0, 0, 0, 0, 0, 4.0f, 8.0f});
    test::set_inflow(1000.0f, {0, 0, 0, 0, 0, 0, 0, 1.0f, 8.0f});
    if (iwq == 2)
      watqual2();
    else
      watqual();
    EXPECT_FLOAT_EQ(parm.rch_cbod(1), iwq == 2 ? 2.1f : 2.0f) << "iwq " << iwq;
  }
}

struct TestCase {
  const char* name;
  float rtwtr, vi;
  bool cleared;
};

// The day's test: outflow of 0.01 m3/s or less, or inflow of 0.001 m3 or less, clears the
// quality and the saturation oxygen and leaves the water temperature as it was.
TEST_F(Watqual2, ThresholdsOfTheDay) {
  const TestCase cases[] = {
      {"outflow 0.01 m3/s", 864.0f, 1000.0f, true},
      {"outflow above 0.01 m3/s", 865.0f, 1000.0f, false},
      {"inflow 0.001 m3", 86400.0f, 0.001f, true},
      {"inflow 0.0011 m3", 86400.0f, 0.0011f, false},
  };
  for (const TestCase& c : cases) {
    test::quality_reach();
    test::no_kinetics();
    parm.wattemp(1) = 7.0f;
    parm.rtwtr = c.rtwtr;
    test::set_state(kStored);
    test::set_inflow(c.vi, kInflow);
    parm.varoute(1, 2) = 20.0f;
    watqual2();
    if (c.cleared) {
      EXPECT_EQ(test::total_n(test::state()), 0.0f) << c.name;
      EXPECT_EQ(parm.rch_dox(1), 0.0f) << c.name;
      EXPECT_EQ(parm.soxy, 0.0f) << c.name;
      EXPECT_EQ(parm.wattemp(1), 7.0f) << c.name;
    } else {
      EXPECT_NEAR(parm.organicn(1), (2.0f * 1000.0f + 1.0f * c.vi) / (1000.0f + c.vi), 1e-5f)
          << c.name;
      EXPECT_GT(parm.soxy, 0.0f) << c.name;
      EXPECT_NE(parm.wattemp(1), 7.0f) << c.name;
    }
  }
}

// The water temperature: nothing sets it before the first day, which therefore runs at the
// floor of 0.1 deg C; at the end of the day it is the mixture of the stored water and of the
// inflow's temperature, the inflow temperature scaled by the share kept in the channel on top
// of the volume: 1000 m3 at 0.1 deg C and 1000 m3 of a 2000 m3 inflow at 20 deg C with half
// spread overland give (100 + 20 x 0.5 x 1000) / 2000 = 5.05 deg C. The saturation oxygen is
// the one of the full kinetics at the same water temperature.
TEST_F(Watqual2, CarriesItsWaterTemperature) {
  test::quality_reach();
  ASSERT_EQ(parm.wattemp(1), 0.0f);
  parm.rnum1 = 0.5f;
  test::set_state(kStored);
  test::set_inflow(2000.0f, kInflow);
  parm.varoute(1, 2) = 20.0f;
  watqual2();
  const float sat_floor = parm.soxy;
  EXPECT_NEAR(sat_floor, 14.580f, 0.01f);
  EXPECT_FLOAT_EQ(parm.wattemp(1), 5.05f);

  watqual2();  // the second day runs at 5.05 deg C
  const float sat2 = parm.soxy;
  parm.tmpav(1) = (5.05f - 5.0f) / 0.75f;
  watqual();
  EXPECT_NEAR(sat2, parm.soxy, 1e-5f);
  EXPECT_NEAR(sat2, 12.75f, 0.02f);
}

// The stored water of 1000 m3 reacts; a 0.002 m3 inflow without loads only passes the day's
// test, so the end values are the kinetic values (times 1000 / 1000.002).
class Watqual2Kinetic : public Watqual2 {
 protected:
  void run(const Quality& stored) {
    test::set_state(stored);
    test::set_inflow(0.002f, {});
    watqual2();
  }
  static float kinetic(float v) { return v * 1000.002f / 1000.0f; }
};

// Algae, CBOD, organic N and oxygen keep a floor of 0.00001 mg/L after the kinetics; the
// ammonium, nitrite, nitrate and both phosphorus forms may reach 0.
TEST_F(Watqual2Kinetic, FloorsOfTheStates) {
  test::no_kinetics();
  parm.rs1(1) = 100.0f;
  parm.rk1(1) = 2.0f;
  parm.bc3(1) = 2.0f;
  parm.rk4(1) = 1.0e5f;
  parm.bc1(1) = 20.0f;
  parm.bc2(1) = 100.0f;
  parm.bc4(1) = 2.0f;
  run(kStored);
  const Quality q = test::state();
  EXPECT_NEAR(kinetic(q.algae), 0.00001f, 1e-10f);
  EXPECT_NEAR(kinetic(q.cbod), 0.00001f, 1e-10f);
  EXPECT_NEAR(kinetic(q.orgn), 0.00001f, 1e-10f);
  EXPECT_NEAR(kinetic(q.dox), 0.00001f, 1e-10f);
  EXPECT_EQ(q.nh4, 0.0f);
  EXPECT_EQ(q.no2, 0.0f);
  EXPECT_EQ(q.orgp, 0.0f);
  for (float v : {q.no3, q.solp}) EXPECT_GE(v, 0.0f);
}

// Algal settling takes at most the whole stock in a day: with settling far beyond it the
// algae end at the stock times the growth rate alone.
TEST_F(Watqual2Kinetic, AlgalSettlingCappedAtOnePerDay) {
  test::no_kinetics();
  parm.mumax = 2.0f;
  run(kStored);
  const float grown = kinetic(parm.algae(1));  // A (1 + G)
  test::quality_reach();
  test::no_kinetics();
  parm.wattemp(1) = 20.0f;
  parm.mumax = 2.0f;
  parm.rs1(1) = 100.0f;  // 200 per day at 0.5 m
  run(kStored);
  EXPECT_GT(grown, kStored.algae);
  EXPECT_NEAR(kinetic(parm.algae(1)), grown - kStored.algae, 1e-6f);
}

// The bed takes oxygen only from a reach deeper than 0.001 m: 2 mg/m2/day over 0.002 m is
// 1 mg/L a day; at 0.0005 m and at 0.001 m the bed takes none (rather than 4 or 2 mg/L).
TEST_F(Watqual2Kinetic, BenthicDemandNeedsDepth) {
  struct Case {
    float depth, demand;  // [m], [mg/L]
  };
  const Case cases[] = {{0.002f, 1.0f}, {0.001f, 0.0f}, {0.0005f, 0.0f}};
  for (const Case& c : cases) {
    test::quality_reach();
    test::no_kinetics();
    parm.wattemp(1) = 20.0f;
    parm.rk4(1) = 2.0f;
    parm.rchdep = c.depth;
    run(kStored);
    EXPECT_NEAR(kinetic(parm.rch_dox(1)), 8.0f - c.demand, 1e-5f) << c.depth << " m";
  }
}

// Algae of 0.001 mg/L or less produce and use no oxygen but count as 0.001 in the nitrogen
// terms; ammonium of 0.001 or less uses no oxygen and counts as 0.001 in the nitrogen chain;
// nitrite of 0.001 or less uses no oxygen.
TEST_F(Watqual2Kinetic, ScarceAlgaeAndAmmonium) {
  test::no_kinetics();
  parm.rhoq = 0.3f;
  parm.bc1(1) = 0.5f;
  parm.bc2(1) = 0.4f;
  const Quality scarce = {0.0005f, 2.0f, 0.0005f, 0.0008f, 1.0f, 0.3f, 0.1f, 4.0f, 8.0f};
  run(scarce);
  const double fnit = 1.0 - std::exp(-0.6 * 8.0);
  EXPECT_FLOAT_EQ(kinetic(parm.rch_dox(1)), 8.0f);  // no algal, ammonium or nitrite demand
  EXPECT_NEAR(kinetic(parm.organicn(1)), 2.0 + 0.08 * 0.3 * 0.001, 1e-6);
  EXPECT_NEAR(kinetic(parm.organicp(1)), 0.3 + 0.015 * 0.3 * 0.001, 1e-6);
  EXPECT_NEAR(kinetic(parm.nitriten(1)), 0.0008 + 0.5 * fnit * 0.001 - 0.4 * fnit * 0.0008, 1e-8);
  EXPECT_NEAR(kinetic(parm.ammonian(1)), 0.001 - 0.5 * fnit * 0.001, 1e-8);
  // algae still respire: 0.0005 x (1 - 0.3)
  EXPECT_NEAR(kinetic(parm.algae(1)), 0.00035, 1e-9);
}

// Reaeration closes at most the whole gap between the stored water's oxygen and saturation in
// a day: a corrected rate of 1 a day or more ends at saturation, from below and from above; a
// rate below 1 a day gives the oxygen plus the rate times the deficit, to the last bit (the
// day's inflow of 0.002 m3 without oxygen then dilutes it). Every other process off.
TEST_F(Watqual2Kinetic, ReaerationClosesAtMostTheWholeGap) {
  struct Case {
    float rk2, tw, ox;  // rate at 20 deg C [1/day], water temperature, stored oxygen [mg/L]
    bool saturates;
  };
  const Case cases[] = {{50.0f, 20.0f, 8.0f, true}, {50.0f, 6.5f, 20.0f, true},
                        {1.0f, 20.0f, 8.0f, true},  {0.5f, 20.0f, 8.0f, false},
                        {0.5f, 6.5f, 20.0f, false}, {1.2f, 6.5f, 3.0f, false}};
  for (const Case& c : cases) {
    test::quality_reach();
    test::no_kinetics();
    parm.wattemp(1) = c.tw;
    parm.rk2(1) = c.rk2;
    Quality stored = kStored;
    stored.dox = c.ox;
    run(stored);
    const std::string what = "rk2 " + std::to_string(c.rk2) + " at " + std::to_string(c.tw) +
                             " deg C from " + std::to_string(c.ox) + " mg/L";
    if (c.saturates) {
      EXPECT_FLOAT_EQ(kinetic(parm.rch_dox(1)), parm.soxy) << what;
    } else {
      const float ok = c.ox + theta(c.rk2, 1.024f, c.tw) * (parm.soxy - c.ox);
      EXPECT_EQ(parm.rch_dox(1), (ok * 1000.0f + 0.0f * 0.002f) / (0.002f + 1000.0f)) << what;
    }
  }
}

double th(double r20, double thk, double tw) {
  return r20 * std::pow(thk, tw - 20.0);
}

struct RateCase {
  const char* name;
  std::function<void()> set;             // the rate(s) switched on
  std::function<float()> value;          // the value checked
  std::function<double(double)> expect;  // kinetic value at the water temperature
};

// One process at a time on the stored water (organic N 2, ammonium 0.5, nitrite 0.2, nitrate
// 1, organic P 0.3, dissolved P 0.1, CBOD 4, oxygen 8, algae 0.5 mg/L; depth 0.5 m) at the
// reach's carried water temperature: each rate is corrected by its own coefficient.
TEST_F(Watqual2Kinetic, EveryRateIsCorrectedByItsOwnCoefficient) {
  const double fnit = 1.0 - std::exp(-0.6 * 8.0);
  // growth of the algae at mumax 2: light from 0.5 MJ/m2/h through the self-shaded
  // extinction, limited by the phosphorus factor 0.1 / 0.125
  const double kl = 0.045, i = 0.5, d = 0.5;
  const double l = 1.0 + 0.03 * 25.0 + 0.054 * std::pow(25.0, 0.66667);
  const double fl = 0.92 * 0.5 * std::log((kl + i) / (kl + i * std::exp(-l * d))) / (l * d);
  const double g20 = 2.0 * fl * std::min(1.5 / 1.52, 0.8);
  const std::vector<RateCase> cases = {
      {"CBOD decay and settling", [] { parm.rk1(1) = 0.2f, parm.rk3(1) = 0.1f; },
       [] { return parm.rch_cbod(1); },
       [](double tw) { return 4.0 * (1.0 - th(0.2, 1.047, tw) - th(0.1, 1.024, tw)); }},
      {"organic N hydrolysis and settling", [] { parm.bc3(1) = 0.21f, parm.rs4(1) = 0.05f; },
       [] { return parm.organicn(1); },
       [](double tw) { return 2.0 * (1.0 - th(0.21, 1.047, tw) - th(0.05, 1.024, tw)); }},
      {"ammonium from hydrolysis", [] { parm.bc3(1) = 0.21f; }, [] { return parm.ammonian(1); },
       [](double tw) { return 0.5 + th(0.21, 1.047, tw) * 2.0; }},
      {"ammonium from the bed", [] { parm.rs3(1) = 0.5f; }, [] { return parm.ammonian(1); },
       [](double tw) { return 0.5 + th(0.5, 1.074, tw) / 500.0; }},
      {"ammonium oxidation", [] { parm.bc1(1) = 0.3f; }, [] { return parm.ammonian(1); },
       [=](double tw) { return 0.5 * (1.0 - th(0.3 * fnit, 1.083, tw)); }},
      {"nitrite oxidation", [] { parm.bc1(1) = 0.55f, parm.bc2(1) = 1.1f; },
       [] { return parm.nitriten(1); },
       [=](double tw) {
         return 0.2 + th(0.55 * fnit, 1.083, tw) * 0.5 - th(1.1 * fnit, 1.047, tw) * 0.2;
       }},
      {"nitrate from nitrite", [] { parm.bc2(1) = 1.1f; }, [] { return parm.nitraten(1); },
       [=](double tw) { return 1.0 + th(1.1 * fnit, 1.047, tw) * 0.2; }},
      {"organic P mineralisation and settling", [] { parm.bc4(1) = 0.35f, parm.rs5(1) = 0.05f; },
       [] { return parm.organicp(1); },
       [](double tw) { return 0.3 * (1.0 - th(0.35, 1.047, tw) - th(0.05, 1.024, tw)); }},
      {"dissolved P from organic P and the bed", [] { parm.bc4(1) = 0.35f, parm.rs2(1) = 0.05f; },
       [] { return parm.disolvp(1); },
       [](double tw) { return 0.1 + th(0.35, 1.047, tw) * 0.3 + th(0.05, 1.074, tw) / 500.0; }},
      {"benthic oxygen demand", [] { parm.rk4(1) = 2.0f; }, [] { return parm.rch_dox(1); },
       [](double tw) { return 8.0 - th(2.0, 1.060, tw) / 500.0; }},
      {"oxygen used by CBOD decay", [] { parm.rk1(1) = 0.2f; }, [] { return parm.rch_dox(1); },
       [](double tw) { return 8.0 - th(0.2, 1.047, tw) * 4.0; }},
      {"oxygen used by nitrification", [] { parm.bc1(1) = 0.55f, parm.bc2(1) = 1.1f; },
       [] { return parm.rch_dox(1); },
       [=](double tw) {
         return 8.0 - 3.5 * th(0.55 * fnit, 1.083, tw) * 0.5 -
                1.07 * th(1.1 * fnit, 1.047, tw) * 0.2;
       }},
      {"reaeration", [] { parm.rk2(1) = 0.5f; }, [] { return parm.rch_dox(1); },
       [](double tw) { return 8.0 + th(0.5, 1.024, tw) * (parm.soxy - 8.0); }},
      {"reaeration at the default 50 a day: to saturation and no further",
       [] { parm.rk2(1) = 50.0f; }, [] { return parm.rch_dox(1); },
       [](double) { return parm.soxy; }},
      {"algal settling", [] { parm.rs1(1) = 0.2f; }, [] { return parm.algae(1); },
       [](double tw) { return 0.5 * (1.0 - th(0.2, 1.024, tw) / 0.5); }},
      {"algal respiration", [] { parm.rhoq = 0.3f; }, [] { return parm.algae(1); },
       [](double tw) { return 0.5 * (1.0 - th(0.3, 1.047, tw)); }},
      {"organic N and P from respiration", [] { parm.rhoq = 0.3f; },
       [] { return parm.organicn(1) + parm.organicp(1); },
       [](double tw) { return 2.3 + (0.08 + 0.015) * th(0.3, 1.047, tw) * 0.5; }},
      {"oxygen used by respiration", [] { parm.rhoq = 0.3f; }, [] { return parm.rch_dox(1); },
       [](double tw) { return 8.0 - 2.0 * th(0.3, 1.047, tw) * 0.5; }},
      {"algal growth", [] { parm.mumax = 2.0f; }, [] { return parm.algae(1); },
       [=](double tw) { return 0.5 * (1.0 + th(g20, 1.047, tw)); }},
  };
  for (const float tw : {28.0f, 20.0f, 6.5f}) {
    for (const RateCase& c : cases) {
      test::quality_reach();
      test::no_kinetics();
      parm.wattemp(1) = tw;
      c.set();
      run({0.5f, 2.0f, 0.5f, 0.2f, 1.0f, 0.3f, 0.1f, 4.0f, 8.0f});
      const double e = c.expect(tw);
      EXPECT_NEAR(kinetic(c.value()), e, 3e-6 * (1.0 + std::fabs(e)))
          << c.name << " at " << tw << " deg C";
    }
  }
}

}  // namespace
}  // namespace kavo
