// The model's own random numbers: the minimal-standard uniform generator, normal and triangular
// deviates, and the starting seeds of every HRU's random streams.
#include <algorithm>
#include <cmath>

#include "helpers/helpers.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Starting seeds of stream slots 1..9, the same for every HRU.
constexpr int32_t kStartSeed[9] = {748932582,  1985072130, 1631331038, 67377721, 366304404,
                                   1094585182, 1767585417, 1980520317, 392682216};
// Seed of the sequence that cycles the starting seeds when igen is not 0.
constexpr int32_t kCycleSeed = 64298628;

}  // namespace

// Minimal-standard multiplicative congruential generator (multiplier 16807, modulus 2^31 - 1),
// in Schrage's form so that 32-bit integer arithmetic never overflows; x1 gets the next seed.
float aunif(int32_t& x1) {
  const int32_t k = x1 / 127773;
  x1 = 16807 * (x1 - k * 127773) - 2836 * k;
  if (x1 < 0) x1 += 2147483647;
  return static_cast<float>(static_cast<double>(x1) * 4.656612875e-10);
}

// Standard normal deviate from two uniforms (Box-Muller, cosine form).
float dstn1(float& rn1, float& rn2) {
  return std::sqrt(-2.0f * std::log(rn1)) * std::cos(6.283185f * rn2);
}

// The standard normal deviates of the skewed-normal rainfall correction into pcp_dev: a first
// uniform, then 12 x 1000 draws from a copy of `seed`, each deviate from the uniform before it
// and the new one; the seed itself is not advanced.
void pcp_correction_deviates(int32_t seed) {
  int32_t x = seed;
  float r6 = aunif(x);
  for (int32_t n = 1; n <= 12000; ++n) {
    float xr = aunif(x);
    parm.pcp_dev(n) = dstn1(r6, xr);
    r6 = xr;
  }
  parm.pcp_dev_seed = seed;
}

// Triangular deviate between at1 and at3 with mode at2, scaled so that its mean is at2 and held
// within 0.001..0.99; the seed at4i is advanced by one draw.
float atri(float& at1, float& at2, float& at3, int32_t& at4i) {
  const float u3 = aunif(at4i);
  const float rn = at3 - at1;
  const float b = at2 - at1;
  const float c = (2.0f / rn) * b * 0.5f;  // share of the triangle below the mode
  float tt;
  if (u3 <= c) {
    tt = at1 + std::sqrt(std::max(0.0f, u3 * rn * b));
  } else {
    const float d = at3 - at2;
    tt = at3 - std::sqrt(std::max(0.0f, d * d - d * (u3 * rn - b)));
  }
  const float amn = (at1 + at2 + at3) / 3.0f;
  float r = tt * at2 / amn;
  if (r >= 1.0f) r = 0.99f;
  if (r <= 0.0f) r = 0.001f;
  return r;
}

// Starting seeds of the ten streams of every HRU and the purpose-to-stream order idg; when igen
// is not 0 the seeds are advanced along a fixed sequence and idg is shuffled, so that each igen
// gives its own reproducible weather.
void gcycl() {
  // -- purposes use their own slots
  for (int32_t k = 1; k <= 9; ++k) parm.idg(k) = k;

  // -- fixed starting seeds
  for (int32_t j = 1; j <= parm.mhru; ++j)
    for (int32_t k = 1; k <= 9; ++k) parm.rndseed(k, j) = kStartSeed[k - 1];

  // -- cycled seeds and shuffled stream order
  if (parm.igen != 0) {
    int32_t rn = kCycleSeed;
    for (int32_t k = 1; k <= 9; ++k) {
      const float u = aunif(rn);
      const int32_t n = static_cast<int32_t>(static_cast<float>(parm.igen) * 100.0f * u);
      for (int32_t ii = 1; ii <= n; ++ii) aunif(rn);
      for (int32_t j = 1; j <= parm.mhru; ++j) parm.rndseed(k, j) = rn;
    }
    for (int32_t k = 9; k >= 1; --k) {
      const int32_t t = parm.idg(k);
      // a uniform that rounds to 1.0 would give k + 1; keep the pick within 1..k
      const int32_t m = std::min(k, static_cast<int32_t>(static_cast<float>(k) * aunif(rn) + 1.0f));
      parm.idg(k) = parm.idg(m);
      parm.idg(m) = t;
    }
  }

  // -- slot 10 (sub-daily storm pattern) starts from the irrigation stream's seed
  for (int32_t j = 1; j <= parm.mhru; ++j) parm.rndseed(10, j) = parm.rndseed(parm.idg(6), j);

  // -- first uniforms of the streams that draw normal deviates
  for (int32_t j = 1; j <= parm.mhru; ++j) {
    parm.rnd2(j) = aunif(parm.rndseed(parm.idg(2), j));
    parm.rnd3(j) = aunif(parm.rndseed(parm.idg(3), j));
    parm.rnd8(j) = aunif(parm.rndseed(parm.idg(8), j));
    parm.rnd9(j) = aunif(parm.rndseed(parm.idg(9), j));
  }
}

}  // namespace kavo
