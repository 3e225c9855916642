#include <gtest/gtest.h>

#include <string>

#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

const std::string kFixture = std::string(KAVO_FIXTURES) + "/bsn_full";

// The basin water-quality file is read on unit 101, where the basin file reader opened it.
class ReadWwq : public ::testing::Test {
 protected:
  void SetUp() override { test::fresh_parm(); }
  void read(const std::string& text) {
    dir_.write("basin.wwq", text);
    units().open(kWwqUnit, "basin.wwq");
    readwwq();
  }
  test::ScratchDir dir_;
};

void expect_defaults_but_rates() {
  EXPECT_EQ(parm.lao, 2);
  EXPECT_EQ(parm.igropt, 2);
  EXPECT_FLOAT_EQ(parm.ai0, 50.0f);
  EXPECT_FLOAT_EQ(parm.ai1, 0.08f);
  EXPECT_FLOAT_EQ(parm.ai2, 0.015f);
  EXPECT_FLOAT_EQ(parm.ai3, 1.6f);
  EXPECT_FLOAT_EQ(parm.ai4, 2.0f);
  EXPECT_FLOAT_EQ(parm.ai5, 3.5f);
  EXPECT_FLOAT_EQ(parm.ai6, 1.07f);
  EXPECT_FLOAT_EQ(parm.tfact, 0.3f);
  EXPECT_FLOAT_EQ(parm.k_l, 0.75f * 0.06f);
  EXPECT_FLOAT_EQ(parm.k_n, 0.02f);
  EXPECT_FLOAT_EQ(parm.k_p, 0.025f);
  EXPECT_FLOAT_EQ(parm.lambda0, 1.0f);
  EXPECT_FLOAT_EQ(parm.lambda1, 0.03f);
  EXPECT_FLOAT_EQ(parm.lambda2, 0.054f);
  EXPECT_FLOAT_EQ(parm.p_n, 0.5f);
  EXPECT_FLOAT_EQ(parm.chla_subco, 1.0f);
}

TEST_F(ReadWwq, HeadingOnlyGivesTheDefaultsWithDailyRates) {
  parm.ievent = 2;
  read("Basin water quality\n");
  expect_defaults_but_rates();
  EXPECT_FLOAT_EQ(parm.mumax, 2.0f);
  EXPECT_FLOAT_EQ(parm.rhoq, 0.3f);
  EXPECT_FALSE(units().is_open(kWwqUnit));
}

TEST_F(ReadWwq, HeadingOnlyWithHourlyRoutingGivesRatesPerHour) {
  parm.ievent = 3;
  read("Basin water quality\n");
  expect_defaults_but_rates();
  EXPECT_FLOAT_EQ(parm.mumax, 2.0f / 24.0f);
  EXPECT_FLOAT_EQ(parm.rhoq, 0.3f / 24.0f);
}

TEST_F(ReadWwq, MissingFileGivesTheDefaults) {
  units().open(kWwqUnit, "nowhere.wwq");
  readwwq();
  expect_defaults_but_rates();
  EXPECT_FLOAT_EQ(parm.mumax, 2.0f);
}

TEST_F(ReadWwq, CompleteFileIsReadAndConverted) {
  dir_.copy_from(kFixture);
  parm.ievent = 3;
  units().open(kWwqUnit, "basin.wwq");
  readwwq();
  EXPECT_EQ(parm.lao, 2);  // 1 read, always replaced
  EXPECT_EQ(parm.igropt, 3);
  EXPECT_FLOAT_EQ(parm.ai0, 40.0f);
  EXPECT_FLOAT_EQ(parm.ai6, 1.1f);
  EXPECT_FLOAT_EQ(parm.mumax, 1.8f / 24.0f);
  EXPECT_FLOAT_EQ(parm.rhoq, 0.25f / 24.0f);
  EXPECT_FLOAT_EQ(parm.tfact, 0.35f);
  EXPECT_FLOAT_EQ(parm.k_l, 0.06f);  // 1 kJ/(m2 min)
  EXPECT_FLOAT_EQ(parm.k_p, 0.02f);
  EXPECT_FLOAT_EQ(parm.lambda2, 0.05f);
  EXPECT_FLOAT_EQ(parm.chla_subco, 1.2f);
}

TEST_F(ReadWwq, ShortFileKeepsWhatWasReadAndDefaultsTheRest) {
  read("heading\n 1\n 0\n 45.0\n 0.0\n 0.01\n 1.7\n 2.1\n 3.3\n 1.0\n 2.5\n -0.2\n");
  EXPECT_EQ(parm.igropt, 2);
  EXPECT_FLOAT_EQ(parm.ai0, 45.0f);
  EXPECT_FLOAT_EQ(parm.ai1, 0.08f);
  EXPECT_FLOAT_EQ(parm.ai2, 0.01f);
  EXPECT_FLOAT_EQ(parm.mumax, 2.5f);
  EXPECT_FLOAT_EQ(parm.rhoq, 0.3f);  // negative rate takes its default
  EXPECT_FLOAT_EQ(parm.tfact, 0.3f);
}

TEST_F(ReadWwq, LettersForAValueEndTheRun) {
  const InputError e = test::input_error_of([&] { read("heading\n 1\n 2\n 45.0\n many\n"); });
  EXPECT_EQ(e.file(), "basin.wwq");
  EXPECT_EQ(e.line(), 5);
}

}  // namespace
}  // namespace kavo
