// Objective functions: pairing by date key, the nine types, the load forms, the scratch-file
// precision of the ranked and bias types, the envelopes, the biases and the observation
// statistics, on small hand-written series.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calibration/run_records.h"
#include "calibration/series_support.h"
#include "calibration/tables.h"
#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::obs_text;
using test::Rec;
using test::sim_text;

MetDef row(int32_t var, int32_t type, int32_t load = 0, int32_t loc = 1, int32_t line = 1) {
  return test::met_row(var, type, load, loc, 1.0, line);
}

// Flow (variable 1) and nitrate (variable 5) of a daily simulated series of four days, and an
// observed series with a record before and one after it, a record at hour 3 of the second day
// (no match) and no nitrate observed on the third day.
const std::string kSim = sim_text({{2001, 1, 0, {10, 0, 0, 0, 2}},
                                   {2001, 2, 0, {20, 0, 0, 0, 1}},
                                   {2001, 3, 0, {5, 0, 0, 0, 4}},
                                   {2001, 4, 0, {8, 0, 0, 0, 3}}});
const std::string kObs = obs_text({{2000, 365, 0, {7, 0, 0, 0, 7}},
                                   {2001, 1, 0, {12, 0, 0, 0, 1}},
                                   {2001, 2, 3, {30, 0, 0, 0, 9}},
                                   {2001, 3, 0, {4, 0, 0, 0, -1}},
                                   {2001, 4, 0, {9, 0, 0, 0, 2}},
                                   {2001, 10, 0, {7, 0, 0, 0, 7}}});

// One objective of the run on the given series at calibration point 1.
double objective(const std::string& sim, const std::string& obs, MetDef m, int32_t mode = 0) {
  test::ScratchDir dir;
  test::calibration_point(dir, 1, sim, obs);
  units().open(kCalObjUnit, "objf.out", FileMode::write);
  std::vector<MetDef> obj = {m};
  std::vector<double> of;
  objfunctn(of, obj, 1, mode);
  EXPECT_EQ(of.size(), 1u);
  return of.empty() ? -1.0 : of[0];
}

float sq(float x) {
  return x * x;
}

TEST(Objfunctn, TypesAndPairing) {
  const float ln2 = sq(std::log(12.0f) - std::log(10.0f)) + sq(std::log(4.0f) - std::log(5.0f)) +
                    sq(std::log(9.0f) - std::log(8.0f));
  const float sqrt3 = sq(std::sqrt(12.0f) - std::sqrt(10.0f)) +
                      sq(std::sqrt(4.0f) - std::sqrt(5.0f)) + sq(std::sqrt(9.0f) - std::sqrt(8.0f));
  const std::string one_sim = sim_text({{2001, 1, 0, {9}}}),
                    one_obs = obs_text({{2001, 1, 0, {4}}});
  // type 6 and 7: an observed value of 1.0 or less counts as 0.001, a simulated one below
  // 0.001 as 0.001
  const std::string low_sim = sim_text({{2001, 1, 0, {0.0005f}}, {2001, 2, 0, {3}}});
  const std::string low_obs = obs_text({{2001, 1, 0, {0.8f}}, {2001, 2, 0, {1.0f}}});
  const std::string zero_sim = sim_text({{2001, 1, 0, {0}}, {2001, 2, 0, {4}}});
  const std::string zero_obs = obs_text({{2001, 1, 0, {0}}, {2001, 2, 0, {2}}});
  const std::string bias_sim = sim_text({{2001, 1, 0, {12}}, {2001, 2, 0, {21}}});
  const std::string under_sim = sim_text({{2001, 1, 0, {9}}, {2001, 2, 0, {18}}});
  const std::string bias_obs = obs_text({{2001, 1, 0, {10}}, {2001, 2, 0, {20}}});
  struct Case {
    const char* name;
    std::string sim, obs;
    MetDef m;
    double expected, tolerance;
  } const cases[] = {
      // pairs of the flow: days 1, 3 and 4 (12/10, 4/5, 9/8)
      {"SSQ of the flow", kSim, kObs, row(1, 1), 6.0, 0.0},
      // nitrate: day 3 has no observation
      {"SSQ of nitrate", kSim, kObs, row(5, 1), 2.0, 0.0},
      // loads: 1 x 12 and 2 x 10, 2 x 9 and 3 x 8
      {"SSQ of nitrate loads", kSim, kObs, row(5, 1, 1), 100.0, 1e-9},
      {"a load objective on the flow compares flows", kSim, kObs, row(1, 1, 1), 6.0, 0.0},
      {"SSQ of logarithms", kSim, kObs, row(1, 2), ln2, 1e-6},
      {"SSQ of roots", kSim, kObs, row(1, 3), sqrt3, 1e-6},
      {"roots of 4 and 9", one_sim, one_obs, row(1, 3), 1.0, 0.0},
      {"relative SSQ, a pair of zeros adds 0", zero_sim, zero_obs, row(1, 4), 4.0f / 3.0f, 1e-6},
      // sorted: observed 12, 9, 4; simulated 10, 8, 5
      {"SSQ of the ranked series", kSim, kObs, row(1, 5), 6.0, 1e-9},
      {"ranked logarithms", low_sim, low_obs, row(1, 6),
       sq(std::log(3.0f) - std::log(0.001f)) + sq(std::log(0.001f) - std::log(0.001f)), 1e-4},
      {"ranked roots", low_sim, low_obs, row(1, 7),
       sq(std::sqrt(3.0f) - std::sqrt(0.001f)) + sq(std::sqrt(0.001f) - std::sqrt(0.001f)), 1e-6},
      {"bias", bias_sim, bias_obs, row(1, 8), 10.0, 1e-9},
      {"negative bias", under_sim, bias_obs, row(1, 8), -10.0, 1e-9},
      {"absolute bias", under_sim, bias_obs, row(1, 9), 10.0, 1e-9},
      {"type 10", kSim, kObs, row(1, 10), 0.0, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(objective(c.sim, c.obs, c.m), c.expected, c.tolerance) << c.name;
}

// The ranked and bias types use the pairs as the scratch file holds them, five digits of the
// mantissa: a nitrate load of 6.54 mg/L x 9.87 m3/s = 64.5498 is 64.550 there.
TEST(Objfunctn, RankedAndBiasTypesUseTheScratchFilePrecision) {
  const std::string sim = sim_text({{2001, 1, 0, {9.87f, 0, 0, 0, 6.54f}}});
  const std::string obs = obs_text({{2001, 1, 0, {1, 0, 0, 0, 1}}});
  EXPECT_NEAR(objective(sim, obs, row(5, 1, 1)), sq(6.54f * 9.87f - 1.0f), 1e-3);
  EXPECT_NEAR(objective(sim, obs, row(5, 5, 1)), sq(64.55f - 1.0f), 1e-3);
  EXPECT_NEAR(objective(sim, obs, row(5, 8, 1)), (64.55f - 1.0) * 100.0, 1e-2);
}

// A monthly simulated record holds loads and, in columns 14 to 16, Kjeldahl N, total N and
// total P; its variables 14 to 19 are not in it. Observed records keep the variable table's
// order.
TEST(Objfunctn, MonthlySeries) {
  std::vector<float> sv(16, 0.0f), ov(22, 0.0f);
  sv[0] = 3.0f;   // flow [m3/s]
  sv[4] = 50.0f;  // nitrate [kg/day]
  sv[13] = 7.0f;  // Kjeldahl N
  sv[15] = 2.0f;  // total P
  ov[0] = 4.0f;
  ov[4] = 40.0f;
  ov[13] = 100.0f;  // bacteria: no simulated counterpart
  ov[19] = 5.0f;    // Kjeldahl N
  ov[21] = 1.0f;    // total P
  const std::string sim = sim_text({{2001, 1, 0, sv}, {2001, 2, 0, sv}}, true);
  const std::string obs = obs_text({{2001, 1, 0, ov}});
  struct Case {
    const char* name;
    MetDef m;
    double expected;
  } const cases[] = {
      {"nitrate load as written", row(5, 1, 1), 100.0},
      {"Kjeldahl N", row(20, 1), 4.0},
      {"total P", row(22, 1), 1.0},
      {"bacteria are not in a monthly record", row(14, 1), 0.0},
      {"nor are the metals and the temperature", row(19, 1), 0.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(objective(sim, obs, c.m), c.expected) << c.name;
}

// A negative flow leaves a load pair out; with the flow as the variable it is no pair either.
TEST(Objfunctn, NegativeFlowsLeaveLoadPairsOut) {
  const std::string sim =
      sim_text({{2001, 1, 0, {10, 0, 0, 0, 2}}, {2001, 2, 0, {10, 0, 0, 0, 2}}});
  const std::string obs =
      obs_text({{2001, 1, 0, {-1, 0, 0, 0, 1}}, {2001, 2, 0, {10, 0, 0, 0, 1}}});
  EXPECT_DOUBLE_EQ(objective(sim, obs, row(5, 1, 1)), 100.0);  // day 2 only: (10 - 20)^2
  EXPECT_DOUBLE_EQ(objective(sim, obs, row(5, 1)), 2.0);       // concentrations: both days
}

// The bias of a series without pairs, or with an observed sum of 0, is 0, with one warning per
// objective however often it is computed.
TEST(Objfunctn, BiasWithoutPairsIsZeroWithOneWarning) {
  test::ScratchDir dir;
  test::calibration_point(dir, 1, sim_text({{2001, 1, 0, {5, 0, 0, 0, 1}}}),
                          obs_text({{2001, 1, 0, {0, 0, 0, 0, -1}}}));
  units().open(kCalObjUnit, "objf.out", FileMode::write);
  units().open(kCalBiasUnit, "bias.out", FileMode::write);
  std::vector<MetDef> obj = {row(1, 8, 0, 1, 3), row(5, 9, 0, 1, 4), row(1, 1, 0, 1, 5)};
  std::vector<double> of;
  testing::internal::CaptureStdout();
  for (int32_t run = 1; run <= 3; ++run) objfunctn(of, obj, run, 3);
  const std::vector<std::string> out = test::lines_of(testing::internal::GetCapturedStdout());
  EXPECT_EQ(of, (std::vector<double>{0.0, 0.0, 25.0}));
  ASSERT_EQ(out.size(), 3u);  // objectives 1 and 2 in the objective values, 3 in the biases
  EXPECT_NE(out[0].find("objective 1 (objmet.dat line 3"), std::string::npos) << out[0];
  EXPECT_NE(out[0].find("observed sum of 0"), std::string::npos) << out[0];
  EXPECT_NE(out[1].find("objective 2 (objmet.dat line 4"), std::string::npos) << out[1];
  EXPECT_NE(out[1].find("no pair"), std::string::npos) << out[1];
  EXPECT_NE(out[2].find("objective 3 (objmet.dat line 5"), std::string::npos) << out[2];
}

// The objective file and the bias file hold one record per run: the run number and a value
// per objective; mode 3 writes the bias of every objective, whatever its type.
TEST(Objfunctn, ObjectiveAndBiasRecords) {
  test::ScratchDir dir;
  test::calibration_point(dir, 1, sim_text({{2001, 1, 0, {12}}, {2001, 2, 0, {21}}}),
                          obs_text({{2001, 1, 0, {10}}, {2001, 2, 0, {20}}}));
  units().open(kCalObjUnit, "objf.out", FileMode::write);
  units().open(kCalBiasUnit, "bias.out", FileMode::write);
  std::vector<MetDef> obj = {row(1, 1), row(1, 8)};
  std::vector<double> of;
  objfunctn(of, obj, 7, 0);
  objfunctn(of, obj, 8, 3);
  units().close(kCalObjUnit);
  units().close(kCalBiasUnit);
  EXPECT_EQ(dir.read("objf.out"), "    7 0.50000E+01 0.10000E+02\n    8 0.50000E+01 0.10000E+02\n");
  EXPECT_EQ(dir.read("bias.out"), "    8 0.10000E+02 0.10000E+02\n");
}

// Mode 2: the first run writes both envelopes with the run's values, every later run keeps the
// smaller and the larger value of each record; loads per hour or per day [t].
TEST(Objfunctn, EnvelopesOverTwoRuns) {
  test::ScratchDir dir;
  units().open(kCalObjUnit, "objf.out", FileMode::write);
  const std::string obs = obs_text({{2001, 1, 0, {1, 0, 0, 0, 1}}});
  std::vector<MetDef> obj = {row(1, 1), row(5, 1, 1)};
  std::vector<double> of;
  test::calibration_point(
      dir, 1, sim_text({{2001, 1, 0, {4, 0, 0, 0, 2}}, {2001, 1, 5, {1, 0, 0, 0, 3}}}), obs);
  objfunctn(of, obj, 1, 2);
  EXPECT_EQ(dir.read("mn01"), dir.read("mx01"));
  EXPECT_EQ(dir.read("mn02"), dir.read("mx02"));
  test::calibration_point(
      dir, 1, sim_text({{2001, 1, 0, {2, 0, 0, 0, 5}}, {2001, 1, 5, {6, 0, 0, 0, 1}}}), obs);
  objfunctn(of, obj, 2, 2);
  EXPECT_EQ(dir.read("mn01"), " 2001    1  0  0.200E+01\n 2001    1  5  0.100E+01\n");
  EXPECT_EQ(dir.read("mx01"), " 2001    1  0  0.400E+01\n 2001    1  5  0.600E+01\n");
  // loads: 2 x 4 x 86400 / 1e6 = 0.6912 and 5 x 2 x 86400 / 1e6 = 0.864 [t/day];
  // 3 x 1 x 3600 / 1e6 = 0.0108 and 1 x 6 x 3600 / 1e6 = 0.0216 [t/h]
  EXPECT_EQ(dir.read("mn02"), " 2001    1  0  0.691E+00\n 2001    1  5  0.108E-01\n");
  EXPECT_EQ(dir.read("mx02"), " 2001    1  0  0.864E+00\n 2001    1  5  0.216E-01\n");
  EXPECT_EQ(dir.read("helpmax"), " 2001    1  0  0.691E+00\n 2001    1  5  0.108E-01\n");
  for (int u :
       {kCopySourceUnit, kCopyTargetUnit, kEnvCopyUnit, min_envelope_unit(1), max_envelope_unit(2)})
    EXPECT_FALSE(units().is_open(u)) << u;
}

// An envelope copy shorter than the simulated series ends the run naming the copy.
TEST(Objfunctn, ShortEnvelopeCopyNamesTheFile) {
  test::ScratchDir dir;
  units().open(kCalObjUnit, "objf.out", FileMode::write);
  const std::string obs = obs_text({{2001, 1, 0, {1}}});
  std::vector<MetDef> obj = {row(1, 1)};
  std::vector<double> of;
  test::calibration_point(dir, 1, sim_text({{2001, 1, 0, {4}}}), obs);
  objfunctn(of, obj, 1, 2);
  test::calibration_point(dir, 1, sim_text({{2001, 1, 0, {4}}, {2001, 2, 0, {4}}}), obs);
  const InputError e = test::input_error_of([&] { objfunctn(of, obj, 2, 2); });
  EXPECT_EQ(e.file(), "helpmin");
  EXPECT_EQ(e.line(), 2);
}

// Empty series: an observed one ends the run when the tool starts, a simulated one at its first
// reading, each naming the file; more than 40 objectives cannot keep envelopes.
TEST(Objfunctn, SeriesWithoutRecordsAndTooManyEnvelopes) {
  test::ScratchDir dir;
  std::vector<double> of;
  std::vector<MetDef> obj = {row(1, 1)};
  units().open(kCalObjUnit, "objf.out", FileMode::write);

  test::calibration_point(dir, 1, sim_text({{2001, 1, 0, {4}}}), "");
  InputError e = test::input_error_of([&] { check_objectives(obj, 0); });
  EXPECT_NE(std::string(e.what()).find("obs1.dat"), std::string::npos) << e.what();
  EXPECT_NE(std::string(e.what()).find("holds no record"), std::string::npos) << e.what();

  test::calibration_point(dir, 1, "", obs_text({{2001, 1, 0, {4}}}));
  check_objectives(obj, 0);
  e = test::input_error_of([&] { objfunctn(of, obj, 1, 0); });
  EXPECT_NE(std::string(e.what()).find("autocal1.out"), std::string::npos) << e.what();
  EXPECT_NE(std::string(e.what()).find("holds no record"), std::string::npos) << e.what();

  test::calibration_point(dir, 1, sim_text({{2001, 1, 0, {4}}}), obs_text({{2001, 1, 0, {4}}}));
  std::vector<MetDef> many(41, row(1, 1));
  check_objectives(many, 0);
  e = test::input_error_of([&] { check_objectives(many, 2); });
  EXPECT_NE(std::string(e.what()).find("objmet.dat"), std::string::npos) << e.what();
  e = test::input_error_of([&] { objfunctn(of, many, 1, 2); });
  EXPECT_NE(std::string(e.what()).find("objmet.dat"), std::string::npos) << e.what();
  many.pop_back();
  objfunctn(of, many, 1, 2);
  EXPECT_EQ(of.size(), 40u);
}

// Observation counts, means and population variances of the observed values paired with the
// simulated records (as "help" holds them); loads are observed values times observed flows.
TEST(Countobs, CountsMeansAndVariances) {
  test::ScratchDir dir;
  test::calibration_point(dir, 1, kSim, kObs);
  test::calibration_point(dir, 2, "", "");  // an empty simulated series: no pairs, no error
  test::calibration_point(dir, 3, kSim, obs_text({{2001, 1, 0, {-1, 0, 0, 0, -1}}}));
  std::vector<MetDef> obj = {row(1, 1), row(5, 1), row(5, 1, 1), row(1, 1, 0, 2),
                             row(5, 1, 0, 3, 9)};
  std::vector<int32_t> n;
  std::vector<double> mean, var;
  testing::internal::CaptureStdout();
  countobs(obj, n, mean, var);
  countobs(obj, n, mean, var);
  const std::vector<std::string> out = test::lines_of(testing::internal::GetCapturedStdout());
  EXPECT_EQ(n, (std::vector<int32_t>{3, 2, 2, 0, 0}));
  // flows 12, 4, 9; nitrate 1, 2; nitrate loads 12, 18
  EXPECT_DOUBLE_EQ(mean[0], 25.0 / 3.0);
  EXPECT_NEAR(var[0],
              ((12 - 25.0 / 3) * (12 - 25.0 / 3) + (4 - 25.0 / 3) * (4 - 25.0 / 3) +
               (9 - 25.0 / 3) * (9 - 25.0 / 3)) /
                  3.0,
              1e-12);
  EXPECT_DOUBLE_EQ(mean[1], 1.5);
  EXPECT_DOUBLE_EQ(var[1], 0.25);
  EXPECT_DOUBLE_EQ(mean[2], 15.0);
  EXPECT_DOUBLE_EQ(var[2], 9.0);
  EXPECT_EQ(mean[4], 0.0);
  EXPECT_EQ(var[4], 0.0);
  // one warning per objective without observations and process
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NE(out[0].find("objective 4"), std::string::npos) << out[0];
  EXPECT_NE(out[1].find("objective 5 (objmet.dat line 9"), std::string::npos) << out[1];
}

// countobs: an empty observed series beside a simulated one with records ends the run naming
// the observed file.
TEST(Countobs, EmptyObservedSeriesNamesTheFile) {
  test::ScratchDir dir;
  test::calibration_point(dir, 1, kSim, "");
  std::vector<MetDef> obj = {row(1, 1)};
  std::vector<int32_t> n;
  std::vector<double> mean, var;
  const InputError e = test::input_error_of([&] { countobs(obj, n, mean, var); });
  EXPECT_NE(std::string(e.what()).find("obs1.dat: the observed series of calibration point 1 "
                                       "holds no record"),
            std::string::npos)
      << e.what();
}

}  // namespace
}  // namespace kavo
