// The model's random streams: exact values of the uniform generator, the deviates and the seeds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "climate/climate.h"
#include "helpers/helpers.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

TEST(Aunif, FromSeedOneGives16807) {
  int32_t x = 1;
  const float u = aunif(x);
  EXPECT_EQ(x, 16807);
  EXPECT_EQ(u, 7.826369e-06f);
}

TEST(Aunif, SeedZeroStaysZero) {
  int32_t x = 0;
  for (int n = 0; n < 3; ++n) EXPECT_EQ(aunif(x), 0.0f);
  EXPECT_EQ(x, 0);
}

// Schrage's form must give 16807 x mod (2^31 - 1) exactly, also for seeds next to the modulus
// where a plain 32-bit product would overflow.
TEST(Aunif, MatchesTheModularProductOverTheWholeRange) {
  const int64_t mod = 2147483647;
  const int32_t seeds[] = {1,          2,          127773,     127774,     2836,
                           16807,      1043618065, 1000000000, 2147483646, 2147483645,
                           2147483000, 748932582,  392682216,  64298628};
  for (int32_t s : seeds) {
    int32_t x = s;
    for (int n = 0; n < 50; ++n) {
      const int64_t expect = (16807 * static_cast<int64_t>(x)) % mod;
      aunif(x);
      ASSERT_EQ(x, expect) << "from seed " << s;
    }
  }
}

// The wet/dry stream (slot 1) from its fixed starting seed.
TEST(Aunif, FirstDrawsOfStreamOne) {
  int32_t x = 748932582;
  const int32_t seeds[5] = {908250607, 654188973, 1985280218, 1151200487, 1546409186};
  const float u[5] = {0.42293715f, 0.30463049f, 0.92446816f, 0.53606951f, 0.72010291f};
  for (int n = 0; n < 5; ++n) {
    EXPECT_FLOAT_EQ(aunif(x), u[n]) << "draw " << n + 1;
    EXPECT_EQ(x, seeds[n]) << "draw " << n + 1;
  }
}

TEST(Dstn1, BoxMullerCosineForm) {
  float a = 0.5f, b = 0.0f;
  EXPECT_NEAR(dstn1(a, b), std::sqrt(2.0f * std::log(2.0f)), 1e-6f);
  a = 0.5f;
  b = 0.5f;
  EXPECT_NEAR(dstn1(a, b), -std::sqrt(2.0f * std::log(2.0f)), 1e-5f);
  a = 1.0f;
  b = 0.3f;
  EXPECT_EQ(dstn1(a, b), 0.0f);
}

// The peak-time draw of the storm pattern: seed 8 always gives the same value.
TEST(Atri, SeedEightGivesTheFixedPeakTimeFraction) {
  for (int n = 0; n < 2; ++n) {
    float lo = 0.05f, mode = 0.25f, hi = 0.95f;
    int32_t x = 8;
    const float r = atri(lo, mode, hi, x);
    EXPECT_EQ(x, 134456);
    // u = 6.26e-05 falls below the mode share 0.2 / 0.9: t = 0.05 + sqrt(u 0.9 0.2)
    const double u = 134456 * 4.656612875e-10;
    const double t = 0.05 + std::sqrt(u * 0.9 * 0.2);
    EXPECT_NEAR(r, t * 0.25 / (1.25 / 3.0), 1e-6);
    EXPECT_NEAR(r, 0.032, 0.0005);
  }
}

TEST(Atri, BranchesAndLimits) {
  // lower limit equal to the mode: always the upper branch, t = at3 - (at3 - at1) sqrt(1 - u)
  {
    float lo = 0.2f, mode = 0.2f, hi = 1.0f;
    int32_t x = 748932582;
    const float r = atri(lo, mode, hi, x);
    const double u = 0.42293715;
    const double t = 1.0 - 0.8 * std::sqrt(1.0 - u);
    EXPECT_NEAR(r, t * 0.2 / (1.4 / 3.0), 1e-5);
  }
  // a mode of 0 scales the draw to 0, which becomes 0.001
  {
    float lo = 0.0f, mode = 0.0f, hi = 1.0f;
    int32_t x = 748932582;
    EXPECT_EQ(atri(lo, mode, hi, x), 0.001f);
  }
  // draws that scale to 1 or more become 0.99 (humidity of a saturated month)
  {
    float lo = 1.0f - std::exp(-1.0f), mode = 1.0f, hi = 1.0f;
    int32_t x = 748932582;
    int above = 0;
    for (int n = 0; n < 200; ++n) {
      const float r = atri(lo, mode, hi, x);
      EXPECT_LT(r, 1.0f);
      EXPECT_GT(r, 0.5f);
      if (r == 0.99f) ++above;
    }
    EXPECT_GT(above, 0);
  }
}

struct SeedCase {
  int32_t igen;
  int32_t idg[9];
  int32_t seed[10];  // slots 1..10 after the first uniforms of purposes 2, 3, 8, 9 were drawn
  float rnd2, rnd3, rnd8, rnd9;
};

// Seeds of every HRU after gcycl, without cycling and with cycling code 1.
TEST(Gcycl, SeedsAndStreamOrder) {
  const SeedCase cases[] = {
      {0,
       {1, 2, 3, 4, 5, 6, 7, 8, 9},
       {748932582, 1948832765, 857034417, 67377721, 366304404, 1094585182, 1767585417, 608439319,
        592757081, 1094585182},
       0.90749598f,
       0.39908776f,
       0.28332663f,
       0.27602401f},
      {1,
       {5, 8, 3, 9, 4, 7, 6, 2, 1},
       {111944466, 406502709, 1513681060, 733417014, 1260529750, 1618608510, 676848178, 411523358,
        232807808, 676848178},
       0.19163050f,
       0.70486265f,
       0.18929258f,
       0.05212820f},
  };
  for (const SeedCase& c : cases) {
    test::Counts counts;
    counts.mhru = 3;
    test::fresh_parm(counts);
    parm.igen = c.igen;
    gcycl();
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(parm.idg(k), c.idg[k - 1]) << "igen " << c.igen;
    for (int j = 1; j <= 3; ++j) {
      for (int s = 1; s <= 10; ++s)
        EXPECT_EQ(parm.rndseed(s, j), c.seed[s - 1]) << "igen " << c.igen << " slot " << s;
      EXPECT_FLOAT_EQ(parm.rnd2(j), c.rnd2);
      EXPECT_FLOAT_EQ(parm.rnd3(j), c.rnd3);
      EXPECT_FLOAT_EQ(parm.rnd8(j), c.rnd8);
      EXPECT_FLOAT_EQ(parm.rnd9(j), c.rnd9);
    }
  }
}

// Each call starts the streams afresh; another cycling code gives other seeds.
TEST(Gcycl, RestartsTheStreamsOnEveryCall) {
  test::Counts counts;
  counts.mhru = 2;
  test::fresh_parm(counts);
  parm.igen = 7;
  gcycl();
  const int32_t first = parm.rndseed(1, 2);
  const float r3 = parm.rnd3(2);
  aunif(parm.rndseed(1, 2));
  parm.rnd3(2) = 0.0f;
  gcycl();
  EXPECT_EQ(parm.rndseed(1, 2), first);
  EXPECT_EQ(parm.rnd3(2), r3);
  parm.igen = 8;
  gcycl();
  EXPECT_NE(parm.rndseed(1, 2), first);
  // idg stays a permutation of 1..9 for every cycling code
  for (int32_t g : {2, 3, 50, 999, -4}) {
    parm.igen = g;
    gcycl();
    int seen = 0;
    for (int k = 1; k <= 9; ++k) {
      ASSERT_GE(parm.idg(k), 1);
      ASSERT_LE(parm.idg(k), 9);
      seen |= 1 << parm.idg(k);
    }
    EXPECT_EQ(seen, 0x3FE) << "igen " << g;
  }
}

}  // namespace
}  // namespace kavo
