// The calibration tools' random deviates: exact uniform values from a seed, restarts and
// continuation, the kept normal deviate, the r = 0 redraw, and a state that no reset touches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "common/error.h"
#include "helpers/helpers.h"
#include "state/parm.h"
#include "state/state.h"
#include "support/test_support.h"

namespace kavo {
namespace {

class Ran1 : public ::testing::Test {
 protected:
  void SetUp() override { test::fresh_parm(); }
};

// The first deviates of seed -1969 (the search's default seed), worked out from the three
// generators and the shuffle table; the restart sets the seed to 1.
TEST_F(Ran1, SeedMinus1969GivesTheGeneratorsSequence) {
  int32_t seed = -1969;
  const double want[] = {0.05181817569521983, 0.8342829614076017, 0.7999213187699618,
                         0.8204231477847665, 0.49258062739707725};
  EXPECT_EQ(ran1(seed), want[0]);
  EXPECT_EQ(seed, 1);
  for (int k = 1; k < 5; ++k) EXPECT_EQ(ran1(seed), want[k]) << k;
  EXPECT_EQ(seed, 1);
}

// A negative seed restarts: the same seed twice gives the same sequence, whatever was drawn in
// between; a positive seed only continues, and the first call of the process initialises even
// from seed 0.
TEST_F(Ran1, RestartsOnlyOnANegativeSeedOrTheFirstCall) {
  int32_t seed = -7;
  std::vector<double> first;
  for (int k = 0; k < 200; ++k) first.push_back(ran1(seed));
  int32_t other = -12345;
  ran1(other);
  seed = -7;
  for (int k = 0; k < 200; ++k) ASSERT_EQ(ran1(seed), first[k]) << k;

  // continuing with another positive value changes nothing
  int32_t a = -3, b = 1;
  const double u1 = ran1(a);
  (void)u1;
  std::vector<double> cont;
  for (int k = 0; k < 5; ++k) cont.push_back(ran1(b));
  a = -3;
  ran1(a);
  int32_t c = 999;
  for (int k = 0; k < 5; ++k) EXPECT_EQ(ran1(c), cont[k]);

  // first call of the process (fresh state) with seed 0 initialises from 0
  test::fresh_parm();
  int32_t zero = 0;
  const double z = ran1(zero);
  EXPECT_EQ(zero, 1);
  int32_t again = 0;
  test::fresh_parm();
  EXPECT_EQ(ran1(again), z);
}

// Every deviate lies in [0, 1), also the largest entry the generators can make
// (ix1 = 259199, ix2 = 134455 after the advance): 222786 and 15212 advance to those.
TEST_F(Ran1, DeviatesStayBelowOne) {
  int32_t seed = -1;
  for (int k = 0; k < 20000; ++k) {
    const double u = ran1(seed);
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
  parm.ix1 = 222786;
  parm.ix2 = 15212;
  ran1(seed);
  EXPECT_EQ(parm.ix1, 259199);
  EXPECT_EQ(parm.ix2, 134455);
  double largest = 0.0;
  for (int32_t j = 1; j <= 97; ++j) largest = std::max(largest, parm.rqq(j));
  EXPECT_EQ(largest, 0.9999999979923389);
}

// A seed outside the range the generator is built for ends the run naming the seed instead of
// making negative states and a table index outside 1..97.
TEST_F(Ran1, RejectsSeedsOutsideItsRange) {
  for (int32_t bad : {54774, 2147483647, -2147428875, INT32_MIN}) {
    test::fresh_parm();
    int32_t s = bad;
    const InputError e = test::input_error_of([&] { ran1(s); });
    EXPECT_NE(std::string(e.what()).find(std::to_string(bad)), std::string::npos) << e.what();
  }
  for (int32_t good : {54773, -2147428874}) {
    test::fresh_parm();
    int32_t s = good;
    const double u = ran1(s);
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
  }
}

// The model's reset routines, which every re-run calls, leave the sequence alone: the same
// draws with the four resets in between give the same deviates, the kept normal one included.
TEST_F(Ran1, StateOutlivesTheResetsOfARerun) {
  auto draws = [](bool resets) {
    test::fresh_parm();
    int32_t seed = -1969;
    std::vector<double> v;
    for (int k = 0; k < 5; ++k) v.push_back(ran1(seed));
    v.push_back(gasdev(seed));
    if (resets) {
      zero0();
      zero1();
      zero2();
      zeroini();
    }
    v.push_back(gasdev(seed));
    for (int k = 0; k < 5; ++k) v.push_back(ran1(seed));
    return v;
  };
  EXPECT_EQ(draws(true), draws(false));
}

// gasdev: from seed -1 the polar pairs; every second call returns the deviate kept from the
// pair without drawing.
TEST_F(Ran1, GasdevAlternatesAndKeepsTheSecondDeviate) {
  int32_t seed = -1;
  const double want[] = {-1.1475272727615096, -0.38369655026148874, 0.9040268565982713,
                         0.3489713732063724};
  EXPECT_DOUBLE_EQ(gasdev(seed), want[0]);
  const int32_t ix1 = parm.ix1, ix2 = parm.ix2, ix3 = parm.ix3;
  EXPECT_DOUBLE_EQ(gasdev(seed), want[1]);
  EXPECT_EQ(parm.ix1, ix1);
  EXPECT_EQ(parm.ix2, ix2);
  EXPECT_EQ(parm.ix3, ix3);
  EXPECT_DOUBLE_EQ(gasdev(seed), want[2]);
  EXPECT_DOUBLE_EQ(gasdev(seed), want[3]);
}

// A pair at the centre of the circle (both uniforms 0.5, r = 0) is drawn again, like a pair
// outside it: the deviate comes from the next two uniforms.
TEST_F(Ran1, GasdevDrawsAgainAtTheCentre) {
  auto next_ix3 = [](int32_t ix3) { return (4561 * ix3 + 51349) % 243000; };
  // a seed whose next two draws take different table entries and whose third and fourth
  // uniforms lie inside the circle
  for (int32_t start = -1; start > -100; --start) {
    test::fresh_parm();
    int32_t seed = start;
    ran1(seed);
    const int32_t ix3a = next_ix3(parm.ix3), ix3b = next_ix3(ix3a);
    const int32_t ja = 1 + 97 * ix3a / 243000, jb = 1 + 97 * ix3b / 243000;
    if (ja == jb) continue;
    parm.rqq(ja) = 0.5;
    parm.rqq(jb) = 0.5;
    // the four uniforms, from a copy of the state
    const int32_t s1 = parm.ix1, s2 = parm.ix2, s3 = parm.ix3;
    const std::vector<double> table(parm.rqq.begin(), parm.rqq.end());
    EXPECT_EQ(ran1(seed), 0.5);
    EXPECT_EQ(ran1(seed), 0.5);
    const double y1 = 2.0 * ran1(seed) - 1.0;
    const double y2 = 2.0 * ran1(seed) - 1.0;
    parm.ix1 = s1;
    parm.ix2 = s2;
    parm.ix3 = s3;
    for (int32_t j = 1; j <= 97; ++j) parm.rqq(j) = table[static_cast<size_t>(j - 1)];
    const double r = y1 * y1 + y2 * y2;
    if (r >= 1.0) continue;
    const double fac = std::sqrt(-2.0 * std::log(r) / r);
    EXPECT_DOUBLE_EQ(gasdev(seed), y2 * fac);
    EXPECT_DOUBLE_EQ(parm.gset, y1 * fac);
    return;
  }
  FAIL() << "no seed found";
}

}  // namespace
}  // namespace kavo
