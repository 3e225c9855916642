// Nitrogen cycle: per-layer balances of mineralisation, nitrification and volatilisation,
// nitrogen in rain and nitrate leaching, their thresholds and the reported-year rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "land/nutrients.h"
#include "land/soil_profile.h"
#include "state/parm.h"

namespace kavo {
namespace {

using test::layer_n;
using test::layer_p;

// The N pools nminrl moves (ammonium is not among them) and its P pools, per layer.
float minrl_n(int32_t l) {
  return parm.sol_no3(l, 1) + parm.sol_orgn(l, 1) + parm.sol_aorgn(l, 1) + parm.sol_fon(l, 1);
}
float minrl_p(int32_t l) {
  return parm.sol_solp(l, 1) + parm.sol_orgp(l, 1) + parm.sol_fop(l, 1);
}

// Without denitrification (default threshold 1.1) every layer keeps its nitrogen and its
// phosphorus: what leaves a humus or residue pool enters another pool of the same layer.
TEST(Nminrl, EachLayerKeepsItsNitrogenAndPhosphorus) {
  test::soil_profile();
  std::vector<float> n0, p0, no30;
  for (int32_t l = 1; l <= 4; ++l) {
    n0.push_back(minrl_n(l));
    p0.push_back(minrl_p(l));
    no30.push_back(parm.sol_no3(l, 1));
  }
  nminrl();
  float gain = 0.0f;
  for (int32_t l = 1; l <= 4; ++l) {
    EXPECT_NEAR(minrl_n(l), n0[l - 1], 2e-5f * n0[l - 1]) << "layer " << l;
    EXPECT_NEAR(minrl_p(l), p0[l - 1], 2e-5f * p0[l - 1]) << "layer " << l;
    gain += parm.sol_no3(l, 1) - no30[l - 1];
  }
  EXPECT_EQ(parm.wdntl, 0.0f);
  EXPECT_GT(parm.hmntl, 0.0f);
  EXPECT_GT(parm.rmn2tl, 0.0f);
  // the nitrate gained is the humus mineralisation plus 80 % of the residue N released
  EXPECT_NEAR(gain, parm.hmntl + 0.8f * parm.rmn2tl, 1e-5f);
  EXPECT_NEAR(parm.wshd_hmn, 0.5f * parm.hmntl, 1e-9f);
  EXPECT_NEAR(parm.wshd_rmp, 0.5f * parm.rmptl, 1e-9f);
}

// The humus step of a layer of the soil profile worked through, its environmental layer at
// 18 deg C and 80 % of field capacity: the combined factor f, the active-to-stable flow and
// the humus mineralisation of N and the matching P [kg/ha], from the layer's active and stable
// humic N and humic P.
struct HumusStep {
  double f, aorgn, orgn, hum_n, hum_p;
};
HumusStep humus_step(double aorgn, double orgn, double orgp) {
  const double t = 18.0;
  const double ft = 0.9 * t / (t + std::exp(9.93 - 0.312 * t)) + 0.1;
  const double fw = 0.1 + 0.9 * std::sqrt(0.8);
  HumusStep h;
  h.f = std::sqrt(ft * fw);
  const double trans = 1e-5 * ((1.0 / 0.02 - 1.0) * aorgn - orgn);
  h.orgn = orgn + trans;
  h.aorgn = aorgn - trans;
  h.hum_n = 0.0003 * h.f * h.aorgn;
  h.hum_p = 1.4 * orgp * h.hum_n / (h.orgn + h.aorgn);
  return h;
}

// Layer 3 (no residue) worked through: factors, the active-to-stable flow and the humus
// mineralisation.
TEST(Nminrl, WorkedLayerBelowTheResidue) {
  test::soil_profile();
  const HumusStep h = humus_step(3.6, 120.0, 15.0);
  nminrl();
  EXPECT_NEAR(parm.sol_no3(3, 1), 5.0 + h.hum_n, 1e-6);
  EXPECT_NEAR(parm.sol_aorgn(3, 1), h.aorgn - h.hum_n, 1e-6);
  EXPECT_NEAR(parm.sol_orgn(3, 1), h.orgn, 1e-4);
  EXPECT_NEAR(parm.sol_solp(3, 1), 2.4 + h.hum_p, 1e-6);
  EXPECT_NEAR(parm.sol_orgp(3, 1), 15.0 - h.hum_p, 1e-5);
}

// Denitrification needs the water factor at or above sdnco: with a threshold of 0.5 and moist
// soil the nitrogen lost from the layers is the reported denitrification.
TEST(Nminrl, DenitrificationIsTheNitrogenLost) {
  test::soil_profile();
  parm.sdnco = 0.5f;
  float n0 = 0.0f;
  for (int32_t l = 1; l <= 4; ++l) n0 += minrl_n(l);
  nminrl();
  float n1 = 0.0f;
  for (int32_t l = 1; l <= 4; ++l) n1 += minrl_n(l);
  EXPECT_GT(parm.wdntl, 0.01f);
  EXPECT_NEAR(n0 - n1, parm.wdntl, 1e-4f);
  EXPECT_NEAR(parm.wshd_dnit, 0.5f * parm.wdntl, 1e-9f);

  // with the default threshold 1.1 a water factor limited to 1 never reaches it
  test::soil_profile();
  for (int32_t l = 1; l <= 4; ++l) parm.sol_st(l, 1) = parm.sol_ul(l, 1);
  nminrl();
  EXPECT_EQ(parm.wdntl, 0.0f);

  // a threshold of exactly 1 is reached by a water factor limited to 1
  test::soil_profile();
  parm.sdnco = 1.0f;
  for (int32_t l = 1; l <= 4; ++l) parm.sol_st(l, 1) = parm.sol_ul(l, 1);
  nminrl();
  EXPECT_GT(parm.wdntl, 0.0f);
}

// A frozen layer 2 stops mineralisation, residue decay and denitrification in layers 1 and 2;
// layer 3 goes on.
TEST(Nminrl, FrozenLayerTwoStopsTheTopTwoLayers) {
  test::soil_profile();
  parm.sol_tmp(2, 1) = 0.0f;
  parm.sdnco = 0.5f;
  const float rsd1 = parm.sol_rsd(1, 1), no31 = parm.sol_no3(1, 1), no32 = parm.sol_no3(2, 1);
  const float no33 = parm.sol_no3(3, 1);
  nminrl();
  EXPECT_EQ(parm.sol_rsd(1, 1), rsd1);
  EXPECT_EQ(parm.sol_no3(1, 1), no31);
  EXPECT_EQ(parm.sol_no3(2, 1), no32);
  EXPECT_NE(parm.sol_no3(3, 1), no33);
}

// Residue decays at least 1 % and at most all of it a day; with no plant (none in the crop
// slot, no rotation year in force, a number outside the plant database) the basin's rate
// applies.
TEST(Nminrl, ResidueDecayBounds) {
  struct Case {
    int32_t plant, year;
    float plant_rate, basin_rate;
    float kept;  // share of the layer-1 residue left
  };
  const Case cases[] = {
      {1, 1, 1e-6f, 100.0f, 0.99f},  // the plant's slow rate: the 1 % floor
      {1, 1, 100.0f, 1e-6f, 0.0f},   // the plant's fast rate: all of it
      {0, 1, 100.0f, 1e-6f, 0.99f},  // no plant: the basin's slow rate
      {0, 1, 1e-6f, 100.0f, 0.0f},
      {1, 0, 100.0f, 1e-6f, 0.99f},  // no rotation year: the basin's rate
      {9, 1, 100.0f, 1e-6f, 0.99f},  // outside the plant database: the basin's rate
  };
  for (const Case& c : cases) {
    test::soil_profile();
    parm.idplt(1, 1, 1) = c.plant;
    parm.nro(1) = c.year;
    parm.rsdco_pl(1) = c.plant_rate;
    parm.rsdco = c.basin_rate;
    const float fon0 = parm.sol_fon(1, 1);
    nminrl();
    EXPECT_NEAR(parm.sol_rsd(1, 1), 1500.0f * c.kept, 1e-3f)
        << c.plant << " " << c.year << " " << c.plant_rate;
    EXPECT_NEAR(parm.sol_fon(1, 1), fon0 * c.kept, 1e-5f);
  }
}

// Residue decay limited by phosphorus: layer 1 holds 1500 kg/ha of residue with 6 kg/ha of
// fresh N and 3 of nitrate (C:N ratio 97, factor 0.137); with 0.8 kg/ha of fresh P and 0.08 of
// soluble P the C:P ratio is 989 and its factor exp(-0.693 (989 - 200) / 200) = 0.065 the
// smaller one; with 0.05 and 0.05 the ratio of some 8700 counts as 5000 (factor 6e-8, which
// only a very fast decay rate lifts above the 1 % floor). Environmental layer 2 at 18 deg C
// and 80 % of field capacity.
TEST(Nminrl, ResidueDecayLimitedByPhosphorus) {
  struct Case {
    float fop, solp, rate;  // layer-1 fresh and soluble P [kg/ha], decay rate [1/day]
  };
  const Case cases[] = {{0.8f, 0.08f, 1.0f}, {0.05f, 0.05f, 1.0e6f}};
  for (const Case& c : cases) {
    test::soil_profile();
    parm.sol_fop(1, 1) = c.fop;
    parm.sol_solp(1, 1) = c.solp;
    parm.rsdco = c.rate;
    nminrl();
    const HumusStep h = humus_step(0.12, 4.0, 0.5);
    const double a = std::exp(-0.693 * (0.58 * 1500.0 / (6.0 + 3.0 + h.hum_n) - 25.0) / 25.0);
    const double cp = 0.58 * 1500.0 / (c.solp + h.hum_p + c.fop);
    const double b = std::exp(-0.693 * (std::min(5000.0, cp) - 200.0) / 200.0);
    ASSERT_LT(b, a) << c.fop;
    const double d = std::min(1.0, std::max(0.01, c.rate * h.f * b));
    ASSERT_GT(d, 0.02) << c.fop;  // above the floor
    EXPECT_NEAR(parm.sol_rsd(1, 1), 1500.0 * (1.0 - d), 1e-3) << "C:P " << cp;
    EXPECT_NEAR(parm.sol_fon(1, 1), 6.0 * (1.0 - d), 1e-5) << "C:P " << cp;
  }
}

// In a year that is not reported the pools change but the totals and sums stay untouched.
TEST(Nitrogen, UnreportedYearLeavesTheSums) {
  test::soil_profile();
  parm.curyr = 1;
  parm.nyskip = 1;
  parm.sdnco = 0.5f;
  parm.precipday = 10.0f;
  const float no3 = parm.sol_no3(3, 1), nh3 = parm.sol_nh3(1, 1);
  nminrl();
  nitvol();
  nrain();
  EXPECT_NE(parm.sol_no3(3, 1), no3);
  EXPECT_NE(parm.sol_nh3(1, 1), nh3);
  for (float v : {parm.hmntl, parm.rwntl, parm.hmptl, parm.rmn2tl, parm.rmptl, parm.wdntl,
                  parm.wshd_hmn, parm.wshd_rwn, parm.wshd_hmp, parm.wshd_rmn, parm.wshd_rmp,
                  parm.wshd_dnit, parm.wshd_voln, parm.wshd_nitn, parm.wshd_raino3})
    EXPECT_EQ(v, 0.0f);
}

// A one-layer profile has no layer below its top layer: the layer takes its own temperature
// and water (instead of those of a layer outside the profile).
TEST(Nminrl, OneLayerProfileUsesItsOwnLayer) {
  test::soil_profile(1);
  parm.sol_tmp(2, 1) = 25.0f;  // outside the profile: must not count
  const float n0 = minrl_n(1);
  nminrl();
  EXPECT_TRUE(std::isfinite(parm.sol_no3(1, 1)));
  EXPECT_GT(parm.hmntl, 0.0f);
  EXPECT_NEAR(minrl_n(1), n0, 2e-5f * n0);
  test::soil_profile(1);
  parm.sol_tmp(1, 1) = -2.0f;  // a frozen top layer stops it
  parm.sol_tmp(2, 1) = 25.0f;
  nminrl();
  EXPECT_EQ(parm.hmntl, 0.0f);
}

// Nitrification and volatilisation: the ammonium each layer loses is the nitrate it gains
// plus the volatilised amount; worked factors for the top layer.
TEST(Nitvol, AmmoniumBalanceAndWorkedTopLayer) {
  test::soil_profile();
  parm.sol_st(2, 1) = 0.1f * parm.sol_fc(2, 1);  // a dry layer: water factor 0.4
  std::vector<float> nh30, no30;
  for (int32_t l = 1; l <= 4; ++l) {
    nh30.push_back(parm.sol_nh3(l, 1));
    no30.push_back(parm.sol_no3(l, 1));
  }
  nitvol();
  float vol = 0.0f, nit = 0.0f;
  for (int32_t l = 1; l <= 4; ++l) {
    const float m = parm.sol_no3(l, 1) - no30[l - 1];
    const float v = nh30[l - 1] - parm.sol_nh3(l, 1) - m;
    EXPECT_GT(m, 0.0f);
    EXPECT_GE(v, 0.0f);
    nit += m;
    vol += v;
  }
  EXPECT_NEAR(parm.wshd_nitn, 0.5f * nit, 1e-6f);
  EXPECT_NEAR(parm.wshd_voln, 0.5f * vol, 1e-6f);

  // top layer: 18 deg C, moist, mid-depth 5 mm
  const double t = 0.41 * 13.0 / 10.0;
  const double df = 1.0 - 5.0 / (5.0 + std::exp(4.706 - 0.0305 * 5.0));
  const double knit = t, kvol = 0.15 * t * df;
  const double fn = 1.0 - std::exp(-knit), fv = 1.0 - std::exp(-kvol);
  const double tot = 0.5 * (1.0 - std::exp(-knit - kvol));
  const double v = tot * fv / (fn + fv);
  EXPECT_NEAR(parm.sol_no3(1, 1), 3.0 + (tot - v), 1e-6);
  EXPECT_NEAR(parm.sol_nh3(1, 1), 0.5 - tot, 1e-6);

  // the dry layer 2 nitrifies with the water factor st / (0.25 fc) = 0.4
  const double t2 = 0.41 * 13.0 / 10.0;
  const double z2 = 155.0;
  const double df2 = 1.0 - z2 / (z2 + std::exp(4.706 - 0.0305 * z2));
  const double kn2 = t2 * 0.4, kv2 = 0.15 * t2 * df2;
  const double tot2 = 1.0 * (1.0 - std::exp(-kn2 - kv2));
  const double fn2 = 1.0 - std::exp(-kn2), fv2 = 1.0 - std::exp(-kv2);
  EXPECT_NEAR(parm.sol_no3(2, 1) - no30[1], tot2 - tot2 * fv2 / (fn2 + fv2), 1e-6);
}

// Both processes stop whenever 0.41 (T - 5) / 10 is below 0.001, up to just above 5 deg C.
TEST(Nitvol, TemperatureThreshold) {
  for (float temp : {-3.0f, 5.0f, 5.02f, 5.03f}) {
    test::soil_profile();
    for (int32_t l = 1; l <= 4; ++l) parm.sol_tmp(l, 1) = temp;
    const float nh3 = parm.sol_nh3(2, 1);
    nitvol();
    if (temp < 5.025f) {
      EXPECT_EQ(parm.sol_nh3(2, 1), nh3) << temp;
    } else {
      EXPECT_LT(parm.sol_nh3(2, 1), nh3) << temp;
    }
  }
}

// Rain brings its subbasin's nitrate and ammonium to the top layer (mg/L x mm / 100).
TEST(Nrain, RainNitrogenOfTheSubbasin) {
  test::soil_profile();
  parm.hru_sub(1) = 2;
  parm.rcn_sub(1) = 9.0f;
  parm.rcn_sub(2) = 1.5f;
  parm.rammo_sub(2) = 0.3f;
  parm.precipday = 20.0f;
  nrain();
  EXPECT_NEAR(parm.no3pcp, 0.3f, 1e-7f);
  EXPECT_NEAR(parm.sol_no3(1, 1), 3.3f, 1e-6f);
  EXPECT_NEAR(parm.sol_nh3(1, 1), 0.56f, 1e-6f);
  EXPECT_NEAR(parm.wshd_raino3, 0.15f, 1e-7f);
}

// Leaching: the nitrate that leaves the profile's layers is the runoff, lateral (with tile)
// and bottom-percolation nitrate; tile nitrate comes from the drain layer into latno3.
TEST(Nlch, NitrateBalanceOfTheProfile) {
  for (int32_t drain : {0, 3}) {
    test::soil_profile();
    parm.surfq(1) = 12.0f;
    for (int32_t l = 1; l <= 4; ++l) {
      parm.sol_prk(l, 1) = 8.0f - l;
      parm.flat(l, 1) = 0.5f * l;
    }
    parm.ldrain(1) = drain;
    parm.qtile = 3.0f;
    const float n0 = test::profile_no3();
    nlch();
    EXPECT_NEAR(n0, test::profile_no3() + parm.surqno3(1) + parm.latno3(1) + parm.percn(1), 1e-5f)
        << "drain " << drain;
    EXPECT_GT(parm.percn(1), 0.0f);

    // top layer worked: one mobile concentration for runoff, lateral flow and percolation
    const double ww = 12.0 + 7.0 + 0.5;
    const double c = 3.0 * (1.0 - std::exp(-ww / (0.5 * 3.0))) / ww;
    EXPECT_NEAR(parm.surqno3(1), 12.0 * 0.2 * c, 1e-6);
    if (drain == 3) {
      // layer 3 lateral water = flat + qtile: more nitrate than without the drain
      const float with_tile = parm.latno3(1);
      test::soil_profile();
      parm.surfq(1) = 12.0f;
      for (int32_t l = 1; l <= 4; ++l) {
        parm.sol_prk(l, 1) = 8.0f - l;
        parm.flat(l, 1) = 0.5f * l;
      }
      parm.qtile = 3.0f;
      nlch();
      EXPECT_GT(with_tile, parm.latno3(1) + 0.01f);
    }
  }
}

// Layers that no water leaves keep their nitrate to the last bit, and a layer that gets the
// percolation of the layer above keeps its own nitrate plus exactly that; a thin layer (less
// than 1 mm of mobile water) with no outflow the same.
TEST(Nlch, LayersWithoutOutflowKeepTheirNitrate) {
  for (const float ul3 : {3.0f, 0.5f}) {
    for (const bool wet_top : {false, true}) {
      test::soil_profile();
      parm.sol_ul(3, 1) = ul3;
      for (int32_t l = 1; l <= 4; ++l) parm.sol_prk(l, 1) = parm.flat(l, 1) = 0.0f;
      parm.surfq(1) = 0.0f;
      if (wet_top) parm.sol_prk(1, 1) = 5.0f;
      parm.qtile = 0.0f;
      std::vector<float> n0;
      for (int32_t l = 1; l <= 4; ++l) n0.push_back(parm.sol_no3(l, 1));
      nlch();
      const float moved = n0[0] - parm.sol_no3(1, 1);
      EXPECT_EQ(moved > 0.0f, wet_top) << ul3;
      EXPECT_FLOAT_EQ(parm.sol_no3(2, 1), n0[1] + moved) << ul3 << " " << wet_top;
      EXPECT_EQ(parm.sol_no3(3, 1), n0[2]) << ul3 << " " << wet_top;
      EXPECT_EQ(parm.sol_no3(4, 1), n0[3]) << ul3 << " " << wet_top;
      EXPECT_EQ(parm.surqno3(1), 0.0f) << ul3;
      EXPECT_EQ(parm.percn(1), 0.0f) << ul3;
    }
  }
}

// Residue of low C:N (at most 25) and C:P (at most 200) ratios decays at the full rate of the
// day: neither ratio slows it. Layer 1 holds 300 kg/ha of residue with 6 kg/ha of fresh N and 3
// of nitrate (C:N ratio about 19) and 2 kg/ha of fresh P (C:P ratio about 80).
TEST(Nminrl, ResidueOfLowRatiosDecaysAtTheFullRate) {
  for (const float rate : {0.05f, 0.2f}) {
    test::soil_profile();
    parm.sol_rsd(1, 1) = 300.0f;
    parm.sol_fop(1, 1) = 2.0f;
    parm.rsdco = rate;
    nminrl();
    const HumusStep h = humus_step(0.12, 4.0, 0.5);
    ASSERT_LT(0.58 * 300.0 / (6.0 + 3.0 + h.hum_n), 25.0);
    const double d = std::min(1.0, std::max(0.01, rate * h.f));
    EXPECT_NEAR(parm.sol_rsd(1, 1), 300.0 * (1.0 - d), 1e-4) << rate;
    EXPECT_NEAR(parm.sol_fon(1, 1), 6.0 * (1.0 - d), 1e-5) << rate;
  }
}

// Lateral nitrate worked through: the top layer's lateral flow carries nperco (0.2) times the
// layer's mobile concentration, like its runoff; layer 2 moves no water; layer 3's lateral
// water is its lateral flow plus, when it holds the drain, the tile flow, at the concentration
// of its lateral flow and percolation alone (no nperco below the top layer).
TEST(Nlch, WorkedLateralAndTileNitrate) {
  for (const int32_t drain : {0, 3}) {
    test::soil_profile();
    parm.surfq(1) = 12.0f;
    parm.sol_prk(1, 1) = 7.0f;
    parm.flat(1, 1) = 0.5f;
    parm.sol_prk(3, 1) = 5.0f;
    parm.flat(3, 1) = 1.5f;
    parm.ldrain(1) = drain;
    parm.qtile = 3.0f;
    nlch();
    // top layer: 3 kg/ha of nitrate, 19.5 mm of water, half of 3 mm of pore space mobile
    const double c1 = 3.0 * (1.0 - std::exp(-19.5 / 1.5)) / 19.5;
    const double lat1 = 0.5 * 0.2 * c1;
    // layer 3: 5 kg/ha of nitrate, 6.5 mm of water, half of 90 mm of pore space mobile
    const double c3 = 5.0 * (1.0 - std::exp(-6.5 / 45.0)) / 6.5;
    const double lat3 = (1.5 + (drain == 3 ? 3.0 : 0.0)) * c3;
    EXPECT_NEAR(parm.surqno3(1), 12.0 * 0.2 * c1, 1e-6) << "drain " << drain;
    EXPECT_NEAR(parm.latno3(1), lat1 + lat3, 1e-5) << "drain " << drain;
    EXPECT_NEAR(parm.sol_no3(3, 1), 5.0 - lat3 - 5.0 * c3, 1e-5) << "drain " << drain;
  }
}

// Heavy runoff never takes more than the top layer's nitrate.
TEST(Nlch, RunoffTakesAtMostTheLayerNitrate) {
  test::soil_profile();
  parm.nperco = 1.0f;
  parm.surfq(1) = 500.0f;
  parm.flat(1, 1) = 50.0f;
  nlch();
  EXPECT_LE(parm.surqno3(1), 3.0f);
  EXPECT_GE(parm.sol_no3(1, 1), 0.0f);
}

}  // namespace
}  // namespace kavo
