// Nitrogen and phosphorus of every HRU of the example basins, day by day, from the model state
// of the examples' runs in process (the ledger, example_ledger.h). The HRU's nutrients are its
// soil (every pool of every layer, the fresh residue pools included) and its plant; every step
// of the land day that moves them is watched on its own and must move exactly the flux the
// model reports for it:
// - in: scheduled, continuous and automatic fertiliser, grazing manure, the rain's nitrate and
//   ammonium (at the subbasin's rain concentrations, the deposition file's where there is one),
//   fixation;
// - out: denitrification, volatilisation (its watershed sum), nitrate in surface runoff,
//   lateral and tile flow and percolation out of the profile, organic N and P with the
//   sediment, soluble P in runoff, the yield's N and P (their watershed sums), the grazed
//   plant;
// - between the pools: uptake, residue return, mineralisation, nitrification, the P exchange,
//   the nitrate that soil evaporation lifts, P leaching into layer 2.
// A day closes within 0.01 kg/ha. Where a step moves more or less than its flux, the model
// keeps a leak: the test names each with its size over the run.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/e2e_util.h"
#include "e2e/example_ledger.h"

namespace kavo {
namespace {

using e2e::HruDay;
using e2e::Ledger;
using e2e::NP;

constexpr double kDayTol = 0.01;    //[kg/ha] a day's closure
constexpr double kStepTol = 0.001;  //[kg/ha] one step against its flux

// The N and P fluxes a step reports [kg/ha, into the soil and plant positive], as the model
// states them.
struct Expected {
  double n = 0.0, p = 0.0;
};

Expected reported(const HruDay& d, int s) {
  switch (s) {
    case e2e::kStepFert:
      return {d.fertn, d.fertp};
    case e2e::kStepConfert:
      return {d.cfertn, d.cfertp};
    case e2e::kStepCrpmd:
      // automatic fertiliser and fixation in, the yield out; uptake and residue return stay
      return {d.auton + d.fixn - d.yieldn, d.autop - d.yieldp};
    case e2e::kStepNminrl:
      return {-d.wdntl, 0.0};
    case e2e::kStepNitvol:
      return {-d.voln, 0.0};
    case e2e::kStepOrgn:
      return {-d.sedorgn, 0.0};
    case e2e::kStepPsed:
      return {0.0, -d.sedp};
    case e2e::kStepNlch:
      return {-(d.surqno3 + d.latno3 + d.percn), 0.0};
    case e2e::kStepSolp:
      return {0.0, -d.surqsolp};
    default:
      return {};  // etact, pminrl: within the soil; nrain, graze: below
  }
}

double total_n(const NP& x) {
  return x.soil_n + x.plant_n;
}
double total_p(const NP& x) {
  return x.soil_p + x.plant_p;
}

class ExampleNutrients : public testing::TestWithParam<std::string> {};

TEST_P(ExampleNutrients, EveryHruClosesItsNitrogenAndPhosphorusEveryDay) {
  const Ledger& led = e2e::example_ledger(GetParam());
  ASSERT_EQ(led.status, 0) << led.error;
  double basin_ha = 0.0;
  for (int j = 1; j <= led.nhru; ++j) basin_ha += led.hru_ha[j];

  // the run's sums over the basin [kg]: what each step moved beyond its flux, and the fluxes
  std::array<double, e2e::kSteps> leak_n{}, leak_p{};
  double planting_n = 0, planting_p = 0, leaf_fall_n = 0, leaf_fall_p = 0;
  double in_n = 0, out_n = 0, in_p = 0, out_p = 0, gap_n = 0, gap_p = 0;
  int failures = 0, checked = 0;
  auto fail = [&](int j, const HruDay& d, const std::string& what, double off) {
    if (++failures <= 10)
      ADD_FAILURE() << GetParam() << " HRU " << j << " day " << d.day << ": " << what << " off by "
                    << off << " kg/ha";
  };
  for (int j = 1; j <= led.nhru; ++j) {
    ++checked;
    const double ha = led.hru_ha[j];
    const HruDay* before = nullptr;
    for (const HruDay& d : led.days[j]) {
      // -- between two land days nothing changes the HRU's nutrients (the year end mixes them
      //    within the profile)
      if (before != nullptr) {
        const double gn = total_n(d.n0) - total_n(before->n1);
        const double gp = total_p(d.n0) - total_p(before->n1);
        gap_n += gn * ha;
        gap_p += gp * ha;
        if (std::abs(gn) > kStepTol) fail(j, d, "N between land days", gn);
        if (std::abs(gp) > kStepTol) fail(j, d, "P between land days", gp);
      }
      before = &d;

      // -- every change of the day is a watched step's
      NP steps;
      for (const NP& s : d.step) {
        steps.soil_n += s.soil_n;
        steps.plant_n += s.plant_n;
        steps.soil_p += s.soil_p;
        steps.plant_p += s.plant_p;
      }
      const double dn = total_n(d.n1) - total_n(d.n0), dp = total_p(d.n1) - total_p(d.n0);
      if (std::abs(dn - total_n(steps)) > kStepTol)
        fail(j, d, "N changed outside the watched steps", dn - total_n(steps));
      if (std::abs(dp - total_p(steps)) > kStepTol)
        fail(j, d, "P changed outside the watched steps", dp - total_p(steps));

      // -- each step against its flux
      double day_in_n = 0, day_out_n = 0, day_in_p = 0, day_out_p = 0, day_leak_n = 0,
             day_leak_p = 0;
      for (int s = 0; s < e2e::kSteps; ++s) {
        const NP& x = d.step[s];
        Expected e = reported(d, s);
        if (s == e2e::kStepGraze) {
          // manure in; the plant loses what is eaten and what is trampled, the trampled part
          // joining the residue: the soil gains the manure and the trampled N and P
          const double trampled_n = x.soil_n - d.grazn, trampled_p = x.soil_p - d.grazp;
          if (trampled_n < -kStepTol) fail(j, d, "grazing: trampled N", trampled_n);
          if (trampled_p < -kStepTol) fail(j, d, "grazing: trampled P", trampled_p);
          const double eaten_n = -x.plant_n - std::max(0.0, trampled_n);
          const double eaten_p = -x.plant_p - std::max(0.0, trampled_p);
          if (eaten_n < -kStepTol) fail(j, d, "grazing: eaten N", eaten_n);
          if (eaten_p < -kStepTol) fail(j, d, "grazing: eaten P", eaten_p);
          e = {d.grazn - eaten_n, d.grazp - eaten_p};
        }
        if (s == e2e::kStepNrain) {
          // the rain brings its nitrate (the reported flux) and its ammonium (unreported) at
          // the subbasin's concentrations over the day's water input
          if (std::abs(d.no3pcp - d.rain_no3) > kStepTol)
            fail(j, d, "rain nitrate against its concentration", d.no3pcp - d.rain_no3);
          e = {d.rain_no3 + d.rain_nh3, 0.0};
        }
        if (s == e2e::kStepCrpmd && !d.planted && !d.crp_killed && !d.crp_dormant &&
            d.crp_yield == 0.0 && d.crp_residue <= 0.0) {
          // a day of growth only: the soil gives the plant its uptake (fixation is the
          // plant's own) and takes the automatic fertiliser
          const double un = x.soil_n - (d.auton - (d.nplnt - d.fixn));
          const double up = x.soil_p - (d.autop - d.pplnt);
          if (std::abs(un) > kStepTol) fail(j, d, "N uptake from the soil", un);
          if (std::abs(up) > kStepTol) fail(j, d, "P uptake from the soil", up);
        }
        const double off_n = total_n(x) - e.n, off_p = total_p(x) - e.p;
        (e.n >= 0 ? day_in_n : day_out_n) += std::abs(e.n);
        (e.p >= 0 ? day_in_p : day_out_p) += std::abs(e.p);
        if (s == e2e::kStepCrpmd &&
            (d.planted || (d.crp_dormant && led.plant_class.count(d.crp_plant) != 0 &&
                           led.plant_class.at(d.crp_plant) == 7))) {
          // the model's own leaks: a planting starts the plant's N and P at 0, a tree stand's
          // leaf fall keeps none of it and returns the leaves' at the plant's optimal shares
          (d.planted ? planting_n : leaf_fall_n) += off_n * ha;
          (d.planted ? planting_p : leaf_fall_p) += off_p * ha;
          day_leak_n += off_n;
          day_leak_p += off_p;
          continue;
        }
        leak_n[s] += off_n * ha;
        leak_p[s] += off_p * ha;
        day_leak_n += off_n;
        day_leak_p += off_p;
        if (std::abs(off_n) > kStepTol)
          fail(j, d, std::string(e2e::step_name(s)) + ": N against its flux", off_n);
        if (std::abs(off_p) > kStepTol)
          fail(j, d, std::string(e2e::step_name(s)) + ": P against its flux", off_p);
      }
      // -- the day: inputs less outputs, with the named leaks
      const double close_n = dn - (day_in_n - day_out_n) - day_leak_n;
      const double close_p = dp - (day_in_p - day_out_p) - day_leak_p;
      if (std::abs(close_n) > kDayTol) fail(j, d, "the day's N", close_n);
      if (std::abs(close_p) > kDayTol) fail(j, d, "the day's P", close_p);
      in_n += day_in_n * ha;
      out_n += day_out_n * ha;
      in_p += day_in_p * ha;
      out_p += day_out_p * ha;
    }
  }
  EXPECT_EQ(failures, 0) << GetParam();
  EXPECT_EQ(checked, led.nhru);
  std::printf(
      "[ nutrients ] %s: %d of %d HRUs checked (none skipped); over the basin and run "
      "[kg/ha]: N in %.2f out %.2f, P in %.2f out %.2f\n",
      GetParam().c_str(), checked, led.nhru, in_n / basin_ha, out_n / basin_ha, in_p / basin_ha,
      out_p / basin_ha);
  std::printf("[ leak     ] %s: planting starts the plant's N and P at 0: N %+.4f, P %+.4f kg/ha\n",
              GetParam().c_str(), planting_n / basin_ha, planting_p / basin_ha);
  std::printf(
      "[ leak     ] %s: a tree stand's leaf fall resets its N and P: N %+.4f, P %+.4f "
      "kg/ha\n",
      GetParam().c_str(), leaf_fall_n / basin_ha, leaf_fall_p / basin_ha);
  for (int s = 0; s < e2e::kSteps; ++s)
    if (leak_n[s] != 0.0 || leak_p[s] != 0.0)
      std::printf(
          "[ leak     ] %s: %s beyond its flux (cut-offs of small pools): N %+.5f, P "
          "%+.5f kg/ha\n",
          GetParam().c_str(), e2e::step_name(s), leak_n[s] / basin_ha, leak_p[s] / basin_ha);
  std::printf("[ leak     ] %s: between land days: N %+.5f, P %+.5f kg/ha\n", GetParam().c_str(),
              gap_n / basin_ha, gap_p / basin_ha);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleNutrients, testing::ValuesIn(e2e::kExamples),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
}  // namespace kavo
