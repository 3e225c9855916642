// Daily in-stream water quality with the full kinetics: nitrogen and phosphorus kept by the
// transformations day by day (both kinetic methods), the temperature correction of every rate,
// the oxygen saturation, the algal growth limits, the thresholds of the day's test, states
// that cannot go below 0, and the "watqual.out" line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/units.h"
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "routing/quality_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::Quality;

// The fields of one "watqual.out" line: reach, the 0, then the 22 reals.
struct WatqualLine {
  std::string text;
  int reach = 0, zero = -1;
  std::vector<float> v;  // v[1] .. v[22]
};

WatqualLine parse(const std::string& line) {
  WatqualLine w;
  w.text = line;
  w.reach = std::stoi(line.substr(5, 4));
  w.zero = std::stoi(line.substr(9, 5));
  w.v.push_back(0.0f);
  for (int k = 0; k < 22; ++k) w.v.push_back(std::stof(line.substr(14 + 12 * k, 12)));
  return w;
}

// The data lines a block of quality steps wrote to "watqual.out" in the scratch folder.
std::vector<WatqualLine> lines_written(const test::ScratchDir& dir,
                                       const std::function<void()>& steps) {
  units().open(kWatqualUnit, "watqual.out", FileMode::write);
  steps();
  units().close_all();
  std::vector<WatqualLine> out;
  for (const std::string& l : test::lines_of(dir.read("watqual.out"))) out.push_back(parse(l));
  return out;
}

class Watqual : public testing::Test {
 protected:
  void SetUp() override { test::quality_reach(); }
  test::ScratchDir dir_;  // unit 82 writes here when a test does not open it
};

// ---- Balances of nitrogen and phosphorus, both kinetic methods, through the route command

class QualityBalance : public testing::TestWithParam<int> {
 protected:
  test::ScratchDir dir_;
};

// Over a week of changing inflow through the route command, with settling and bed sources
// switched off: the nitrogen and the phosphorus entering and stored at the start of each day
// equal what leaves with the outflow, what stays for the next day and what the evaporated
// water takes with it (the model gives the evaporated water the reach concentration). Algal N
// and P count with their stoichiometric shares. On a day of too little flow the model clears
// the reach's quality: the day's inflow and store are then lost, and the balance names it.
TEST_P(QualityBalance, NitrogenAndPhosphorusKeptDayByDay) {
  test::quality_reach();
  parm.iwq = GetParam();
  parm.ch_k(2, 1) = 0.0f;  // no transmission loss, so no bank storage
  parm.rk2(1) = 2.0f;
  for (auto* r : {&parm.rs1, &parm.rs2, &parm.rs3, &parm.rs4, &parm.rs5}) (*r)(1) = 0.0f;
  parm.tmpav(1) = 24.0f;

  struct DayIn {
    float vol;
    Quality q;
  };
  const DayIn days[] = {
      {86400.0f, {0.5f, 1.5f, 0.4f, 0.1f, 2.0f, 0.3f, 0.2f, 3.0f, 8.0f}},
      {200000.0f, {1.0f, 0.8f, 0.6f, 0.05f, 1.5f, 0.2f, 0.15f, 2.0f, 9.0f}},
      {30000.0f, {0.2f, 2.5f, 0.9f, 0.2f, 3.0f, 0.5f, 0.3f, 4.0f, 7.0f}},
      {150000.0f, {0.6f, 1.0f, 0.5f, 0.1f, 1.0f, 0.25f, 0.1f, 2.5f, 8.5f}},
      {500000.0f, {0.4f, 0.5f, 0.3f, 0.08f, 0.9f, 0.1f, 0.08f, 1.0f, 9.5f}},
      {60000.0f, {0.8f, 1.2f, 0.7f, 0.1f, 2.2f, 0.35f, 0.2f, 3.5f, 8.0f}},
      {0.0f, {}},  // stored water only: the quality is cleared
  };
  auto algae_kg = [](float chl_kg) { return chl_kg * 1000.0f / parm.ai0; };
  int day = 0;
  int cleared_days = 0;
  for (const DayIn& d : days) {
    ++day;
    test::set_inflow(d.vol, d.q);
    const float vs = parm.rchstor(1);
    const Quality q0 = test::state();
    // [kg]
    const double n_in = parm.varoute(4, 2) + parm.varoute(14, 2) + parm.varoute(15, 2) +
                        parm.varoute(6, 2) + parm.ai1 * algae_kg(parm.varoute(13, 2));
    const double p_in =
        parm.varoute(5, 2) + parm.varoute(7, 2) + parm.ai2 * algae_kg(parm.varoute(13, 2));
    const double n_stored = test::total_n(q0) * vs / 1000.0;
    const double p_stored = test::total_p(q0) * vs / 1000.0;

    route();

    const Quality q1 = test::state();
    const double n_out = parm.varoute(4, 3) + parm.varoute(14, 3) + parm.varoute(15, 3) +
                         parm.varoute(6, 3) + parm.ai1 * algae_kg(parm.varoute(13, 3));
    const double p_out =
        parm.varoute(5, 3) + parm.varoute(7, 3) + parm.ai2 * algae_kg(parm.varoute(13, 3));
    const double n_left = test::total_n(q1) * (parm.rchstor(1) + parm.rtevp) / 1000.0;
    const double p_left = test::total_p(q1) * (parm.rchstor(1) + parm.rtevp) / 1000.0;
    const std::string where = "iwq " + std::to_string(parm.iwq) + " day " + std::to_string(day);
    if (d.vol == 0.0f) {
      ++cleared_days;
      EXPECT_EQ(test::total_n(q1), 0.0f) << where;
      EXPECT_EQ(n_out, 0.0) << where;
      EXPECT_GT(n_stored, 0.0) << where << ": the clearing loses the stored nitrogen";
      continue;
    }
    const double n_tol = 2e-5 * (n_in + n_stored) + 1e-7;
    const double p_tol = 2e-5 * (p_in + p_stored) + 1e-7;
    EXPECT_NEAR(n_in + n_stored, n_out + n_left, n_tol) << where;
    EXPECT_NEAR(p_in + p_stored, p_out + p_left, p_tol) << where;
    EXPECT_GT(parm.rtevp, 0.0f) << where;
  }
  EXPECT_EQ(cleared_days, 1);
}

INSTANTIATE_TEST_SUITE_P(BothMethods, QualityBalance, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& i) {
                           return "iwq" + std::to_string(i.param);
                         });

// ---- Temperature corrections of the rates

// One process at a time on a mixed water of known concentrations (no water stored, so the
// mixture is the inflow): the checked value after one day at the water temperature tw.
struct RateCase {
  const char* name;
  float algae;                           // algae of the inflow [mg/L]
  std::function<void()> set;             // the rate(s) switched on
  std::function<float()> value;          // the value checked
  std::function<double(double)> expect;  // expected value at the water temperature
};

// The mixed water of the table: organic N 2, ammonium 0.5, nitrite 0.2, nitrate 1, organic P
// 0.3, dissolved P 0.1, CBOD 4, oxygen 8 mg/L; depth 0.5 m.
constexpr float kN = 2.0f, kNh4 = 0.5f, kNo2 = 0.2f, kNo3 = 1.0f, kP = 0.3f, kSolp = 0.1f;
constexpr float kCbod = 4.0f, kOx = 8.0f, kDep = 0.5f;

double th(double r20, double thk, double tw) {
  return r20 * std::pow(thk, tw - 20.0);
}
// Nitrification factor at 8 mg/L of oxygen.
const double kFnit = 1.0 - std::exp(-0.6 * 8.0);

TEST_F(Watqual, EveryRateIsCorrectedByItsOwnCoefficient) {
  const std::vector<RateCase> cases = {
      {"CBOD decay and settling", 0.0f, [] { parm.rk1(1) = 0.2f, parm.rk3(1) = 0.1f; },
       [] { return parm.rch_cbod(1); },
       [](double tw) { return kCbod * (1.0 - th(0.2, 1.047, tw) - th(0.1, 1.024, tw)); }},
      {"organic N hydrolysis and settling", 0.0f, [] { parm.bc3(1) = 0.21f, parm.rs4(1) = 0.05f; },
       [] { return parm.organicn(1); },
       [](double tw) { return kN * (1.0 - th(0.21, 1.047, tw) - th(0.05, 1.024, tw)); }},
      {"ammonium from hydrolysis", 0.0f, [] { parm.bc3(1) = 0.21f; },
       [] { return parm.ammonian(1); }, [](double tw) { return kNh4 + th(0.21, 1.047, tw) * kN; }},
      {"ammonium from the bed", 0.0f, [] { parm.rs3(1) = 0.5f; }, [] { return parm.ammonian(1); },
       [](double tw) { return kNh4 + th(0.5, 1.074, tw) / (1000.0 * kDep); }},
      {"ammonium oxidation", 0.0f, [] { parm.bc1(1) = 0.3f; }, [] { return parm.ammonian(1); },
       [](double tw) { return kNh4 * (1.0 - th(0.3 * kFnit, 1.083, tw)); }},
      {"nitrite oxidation", 0.0f, [] { parm.bc1(1) = 0.55f, parm.bc2(1) = 1.1f; },
       [] { return parm.nitriten(1); },
       [](double tw) {
         return kNo2 + th(0.55 * kFnit, 1.083, tw) * kNh4 - th(1.1 * kFnit, 1.047, tw) * kNo2;
       }},
      {"nitrate from nitrite", 0.0f, [] { parm.bc2(1) = 1.1f; }, [] { return parm.nitraten(1); },
       [](double tw) { return kNo3 + th(1.1 * kFnit, 1.047, tw) * kNo2; }},
      {"organic P mineralisation and settling", 0.0f,
       [] { parm.bc4(1) = 0.35f, parm.rs5(1) = 0.05f; }, [] { return parm.organicp(1); },
       [](double tw) { return kP * (1.0 - th(0.35, 1.047, tw) - th(0.05, 1.024, tw)); }},
      {"dissolved P from organic P and the bed", 0.0f,
       [] { parm.bc4(1) = 0.35f, parm.rs2(1) = 0.05f; }, [] { return parm.disolvp(1); },
       [](double tw) {
         return kSolp + th(0.35, 1.047, tw) * kP + th(0.05, 1.074, tw) / (1000.0 * kDep);
       }},
      {"benthic oxygen demand", 0.0f, [] { parm.rk4(1) = 2.0f; }, [] { return parm.rch_dox(1); },
       [](double tw) { return kOx - th(2.0, 1.060, tw) / (1000.0 * kDep); }},
      {"oxygen used by CBOD decay", 0.0f, [] { parm.rk1(1) = 0.2f; },
       [] { return parm.rch_dox(1); }, [](double tw) { return kOx - th(0.2, 1.047, tw) * kCbod; }},
      {"oxygen used by nitrification", 0.0f, [] { parm.bc1(1) = 0.55f, parm.bc2(1) = 1.1f; },
       [] { return parm.rch_dox(1); },
       [](double tw) {
         return kOx - 3.5 * th(0.55 * kFnit, 1.083, tw) * kNh4 -
                1.07 * th(1.1 * kFnit, 1.047, tw) * kNo2;
       }},
      {"reaeration", 0.0f, [] { parm.rk2(1) = 0.5f; }, [] { return parm.rch_dox(1); },
       [](double tw) { return kOx + th(0.5, 1.024, tw) * (parm.soxy - kOx); }},
      {"reaeration at the default 50 a day: to saturation and no further", 0.0f,
       [] { parm.rk2(1) = 50.0f; }, [] { return parm.rch_dox(1); },
       [](double) { return parm.soxy; }},
      {"algal settling", 0.5f, [] { parm.rs1(1) = 0.2f; }, [] { return parm.algae(1); },
       [](double tw) { return 0.5 * (1.0 - th(0.2, 1.024, tw) / kDep); }},
      {"algal respiration", 0.5f, [] { parm.rhoq = 0.3f; }, [] { return parm.algae(1); },
       [](double tw) { return 0.5 * (1.0 - th(0.3, 1.047, tw)); }},
      {"organic N and P from respiration", 0.5f, [] { parm.rhoq = 0.3f; },
       [] { return parm.organicn(1) + parm.organicp(1); },
       [](double tw) { return kN + kP + (0.08 + 0.015) * th(0.3, 1.047, tw) * 0.5; }},
      {"oxygen used by respiration", 0.5f, [] { parm.rhoq = 0.3f; }, [] { return parm.rch_dox(1); },
       [](double tw) { return kOx - 2.0 * th(0.3, 1.047, tw) * 0.5; }},
  };
  for (const float air : {20.0f, 33.333f, 6.0f, -2.0f}) {
    for (const RateCase& c : cases) {
      test::quality_reach();
      test::no_kinetics();
      c.set();
      parm.rchwtr = 0.0f;
      parm.tmpav(1) = air;
      test::set_inflow(1000.0f, {c.algae, kN, kNh4, kNo2, kNo3, kP, kSolp, kCbod, kOx});
      watqual();
      const double tw = 0.75f * air + 5.0f;
      const double e = c.expect(tw);
      EXPECT_NEAR(c.value(), e, 2e-6 * (1.0 + std::fabs(e)) + 1e-6)
          << c.name << " at " << tw << " deg C";
    }
  }
}

// ---- Reaeration

// Reaeration closes at most the whole gap between the oxygen and saturation in a day: a
// corrected rate of 1 a day or more brings the mixed water to saturation, from below as from
// above (a supersaturated inflow), and no further; a rate below 1 a day gives the oxygen plus
// the rate times the deficit, to the last bit. Water at 20 deg C (saturation 9.092 mg/L) or
// at 9.5 deg C (air at 6 deg C), every other process off.
TEST_F(Watqual, ReaerationClosesAtMostTheWholeGap) {
  struct Case {
    float rk2, air, ox;  // reaeration rate at 20 deg C [1/day], air temperature, oxygen [mg/L]
    bool saturates;
  };
  const Case cases[] = {
      {50.0f, 20.0f, 8.0f, true}, {50.0f, 20.0f, 20.0f, true}, {50.0f, 6.0f, 3.0f, true},
      {1.0f, 20.0f, 8.0f, true},  {0.5f, 20.0f, 8.0f, false},  {0.5f, 20.0f, 20.0f, false},
      {0.99f, 6.0f, 3.0f, false}, {1.2f, 6.0f, 3.0f, false},  // 1.2 x 1.024^-10.5 = 0.94
  };
  for (const Case& c : cases) {
    test::quality_reach();
    test::no_kinetics();
    parm.rk2(1) = c.rk2;
    parm.rchwtr = 0.0f;
    parm.tmpav(1) = c.air;
    test::set_inflow(1000.0f, {0, kN, kNh4, kNo2, kNo3, kP, kSolp, kCbod, c.ox});
    watqual();
    const float tw = 0.75f * c.air + 5.0f;
    const std::string what = "rk2 " + std::to_string(c.rk2) + " at " + std::to_string(tw) +
                             " deg C from " + std::to_string(c.ox) + " mg/L";
    if (c.saturates) {
      EXPECT_FLOAT_EQ(parm.rch_dox(1), parm.soxy) << what;
    } else {
      EXPECT_EQ(parm.rch_dox(1), c.ox + theta(c.rk2, 1.024f, tw) * (parm.soxy - c.ox)) << what;
    }
  }
}

// A day at the default rates (reaeration 50 a day, CBOD decay 1.71, benthic demand 2
// mg/m2/day, ammonium and nitrite oxidation 0.55 and 1.1) at 20 deg C, without algae: the
// water starts at 8 mg/L and ends at the saturation 9.092 less the day's demands, some
// 1.06 mg/L (where reaeration of 50 times the deficit gave 54.6 mg/L).
TEST_F(Watqual, WorkedOxygenDayAtTheDefaultRates) {
  parm.rchwtr = 0.0f;
  test::set_inflow(1000.0f, {0, kN, kNh4, kNo2, kNo3, kP, kSolp, kCbod, kOx});
  watqual();
  const double f = 1.0 - std::exp(-0.6 * kOx);
  const double demand =
      1.71 * kCbod + 2.0 / (1000.0 * kDep) + 3.5 * 0.55 * f * kNh4 + 1.07 * 1.1 * f * kNo2;
  EXPECT_NEAR(parm.soxy, 9.092f, 0.001f);
  EXPECT_NEAR(parm.rch_dox(1), parm.soxy - demand, 1e-5);
  EXPECT_NEAR(parm.rch_dox(1), 1.06f, 0.01f);
}

// ---- Oxygen saturation of fresh water

TEST_F(Watqual, OxygenSaturationAtTheWaterTemperature) {
  test::no_kinetics();
  // published saturation values [mg/L] at normal pressure
  const struct {
    float tw, sat;
  } table[] = {{5.0f, 12.770f}, {10.0f, 11.288f}, {15.0f, 10.084f}, {20.0f, 9.092f},
               {25.0f, 8.263f}, {30.0f, 7.559f},  {35.0f, 6.950f}};
  auto soxy_at_air = [](float air) {
    parm.tmpav(1) = air;
    test::set_inflow(1000.0f, {0, 1, 0, 0, 0, 0, 0, 0, 8});
    watqual();
    return parm.soxy;
  };
  for (const auto& t : table)
    EXPECT_NEAR(soxy_at_air((t.tw - 5.0f) / 0.75f), t.sat, 0.01f) << t.tw << " deg C";
  // at a mean air temperature of -6.67 deg C or below the water is taken at 0.1 deg C
  const float floor_sat = soxy_at_air(-6.6667f);
  EXPECT_NEAR(floor_sat, 14.580f, 0.01f);
  EXPECT_EQ(soxy_at_air(-10.0f), floor_sat);
  EXPECT_EQ(soxy_at_air(-40.0f), floor_sat);
  EXPECT_GT(soxy_at_air(-6.6f), floor_sat);  // 0.05 deg C: colder water holds more oxygen
}

// ---- Algal growth limits

struct GrowthCase {
  const char* name;
  int igropt;
  float nh4, no3, solp, dayl;
  double limit;  // nutrient factor the growth rate carries
};

// Growth of a small algal stock (respiration and settling off) on a mixed water without
// stored water: G = mumax x fL x the option's nutrient factor. Ammonium plus nitrate equal to
// the half-saturation gives fN = 0.5; dissolved P three times its half-saturation gives
// fP = 0.75. The light factor from the hourly radiation 20 x 0.3 / 12 = 0.5 MJ/m2/h.
TEST_F(Watqual, GrowthRateByOption) {
  const std::vector<GrowthCase> cases = {
      {"multiplicative", 1, 0.01f, 0.01f, 0.075f, 12.0f, 0.375},
      {"limiting nutrient", 2, 0.01f, 0.01f, 0.075f, 12.0f, 0.5},
      {"limiting nutrient, P short", 2, 0.5f, 0.5f, 0.025f, 12.0f, 0.5},
      {"harmonic mean", 3, 0.01f, 0.01f, 0.075f, 12.0f, 0.6},
      {"harmonic mean without P", 3, 0.01f, 0.01f, 0.0f, 12.0f, 0.0},
      {"harmonic mean without N", 3, 0.0f, 0.0f, 0.075f, 12.0f, 0.0},
      {"option 0", 0, 0.01f, 0.01f, 0.075f, 12.0f, 0.0},
      {"option 4", 4, 0.01f, 0.01f, 0.075f, 12.0f, 0.0},
      {"no daylight", 2, 0.01f, 0.01f, 0.075f, 0.0f, 0.0},
  };
  const float a = 0.01f;
  for (const GrowthCase& c : cases) {
    test::quality_reach();
    test::no_kinetics();
    parm.mumax = 2.0f;
    parm.lambda1 = 0.0f;
    parm.lambda2 = 0.0f;
    parm.igropt = c.igropt;
    parm.dayl(1) = c.dayl;
    parm.rchwtr = 0.0f;
    test::set_inflow(1000.0f, {a, 0, c.nh4, 0, c.no3, 0, c.solp, 0, 8});
    watqual();
    // light factor: extinction 1/m, depth 0.5 m, half-saturation 0.045 MJ/m2/h
    const double i = 0.5, l = 1.0, d = 0.5, kl = 0.045;
    const double fl =
        c.dayl > 0 ? 0.92 * 0.5 * std::log((kl + i) / (kl + i * std::exp(-l * d))) / (l * d) : 0.0;
    const double g = 2.0 * fl * c.limit;
    EXPECT_TRUE(std::isfinite(parm.algae(1))) << c.name;
    EXPECT_NEAR(parm.algae(1), a * (1.0 + g), 2e-6) << c.name;
  }
}

// Self-shading of the algae lowers the light factor; at 30 deg C the growth rate is corrected
// by 1.047^10.
TEST_F(Watqual, GrowthWithSelfShadingAndWarmWater) {
  const float a = 2.0f;
  const double kl = 0.045, i = 0.5, d = 0.5;
  // extinction 1 + 0.03 x 100 + 0.054 x 100^0.66667 [1/m]
  const double l = 1.0 + 0.03 * 100.0 + 0.054 * std::pow(100.0, 0.66667);
  const double fl = 0.92 * 0.5 * std::log((kl + i) / (kl + i * std::exp(-l * d))) / (l * d);
  for (const float air : {20.0f, 33.3333f}) {
    test::quality_reach();
    test::no_kinetics();
    parm.mumax = 2.0f;
    parm.rchwtr = 0.0f;
    parm.tmpav(1) = air;
    test::set_inflow(1000.0f, {a, 0, 2.0f, 0, 3.0f, 0, 1.0f, 0, 8});
    watqual();
    const double tw = 0.75f * air + 5.0f;
    const double fn = 5.0 / 5.02, fp = 1.0 / 1.025;
    const double g = th(2.0 * fl * std::min(fn, fp), 1.047, tw);
    EXPECT_NEAR(parm.algae(1), a * (1.0 + g), 1e-5) << tw << " deg C";
    EXPECT_FLOAT_EQ(parm.chlora(1), parm.algae(1) * 50.0f / 1000.0f);
  }
}

// ---- The day's test and the inflow concentrations

struct TestCase {
  const char* name;
  float rtwtr, vi;
  enum { cleared, diluted, loaded } expect;
};

// Conservative mixing (no kinetics) of 1 m3 stored at 2 mg/L organic N with an inflow at
// 5 mg/L: the thresholds of the outflow (0.01 m3/s) and of the inflow (0.0001 m3 clears,
// up to 0.001 m3 only dilutes), each with its own strictness.
TEST_F(Watqual, ThresholdsOfTheDay) {
  const TestCase cases[] = {
      {"outflow 0.01 m3/s", 864.0f, 10.0f, TestCase::cleared},
      {"outflow above 0.01 m3/s", 865.0f, 10.0f, TestCase::loaded},
      {"inflow 0.0001 m3", 86400.0f, 0.0001f, TestCase::cleared},
      {"inflow 0.0005 m3", 86400.0f, 0.0005f, TestCase::diluted},
      {"inflow 0.001 m3", 86400.0f, 0.001f, TestCase::diluted},
      {"inflow 0.0011 m3", 86400.0f, 0.0011f, TestCase::loaded},
  };
  for (const TestCase& c : cases) {
    test::quality_reach();
    test::no_kinetics();
    parm.rchwtr = 1.0f;
    parm.rtwtr = c.rtwtr;
    test::set_state({0, 2.0f, 0, 0, 0, 0, 0, 0, 6.0f});
    test::set_inflow(c.vi, {0, 5.0f, 0, 0, 0, 0, 0, 0, 6.0f});
    const std::vector<WatqualLine> lines = lines_written(dir_, [] { watqual(); });
    ASSERT_EQ(lines.size(), 1u) << c.name;
    const WatqualLine& w = lines[0];
    switch (c.expect) {
      case TestCase::cleared:
        EXPECT_EQ(parm.organicn(1), 0.0f) << c.name;
        EXPECT_EQ(parm.rch_dox(1), 0.0f) << c.name;
        EXPECT_EQ(parm.soxy, 0.0f) << c.name;
        EXPECT_EQ(w.v[4], 0.0f) << c.name;
        break;
      case TestCase::diluted:
        EXPECT_FLOAT_EQ(parm.organicn(1), 2.0f / (1.0f + c.vi)) << c.name;
        EXPECT_EQ(w.v[4], 0.0f) << c.name;  // no inflow concentration
        EXPECT_GT(parm.soxy, 0.0f) << c.name;
        break;
      case TestCase::loaded:
        EXPECT_FLOAT_EQ(parm.organicn(1), (2.0f + 5.0f * c.vi) / (1.0f + c.vi)) << c.name;
        EXPECT_NEAR(w.v[4], 5.0f, 0.001f) << c.name;
        break;
    }
  }
}

// Losses larger than a constituent end it at 0, never below.
TEST_F(Watqual, StatesDoNotGoNegative) {
  test::no_kinetics();
  parm.rk1(1) = 1.0f;  // CBOD decay and settling 1.5 per day
  parm.rk3(1) = 0.5f;
  parm.bc3(1) = 0.9f;  // organic N losses 1.4 per day
  parm.rs4(1) = 0.5f;
  parm.rk4(1) = 1.0e5f;  // benthic demand beyond the oxygen
  parm.rs1(1) = 2.0f;    // algae settle 4 per day at 0.5 m
  parm.bc4(1) = 1.5f;
  parm.rchwtr = 0.0f;
  test::set_inflow(1000.0f, {0.5f, 2.0f, 0.5f, 0.2f, 1.0f, 0.3f, 0.1f, 4.0f, 8.0f});
  watqual();
  EXPECT_EQ(parm.rch_cbod(1), 0.0f);
  EXPECT_EQ(parm.organicn(1), 0.0f);
  EXPECT_EQ(parm.rch_dox(1), 0.0f);
  EXPECT_EQ(parm.algae(1), 0.0f);
  EXPECT_EQ(parm.chlora(1), 0.0f);
  EXPECT_EQ(parm.organicp(1), 0.0f);
  const Quality q = test::state();
  for (float v : {q.nh4, q.no2, q.no3, q.solp}) EXPECT_GE(v, 0.0f);
}

// ---- "watqual.out"

// One line per call, 278 columns: 'REACH', the reach in I4, "    0", then 22 E12.4 fields.
// The first field is the day's mean air temperature (not the water temperature), field 21 the
// whole inflow of the slot (the overland share included), field 22 the travel time. A day
// that clears the quality writes zeros for the inflow and the reach.
TEST_F(Watqual, WritesOneLinePerCall) {
  parm.rnum1 = 0.25f;
  parm.tmpav(1) = 12.0f;
  parm.rk2(1) = 2.0f;
  test::set_state({0.3f, 1.0f, 0.2f, 0.05f, 1.0f, 0.1f, 0.05f, 2.0f, 8.0f});
  test::set_inflow(2000.0f, {0.5f, 1.5f, 0.4f, 0.1f, 2.0f, 0.3f, 0.2f, 3.0f, 9.0f});
  std::vector<float> day1;
  const std::vector<WatqualLine> lines = lines_written(dir_, [&] {
    watqual();
    day1 = {parm.chlora(1),   parm.organicn(1), parm.ammonian(1), parm.nitriten(1),
            parm.nitraten(1), parm.organicp(1), parm.disolvp(1),  parm.rch_cbod(1),
            parm.soxy,        parm.rch_dox(1)};
    parm.rtwtr = 0.0f;
    watqual();
  });
  ASSERT_EQ(lines.size(), 2u);
  for (const WatqualLine& w : lines) {
    EXPECT_EQ(w.text.size(), 278u);
    EXPECT_EQ(w.text.substr(0, 14), "REACH   1    0");
    EXPECT_EQ(w.reach, 1);
    EXPECT_EQ(w.zero, 0);
    EXPECT_FLOAT_EQ(w.v[1], 12.0f);
    EXPECT_FLOAT_EQ(w.v[21], 2000.0f);
    EXPECT_FLOAT_EQ(w.v[22], 10.0f);
  }
  const WatqualLine& w = lines[0];
  EXPECT_EQ(w.text.substr(14, 12), "  0.1200E+02");
  // inflow concentrations of the share kept in the channel: the slot's own concentrations
  const float in[] = {0.5f * 0.05f, 1.5f, 0.4f, 0.1f, 2.0f, 0.3f, 0.2f, 3.0f};
  for (int k = 0; k < 8; ++k) {
    EXPECT_NEAR(w.v[2 + 2 * k], in[k], 6e-4f * in[k]) << "field " << 2 + 2 * k;
    EXPECT_NEAR(w.v[3 + 2 * k], day1[k], 6e-4f * day1[k] + 1e-9f) << "field " << 3 + 2 * k;
  }
  EXPECT_NEAR(w.v[18], day1[8], 6e-4f * day1[8]);
  EXPECT_NEAR(w.v[19], 9.0f, 6e-4f * 9.0f);
  EXPECT_NEAR(w.v[20], day1[9], 6e-4f * day1[9]);
  for (int k = 2; k <= 20; ++k) EXPECT_EQ(lines[1].v[k], 0.0f) << "cleared field " << k;
}

}  // namespace
}  // namespace kavo
