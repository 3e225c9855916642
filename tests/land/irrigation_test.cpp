// Irrigation on the land: the profile takes water up to field capacity from the top, and a
// scheduled or automatic irrigation from an aquifer takes from it exactly what the HRU got,
// while the outside source gives without a withdrawal.
#include <gtest/gtest.h>

#include "land/management.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// HRU 1 (100 ha, subbasin 1) is irrigated; HRUs 2 (50 ha) and 3 (150 ha) make up subbasin 2,
// whose aquifers can supply it; HRU 4 (20 ha) is subbasin 1's pothole. Every soil has layers
// at field capacity 20, 40, 60 mm holding 10, 40, 30 mm: 40 mm of room.
void irrigation_hrus() {
  test::Counts c;
  c.mhru = 4;
  c.msub = 3;
  c.mlyr = 4;
  test::fresh_parm(c);
  parm.nhru = 4;
  parm.curyr = 1;
  parm.nyskip = 0;
  parm.iida = 180;
  const float ha[] = {100.0f, 50.0f, 150.0f, 20.0f};
  const int32_t sub[] = {1, 2, 2, 1};
  for (int32_t j = 1; j <= 4; ++j) {
    parm.hru_ha(j) = ha[j - 1];
    parm.hru_sub(j) = sub[j - 1];
    parm.ipot(j) = parm.hru_sub(j) == 1 ? 4 : 0;
    parm.nro(j) = parm.nirr(j) = parm.nair(j) = 1;
    parm.sol_nly(j) = 3;
    const float fc[] = {20.0f, 40.0f, 60.0f}, st[] = {10.0f, 40.0f, 30.0f};
    for (int32_t k = 1; k <= 3; ++k) {
      parm.sol_fc(k, j) = fc[k - 1];
      parm.sol_st(k, j) = st[k - 1];
    }
    parm.sol_sumfc(j) = 120.0f;
    parm.sol_sw(j) = 80.0f;
    parm.strsw(j) = 1.0f;
  }
  // subbasin 2's HRUs as the readers number them: one run from its first HRU
  parm.hru1(2) = 2;
  parm.hrutot(2) = 2;
  parm.irrno(1) = parm.irrno(4) = 2;
  parm.ihru = 1;
}

// Water of subbasin 2's shallow or deep aquifers [m3].
float aquifer(bool shallow) {
  return (shallow ? parm.shallst(2) : parm.deepst(2)) * 500.0f +
         (shallow ? parm.shallst(3) : parm.deepst(3)) * 1500.0f;
}
float withdrawn(bool shallow) {
  return (shallow ? parm.shallirr(2) : parm.deepirr(2)) * 500.0f +
         (shallow ? parm.shallirr(3) : parm.deepirr(3)) * 1500.0f;
}

TEST(Irrigate, FillsTheLayersFromTheTopUpToFieldCapacity) {
  irrigation_hrus();
  float d = 50.0f;
  irrigate(1, d);
  EXPECT_FLOAT_EQ(d, 10.0f);  // handed back
  EXPECT_FLOAT_EQ(parm.aird(1), 40.0f);
  EXPECT_FLOAT_EQ(parm.sol_st(1, 1), 20.0f);
  EXPECT_FLOAT_EQ(parm.sol_st(3, 1), 60.0f);
  EXPECT_FLOAT_EQ(parm.sol_sw(1), 120.0f);
  EXPECT_EQ(parm.irn(1), 1);
  EXPECT_FLOAT_EQ(parm.aairr(1), 40.0f);
  EXPECT_FLOAT_EQ(parm.hrumono(22, 1), 40.0f);
  EXPECT_FLOAT_EQ(parm.hrumono(23, 1), 0.0f);  // the shallow-aquifer irrigation row

  // a second call the same day: the full profile takes nothing; both calls counted
  float more = 5.0f;
  irrigate(1, more);
  EXPECT_FLOAT_EQ(parm.aird(1), 0.0f);
  EXPECT_FLOAT_EQ(more, 5.0f);
  EXPECT_EQ(parm.irn(1), 2);
  EXPECT_FLOAT_EQ(parm.aairr(1), 40.0f);

  // a year that is not reported: no sums
  parm.nyskip = 1;
  float e = 6.0f;
  irrigate(2, e);
  EXPECT_FLOAT_EQ(parm.aird(2), 6.0f);
  EXPECT_EQ(parm.irn(2), 0);
  EXPECT_FLOAT_EQ(parm.aairr(2), 0.0f);
  EXPECT_FLOAT_EQ(parm.hrumono(22, 2), 0.0f);

  // no layers: nothing taken in
  parm.sol_nly(3) = 0;
  float f = 6.0f;
  irrigate(3, f);
  EXPECT_FLOAT_EQ(parm.aird(3), 0.0f);
  EXPECT_FLOAT_EQ(f, 6.0f);
}

// Scheduled irrigation from subbasin 2's shallow or deep aquifers (5000 m3 in HRU 2, 3000 m3
// in HRU 3): each source HRU gives in proportion to its water; what the soil took equals what
// left the aquifers.
TEST(Irrsub, AquiferGivesWhatTheHruTookInProportionToItsWater) {
  struct Case {
    const char* name;
    int32_t src;
    float amt;     // [mm]
    float aird;    // [mm]
    float w2, w3;  // [mm] taken from HRUs 2 and 3
  };
  const Case cases[] = {
      {"shallow_part", 3, 4.0f, 4.0f, 5.0f, 1.0f},
      {"deep_part", 4, 4.0f, 4.0f, 5.0f, 1.0f},
      {"shallow_all", 3, 25.0f, 8.0f, 10.0f, 2.0f},  // the source limits: drawn to 0
      {"deep_fill", 4, 0.0f, 8.0f, 10.0f, 2.0f},     // zero depth asks for sol_sumfc
  };
  for (const Case& c : cases) {
    irrigation_hrus();
    const bool shallow = c.src == 3;
    parm.irrsc(1) = c.src;
    parm.irr_amt(1, 1, 1) = c.amt;
    (shallow ? parm.shallst : parm.deepst)(2) = 10.0f;
    (shallow ? parm.shallst : parm.deepst)(3) = 2.0f;
    irrsub();
    EXPECT_NEAR(parm.aird(1), c.aird, 1e-5f) << c.name;
    EXPECT_NEAR(withdrawn(shallow), 1000.0f * parm.aird(1), 1e-2f) << c.name;
    EXPECT_NEAR(8000.0f - aquifer(shallow), 1000.0f * parm.aird(1), 1e-2f) << c.name;
    EXPECT_NEAR((shallow ? parm.shallirr : parm.deepirr)(2), c.w2, 1e-5f) << c.name;
    EXPECT_NEAR((shallow ? parm.shallirr : parm.deepirr)(3), c.w3, 1e-5f) << c.name;
    EXPECT_GE((shallow ? parm.shallst : parm.deepst)(2), 0.0f) << c.name;
    EXPECT_GE((shallow ? parm.shallst : parm.deepst)(3), 0.0f) << c.name;
    EXPECT_EQ(parm.nirr(1), 2) << c.name;
  }
}

// Each source HRU's share as a depth [mm] is its volume over the source volume times the
// withdrawal, over its own area, in that order: 1 mm on 100 ha (1000 m3) from 500 + 3090 m3
// gives HRU 3 (150 ha, 2.06 mm) 0.573816061 mm in single precision (its depth times the
// withdrawal over the source volume would give 0.57381618).
TEST(Irrsub, SourceSharesFollowTheWithdrawalFormula) {
  irrigation_hrus();
  parm.irrsc(1) = 3;
  parm.shallst(2) = 1.0f;
  parm.shallst(3) = 2.06f;
  irrigation_withdraw(1, 1000.0f, 0.01f);
  EXPECT_EQ(parm.shallirr(2), 0.278551519f);
  EXPECT_EQ(parm.shallirr(3), 0.573816061f);
  EXPECT_EQ(parm.shallst(3), 2.06f - 0.573816061f);

  // a source HRU without area holds none of the volume and gives nothing
  irrigation_hrus();
  parm.irrsc(1) = 4;
  parm.hru_ha(2) = 0.0f;
  parm.deepst(2) = 10.0f;
  parm.deepst(3) = 2.0f;
  irrigation_withdraw(1, 1500.0f, 0.01f);
  EXPECT_EQ(parm.deepirr(2), 0.0f);
  EXPECT_EQ(parm.deepst(2), 10.0f);
  EXPECT_FLOAT_EQ(parm.deepirr(3), 1.0f);
}

// A soil with 3 mm of room takes 3 of the 25 mm: only those 3 mm leave the aquifer.
TEST(Irrsub, OnlyWhatTheSoilTookLeavesTheSource) {
  irrigation_hrus();
  parm.irrsc(1) = 3;
  parm.irr_amt(1, 1, 1) = 25.0f;
  parm.shallst(2) = 100.0f;
  parm.sol_st(1, 1) = 20.0f;
  parm.sol_st(3, 1) = 57.0f;
  irrsub();
  EXPECT_FLOAT_EQ(parm.aird(1), 3.0f);
  EXPECT_NEAR(withdrawn(true), 3000.0f, 1e-2f);
  EXPECT_NEAR(parm.shallst(2), 94.0f, 1e-4f);
}

// An aquifer holding no more than the withdrawal threshold (0.01 m3 for a scheduled
// irrigation, 1e-4 m3 for an automatic one) gives nothing: no water reaches the soil that did
// not leave the source, and the scheduled operation stays due.
TEST(Irrsub, AquiferAtTheThresholdGivesNothing) {
  irrigation_hrus();
  parm.irrsc(1) = 3;
  parm.irr_amt(1, 1, 1) = 25.0f;
  parm.shallst(2) = 0.000019f;  // 0.0095 m3
  irrsub();
  EXPECT_FLOAT_EQ(parm.aird(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.sol_sw(1), 80.0f);
  EXPECT_EQ(parm.nirr(1), 1);
  EXPECT_EQ(parm.irn(1), 0);

  // automatic irrigation: 0.0095 m3 is above its threshold, 0.000095 m3 is not
  parm.auto_wstr(1, 1, 1) = 20.0f;
  parm.wstrs_id(1, 1, 1) = 2;
  autoirr();
  EXPECT_GT(parm.aird(1), 0.0f);
  EXPECT_NEAR(withdrawn(true), 1000.0f * parm.aird(1), 1e-6f);
  irrigation_hrus();
  parm.irrsc(1) = 3;
  parm.auto_wstr(1, 1, 1) = 20.0f;
  parm.wstrs_id(1, 1, 1) = 2;
  parm.shallst(2) = 1.9e-7f;  // 0.000095 m3
  autoirr();
  EXPECT_FLOAT_EQ(parm.aird(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.shallst(2), 1.9e-7f);
}

// Only the source subbasin's HRUs give: the irrigated HRU's own subbasin keeps its water, and
// a source number naming a subbasin without HRUs (3) or none at all (99) gives nothing.
TEST(Irrsub, OnlyTheSourceSubbasinsHrusGive) {
  for (int32_t source : {2, 3, 99}) {
    irrigation_hrus();
    parm.irrsc(1) = 3;
    parm.irrno(1) = source;
    parm.irr_amt(1, 1, 1) = 4.0f;
    for (int32_t i = 1; i <= 4; ++i) parm.shallst(i) = 10.0f;
    irrsub();
    EXPECT_FLOAT_EQ(parm.aird(1), source == 2 ? 4.0f : 0.0f) << source;
    EXPECT_FLOAT_EQ(parm.shallst(1), 10.0f) << source;
    EXPECT_FLOAT_EQ(parm.shallst(4), 10.0f) << source;
    EXPECT_FLOAT_EQ(parm.shallirr(4), 0.0f) << source;
    EXPECT_NEAR(withdrawn(true), source == 2 ? 4000.0f : 0.0f, 1e-2f) << source;
  }
}

// The outside source always gives: the depth asked for (or a fill to field capacity), only
// limited by the profile, and no aquifer changes.
TEST(Irrsub, OutsideSourceGivesWithoutWithdrawal) {
  for (float amt : {25.0f, 0.0f}) {
    irrigation_hrus();
    parm.irrsc(1) = 5;
    parm.irr_amt(1, 1, 1) = amt;
    parm.shallst(2) = parm.deepst(2) = 30.0f;
    irrsub();
    EXPECT_FLOAT_EQ(parm.aird(1), amt > 0.0f ? 25.0f : 40.0f) << amt;
    EXPECT_FLOAT_EQ(parm.shallst(2), 30.0f);
    EXPECT_FLOAT_EQ(parm.deepst(2), 30.0f);
    EXPECT_EQ(parm.nirr(1), 2);
  }
  // other source codes give nothing
  irrigation_hrus();
  parm.irrsc(1) = 1;
  parm.irr_amt(1, 1, 1) = 25.0f;
  irrsub();
  EXPECT_FLOAT_EQ(parm.aird(1), 0.0f);
  EXPECT_EQ(parm.nirr(1), 1);
}

// The pothole HRU gets the whole depth into its pothole, and the source gives all of it.
TEST(Irrsub, PotholeTakesTheWholeDepthIntoItsPothole) {
  irrigation_hrus();
  parm.ihru = 4;
  parm.irrsc(4) = 3;
  parm.irr_amt(1, 1, 4) = 60.0f;  // more than the soil could take
  parm.shallst(2) = 100.0f;
  parm.pot_vol(4) = 500.0f;
  irrsub();
  EXPECT_FLOAT_EQ(parm.pot_vol(4), 500.0f + 60.0f * 200.0f);
  EXPECT_FLOAT_EQ(parm.sol_sw(4), 80.0f);
  EXPECT_NEAR(withdrawn(true), 12000.0f, 1e-2f);
  EXPECT_EQ(parm.nirr(4), 2);
}

TEST(Autoirr, FiresOnStressOrDeficitAndFillsTheProfile) {
  struct Case {
    const char* name;
    int32_t kind;
    float threshold, strsw, sw;
    bool fires;
  };
  const Case cases[] = {
      {"deficit_above", 2, 20.0f, 1.0f, 80.0f, true},
      {"deficit_below", 2, 20.0f, 1.0f, 110.0f, false},
      {"deficit_at", 2, 40.0f, 1.0f, 80.0f, false},
      {"stress_below", 1, 0.5f, 0.4f, 80.0f, true},
      {"stress_above", 1, 0.5f, 0.6f, 80.0f, false},
      {"other_kind", 3, 20.0f, 0.0f, 0.0f, false},
  };
  for (const Case& c : cases) {
    irrigation_hrus();
    parm.irrsc(1) = 5;
    parm.wstrs_id(1, 1, 1) = c.kind;
    parm.auto_wstr(1, 1, 1) = c.threshold;
    parm.strsw(1) = c.strsw;
    parm.sol_sw(1) = c.sw;
    autoirr();
    EXPECT_FLOAT_EQ(parm.aird(1), c.fires ? 40.0f : 0.0f) << c.name;
    EXPECT_EQ(parm.nirr(1), 1) << c.name;
  }
}

}  // namespace
}  // namespace kavo
