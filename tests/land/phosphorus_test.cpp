// Phosphorus cycle: the mineral P pools' exchange conserves each layer's P, stands still at
// equilibrium, and the soluble P losses of the top layer are bounded and balanced.
#include <gtest/gtest.h>

#include <vector>

#include "land/nutrients.h"
#include "land/soil_profile.h"
#include "state/parm.h"

namespace kavo {
namespace {

float mineral_p(int32_t l) {
  return parm.sol_solp(l, 1) + parm.sol_actp(l, 1) + parm.sol_stap(l, 1);
}

// Each layer keeps its mineral P; the reported flows are the pool changes; layer 1 worked.
TEST(Pminrl, EachLayerKeepsItsMineralPhosphorus) {
  test::soil_profile();
  std::vector<float> p0, sta0, sol0;
  for (int32_t l = 1; l <= 4; ++l) {
    p0.push_back(mineral_p(l));
    sta0.push_back(parm.sol_stap(l, 1));
    sol0.push_back(parm.sol_solp(l, 1));
  }
  pminrl();
  float to_stable = 0.0f, from_solution = 0.0f;
  for (int32_t l = 1; l <= 4; ++l) {
    EXPECT_NEAR(mineral_p(l), p0[l - 1], 1e-6f * p0[l - 1]) << "layer " << l;
    to_stable += parm.sol_stap(l, 1) - sta0[l - 1];
    from_solution += sol0[l - 1] - parm.sol_solp(l, 1);
  }
  EXPECT_NEAR(parm.roctl, to_stable, 1e-5f);
  EXPECT_NEAR(parm.rmp1tl, from_solution, 1e-5f);
  EXPECT_NEAR(parm.wshd_pas, 0.5f * parm.roctl, 1e-9f);
  EXPECT_NEAR(parm.wshd_pal, 0.5f * parm.rmp1tl, 1e-9f);

  // layer 1: solution 0.08 below equilibrium with 0.16 active (ratio 2/3): the full flow back
  // to solution; active 0.16 against stable 0.6: 0.0006 x 0.04 to the stable pool
  const double back = 0.08 - 0.4 / 0.6 * 0.16;
  const double roc = 0.0006 * (4.0 * 0.16 - 0.6);
  EXPECT_NEAR(parm.sol_solp(1, 1), 0.08 - back, 1e-7);
  EXPECT_NEAR(parm.sol_stap(1, 1), 0.6 + roc, 1e-7);
  EXPECT_NEAR(parm.sol_actp(1, 1), 0.16 + back - roc, 1e-7);
}

// At equilibrium (solution = ratio x active, stable = 4 x active) nothing moves; a stable pool
// above equilibrium flows back at a tenth of the rate, a solution above it at a tenth too.
TEST(Pminrl, EquilibriumAndSlowDirections) {
  test::soil_profile();
  const float rto = 0.4f / 0.6f;
  parm.sol_actp(2, 1) = 3.0f;
  parm.sol_solp(2, 1) = rto * 3.0f;
  parm.sol_stap(2, 1) = 12.0f;
  parm.sol_actp(3, 1) = 3.0f;
  parm.sol_solp(3, 1) = rto * 3.0f + 1.0f;
  parm.sol_stap(3, 1) = 22.0f;
  const float solp2 = parm.sol_solp(2, 1);
  pminrl();
  EXPECT_EQ(parm.sol_solp(2, 1), solp2);
  EXPECT_EQ(parm.sol_actp(2, 1), 3.0f);
  EXPECT_EQ(parm.sol_stap(2, 1), 12.0f);
  EXPECT_NEAR(parm.sol_solp(3, 1), rto * 3.0f + 0.9f, 1e-6f);
  EXPECT_NEAR(parm.sol_stap(3, 1), 22.0f - 0.1f * 0.0006f * 10.0f, 1e-6f);
}

TEST(Pminrl, UnreportedYearLeavesTheSums) {
  test::soil_profile();
  parm.curyr = 1;
  parm.nyskip = 1;
  const float solp1 = parm.sol_solp(1, 1);
  pminrl();
  parm.surfq(1) = 10.0f;
  parm.sol_prk(1, 1) = 5.0f;
  solp();
  EXPECT_NE(parm.sol_solp(1, 1), solp1);
  EXPECT_EQ(parm.roctl + parm.rmp1tl + parm.wshd_pas + parm.wshd_pal + parm.wshd_plch, 0.0f);
}

// Soluble P: runoff takes surfq x solp / (bd x z x phoskd), leaching goes to layer 2; the top
// two layers lose only the runoff P.
TEST(Solp, RunoffAndLeachingBalance) {
  test::soil_profile();
  parm.surfq(1) = 10.0f;
  parm.sol_prk(1, 1) = 20.0f;
  const float s12 = parm.sol_solp(1, 1) + parm.sol_solp(2, 1);
  solp();
  const double surq = 10.0 * 0.08 / (1.4 * 10.0 * 175.0);
  const double v = 20.0 * (0.08 - surq) / (140000.0 / 1000.0 * 10.0);
  EXPECT_NEAR(parm.surqsolp(1), surq, 1e-8);
  EXPECT_NEAR(parm.sol_solp(1, 1), 0.08 - surq - v, 1e-7);
  EXPECT_NEAR(s12 - parm.sol_solp(1, 1) - parm.sol_solp(2, 1), parm.surqsolp(1), 1e-6f);
  EXPECT_NEAR(parm.wshd_plch, 0.5 * v, 1e-8);
}

// Runoff never removes more than all soluble P of layer 1, percolation at most half of what the
// runoff leaves; in a one-layer soil the leached P leaves the soil (reported in wshd_plch).
TEST(Solp, Bounds) {
  test::soil_profile();
  parm.surfq(1) = 1e5f;
  solp();
  EXPECT_EQ(parm.surqsolp(1), 0.08f);
  EXPECT_EQ(parm.sol_solp(1, 1), 0.0f);

  test::soil_profile(1);
  parm.sol_prk(1, 1) = 1e5f;
  parm.surfq(1) = 10.0f;
  solp();
  const float left = 0.08f - parm.surqsolp(1);
  EXPECT_NEAR(parm.sol_solp(1, 1), 0.5f * left, 1e-7f);
  EXPECT_NEAR(parm.wshd_plch, 0.5f * 0.5f * left, 1e-7f);
  EXPECT_EQ(parm.sol_solp(2, 1), 0.0f);
}

}  // namespace
}  // namespace kavo
