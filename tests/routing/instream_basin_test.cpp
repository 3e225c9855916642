// The in-stream steps on the example basins: the routed pesticide balanced in every reach on
// every day of a year, "watqual.out" written for every reach and day of every run of a
// two-scenario project, and the dissolved oxygen of the valley and storm basins within what
// saturation, algae and inflow allow on every reach day (every reach hour in the storm basin).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/units.h"
#include "e2e/e2e_util.h"
#include "helpers/helpers.h"
#include "routing/basin_walk.h"
#include "routing/reach_weather.h"
#include "routing/routing.h"
#include "routing/wq_kinetics.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

struct Sums {
  double in = 0, reacted = 0, out = 0;
  int reach_days = 0, flowing = 0;
};

// One route command with its pesticide balance: the water and bed pesticide before the day
// plus the inflow equal the stores after (the water column at its concentration in the day's
// water) plus what reacted in the water and the bed, volatilised and was buried; the
// water-column mass leaves with the outflow, stays with the storage, and goes with the water
// lost to transmission, evaporation and water use, less what the bank return flow (joined to
// the outflow at the reach concentration) takes out with it.
void route_with_balance(Sums& s) {
  const int32_t r = parm.inum1;
  const float g = 1.0f - parm.rnum1;
  const double vb = double(parm.ch_w(2, r)) * parm.ch_l2(r) * 1000.0 * parm.sedpst_act(r);
  const double stor0 = parm.rchstor(r);
  const double win = double(parm.varoute(2, parm.inum2)) * g;
  const double in = (double(parm.varoute(11, parm.inum2)) + parm.varoute(12, parm.inum2)) * g;
  const double before = parm.chpst_conc(r) * stor0 + parm.sedpst_conc(r) * vb;

  route();

  const std::string where = "reach " + std::to_string(r) + " day " + std::to_string(parm.i);
  const double water_after = parm.chpst_conc(r) * (stor0 + win);
  const double bed_after = parm.sedpst_conc(r) * vb;
  const double gone = double(parm.reactw) + parm.volatpst + parm.bury + parm.reactb;
  const double tol = 2e-5 * (before + in) + 1e-3;
  EXPECT_NEAR(before + in, water_after + bed_after + gone, tol) << where;

  const double out = double(parm.varoute(11, parm.ihout)) + parm.varoute(12, parm.ihout);
  const double stays = parm.chpst_conc(r) * double(parm.rchstor(r));
  const double use =
      win + stor0 + parm.qdbank - parm.rtwtr - parm.rtevp - parm.rttlc - double(parm.rchstor(r));
  const double lost = parm.chpst_conc(r) * (double(parm.rttlc) + parm.rtevp + use - parm.qdbank);
  EXPECT_NEAR(water_after, out + stays + lost, tol) << where;
  EXPECT_GE(parm.chpst_conc(r), 0.0f) << where;
  EXPECT_GE(parm.sedpst_conc(r), 0.0f) << where;

  // the day's quality state stays finite and non-negative
  for (float c : {parm.algae(r), parm.organicn(r), parm.ammonian(r), parm.nitriten(r),
                  parm.nitraten(r), parm.organicp(r), parm.disolvp(r), parm.rch_cbod(r),
                  parm.rch_dox(r), parm.rch_bactp(r), parm.rch_bactlp(r)}) {
    EXPECT_TRUE(std::isfinite(c)) << where;
    EXPECT_GE(c, 0.0f) << where;
  }

  s.in += in;
  s.reacted += gone;
  s.out += out;
  ++s.reach_days;
  if (parm.rtwtr > 0.0f) ++s.flowing;
}

// A year of the example basin, its reach beds starting with 5 mg/m3 of the routed pesticide
// and a quarter of the transmission losses going to the deep aquifers.
TEST(InstreamBasin, PesticideBalancedInEveryReachOnEveryDay) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  test::read_basin_here();
  ASSERT_EQ(parm.nrch, 3);
  ASSERT_EQ(parm.iwq, 1);
  parm.trnsrch = 0.25f;
  for (int32_t r = 1; r <= 3; ++r) parm.sedpst_conc(r) = 5.0f;

  Sums s;
  test::run_first_year_days(
      [&](int32_t) { test::walk_routed_day([&] { route_with_balance(s); }); });
  units().close_all();

  EXPECT_EQ(s.reach_days, 3 * 365);
  EXPECT_GT(s.flowing, 3 * 300);
  EXPECT_GT(s.reacted, 0.0);
  EXPECT_GT(s.out, 0.0);
  EXPECT_GT(s.in, 0.0);
  // after the heading written at start-up, one line a reach and day
  EXPECT_EQ(test::lines_of(dir.read("watqual.out")).size(), size_t(1 + 3 * 365));
}

// A two-scenario project over days 100 to 130: after the heading, "watqual.out" holds one
// line per reach and day in both runs, each 278 columns: 'REACH', the reach in I4, "    0",
// then 22 fields of 12 columns.
TEST(InstreamBasin, WatqualLinesInEveryScenario) {
  test::ScratchDir dir;
  dir.copy_from(e2e::kDemo);
  e2e::replace_line(dir, "file.cio", 8, "               1    | NBYR");
  e2e::replace_line(dir, "file.cio", 10, "             100    | IDAF");
  e2e::replace_line(dir, "file.cio", 11, "             130    | IDAL");
  e2e::replace_line(dir, "file.cio", 55, "               1    | ISPROJ");
  const test::RunResult run = test::run_kavo(dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(test::lines_of(run.out), e2e::expected_run(1, 2));

  const std::vector<std::string> lines = test::lines_of(dir.read("watqual.out"));
  ASSERT_EQ(lines.size(), 1u + 2u * 31u * 3u);
  for (size_t k = 1; k < lines.size(); ++k) {
    const std::string& l = lines[k];
    const std::string where = "line " + std::to_string(k + 1);
    ASSERT_EQ(l.size(), 278u) << where;
    EXPECT_EQ(l.substr(0, 5), "REACH") << where;
    EXPECT_EQ(std::stoi(l.substr(5, 4)), int((k - 1) % 3) + 1) << where;
    EXPECT_EQ(l.substr(9, 5), "    0") << where;
    for (int f = 0; f < 22; ++f) {
      const std::string field = l.substr(14 + 12 * f, 12);
      EXPECT_EQ(field.substr(8, 1), "E") << where << " field " << f + 1 << ": " << field;
      EXPECT_TRUE(std::isfinite(std::stof(field))) << where;
    }
  }
}

// ---- Dissolved oxygen of the valley and storm basins

// The oxygen of every reach step whose kinetics ran (a day, or an hour under hourly routing).
struct OxygenTally {
  int steps = 0;
  int without_oxygen = 0;            // steps that ended at 0 mg/L
  double most_above_saturation = 0;  // [mg/L]
  double most = 0;                   // [mg/L]
};

// Water temperature of reach r's quality step [deg C].
float water_temperature(int32_t r) {
  const float tw = 0.75f * parm.tmpav(reach_weather_hru(r)) + 5.0f;
  return tw <= 0.0f ? 0.1f : tw;
}

double mixed(double stored, double vs, double inflow, double vi) {
  return (stored * vs + inflow * vi) / (vs + vi);
}

// One step's oxygen o1 [mg/L] against what the step may bring: the saturation sat, or the
// oxygen o of the mixed water where that is higher (an inflow above saturation), plus the most
// the mixed algae a can produce at the water temperature tw (the maximum growth rate: the
// light and nutrient limits are at most 1).
void tally(OxygenTally& t, float o1, double sat, double o, double a, float tw,
           const std::string& where) {
  const double bound = std::max(sat, o) + parm.ai3 * theta(parm.mumax, 1.047f, tw) * a;
  EXPECT_LE(o1, bound * (1.0 + 1e-5) + 1e-6)
      << where << ": saturation " << sat << ", mixed " << o << ", algae " << a;
  ++t.steps;
  if (!(o1 > 0.0f)) ++t.without_oxygen;
  t.most_above_saturation = std::max(t.most_above_saturation, o1 - sat);
  t.most = std::max(t.most, double(o1));
}

// The inflow's oxygen and algae [mg/L] from its loads [kg] of oxygen and chlorophyll-a in vi
// m3 of the share kept in the channel (g); a tiny inflow only dilutes.
void inflow_oxygen_and_algae(float dox_kg, float chla_kg, float g, double vi, double& o,
                             double& a) {
  o = a = 0.0;
  if (!(vi > 0.001)) return;
  o = dox_kg * 1000.0 * g / vi;
  a = chla_kg * 1000.0 * g / vi * 1000.0 / parm.ai0;
}

// A route command of the daily kinetics, its oxygen checked when the day's test let the
// kinetics run; the kinetics start from the mixed oxygen bounded to 0.001..30 mg/L.
void daily_route_with_oxygen(OxygenTally& t) {
  const int32_t r = parm.inum1, in = parm.inum2;
  const float dox0 = parm.rch_dox(r), alg0 = parm.algae(r);
  route();
  if (!(parm.soxy > 0.0f)) return;  // the day's test cleared the quality
  const float g = 1.0f - parm.rnum1;
  const double vs = parm.rchwtr, vi = double(parm.varoute(2, in) * g);
  double oin = 0.0, ain = 0.0;
  inflow_oxygen_and_algae(parm.varoute(17, in), parm.varoute(13, in), g, vi, oin, ain);
  const double o = std::clamp(mixed(dox0, vs, oin, vi), 0.001, 30.0);
  const std::string where = "reach " + std::to_string(r) + " day " + std::to_string(parm.i);
  tally(t, parm.rch_dox(r), parm.soxy, o, mixed(alg0, vs, ain, vi), water_temperature(r), where);
}

// A route command of the hourly kinetics, its oxygen checked in every hour whose kinetics ran; each
// hour mixes its inflow into the previous hour's water (the reach's state in hour 1).
void hourly_route_with_oxygen(OxygenTally& t) {
  const int32_t r = parm.inum1, in = parm.inum2;
  const float dox0 = parm.rch_dox(r), alg0 = parm.algae(r);
  route();
  const float g = 1.0f - parm.rnum1;
  const float tw = water_temperature(r);
  const double sat = std::max(0.0f, wq::oxygen_saturation_polynomial(tw));
  for (int32_t h = 1; h <= 24; ++h) {
    // an hour of too little flow clears every constituent; one whose kinetics ran leaves some
    float left = 0.0f;
    for (const auto* c : {&parm.halgae, &parm.horgn, &parm.hnh4, &parm.hno2, &parm.hno3,
                          &parm.horgp, &parm.hsolp, &parm.hbod, &parm.hdisox})
      left += (*c)(h);
    if (!(left > 0.0f)) continue;
    const double vs = parm.hrchwtr(h), vi = double(parm.hhvaroute(2, in, h) * g);
    double oin = 0.0, ain = 0.0;
    inflow_oxygen_and_algae(parm.hhvaroute(17, in, h), parm.hhvaroute(13, in, h), g, vi, oin, ain);
    const double o = mixed(h == 1 ? dox0 : parm.hdisox(h - 1), vs, oin, vi);
    const double a = mixed(h == 1 ? alg0 : parm.halgae(h - 1), vs, ain, vi);
    const std::string where = "reach " + std::to_string(r) + " day " + std::to_string(parm.i) +
                              " hour " + std::to_string(h);
    tally(t, parm.hdisox(h), sat, o, a, tw, where);
  }
  EXPECT_EQ(parm.rch_dox(r), parm.hdisox(24));
}

class ExampleOxygen : public testing::TestWithParam<std::string> {};

// The first year of the basin, every reach: the day's (hour's) oxygen never rises above what
// saturation, algal production and the inflow allow, and never ends at 0 (the default
// reaeration of 50 a day, about 2 an hour under hourly routing, brings the water to saturation
// each step and no further).
TEST_P(ExampleOxygen, WithinSaturationAlgaeAndInflowOnEveryReachDay) {
  test::ScratchDir dir;
  dir.copy_from(std::filesystem::path(KAVO_EXAMPLES) / GetParam());
  test::read_basin_here();
  ASSERT_EQ(parm.iwq, 1);
  const bool hourly = parm.ievent > 2;

  OxygenTally t;
  test::run_first_year_days([&](int32_t) {
    test::walk_routed_day([&] {
      if (hourly)
        hourly_route_with_oxygen(t);
      else
        daily_route_with_oxygen(t);
    });
  });
  units().close_all();

  EXPECT_GT(t.steps, hourly ? 3 * 365 * 12 : 3 * 300) << GetParam();
  EXPECT_EQ(t.without_oxygen, 0) << GetParam() << ": of " << t.steps << " steps";
  EXPECT_LT(t.most, 15.0) << GetParam();
  EXPECT_LE(t.most_above_saturation, 0.0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleOxygen, testing::Values("valley", "storm"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
}  // namespace kavo
