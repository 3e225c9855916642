// Percolation, lateral flow, saturation excess, crack bypass and tile drainage through a
// three-layer profile: worked layer fluxes, the frozen-layer and impervious-layer rules, the
// tile drain, and the water pushed up out of a saturated profile.
#include <gtest/gtest.h>

#include <cmath>

#include "input/input.h"
#include "land/hydrology.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// Layers to 10, 300 and 1000 mm: field capacity 2, 60, 140 mm, saturation 4, 100, 220 mm,
// conductivity 20, 10, 5 mm/h, travel times 1, 4, 16 h; slope 0.05 over 50 m, impervious
// layer at 3000 mm, no tiles, warm soil, every layer at field capacity.
class Percolation : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mlyr = 5;
    test::fresh_parm(c);
    parm.ihru = 1;
    parm.sol_nly(1) = 3;
    const float z[] = {10.0f, 300.0f, 1000.0f}, fc[] = {2.0f, 60.0f, 140.0f},
                ul[] = {4.0f, 100.0f, 220.0f}, k[] = {20.0f, 10.0f, 5.0f},
                hk[] = {1.0f, 4.0f, 16.0f};
    for (int ly = 1; ly <= 3; ++ly) {
      parm.sol_z(ly, 1) = z[ly - 1];
      parm.sol_fc(ly, 1) = fc[ly - 1];
      parm.sol_ul(ly, 1) = ul[ly - 1];
      parm.sol_k(ly, 1) = k[ly - 1];
      parm.sol_hk(ly, 1) = hk[ly - 1];
      parm.sol_st(ly, 1) = fc[ly - 1];
      parm.sol_tmp(ly, 1) = 10.0f;
    }
    parm.sol_sumfc(1) = 202.0f;
    parm.sol_sumul(1) = 324.0f;
    parm.sol_sw(1) = 202.0f;
    parm.hru_slp(1) = 0.05f;
    parm.slsoil(1) = 50.0f;
    parm.dep_imp(1) = 3000.0f;
    parm.tdrain(1) = 24.0f;
  }
  float soil() const { return parm.sol_st(1, 1) + parm.sol_st(2, 1) + parm.sol_st(3, 1); }
  // the profile's percolation factors as the soil set-up works them out, then the day
  void day(float infl) {
    parm.inflpcp = infl;
    soil_percolation_factors(1);
    percmain();
  }
  void micro(int32_t& ly) {
    soil_percolation_factors(1);
    percmicro(ly);
  }
};

// Layer 2 with 10 mm above field capacity: ho = 2 x 10 / (40/290) = 145, lateral
// 0.024 x 145 x 10 x 0.05 / 50 = 0.0348, percolation 10 (1 - exp(-6)) = 9.97521; together
// above the excess, both scaled to sum to 10. With a 48 h travel time: 3.93469, unscaled.
TEST_F(Percolation, LayerFluxesWorkedByHand) {
  int32_t ly = 2;
  parm.sw_excess = 10.0f;
  micro(ly);
  EXPECT_NEAR(parm.latlyr, 10.0f * 0.0348f / (0.0348f + 9.975212f), 1e-6f);
  EXPECT_NEAR(parm.sepday, 10.0f * 9.975212f / (0.0348f + 9.975212f), 2e-5f);
  parm.sol_hk(2, 1) = 48.0f;
  micro(ly);
  EXPECT_NEAR(parm.latlyr, 0.0348f, 1e-6f);
  EXPECT_NEAR(parm.sepday, 3.934693f, 2e-6f);

  // saturation equal to field capacity: no lateral flow
  parm.sol_ul(2, 1) = 60.0f;
  micro(ly);
  EXPECT_EQ(parm.latlyr, 0.0f);
}

// The bottom layer percolates by t / (t + exp(8.833 - 2.598 t)) of its rate, t the distance
// to the impervious layer in m; less than 0.1 mm above it, nothing reaches the groundwater.
TEST_F(Percolation, ImperviousLayer) {
  struct Case {
    float dep_imp, factor;
  };
  const Case cases[] = {{1200.0f, 4.903938e-5f}, {3000.0f, 0.05002785f}, {1000.05f, 0.0f}};
  for (const Case& c : cases) {
    parm.dep_imp(1) = c.dep_imp;
    parm.hru_slp(1) = 0.0f;
    parm.sw_excess = 8.0f;
    parm.latlyr = 0.0f;
    int32_t ly = 3;
    micro(ly);
    EXPECT_NEAR(parm.sepday, 8.0f * (1.0f - std::exp(-1.5f)) * c.factor, 1e-6f) << c.dep_imp;
  }
  // a whole day on the impervious layer: the profile keeps everything
  parm.dep_imp(1) = 1000.05f;
  parm.hru_slp(1) = 0.0f;
  day(30.0f);
  EXPECT_EQ(parm.sepbtm(1), 0.0f);
  EXPECT_NEAR(soil(), 232.0f, 1e-4f);
}

// 12 mm into the profile: every flux is handed on, and the profile keeps what it does not pass.
TEST_F(Percolation, DayBalance) {
  day(12.0f);
  EXPECT_GT(parm.sol_prk(1, 1), 0.0f);
  EXPECT_GT(parm.latq(1), 0.0f);
  EXPECT_NEAR(parm.latq(1), parm.flat(1, 1) + parm.flat(2, 1) + parm.flat(3, 1), 1e-6f);
  EXPECT_EQ(parm.sepbtm(1), parm.sol_prk(3, 1));
  EXPECT_NEAR(soil() - 202.0f, 12.0f - parm.sepbtm(1) - parm.latq(1), 1e-4f);
  EXPECT_FLOAT_EQ(parm.sol_sw(1), soil());
  EXPECT_EQ(parm.qtile, 0.0f);

  // a layer at most 1e-5 mm above field capacity passes nothing
  SetUp();
  parm.sol_st(1, 1) = 2.0f + 5e-6f;
  day(0.0f);
  EXPECT_EQ(parm.sol_prk(1, 1), 0.0f);
  EXPECT_EQ(parm.flat(1, 1), 0.0f);
}

// A frozen profile passes no percolation and no lateral flow, and a frozen layer 2 stops the
// tiles; water above saturation still moves: down from a layer above the bottom, and up from a
// saturated bottom layer, where what layer 1 cannot hold leaves as surface runoff.
TEST_F(Percolation, FrozenAndSaturated) {
  for (int ly = 1; ly <= 3; ++ly) parm.sol_tmp(ly, 1) = -1.0f;
  parm.sol_st(1, 1) = 4.0f;
  parm.sol_st(2, 1) = 100.0f;
  parm.sol_st(3, 1) = 225.0f;
  parm.sol_sw(1) = 329.0f;
  parm.ddrain(1) = 800.0f;  // a drain under a full profile, but layer 2 is frozen
  parm.dep_imp(1) = 1200.0f;
  parm.surf_bs(1, 1) = 1.0f;
  day(0.0f);
  EXPECT_EQ(parm.latq(1), 0.0f);
  EXPECT_EQ(parm.sepbtm(1), 0.0f);
  EXPECT_EQ(parm.qtile, 0.0f);
  EXPECT_EQ(parm.sol_st(3, 1), 220.0f);
  EXPECT_EQ(parm.sol_st(2, 1), 100.0f);
  EXPECT_EQ(parm.sol_st(1, 1), 4.0f);
  EXPECT_NEAR(parm.satex_surq, 5.0f, 1e-5f);
  EXPECT_NEAR(parm.surf_bs(1, 1), 6.0f, 1e-5f);
  EXPECT_EQ(parm.sol_sw(1), 324.0f);

  // the runoff lag counts it in the day's generated runoff, once
  parm.surfq(1) = 2.0f;
  parm.brt(1) = 0.5f;
  surfstor();
  EXPECT_NEAR(parm.surfq(1), 7.0f, 1e-5f);
  EXPECT_EQ(parm.satex_surq, 0.0f);

  // 3 mm into a frozen, saturated layer 1: the surplus goes down with the percolation
  SetUp();
  for (int ly = 1; ly <= 3; ++ly) parm.sol_tmp(ly, 1) = -1.0f;
  parm.sol_st(1, 1) = 4.0f;
  day(3.0f);
  EXPECT_NEAR(parm.sol_prk(1, 1), 3.0f, 1e-6f);
  EXPECT_NEAR(parm.sol_st(2, 1), 63.0f, 1e-5f);
  EXPECT_EQ(parm.satex_surq, 0.0f);
}

// A one-layer profile sends its surplus above saturation to the surface runoff too.
TEST_F(Percolation, OneLayerSurplus) {
  parm.sol_nly(1) = 1;
  parm.sol_z(1, 1) = 300.0f;
  parm.sol_fc(1, 1) = 60.0f;
  parm.sol_ul(1, 1) = 100.0f;
  parm.sol_st(1, 1) = 100.0f;
  parm.sol_tmp(1, 1) = -2.0f;
  day(3.0f);
  EXPECT_EQ(parm.sol_st(1, 1), 100.0f);
  EXPECT_NEAR(parm.satex_surq, 3.0f, 1e-5f);
  EXPECT_NEAR(parm.surf_bs(1, 1), 3.0f, 1e-5f);
}

// Tile drain at 800 mm over an impervious layer at 1200 mm, 260 mm stored (58 above field
// capacity): water table 1200 x min(1, 58 / (222.2 - 202)) = 1200 mm, drainable
// 58 x (1200 - 400) / 1200, flow 38.6667 (1 - exp(-24/24)) = 24.4420 mm. Without a drain
// (depth 0) there is none, whatever the water table; a lower table gives less.
TEST_F(Percolation, TileDrainage) {
  struct Case {
    float ddrain, sw, tile;
  };
  const Case cases[] = {{800.0f, 260.0f, 24.441995f},
                        {0.0f, 260.0f, 0.0f},
                        {800.0f, 210.0f, 0.800686f},
                        {800.0f, 202.0f, 0.0f}};
  for (const Case& c : cases) {
    SetUp();
    parm.dep_imp(1) = 1200.0f;
    parm.hru_slp(1) = 0.0f;
    parm.ddrain(1) = c.ddrain;
    parm.sol_sw(1) = c.sw;
    parm.sol_st(3, 1) = 140.0f + (c.sw - 202.0f);
    const float before = soil();
    day(0.0f);
    EXPECT_NEAR(parm.qtile, c.tile, 2e-5f) << c.ddrain << " " << c.sw;
    EXPECT_NEAR(before - soil(), parm.qtile + parm.sepbtm(1), 1e-4f);
  }

  // the layers cannot supply the drainable water (the stored profile total is a day old):
  // the tile gives only what lies above field capacity
  SetUp();
  parm.dep_imp(1) = 1200.0f;
  parm.hru_slp(1) = 0.0f;
  parm.ddrain(1) = 800.0f;
  parm.sol_sw(1) = 260.0f;
  parm.sol_st(2, 1) = 63.0f;
  day(0.0f);
  EXPECT_GT(parm.qtile, 0.0f);
  EXPECT_LT(parm.qtile, 3.0f);
  EXPECT_NEAR(205.0f - soil(), parm.qtile + parm.sepbtm(1), 1e-4f);
  for (int ly = 1; ly <= 3; ++ly) EXPECT_LE(parm.sol_st(ly, 1), parm.sol_fc(ly, 1)) << ly;
}

// Crack flow with more crack volume than infiltration: nothing enters layer 1 from the surface.
// 4 mm into 5 mm of cracks: the bottom layer lets 0.5 x 2 / 700 x 5 mm leave directly, layer 2
// (2 mm below field capacity) is filled, the rest leaves the profile at the bottom.
TEST_F(Percolation, CrackBypass) {
  parm.icrk = 1;
  parm.voltot = 5.0f;
  parm.volcr(3, 1) = 2.0f;
  parm.sol_st(2, 1) = 58.0f;
  day(4.0f);
  EXPECT_EQ(parm.sol_st(1, 1), 2.0f);
  EXPECT_NEAR(parm.sol_st(2, 1), 60.0f, 1e-5f);
  EXPECT_NEAR(parm.sol_prk(1, 1), 2.0f, 1e-6f);  // filling layer 2 counts as layer 1's
  EXPECT_NEAR(parm.sepbtm(1), 2.0f, 1e-5f);
  EXPECT_EQ(parm.sepbtm(1), parm.sol_prk(3, 1));

  // more infiltration than crack volume: the rest enters layer 1
  SetUp();
  parm.icrk = 1;
  parm.voltot = 1.0f;
  parm.volcr(3, 1) = 0.0f;
  parm.hru_slp(1) = 0.0f;
  day(3.0f);
  EXPECT_NEAR(parm.sepbtm(1) + (soil() - 202.0f), 3.0f, 1e-4f);
}

// A profile without layers holds no water.
TEST_F(Percolation, NoLayers) {
  parm.sol_nly(1) = 0;
  parm.sol_sw(1) = 5.0f;
  day(2.0f);
  EXPECT_EQ(parm.sol_sw(1), 0.0f);
}

}  // namespace
}  // namespace kavo
