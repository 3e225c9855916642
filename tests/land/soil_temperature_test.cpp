// Albedo of the day from snow, plant cover and soil, and the soil temperature of every layer
// worked by hand for one day.
#include <gtest/gtest.h>

#include <cmath>

#include "input/input.h"
#include "land/hydrology.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

class SoilTemperature : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mlyr = 4;
    test::fresh_parm(c);
    parm.ihru = 1;
    parm.hru_sub(1) = 1;
    parm.sol_alb(1) = 0.15f;
  }
};

// Snow of more than 0.5 mm gives 0.8; exactly 0.5 mm does not. With leaves the residue cover
// index c = exp(-5e-5 (cov + 0.1)) mixes 0.23 and the soil albedo; without leaves the soil
// albedo alone, whatever the residue.
TEST_F(SoilTemperature, AlbedoCases) {
  struct Case {
    float sno, lai, cov, alb;
  };
  const float c1 = std::exp(-5e-5f * 10000.1f);
  const Case cases[] = {
      {0.6f, 3.0f, 0.0f, 0.8f},
      {0.5f, 0.0f, 10000.0f, 0.15f},
      {0.0f, 2.0f, 10000.0f, 0.23f * (1.0f - c1) + 0.15f * c1},
      {0.0f, 0.0f, 10000.0f, 0.15f},
  };
  for (const Case& c : cases) {
    parm.sno_hru(1) = c.sno;
    parm.laiday(1) = c.lai;
    parm.sol_cov(1) = c.cov;
    albedo();
    EXPECT_NEAR(parm.albday, c.alb, 1e-6f) << c.sno << " " << c.lai << " " << c.cov;
  }
}

// Bulk density 1.4, 150 mm of water over a 1000 mm profile (layers to 10 and 1000 mm),
// 1000 kg/ha residue, 10 deg C (16/4), 15 MJ/m2, albedo 0.2, annual mean 12 deg C:
// dp = 3109.77 mm, wc = 0.971503, dd = 3108.58 mm, bcv = 0.371557, bare 9.4, covered 8.13671
// (yesterday's layer 2 at 6), surface 8.13671; layers 5 -> 5.63030 and 6 -> 6.69884.
TEST_F(SoilTemperature, LayersWorkedByHand) {
  parm.sol_avbd(1) = 1.4f;
  parm.sol_sw(1) = 150.0f;
  parm.sol_nly(1) = 2;
  parm.sol_z(1, 1) = 10.0f;
  parm.sol_z(2, 1) = 1000.0f;
  soil_depth_factors(1);  // as the soil set-up works them out from the profile
  parm.sol_cov(1) = 1000.0f;
  parm.tmpav(1) = 10.0f;
  parm.tmx(1) = 16.0f;
  parm.tmn(1) = 4.0f;
  parm.hru_ra(1) = 15.0f;
  parm.albday = 0.2f;
  parm.sol_tmp(1, 1) = 5.0f;
  parm.sol_tmp(2, 1) = 6.0f;
  parm.tmp_an(1) = 12.0f;
  solt();
  EXPECT_NEAR(parm.sol_tmp(1, 1), 5.630297f, 2e-5f);
  EXPECT_NEAR(parm.sol_tmp(2, 1), 6.698840f, 2e-5f);

  // a deep snow pack (> 120 mm) makes the surface follow yesterday's layer 2, here colder
  // than bare soil: each layer moves a fifth of the way to its target
  parm.sno_hru(1) = 200.0f;
  parm.sol_tmp(1, 1) = 5.0f;
  parm.sol_tmp(2, 1) = 6.0f;
  solt();
  const float zd = 5.0f / 3108.5816f;
  const float df = zd / (zd + std::exp(-0.8669f - 2.0775f * zd));
  EXPECT_NEAR(parm.sol_tmp(1, 1), 0.8f * 5.0f + 0.2f * (df * (12.0f - 6.0f) + 6.0f), 2e-5f);
}

// An HRU without soil layers keeps every temperature as it was.
TEST_F(SoilTemperature, NoLayers) {
  parm.sol_nly(1) = 0;
  parm.sol_tmp(1, 1) = 3.0f;
  parm.sol_avbd(1) = 1.4f;
  solt();
  EXPECT_EQ(parm.sol_tmp(1, 1), 3.0f);
}

}  // namespace
}  // namespace kavo
