// Transfer and structure commands: water moved store to store without a store going below 0,
// the source reach's outputs scaled by the share of its outflow left, and the re-aeration of
// a flow passing a structure.
#include <gtest/gtest.h>

#include <string>

#include "common/error.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// Two reaches and two reservoirs; command 1 routes reach 1 into slot 3, command 2 routes
// reach 2 into slot 4, command 3 is the transfer.
void two_reaches() {
  test::Counts c;
  c.msub = 3;
  c.mch = 3;
  c.mres = 2;
  c.mhyd = 6;
  c.ncmdlines = 4;
  test::fresh_parm(c);
  parm.icodes(1) = 2;
  parm.inum1s(1) = 1;
  parm.ihouts(1) = 3;
  parm.icodes(2) = 2;
  parm.inum1s(2) = 2;
  parm.ihouts(2) = 4;
  parm.icodes(3) = 4;
  for (int32_t k = 1; k <= parm.mvaro; ++k) {
    parm.varoute(k, 3) = 10.0f + k;
    parm.varoute(k, 4) = 20.0f + k;
  }
  for (int32_t k = 1; k <= parm.rchdy.extent(1); ++k) parm.rchdy(k, 1) = 2.0f;
}

void command(int32_t from_type, int32_t from, int32_t to_type, int32_t to, float amount,
             int32_t rule) {
  parm.ihout = from_type;
  parm.inum1 = from;
  parm.inum2 = to_type;
  parm.inum3 = to;
  parm.rnum1 = amount;
  parm.inum4 = rule;
}

// Daily and hourly routing alike: the daily slot loses the share in every row, the
// concentration rows as well.
TEST(Transfer, AtMostRuleTakesStorageThenHalvesTheOutflowAndItsSlots) {
  for (int32_t ievent : {0, 3}) {
    two_reaches();
    parm.ievent = ievent;
    parm.rchstor(1) = 1000.0f;
    parm.rchdy(2, 1) = 1.0f;  // [m3/s]: 87400 m3 available
    command(1, 1, 1, 2, 44200.0f, 3);
    transfer();
    EXPECT_FLOAT_EQ(parm.rchstor(1), 0.0f);
    EXPECT_FLOAT_EQ(parm.rchstor(2), 44200.0f);
    EXPECT_FLOAT_EQ(parm.rchdy(2, 1), 0.5f);
    for (int32_t k : {6, 9, 25, 29, 38, 39}) EXPECT_FLOAT_EQ(parm.rchdy(k, 1), 1.0f) << k;
    for (int32_t k : {1, 3, 5, 40}) EXPECT_FLOAT_EQ(parm.rchdy(k, 1), 2.0f) << k;  // inflow rows
    // every row of the reach's route slot, the concentration rows as well; reach 2's unchanged
    for (int32_t k = 1; k <= parm.mvaro; ++k) {
      EXPECT_FLOAT_EQ(parm.varoute(k, 3), 0.5f * (10.0f + k)) << ievent << " " << k;
      EXPECT_FLOAT_EQ(parm.varoute(k, 4), 20.0f + k) << ievent << " " << k;
    }
  }
}

// Each rule and destination: what leaves the source arrives at the destination (or leaves the
// basin), never more than the source holds. Rule 1 above 1 and rule 2 with a negative minimum
// would take more than the source holds: the amount stops at the water available.
struct Case {
  const char* name;
  int32_t from_type, to_type, rule;
  float amount;
  float moved;  // [m3]
};

TEST(Transfer, RulesMoveAtMostTheWaterAvailable) {
  const Case cases[] = {
      {"fraction_of_reservoir", 2, 2, 1, 0.25f, 25000.0f},
      {"fraction_above_one", 2, 1, 1, 1.5f, 100000.0f},
      {"all_but_minimum", 2, 1, 2, 30000.0f, 70000.0f},
      {"minimum_at_available", 2, 2, 2, 100000.0f, 0.0f},
      {"minimum_above_available", 2, 2, 2, 150000.0f, 0.0f},
      {"negative_minimum", 2, 2, 2, -5.0e4f, 100000.0f},
      {"at_most_zero", 2, 2, 3, 0.0f, 0.0f},
      {"unknown_rule", 2, 2, 4, 10.0f, 0.0f},
      {"out_of_basin", 2, 3, 3, 40000.0f, 40000.0f},
      {"reach_fraction_above_one", 1, 2, 1, 3.0f, 100000.0f},
      {"reach_all_but_minimum", 1, 1, 2, 90000.0f, 10000.0f},
  };
  for (const Case& c : cases) {
    two_reaches();
    parm.res_vol(1) = 100000.0f;
    parm.res_vol(2) = 500.0f;
    parm.rchstor(1) = 13600.0f;
    parm.rchdy(2, 1) = 1.0f;  // reach 1: 86400 + 13600 = 100000 m3 available
    parm.rchstor(2) = 700.0f;
    command(c.from_type, 1, c.to_type, 2, c.amount, c.rule);
    transfer();
    const float left =
        c.from_type == 2 ? parm.res_vol(1) : parm.rchstor(1) + parm.rchdy(2, 1) * 86400.0f;
    EXPECT_NEAR(left, 100000.0f - c.moved, 0.01f) << c.name;
    EXPECT_GE(parm.res_vol(1), 0.0f) << c.name;
    EXPECT_GE(parm.rchstor(1), 0.0f) << c.name;
    EXPECT_GE(parm.rchdy(2, 1), 0.0f) << c.name;
    for (int32_t k = 1; k <= parm.mvaro; ++k) EXPECT_GE(parm.varoute(k, 3), 0.0f) << c.name;
    const float gained = c.to_type == 1   ? parm.rchstor(2) - 700.0f
                         : c.to_type == 2 ? parm.res_vol(2) - 500.0f
                                          : 0.0f;
    EXPECT_NEAR(gained, c.to_type == 3 ? 0.0f : c.moved, 0.01f) << c.name;
  }
}

TEST(Transfer, ReachEdgeDays) {
  // storage covers the amount: the outputs stay as they are
  two_reaches();
  parm.rchstor(1) = 5000.0f;
  parm.rchdy(2, 1) = 1.0f;
  command(1, 1, 2, 1, 3000.0f, 3);
  transfer();
  EXPECT_FLOAT_EQ(parm.rchstor(1), 2000.0f);
  EXPECT_FLOAT_EQ(parm.res_vol(1), 3000.0f);
  EXPECT_FLOAT_EQ(parm.rchdy(2, 1), 1.0f);
  EXPECT_FLOAT_EQ(parm.varoute(7, 3), 17.0f);

  // no outflow to speak of: the reach's outflow rows and route slots become 0
  two_reaches();
  parm.rchstor(1) = 5000.0f;
  parm.rchdy(2, 1) = 0.000001f;
  command(1, 1, 2, 1, 3000.0f, 3);
  transfer();
  EXPECT_FLOAT_EQ(parm.rchstor(1), 2000.0f);
  EXPECT_FLOAT_EQ(parm.rchdy(2, 1), 0.0f);
  EXPECT_FLOAT_EQ(parm.rchdy(38, 1), 0.0f);
  for (int32_t k = 1; k <= parm.mvaro; ++k) EXPECT_FLOAT_EQ(parm.varoute(k, 3), 0.0f) << k;

  // source and destination the same reach: the storage gains and gives back the water
  two_reaches();
  parm.rchstor(1) = 100.0f;
  parm.rchdy(2, 1) = 1.0f;
  command(1, 1, 1, 1, 50000.0f, 3);
  transfer();
  EXPECT_FLOAT_EQ(parm.rchstor(1), 100.0f);
  EXPECT_FLOAT_EQ(parm.rchdy(2, 1), 1.0f);
  EXPECT_FLOAT_EQ(parm.varoute(2, 3), 12.0f);
}

TEST(Transfer, NumbersOutsideTheArraysStopTheRunAtStartUp) {
  two_reaches();
  parm.icodes(4) = 0;
  parm.ihouts(3) = 1;
  parm.inum1s(3) = 1;
  parm.inum2s(3) = 2;
  parm.inum3s(3) = 2;
  EXPECT_NO_THROW(check_transfers());
  parm.inum3s(3) = 3;  // two reservoirs
  const InputError e = test::input_error_of(check_transfers);
  EXPECT_NE(std::string(e.what()).find("command 3 transfers to reservoir 3"), std::string::npos)
      << e.what();
  parm.inum3s(3) = 1;
  parm.ihouts(3) = 1;
  parm.inum1s(3) = 0;
  const InputError f = test::input_error_of(check_transfers);
  EXPECT_NE(std::string(f.what()).find("from reach 0"), std::string::npos) << f.what();
  parm.inum1s(3) = 1;
  parm.inum2s(3) = 3;  // out of the basin: the destination number is not used
  parm.inum3s(3) = 99;
  EXPECT_NO_THROW(check_transfers());
}

// Slot 1 into slot 2 at 20 deg C: saturation 9.0923 mg/L with the polynomial summed term by
// term in single precision, where its large terms cancel (9.0925 in 8-byte arithmetic); 5 mg/L
// with a coefficient of 2 closes half the deficit.
TEST(Structure, ReaeratesTowardsSaturation) {
  struct Row {
    const char* name;
    float q, oxygen, coefficient;
    float out, soxy;
  };
  const Row rows[] = {
      {"coefficient_2", 1000.0f, 5.0f, 2.0f, 7.04615f, 9.09230f},
      {"coefficient_below_1", 1000.0f, 5.0f, 0.5f, 5.0f, 9.09230f},
      {"above_saturation", 1000.0f, 15.0f, 4.0f, 10.56923f, 9.09230f},
      {"negative_oxygen", 1000.0f, -1.0f, 1.0f, 0.0f, 9.09230f},
      {"no_water", 0.001f, 5.0f, 2.0f, 0.0f, 0.0f},
  };
  for (const Row& r : rows) {
    test::fresh_parm();
    for (int32_t k = 1; k <= parm.mvaro; ++k) parm.varoute(k, 1) = 100.0f + k;
    parm.varoute(1, 1) = 20.0f;
    parm.varoute(2, 1) = r.q;
    parm.varoute(17, 1) = r.oxygen;
    parm.inum1 = 1;
    parm.ihout = 2;
    parm.rnum1 = r.coefficient;
    structure();
    EXPECT_NEAR(parm.varoute(17, 2), r.out, 2e-5f) << r.name;
    EXPECT_NEAR(parm.soxy, r.soxy, 2e-5f) << r.name;
    for (int32_t k = 1; k <= parm.mvaro; ++k)
      if (k != 17) {
        EXPECT_FLOAT_EQ(parm.varoute(k, 2), parm.varoute(k, 1)) << r.name << k;
      }
  }
}

}  // namespace
}  // namespace kavo
