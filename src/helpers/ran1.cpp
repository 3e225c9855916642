// Random deviates of the calibration tools: the uniform generator ran1 (three linear
// congruential generators and a 97-entry shuffle table, RAN1 of Press et al., Numerical
// Recipes, 1st edition) and the normal generator gasdev (the polar method, GASDEV of the same
// book). Their state (ix1, ix2, ix3, rqq, iff, iset, gset) lives in parm for the whole process:
// no reset routine touches it, so a model re-run never restarts the sequence.
#include <cmath>
#include <string>

#include "common/error.h"
#include "helpers/helpers.h"
#include "state/parm.h"

namespace kavo {

namespace {

// The three generators: multiplier, increment, modulus.
constexpr int32_t kM1 = 259200, kIa1 = 7141, kIc1 = 54773;
constexpr int32_t kM2 = 134456, kIa2 = 8121, kIc2 = 28411;
constexpr int32_t kM3 = 243000, kIa3 = 4561, kIc3 = 51349;
// 1/m1 and 1/m2 taken in single precision, as the generator defines them.
constexpr double kRm1 = static_cast<double>(1.0f / static_cast<float>(kM1));
constexpr double kRm2 = static_cast<double>(1.0f / static_cast<float>(kM2));

// Seeds the generator is built for: 54773 - seed must lie in 0 .. 2^31 - 1, so that every
// state stays non-negative and the table index within 1..97.
constexpr int64_t kSeedLowest = static_cast<int64_t>(kIc1) - 2147483647;
constexpr int64_t kSeedHighest = kIc1;

// One shuffle-table entry from the current states [0, 1).
double entry() {
  return (static_cast<double>(parm.ix1) + static_cast<double>(parm.ix2) * kRm2) * kRm1;
}

}  // namespace

// Uniform deviate in [0, 1). A negative seed (or the first call of the process) restarts the
// generator from the seed and sets the seed to 1; any other seed only continues the sequence.
double ran1(int32_t& idum) {
  // 1. initialisation: the three states from the seed, then the 97 table entries
  if (idum < 0 || parm.iff == 0) {
    if (idum < kSeedLowest || idum > kSeedHighest)
      throw InputError("the seed " + std::to_string(idum) +
                       " of the calibration tools' random deviates lies outside " +
                       std::to_string(kSeedLowest) + " to " + std::to_string(kSeedHighest));
    parm.iff = 1;
    parm.ix1 = (kIc1 - idum) % kM1;
    parm.ix1 = (kIa1 * parm.ix1 + kIc1) % kM1;
    parm.ix2 = parm.ix1 % kM2;
    parm.ix1 = (kIa1 * parm.ix1 + kIc1) % kM1;
    parm.ix3 = parm.ix1 % kM3;
    for (int32_t j = 1; j <= 97; ++j) {
      parm.ix1 = (kIa1 * parm.ix1 + kIc1) % kM1;
      parm.ix2 = (kIa2 * parm.ix2 + kIc2) % kM2;
      parm.rqq(j) = entry();
    }
    idum = 1;
  }

  // 2. advance the three generators
  parm.ix1 = (kIa1 * parm.ix1 + kIc1) % kM1;
  parm.ix2 = (kIa2 * parm.ix2 + kIc2) % kM2;
  parm.ix3 = (kIa3 * parm.ix3 + kIc3) % kM3;

  // 3., 4. the third picks the entry handed out, which is refilled from the first two
  const int32_t j = 1 + (97 * parm.ix3) / kM3;
  const double u = parm.rqq(j);
  parm.rqq(j) = entry();
  return u;
}

// Standard normal deviate by the polar method: each pair of uniforms inside the unit circle
// gives two deviates; the second is kept for the next call. A pair at the centre (r = 0, where
// ln r is undefined) is drawn again like one outside the circle.
double gasdev(int32_t& idum) {
  // 1. the deviate kept from the last pair
  if (parm.iset == 1) {
    parm.iset = 0;
    return parm.gset;
  }

  // 2. a pair of uniforms in (-1, 1) inside the unit circle, not at its centre
  double y1 = 0.0, y2 = 0.0, r = 0.0;
  do {
    y1 = 2.0 * ran1(idum) - 1.0;
    y2 = 2.0 * ran1(idum) - 1.0;
    r = y1 * y1 + y2 * y2;
  } while (r >= 1.0 || r == 0.0);

  // 3. Box-Muller factor; y1 is kept, y2 returned
  const double fac = std::sqrt(-2.0 * std::log(r) / r);
  parm.gset = y1 * fac;
  parm.iset = 1;
  return y2 * fac;
}

}  // namespace kavo
