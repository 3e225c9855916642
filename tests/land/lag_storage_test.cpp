// Lag of surface-runoff loads and of lateral and tile flow: what is stored, what is released,
// the 1e-6 floors, and the loads kept by a release fraction of 0.
#include <gtest/gtest.h>

#include <cmath>

#include "land/hydrology.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

class LagStorage : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mpst = 3;
    test::fresh_parm(c);
    parm.ihru = 1;
    parm.npmx = 2;
  }
  void loads(float x) {
    parm.sedyld(1) = x;
    parm.sedorgn(1) = 2 * x;
    parm.sedorgp(1) = 3 * x;
    parm.surqno3(1) = 4 * x;
    parm.surqsolp(1) = 5 * x;
    parm.sedminpa(1) = 6 * x;
    parm.sedminps(1) = 7 * x;
    parm.bactrolp = 8 * x;
    parm.bactrop = 9 * x;
    parm.bactsedlp = 10 * x;
    parm.bactsedp = 11 * x;
  }
  float load(int row) const {
    const float v[] = {0.0f,
                       0.0f,
                       parm.sedyld(1),
                       parm.sedorgn(1),
                       parm.sedorgp(1),
                       parm.surqno3(1),
                       parm.surqsolp(1),
                       parm.sedminpa(1),
                       parm.sedminps(1),
                       parm.bactrolp,
                       parm.bactrop,
                       parm.bactsedlp,
                       parm.bactsedp};
    return v[row];
  }
};

// Release fraction 0.4 over two days: day 1 releases 0.4 of the load, day 2 0.4 of the rest
// plus 0.4 of the new load; the store keeps the remainder. The same for pesticides.
TEST_F(LagStorage, SurfaceLoads) {
  parm.brt(1) = 0.4f;
  parm.hrupest(1) = 1;
  loads(1.0f);
  parm.pst_surq(1, 1) = 0.01f;
  parm.pst_sed(2, 1) = 0.02f;
  surfstor();
  for (int row = 2; row <= 12; ++row) {
    EXPECT_NEAR(load(row), 0.4f * (row - 1 + 1e-6f), 1e-6f) << row;
    EXPECT_NEAR(parm.surf_bs(row, 1), 0.6f * (row - 1), 1e-5f) << row;
  }
  EXPECT_NEAR(parm.pst_surq(1, 1), 0.004f, 1e-8f);
  EXPECT_NEAR(parm.pst_lag(1, 1, 1), 0.006f, 1e-8f);
  EXPECT_NEAR(parm.pst_sed(2, 1), 0.008f, 1e-8f);
  loads(0.5f);
  parm.pst_surq(1, 1) = 0.0f;
  parm.pst_sed(2, 1) = 0.0f;
  surfstor();
  for (int row = 2; row <= 12; ++row) {
    EXPECT_NEAR(load(row), 0.4f * (0.6f + 0.5f) * (row - 1), 2e-5f) << row;
  }
  EXPECT_NEAR(parm.pst_surq(1, 1), 0.0024f, 1e-8f);
}

// Release fraction 1: every load leaves the same day, and because of the floor every one is at
// least 1e-6; a pesticide store below 1e-10 is emptied.
TEST_F(LagStorage, AllReleasedWithFloor) {
  parm.brt(1) = 1.0f;
  parm.hrupest(1) = 1;
  loads(0.0f);
  parm.pst_surq(1, 1) = 1e-11f;
  surfstor();
  for (int row = 2; row <= 12; ++row) {
    EXPECT_EQ(load(row), 1e-6f) << row;
    EXPECT_EQ(parm.surf_bs(row, 1), 0.0f) << row;
  }
  EXPECT_EQ(parm.pst_surq(1, 1), 0.0f);
}

// Lateral flow released by the lateral fraction, tile flow kept by a tile fraction of 0, and
// sub-threshold amounts dropped rather than stored; the store loses what it releases.
TEST_F(LagStorage, SubsurfaceFlow) {
  parm.lat_ttime(1) = 1.0f - std::exp(-0.5f);
  parm.tile_ttime(1) = 0.0f;
  parm.hrupest(1) = 1;
  parm.latq(1) = 4.0f;
  parm.latno3(1) = 0.2f;
  parm.qtile = 3.0f;
  parm.lat_pst(1) = 0.001f;
  substor();
  const float f = 1.0f - std::exp(-0.5f);
  EXPECT_NEAR(parm.latq(1), 4.0f * f, 1e-6f);
  EXPECT_NEAR(parm.bss(1, 1), 4.0f * (1.0f - f), 1e-6f);
  EXPECT_NEAR(parm.latno3(1), 0.2f * f, 1e-7f);
  EXPECT_EQ(parm.qtile, 0.0f);
  EXPECT_EQ(parm.bss(3, 1), 3.0f);
  EXPECT_NEAR(parm.lat_pst(1), 0.001f * f, 1e-9f);
  EXPECT_NEAR(parm.pst_lag(1, 3, 1), 0.001f * (1.0f - f), 1e-9f);
  EXPECT_EQ(parm.bss(4, 1), 0.0f);

  SetUp();
  parm.lat_ttime(1) = 0.5f;
  parm.latq(1) = 5e-7f;
  parm.latno3(1) = 5e-7f;
  parm.qtile = 5e-7f;
  substor();
  EXPECT_EQ(parm.latq(1), 0.0f);
  EXPECT_EQ(parm.bss(1, 1), 0.0f);
  EXPECT_EQ(parm.bss(2, 1), 0.0f);
  EXPECT_EQ(parm.bss(3, 1), 0.0f);
}

}  // namespace
}  // namespace kavo
