// Planting, harvest and kill, harvest only and kill: worked figures, the balances of biomass,
// nitrogen and phosphorus, the foliage pesticide, the reported-year sums and the curve numbers
// each operation sets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/units.h"
#include "input/input.h"
#include "land/management.h"
#include "land/operations_setup.h"
#include "land/plants.h"
#include "state/parm.h"

namespace kavo {
namespace {

using test::cn3_of;
using test::operations_hru;

// Plant 1 (harvest index 0.5, wsyf 0.2, yield N 0.02 and P 0.003) at 10000 kg/ha with roots
// 0.2, holding 150 kg N and 20 kg P; the season's evapotranspiration 500 of 500 mm.
void ripe_crop() {
  operations_hru();
  parm.hvsti(1) = 0.5f;
  parm.wsyf(1) = 0.2f;
  parm.cnyld(1) = 0.02f;
  parm.cpyld(1) = 0.003f;
  parm.bio_ms(1) = 10000.0f;
  parm.rwt(1) = 0.2f;
  parm.hvstiadj(1) = 0.5f;
  parm.plt_et(1) = 500.0f;
  parm.plt_pet(1) = 500.0f;
  parm.plantn(1) = 150.0f;
  parm.plantp(1) = 20.0f;
  parm.pltfr_n(1) = 0.015f;
  parm.pltfr_p(1) = 0.002f;
  parm.auto_eff(1) = 1.3f;
  parm.laiday(1) = 4.0f;
  parm.phuacc(1) = 1.1f;
  parm.idorm(1) = 1;
  parm.strsw(1) = 0.3f;
  parm.sol_rsd(1, 1) = 500.0f;
  parm.sol_fon(1, 1) = 10.0f;
  parm.sol_fop(1, 1) = 2.0f;
}

// ---- harvest and kill

TEST(Harvkillop, WorkedFiguresAndBalances) {
  struct Case {
    float plt_et;  // of 500 mm potential
    float hi, yield;
  };
  for (const Case& c : {Case{500.0f, 0.49980f, 3998.4f}, Case{250.0f, 0.4700f, 3760.0f}}) {
    SCOPED_TRACE(testing::Message() << "plt_et " << c.plt_et);
    ripe_crop();
    parm.plt_et(1) = c.plt_et;
    harvkillop();
    const float yield = parm.yldkg(1, 1, 1);
    EXPECT_NEAR(yield, c.yield, 0.05f);
    EXPECT_NEAR(yield / (0.8f * 10000.0f), c.hi, 5e-5f);  // the harvest index
    // biomass: yield + residue gained + roots = the plant; the roots go to no pool
    const float residue = parm.sol_rsd(1, 1) - 500.0f;
    EXPECT_NEAR(residue, 8000.0f - c.yield, 0.05f);
    EXPECT_FLOAT_EQ(yield + residue + 0.2f * 10000.0f, 10000.0f);
    // N and P: in the yield (cnyld, cpyld) or to the fresh organic pools
    const float yn = 0.02f * yield, yp = 0.003f * yield;
    EXPECT_NEAR(parm.sol_fon(1, 1) - 10.0f, 150.0f - yn, 1e-3f);
    EXPECT_NEAR(parm.sol_fop(1, 1) - 2.0f, 20.0f - yp, 1e-4f);
    EXPECT_FLOAT_EQ(parm.wshd_yldn, yn * 0.5f);
    EXPECT_FLOAT_EQ(parm.wshd_yldp, yp * 0.5f);
    // sums of the reported year
    EXPECT_FLOAT_EQ(parm.bio_hv(1, 1, 1), 10000.0f);
    EXPECT_FLOAT_EQ(parm.yldanu(1), yield / 1000.0f);
    EXPECT_FLOAT_EQ(parm.bio_yrms(1), 10.0f);
    EXPECT_EQ(parm.ncrops(1, 1, 1), 1);
    // yield N target into slot 1 and its neighbour 2: 0.015 x 1.3 x 0.8 x 10000
    EXPECT_FLOAT_EQ(parm.tnyld(1, 1, 1), 156.0f);
    EXPECT_FLOAT_EQ(parm.tnyld(1, 2, 1), 156.0f);
    // the plant ends, the crop slot stays
    EXPECT_EQ(parm.igro(1), 0);
    EXPECT_EQ(parm.idorm(1), 0);
    for (float v : {parm.bio_ms(1), parm.plantn(1), parm.plantp(1), parm.laiday(1),
                    parm.hvstiadj(1), parm.phuacc(1)})
      EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(parm.strsw(1), 1.0f);
    EXPECT_EQ(parm.icr(1), 1);
  }
  // the worked numbers: hi 0.49980, yield 3998.4, residue +4001.6, N +70.03, P +8.005
  ripe_crop();
  harvkillop();
  EXPECT_NEAR(parm.sol_rsd(1, 1) - 500.0f, 4001.6f, 0.05f);
  EXPECT_NEAR(parm.sol_fon(1, 1) - 10.0f, 70.03f, 0.005f);
  EXPECT_NEAR(parm.sol_fop(1, 1) - 2.0f, 8.005f, 0.0005f);
}

TEST(Harvkillop, TargetIndexRatioFormNutrientCapsAndPesticide) {
  // a target harvest index stands instead of the water-stressed one
  ripe_crop();
  parm.hi_targ(1, 1, 1) = 0.3f;
  harvkillop();
  EXPECT_FLOAT_EQ(parm.yldkg(1, 1, 1), 0.3f * 0.8f * 10000.0f);

  // a harvest index above 1.001 is the yield to rest ratio: the rest, roots included, goes to
  // the residue and no foliage pesticide stays on the field
  ripe_crop();
  parm.hvsti(1) = 1.5f;
  parm.hi_targ(1, 1, 1) = 1.5f;
  parm.hrupest(1) = 1;
  parm.plt_pst(1, 1) = 0.4f;
  harvkillop();
  EXPECT_FLOAT_EQ(parm.yldkg(1, 1, 1), 6000.0f);
  EXPECT_FLOAT_EQ(parm.sol_rsd(1, 1), 500.0f + 4000.0f);
  EXPECT_EQ(parm.sol_pst(1, 1, 1), 0.0f);
  EXPECT_EQ(parm.plt_pst(1, 1), 0.0f);

  // else the foliage pesticide outside the yield share falls to the top layer
  ripe_crop();
  parm.hi_targ(1, 1, 1) = 0.4f;
  parm.hrupest(1) = 1;
  parm.plt_pst(1, 1) = 0.5f;
  parm.plt_pst(2, 1) = 0.2f;
  harvkillop();
  EXPECT_FLOAT_EQ(parm.sol_pst(1, 1, 1), 0.3f);
  EXPECT_FLOAT_EQ(parm.sol_pst(2, 1, 1), 0.12f);
  EXPECT_EQ(parm.plt_pst(1, 1), 0.0f);

  // N and P in the yield are capped at 90 % of the plant's
  ripe_crop();
  parm.cnyld(1) = 0.5f;
  parm.cpyld(1) = 0.5f;
  harvkillop();
  EXPECT_FLOAT_EQ(parm.wshd_yldn, 0.9f * 150.0f * 0.5f);
  EXPECT_FLOAT_EQ(parm.sol_fon(1, 1), 10.0f + 15.0f);
  EXPECT_FLOAT_EQ(parm.sol_fop(1, 1), 2.0f + 2.0f);
}

TEST(Harvkillop, WarmUpYearsFeedTheSoilButSumNothing) {
  ripe_crop();
  parm.nyskip = 1;
  harvkillop();
  EXPECT_NEAR(parm.sol_rsd(1, 1) - 500.0f, 4001.6f, 0.05f);
  EXPECT_NEAR(parm.sol_fon(1, 1) - 10.0f, 70.03f, 0.005f);
  for (float v : {parm.yldkg(1, 1, 1), parm.bio_hv(1, 1, 1), parm.yldanu(1), parm.bio_yrms(1),
                  parm.wshd_yldn, parm.wshd_yldp})
    EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(parm.ncrops(1, 1, 1), 0);
  EXPECT_FLOAT_EQ(parm.tnyld(1, 1, 1), 156.0f);  // the target is set in every year
}

TEST(Harvkillop, YieldTargetGoesBackFromTheSecondSlot) {
  ripe_crop();
  parm.icr(1) = 3;
  parm.idplt(1, 3, 1) = 1;
  harvkillop();
  EXPECT_FLOAT_EQ(parm.tnyld(1, 3, 1), 156.0f);
  EXPECT_FLOAT_EQ(parm.tnyld(1, 2, 1), 156.0f);
  EXPECT_EQ(parm.tnyld(1, 1, 1), 0.0f);
}

TEST(Harvkillop, WithoutAPlantNumberEverythingGoesToTheResidue) {
  ripe_crop();
  parm.idplt(1, 1, 1) = 0;  // no-plant values: harvest index 0, no yield
  harvkillop();
  EXPECT_EQ(parm.yldkg(1, 1, 1), 0.0f);
  EXPECT_FLOAT_EQ(parm.sol_rsd(1, 1), 500.0f + 8000.0f);
  EXPECT_FLOAT_EQ(parm.sol_fon(1, 1), 10.0f + 150.0f);
  EXPECT_EQ(parm.igro(1), 0);
}

// ---- harvest only

// 5000 kg/ha with roots 0.3, 100 kg N and 15 kg P at fractions 0.02 and 0.003; harvest index
// override 0.4 and efficiency 0.8 in harvest-only slot 1.
void cut_crop() {
  ripe_crop();
  parm.bio_ms(1) = 5000.0f;
  parm.rwt(1) = 0.3f;
  parm.plantn(1) = 100.0f;
  parm.plantp(1) = 15.0f;
  parm.pltfr_n(1) = 0.02f;
  parm.pltfr_p(1) = 0.003f;
  parm.laiday(1) = 3.0f;
  parm.phuacc(1) = 0.6f;
  parm.hi_ovr(1, 1, 1) = 0.4f;
  parm.harveff(1, 1, 1) = 0.8f;
}

TEST(Harvestop, WorkedFiguresAndBalances) {
  cut_crop();
  harvestop();
  // yield 0.4 x 0.7 x 5000 = 1400: 1120 removed, 280 of clippings to the residue
  EXPECT_FLOAT_EQ(parm.sol_rsd(1, 1) - 500.0f, 280.0f);
  EXPECT_FLOAT_EQ(parm.bio_ms(1), 3600.0f);
  EXPECT_FLOAT_EQ(parm.bio_ms(1) + 1120.0f + 280.0f, 5000.0f);
  // N: 22.4 with the yield, 5.6 with the clippings; P: 3.36 and 0.84
  EXPECT_FLOAT_EQ(parm.plantn(1), 72.0f);
  EXPECT_FLOAT_EQ(parm.plantp(1), 10.8f);
  EXPECT_FLOAT_EQ(parm.sol_fon(1, 1) - 10.0f, 5.6f);
  EXPECT_FLOAT_EQ(parm.sol_fop(1, 1) - 2.0f, 0.84f);
  EXPECT_FLOAT_EQ(parm.wshd_yldn, 22.4f * 0.5f);
  EXPECT_FLOAT_EQ(parm.wshd_yldp, 3.36f * 0.5f);
  // the root mass stays, so its fraction grows; leaf area and heat units shrink with the stand
  EXPECT_FLOAT_EQ(parm.rwt(1) * parm.bio_ms(1), 1500.0f);
  EXPECT_FLOAT_EQ(parm.laiday(1), 3.0f * 3600.0f / 5000.0f);
  EXPECT_FLOAT_EQ(parm.phuacc(1), 0.6f * 3600.0f / 5000.0f);
  // sums: yield and clippings count as yield, the biomass before the harvest as harvested
  EXPECT_FLOAT_EQ(parm.yldkg(1, 1, 1), 1400.0f);
  EXPECT_FLOAT_EQ(parm.yldanu(1), 1.4f);
  EXPECT_FLOAT_EQ(parm.bio_hv(1, 1, 1), 5000.0f);
  EXPECT_FLOAT_EQ(parm.bio_yrms(1), 5.0f);
  EXPECT_EQ(parm.ncrops(1, 1, 1), 0);
  EXPECT_FLOAT_EQ(parm.tnyld(1, 1, 1), 1.3f * 0.7f * 5000.0f * 0.02f);
  // the plant grows on in its slot; the next harvest-only slot comes up
  EXPECT_EQ(parm.igro(1), 1);
  EXPECT_EQ(parm.ncut(1), 2);
}

TEST(Harvestop, EfficiencyAndPlantFractions) {
  struct Case {
    float harveff, clippings;
  };
  for (const Case& c : {Case{1.0f, 0.0f}, Case{0.0f, 1400.0f}}) {
    SCOPED_TRACE(testing::Message() << "harveff " << c.harveff);
    cut_crop();
    parm.harveff(1, 1, 1) = c.harveff;
    harvestop();
    EXPECT_FLOAT_EQ(parm.sol_rsd(1, 1) - 500.0f, c.clippings);
    EXPECT_FLOAT_EQ(parm.bio_ms(1), 3600.0f);
  }
  // without an override: the water-stressed index and the yield fractions of the database
  cut_crop();
  parm.hi_ovr(1, 1, 1) = 0.0f;
  parm.plt_pet(1) = 5.0f;  // below 10 mm: taken as no deficit
  parm.plt_et(1) = 0.0f;
  harvestop();
  const float hi = 0.3f * 100.0f / (100.0f + std::exp(6.13f - 8.83f)) + 0.2f;
  const float yield = hi * 0.7f * 5000.0f;
  EXPECT_NEAR(parm.yldkg(1, 1, 1), yield, 0.01f);
  EXPECT_NEAR(parm.wshd_yldn, 0.02f * 0.8f * yield * 0.5f, 1e-3f);
}

TEST(Harvestop, AHarvestOfAllTheBiomassLeavesAnEmptyPlant) {
  cut_crop();
  parm.rwt(1) = 0.0f;
  parm.hi_ovr(1, 1, 1) = 2.0f;  // yield and clippings above the biomass
  harvestop();
  EXPECT_EQ(parm.bio_ms(1), 0.0f);
  EXPECT_EQ(parm.rwt(1), 0.0f);  // finite: the root fraction of an empty plant
  EXPECT_EQ(parm.laiday(1), 0.0f);
  EXPECT_EQ(parm.phuacc(1), 0.0f);
  // roots present: yield and clippings take all of the shoot and more
  cut_crop();
  parm.hi_ovr(1, 1, 1) = 2.0f;
  harvestop();
  EXPECT_EQ(parm.bio_ms(1), 0.0f);
  EXPECT_TRUE(std::isfinite(parm.rwt(1)));
}

TEST(Harvestop, FoliagePesticideLeavesWithTheHarvest) {
  struct Case {
    float hvsti, taken;
  };
  // index 0.4: 40 % of the foliage pesticide harvested; a ratio index: all of it
  for (const Case& c : {Case{0.5f, 0.4f}, Case{1.5f, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << "hvsti " << c.hvsti);
    cut_crop();
    parm.hvsti(1) = c.hvsti;
    parm.hrupest(1) = 1;
    parm.plt_pst(1, 1) = 1.0f;
    parm.sol_pst(1, 1, 1) = 0.1f;
    harvestop();
    EXPECT_FLOAT_EQ(parm.plt_pst(1, 1), 1.0f - c.taken);
    // the clipping share 1 - harveff of it falls to the top layer, the rest leaves
    EXPECT_FLOAT_EQ(parm.sol_pst(1, 1, 1), 0.1f + 0.2f * c.taken);
  }
}

// ---- kill and planting

TEST(Killop, ShootNutrientsAndPesticideToTheTopLayer) {
  for (int32_t nyskip : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "nyskip " << nyskip);
    ripe_crop();
    parm.nyskip = nyskip;
    parm.hrupest(1) = 1;
    parm.plt_pst(2, 1) = 0.3f;
    killop();
    EXPECT_FLOAT_EQ(parm.sol_rsd(1, 1), 500.0f + 8000.0f);  // the roots go to no pool
    EXPECT_FLOAT_EQ(parm.sol_fon(1, 1), 160.0f);
    EXPECT_FLOAT_EQ(parm.sol_fop(1, 1), 22.0f);
    EXPECT_FLOAT_EQ(parm.sol_pst(2, 1, 1), 0.3f);
    EXPECT_EQ(parm.plt_pst(2, 1), 0.0f);
    EXPECT_EQ(parm.ncrops(1, 1, 1), nyskip == 0 ? 1 : 0);
    EXPECT_EQ(parm.igro(1), 0);
    EXPECT_EQ(parm.bio_ms(1), 0.0f);
    EXPECT_EQ(parm.plantn(1), 0.0f);
    EXPECT_EQ(parm.strsw(1), 1.0f);
  }
}

TEST(Plantop, OpensTheNextCropSlot) {
  for (float lai_init : {0.0f, 0.5f}) {
    SCOPED_TRACE(testing::Message() << "lai_init " << lai_init);
    operations_hru();
    parm.igro(1) = 0;
    parm.laiday(1) = 0.1f;
    parm.bio_ms(1) = 50.0f;
    parm.phuacc(1) = 1.2f;
    parm.rwt(1) = 0.3f;
    parm.hvstiadj(1) = 0.4f;
    parm.plt_et(1) = 400.0f;
    parm.lai_init(1, 2, 1) = lai_init;
    parm.bio_init(1, 2, 1) = 200.0f;
    parm.cnop_plt(1, 2, 1) = 80.0f;
    parm.cnop_hv(1, 2, 1) = 60.0f;
    plantop();
    EXPECT_EQ(parm.igro(1), 1);
    EXPECT_EQ(parm.icr(1), 2);
    for (float v : {parm.phuacc(1), parm.rwt(1), parm.hvstiadj(1), parm.plt_et(1)})
      EXPECT_EQ(v, 0.0f);
    // a leaf area at planting brings its biomass; otherwise both stay
    EXPECT_FLOAT_EQ(parm.laiday(1), lai_init > 0.0f ? 0.5f : 0.1f);
    EXPECT_FLOAT_EQ(parm.bio_ms(1), lai_init > 0.0f ? 200.0f : 50.0f);
    EXPECT_FLOAT_EQ(parm.cn3(1), cn3_of(80.0f));
  }
}

// ---- the operations as the dispatcher fires them

TEST(Operatn, ShortDaysAndAScheduledHarvestOnOneDayHarvestTwice) {
  ripe_crop();
  parm.idc(1) = 4;
  parm.daylmn(1) = 10.0f;  // short day: 10 > 10.5 - 1
  parm.dayl(1) = 10.5f;
  parm.dormhr(1) = 1.0f;
  parm.ihv(1, 1, 1) = parm.iida;
  parm.ihvo(1, 1, 1) = parm.iida;
  parm.ikill(1, 1, 1) = parm.iida;
  operatn();
  // the second harvest and kill, the harvest only and the kill act on a plant with no biomass
  EXPECT_EQ(parm.ncrops(1, 1, 1), 3);
  EXPECT_NEAR(parm.yldkg(1, 1, 1), 3998.4f, 0.05f);
  EXPECT_NEAR(parm.sol_rsd(1, 1) - 500.0f, 4001.6f, 0.05f);
  EXPECT_FLOAT_EQ(parm.bio_hv(1, 1, 1), 10000.0f);
  EXPECT_EQ(parm.ncut(1), 2);
  EXPECT_EQ(parm.igro(1), 0);
  EXPECT_EQ(parm.icr(1), 1);
}

TEST(Operatn, TillageRunsEveryDueSlotAndStopsAtTheEndOfTheTable) {
  // slot 1 dated today, slot 2 by heat units (no plant: the year's base heat units), slot 3 not
  // due: two tillage operations today
  operations_hru();
  parm.igro(1) = 0;
  parm.phubase(1) = 0.3f;
  parm.effmix(1) = 0.3f;
  parm.deptil(1) = 100.0f;
  for (int32_t s = 1; s <= 4; ++s) parm.idtill(1, s, 1) = 1;
  parm.iop(1, 1, 1) = parm.iida;
  parm.phut(1, 2, 1) = 0.2f;
  parm.iop(1, 3, 1) = parm.iida + 1;
  parm.sol_no3(1, 1) = 10.0f;
  operatn();
  EXPECT_EQ(parm.ntil(1), 3);
  EXPECT_FLOAT_EQ(parm.sumix(1), 0.6f);
  EXPECT_NEAR(test::layer_sum(parm.sol_no3), 10.0f, 1e-5f);

  // every slot of the table due today: the walk ends past the last slot
  operations_hru();
  parm.igro(1) = 0;
  parm.effmix(1) = 0.3f;
  parm.deptil(1) = 100.0f;
  for (int32_t s = 1; s <= 4; ++s) {
    parm.idtill(1, s, 1) = 1;
    parm.iop(1, s, 1) = parm.iida;
  }
  operatn();
  EXPECT_EQ(parm.ntil(1), 5);
  EXPECT_FLOAT_EQ(parm.sumix(1), 1.2f);
}

TEST(Operatn, ExtremeHeatUnitsRunNoEmptySlot) {
  // heat units from extreme temperatures pass the never-reached 300 of the empty slots: one
  // tillage in slot 1 runs, the empty slot 2 stops the walk, and no empty planting slot plants
  operations_hru();
  parm.igro(1) = 0;
  parm.phubase(1) = 310.0f;
  parm.effmix(1) = 0.3f;
  parm.deptil(1) = 100.0f;
  parm.idtill(1, 1, 1) = 1;
  parm.phut(1, 1, 1) = 0.2f;
  for (int32_t s = 2; s <= 4; ++s) parm.phut(1, s, 1) = 300.0f;
  const int32_t crop = parm.icr(1);
  parm.phup(1, crop + 1, 1) = 300.0f;
  operatn();
  EXPECT_EQ(parm.ntil(1), 2);
  EXPECT_FLOAT_EQ(parm.sumix(1), 0.3f);
  EXPECT_EQ(parm.igro(1), 0);
  EXPECT_EQ(parm.icr(1), crop);
}

// ---- the curve number of each operation, from the management file to the operations

std::string op_line(int mon, int day, int code, int i1, float r4, float r9 = 0.0f) {
  char s[96];
  std::snprintf(s, sizeof s, " %2d %2d %8.3f %2d %4d %3d %2d %12.5f %6.2f %11.5f %4.2f %6.2f %5.2f",
                mon, day, 0.0, code, i1, 0, 0, r4, 0.0, 0.0, 0.0, 0.0, r9);
  return s;
}

TEST(OperationCurveNumbers, EachOperationAppliesItsOwnLine) {
  operations_hru();
  parm.bio_e(1) = 30.0f;
  parm.effmix(1) = 0.3f;
  parm.deptil(1) = 100.0f;
  parm.igro(1) = 0;
  test::leap_year_months();
  test::ScratchDir dir;
  // plant on 1 April with 80, till on 1 May with 70, harvest and kill on 1 September blank
  std::string t;
  for (int l = 1; l <= 30; ++l) t += l == 29 ? "1\n" : "0\n";  // header: one rotation year
  t += op_line(4, 1, 1, 1, 1500.0f, 80.0f) + "\n";
  t += op_line(5, 1, 6, 1, 70.0f) + "\n";
  t += op_line(9, 1, 5, 0, 0.0f) + "\n";
  t += "\n";
  dir.write("cn.mgt", t);
  units().open(109, "cn.mgt");
  readmgt();
  parm.ntil(1) = 1;
  parm.icr(1) = 1;
  parm.nro(1) = 1;

  // each day the dispatcher runs the operation dated then
  const float none = cn3_of(55.0f);
  parm.cn3(1) = none;
  struct Step {
    int32_t day;
    float cn3;
  };
  for (const Step& s :
       {Step{91, cn3_of(80.0f)}, Step{121, cn3_of(70.0f)}, Step{244, cn3_of(70.0f)}}) {
    SCOPED_TRACE(testing::Message() << "day " << s.day);
    parm.iida = s.day;
    parm.bio_ms(1) = 1000.0f;
    operatn();
    EXPECT_FLOAT_EQ(parm.cn3(1), s.cn3);
  }
  EXPECT_EQ(parm.igro(1), 0);  // harvested and killed on day 244
  EXPECT_EQ(parm.ntil(1), 2);
}

}  // namespace
}  // namespace kavo
