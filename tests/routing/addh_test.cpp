// The add command: amounts summed, temperature and bacteria mixed by volume, and an output
// slot that is also an input slot keeping both inputs.
#include <gtest/gtest.h>

#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

class Addh : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhyd = 4;
    test::fresh_parm(c);
  }
  // Slot s: water q [m3], temperature t [deg C], bacteria 1000 t and 10 t, and every amount
  // row k holding k + 100 s.
  static void fill(int32_t s, float q, float t) {
    for (int32_t k = 3; k <= parm.mvaro; ++k) parm.varoute(k, s) = k + 100.0f * s;
    parm.varoute(2, s) = q;
    parm.varoute(1, s) = t;
    parm.varoute(18, s) = 1000.0f * t;
    parm.varoute(19, s) = 10.0f * t;
  }
  static void add(int32_t out, int32_t a, int32_t b) {
    parm.ihout = out;
    parm.inum1 = a;
    parm.inum2 = b;
    addh();
  }
};

TEST_F(Addh, SumsAmountsAndMixesConcentrationsByVolume) {
  fill(1, 100.0f, 15.0f);
  fill(2, 300.0f, 5.0f);
  parm.varoute(4, 3) = 99.0f;  // what the output slot held before is replaced
  add(3, 1, 2);
  EXPECT_FLOAT_EQ(parm.varoute(1, 3), 7.5f);
  EXPECT_FLOAT_EQ(parm.varoute(18, 3), 7500.0f);
  EXPECT_FLOAT_EQ(parm.varoute(19, 3), 75.0f);
  EXPECT_FLOAT_EQ(parm.varoute(2, 3), 400.0f);
  for (int32_t k = 3; k <= parm.mvaro; ++k)
    if (k != 18 && k != 19) {
      EXPECT_FLOAT_EQ(parm.varoute(k, 3), 2.0f * k + 300.0f) << k;
    }
}

// An output slot that is one of its inputs keeps both, the mixed rows (temperature, bacteria)
// from the inputs as they were; a slot joined with itself doubles its amounts and keeps its
// concentrations. Daily and hourly records alike.
TEST_F(Addh, OutputIntoItsOwnInputSlotKeepsBoth) {
  for (int32_t out : {1, 2}) {
    fill(1, 100.0f, 15.0f);
    fill(2, 300.0f, 5.0f);
    add(out, 1, 2);
    EXPECT_FLOAT_EQ(parm.varoute(2, out), 400.0f) << out;
    EXPECT_FLOAT_EQ(parm.varoute(1, out), 7.5f) << out;
    EXPECT_FLOAT_EQ(parm.varoute(4, out), 308.0f) << out;
    EXPECT_FLOAT_EQ(parm.varoute(18, out), 7500.0f) << out;
    EXPECT_FLOAT_EQ(parm.varoute(19, out), 75.0f) << out;
  }
  fill(1, 100.0f, 15.0f);
  add(1, 1, 1);
  EXPECT_FLOAT_EQ(parm.varoute(2, 1), 200.0f);
  EXPECT_FLOAT_EQ(parm.varoute(4, 1), 208.0f);
  EXPECT_FLOAT_EQ(parm.varoute(1, 1), 15.0f);
  EXPECT_FLOAT_EQ(parm.varoute(18, 1), 15000.0f);
  EXPECT_FLOAT_EQ(parm.varoute(19, 1), 150.0f);

  parm.ievent = 3;
  for (int32_t out : {1, 2}) {
    fill(1, 100.0f, 15.0f);
    fill(2, 300.0f, 5.0f);
    for (int32_t h = 1; h <= 24; ++h)
      for (int32_t s : {1, 2})
        for (int32_t k = 1; k <= parm.mvaro; ++k) parm.hhvaroute(k, s, h) = parm.varoute(k, s);
    add(out, 1, 2);
    for (int32_t h = 1; h <= 24; ++h) {
      EXPECT_FLOAT_EQ(parm.hhvaroute(2, out, h), 400.0f) << out << " hour " << h;
      EXPECT_FLOAT_EQ(parm.hhvaroute(1, out, h), 7.5f) << out << " hour " << h;
      EXPECT_FLOAT_EQ(parm.hhvaroute(4, out, h), 308.0f) << out << " hour " << h;
      EXPECT_FLOAT_EQ(parm.hhvaroute(18, out, h), 7500.0f) << out << " hour " << h;
      EXPECT_FLOAT_EQ(parm.hhvaroute(19, out, h), 75.0f) << out << " hour " << h;
    }
  }
}

// Edge cases of the mixing threshold (together above 0.1 m3) and of the water floor.
struct MixCase {
  const char* name;
  float q1, q2, t_expected, q_expected;
};

class AddhMix : public Addh, public testing::WithParamInterface<MixCase> {};

TEST_P(AddhMix, Concentrations) {
  const MixCase& c = GetParam();
  fill(1, c.q1, 15.0f);
  fill(2, c.q2, 5.0f);
  add(3, 1, 2);
  EXPECT_FLOAT_EQ(parm.varoute(1, 3), c.t_expected) << c.name;
  EXPECT_FLOAT_EQ(parm.varoute(18, 3), 1000.0f * c.t_expected) << c.name;
  EXPECT_FLOAT_EQ(parm.varoute(2, 3), c.q_expected) << c.name;
  EXPECT_FLOAT_EQ(parm.varoute(3, 3), 306.0f) << c.name;  // amounts are summed regardless
}

INSTANTIATE_TEST_SUITE_P(Cases, AddhMix,
                         testing::Values(MixCase{"both empty", 0.0f, 0.0f, 0.0f, 0.0f},
                                         MixCase{"exactly 0.1 m3", 0.1f, 0.0f, 0.0f, 0.1f},
                                         MixCase{"second empty", 50.0f, 0.0f, 15.0f, 50.0f},
                                         MixCase{"first empty", 0.0f, 50.0f, 5.0f, 50.0f},
                                         MixCase{"negative sum floored", -80.0f, 20.0f, 0.0f,
                                                 0.0f}));

// With hourly routing every hour is joined as the day is.
TEST_F(Addh, HourlyRecordsJoinHourByHour) {
  parm.ievent = 3;
  for (int32_t h = 1; h <= 24; ++h) {
    parm.hhvaroute(2, 1, h) = 10.0f * h;
    parm.hhvaroute(1, 1, h) = 20.0f;
    parm.hhvaroute(6, 1, h) = 1.0f;
    parm.hhvaroute(2, 2, h) = h == 5 ? 0.0f : 30.0f * h;
    parm.hhvaroute(1, 2, h) = 10.0f;
    parm.hhvaroute(6, 2, h) = 2.0f;
  }
  parm.hhvaroute(2, 1, 5) = 0.05f;  // hour 5: 0.05 m3 together, no temperature
  add(2, 1, 2);
  for (int32_t h = 1; h <= 24; ++h) {
    EXPECT_FLOAT_EQ(parm.hhvaroute(6, 2, h), 3.0f) << h;
    if (h == 5) {
      EXPECT_EQ(parm.hhvaroute(1, 2, h), 0.0f);
      EXPECT_FLOAT_EQ(parm.hhvaroute(2, 2, h), 0.05f);
    } else {
      EXPECT_FLOAT_EQ(parm.hhvaroute(1, 2, h), 12.5f) << h;
      EXPECT_FLOAT_EQ(parm.hhvaroute(2, 2, h), 40.0f * h) << h;
    }
  }
}

}  // namespace
}  // namespace kavo
