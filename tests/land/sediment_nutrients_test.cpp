// Sediment-attached nutrients: the enrichment ratio and its cap, and the organic N and the
// organic and mineral P that leave layer 1 with the sediment, balanced against the pools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "land/nutrients.h"
#include "land/soil_profile.h"
#include "state/parm.h"

namespace kavo {
namespace {

int32_t hru_form = 0;

// The enrichment ratio follows 0.78 cy^-0.2468 and never exceeds 3.5; a yield below 1e-4 t is
// dropped and gives no ratio.
TEST(Enrsb, RatioAndCap) {
  test::soil_profile();
  parm.surfq(1) = 10.0f;  // 100 ha x 10 mm
  float top = 0.0f;
  for (float sed = 1e-5f; sed < 1e5f; sed *= 1.7f) {
    parm.sedyld(1) = sed;
    enrsb(hru_form);
    top = std::max(top, parm.enratio);
    EXPECT_LE(parm.enratio, 3.5f);
    if (sed < 1e-4f) {
      EXPECT_EQ(parm.sedyld(1), 0.0f);
      EXPECT_EQ(parm.enratio, 0.0f);
    }
  }
  EXPECT_EQ(top, 3.5f);  // small concentrations reach the cap

  parm.sedyld(1) = 500.0f;  // cy = 0.1 x 500 / 1000 = 0.05
  enrsb(hru_form);
  EXPECT_NEAR(parm.enratio, 0.78 * std::pow(0.05, -0.2468), 1e-5);
}

// Organic N: the load is 0.001 x concentration x ratio x sediment per ha; the three pools
// lose it in proportion and exactly the load leaves them.
TEST(Orgn, LoadLeavesThePools) {
  test::soil_profile();
  parm.sedyld(1) = 200.0f;
  parm.enratio = 1.8f;
  const float x0 = parm.sol_orgn(1, 1) + parm.sol_aorgn(1, 1) + parm.sol_fon(1, 1);
  const float fon0 = parm.sol_fon(1, 1);
  orgn(hru_form);
  const float w = 1.4f * 10.0f / 100.0f;
  EXPECT_NEAR(parm.sedorgn(1), 0.001f * (x0 * 1.8f / w) * 200.0f / 100.0f, 1e-6f);
  const float x1 = parm.sol_orgn(1, 1) + parm.sol_aorgn(1, 1) + parm.sol_fon(1, 1);
  EXPECT_NEAR(x0 - x1, parm.sedorgn(1), 1e-5f);
  EXPECT_NEAR(parm.sol_fon(1, 1) / fon0, x1 / x0, 1e-5f);  // proportional loss

  // the HRU file's ratio replaces the computed one when it is above 0.001, below 1 too
  struct Case {
    float given, used;
  };
  for (const Case c : {Case{3.6f, 3.6f}, Case{0.5f, 0.5f}, Case{0.0011f, 0.0011f},
                       Case{0.001f, 1.8f}, Case{0.0f, 1.8f}}) {
    test::soil_profile();
    parm.sedyld(1) = 200.0f;
    parm.enratio = 1.8f;
    parm.erorgn(1) = c.given;
    orgn(hru_form);
    EXPECT_NEAR(parm.sedorgn(1), 0.001f * (x0 * c.used / w) * 200.0f / 100.0f, 1e-6f * c.used)
        << "ratio given " << c.given;
  }
}

// A load larger than the pools takes all of them and no more.
TEST(Orgn, LoadLargerThanThePools) {
  test::soil_profile();
  parm.sedyld(1) = 1e6f;
  parm.enratio = 3.5f;
  const float x0 = parm.sol_orgn(1, 1) + parm.sol_aorgn(1, 1) + parm.sol_fon(1, 1);
  orgn(hru_form);
  EXPECT_NEAR(parm.sedorgn(1), x0, 1e-5f * x0);
  EXPECT_EQ(parm.sol_orgn(1, 1), 0.0f);
  EXPECT_EQ(parm.sol_aorgn(1, 1), 0.0f);
  EXPECT_EQ(parm.sol_fon(1, 1), 0.0f);
}

// Phosphorus: the loads split by the pools' shares and exactly what leaves the pools is
// reported, also when the load exceeds them.
TEST(Psed, LoadsLeaveThePools) {
  for (float sed : {150.0f, 1e6f}) {
    test::soil_profile();
    parm.sedyld(1) = sed;
    parm.enratio = 2.0f;
    const float o0 = parm.sol_orgp(1, 1) + parm.sol_fop(1, 1);
    const float a0 = parm.sol_actp(1, 1), s0 = parm.sol_stap(1, 1);
    psed(hru_form);
    const float o1 = parm.sol_orgp(1, 1) + parm.sol_fop(1, 1);
    EXPECT_NEAR(o0 - o1, parm.sedorgp(1), 1e-5f) << sed;
    EXPECT_NEAR(a0 - parm.sol_actp(1, 1), parm.sedminpa(1), 1e-5f);
    EXPECT_NEAR(s0 - parm.sol_stap(1, 1), parm.sedminps(1), 1e-5f);
    if (sed < 1000.0f) {
      const float t = o0 + a0 + s0;
      const float p = 0.001f * (t * 2.0f / 0.14f) * sed / 100.0f;
      EXPECT_NEAR(parm.sedorgp(1) + parm.sedminpa(1) + parm.sedminps(1), p, 1e-5f);
      EXPECT_NEAR(parm.sedminpa(1) / p, a0 / t, 1e-5f);
    } else {
      EXPECT_EQ(parm.sol_actp(1, 1), 0.0f);
      EXPECT_EQ(parm.sol_stap(1, 1), 0.0f);
      EXPECT_LE(parm.sedorgp(1), o0 * (1.0f + 1e-5f));
    }
  }
}

// The HRU file's phosphorus enrichment ratio replaces the computed one when it is above
// 0.001, below 1 too.
TEST(Psed, GivenEnrichmentRatio) {
  struct Case {
    float given, used;
  };
  for (const Case c : {Case{3.0f, 3.0f}, Case{0.5f, 0.5f}, Case{0.0011f, 0.0011f},
                       Case{0.001f, 2.0f}, Case{0.0f, 2.0f}}) {
    test::soil_profile();
    parm.sedyld(1) = 150.0f;
    parm.enratio = 2.0f;
    parm.erorgp(1) = c.given;
    const float t =
        parm.sol_orgp(1, 1) + parm.sol_fop(1, 1) + parm.sol_actp(1, 1) + parm.sol_stap(1, 1);
    psed(hru_form);
    const float p = 0.001f * (t * c.used / 0.14f) * 150.0f / 100.0f;
    EXPECT_NEAR(parm.sedorgp(1) + parm.sedminpa(1) + parm.sedminps(1), p, 1e-5f * p + 1e-9f)
        << "ratio given " << c.given;
  }
}

// Phosphorus pools summing to 0.001 kg/ha or less lose nothing.
TEST(Psed, NearlyEmptyPoolsLoseNothing) {
  test::soil_profile();
  parm.sol_orgp(1, 1) = 0.0003f;
  parm.sol_fop(1, 1) = 0.0002f;
  parm.sol_actp(1, 1) = 0.0003f;
  parm.sol_stap(1, 1) = 0.0002f;
  parm.sedyld(1) = 500.0f;
  parm.enratio = 3.0f;
  psed(hru_form);
  EXPECT_EQ(parm.sedorgp(1) + parm.sedminpa(1) + parm.sedminps(1), 0.0f);
  EXPECT_EQ(parm.sol_actp(1, 1), 0.0003f);
}

// Organic P pools of 0.001 kg/ha or less are not drawn on, yet the organic share of the load is
// still reported: that load leaves no pool (the model's own rule, kept). The mineral loads
// still balance.
TEST(Psed, SmallOrganicPoolsAreNotDrawnOn) {
  test::soil_profile();
  parm.sol_orgp(1, 1) = 0.0006f;
  parm.sol_fop(1, 1) = 0.0003f;
  parm.sedyld(1) = 300.0f;
  parm.enratio = 2.0f;
  const float a0 = parm.sol_actp(1, 1);
  psed(hru_form);
  EXPECT_GT(parm.sedorgp(1), 0.0f);
  EXPECT_EQ(parm.sol_orgp(1, 1), 0.0006f);
  EXPECT_EQ(parm.sol_fop(1, 1), 0.0003f);
  EXPECT_NEAR(a0 - parm.sol_actp(1, 1), parm.sedminpa(1), 1e-6f);
}

}  // namespace
}  // namespace kavo
