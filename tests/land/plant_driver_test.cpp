// The plant driver (base heat units, residue cover, which HRUs run operations, uptake and
// growth), dormancy by plant class, and a whole season of one HRU under constant weather with
// daily balances of water, nitrogen and phosphorus.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "land/plant_setup.h"
#include "land/plant_values.h"
#include "land/plants.h"
#include "state/parm.h"

namespace kavo {
namespace {

using test::layer_sum;
using test::plant_hru;
using test::start_day;

// ---- driver

TEST(Crpmd, BaseHeatUnitsOfTheYear) {
  struct Case {
    float tmpav, phutot, gain;
  };
  const Case cases[] = {
      {20.0f, 4000.0f, 0.005f}, {0.0f, 4000.0f, 0.0f},   {-4.0f, 4000.0f, 0.0f},
      {20.0f, 0.01f, 0.0f},     {20.0f, 0.02f, 1000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tmpav " << c.tmpav << ", phutot " << c.phutot);
    plant_hru();
    start_day();
    parm.igro(1) = 0;
    parm.tmpav(1) = c.tmpav;
    parm.phutot(1) = c.phutot;
    parm.phubase(1) = 0.2f;
    crpmd();
    EXPECT_FLOAT_EQ(parm.phubase(1), 0.2f + c.gain);
  }
}

TEST(Crpmd, ResidueCoverNeverBelowZero) {
  struct Case {
    float bio, rsd, cover;
  };
  const Case cases[] = {{1000.0f, 500.0f, 1300.0f}, {0.0f, 0.0f, 0.0f}, {1000.0f, -2000.0f, 0.0f}};
  for (const Case& c : cases) {
    plant_hru();
    start_day();
    parm.igro(1) = 0;
    parm.bio_ms(1) = c.bio;
    parm.sol_rsd(1, 1) = c.rsd;
    crpmd();
    EXPECT_FLOAT_EQ(parm.sol_cov(1), c.cover);
  }
}

TEST(Crpmd, OnlyAGrowingPlantTakesUpWaterAndGrows) {
  plant_hru();
  start_day();
  parm.igro(1) = 0;
  parm.ep_max = 4.0f;
  parm.bio_ms(1) = 500.0f;
  crpmd();
  EXPECT_EQ(parm.ep_day, 0.0f);
  EXPECT_EQ(parm.sol_rd, 0.0f);
  EXPECT_EQ(parm.sol_st(1, 1), 10.0f);
  EXPECT_EQ(parm.bio_ms(1), 500.0f);

  // without a rotation a plant growing from the start still takes up water and grows
  plant_hru();
  start_day();
  parm.plantn(1) = 50.0f;
  parm.plantp(1) = 5.0f;
  parm.phuacc(1) = 0.1f;
  parm.ep_max = 4.0f;
  parm.bio_ms(1) = 500.0f;
  crpmd();
  EXPECT_GT(parm.ep_day, 0.0f);
  EXPECT_GT(parm.bio_ms(1), 500.0f);
}

TEST(Crpmd, WithoutARotationThePlantNeverGoesDormant) {
  for (int32_t nrot : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "nrot " << nrot);
    plant_hru();
    start_day();
    parm.nrot(1) = nrot;
    parm.idc(1) = 6;
    parm.dayl(1) = 9.5f;  // short day: 9 > 9.5 - 1
    parm.bio_ms(1) = 5000.0f;
    parm.plantn(1) = 200.0f;
    parm.plantp(1) = 20.0f;
    parm.phuacc(1) = 0.5f;
    parm.ep_max = 4.0f;
    crpmd();
    if (nrot == 0) {
      EXPECT_EQ(parm.idorm(1), 0);
      EXPECT_GT(parm.bio_ms(1), 5000.0f);
    } else {
      // dormant before the growth step: it keeps 30 % and does not grow today, though its
      // roots still take up water
      EXPECT_EQ(parm.idorm(1), 1);
      EXPECT_FLOAT_EQ(parm.bio_ms(1), 1500.0f);
      EXPECT_GT(parm.ep_day, 0.0f);
    }
  }
}

TEST(Crpmd, AGrowingHruWhoseSlotNamesNoPlantOfTheDatabase) {
  // an empty crop slot, and a number past the two records of the plant database
  for (int32_t number : {0, 3}) {
    SCOPED_TRACE(testing::Message() << "plant number " << number);
    plant_hru();
    start_day();
    parm.nrot(1) = 1;
    parm.idplt(1, 1, 1) = number;
    parm.dayl(1) = 9.5f;  // short day
    parm.phuacc(1) = 0.8f;
    parm.bio_ms(1) = 2000.0f;
    parm.ep_max = 4.0f;
    EXPECT_EQ(current_plant(1), 0);
    EXPECT_EQ(plant_idc(1), 0);
    ASSERT_NO_THROW(crpmd());
    // class 0: no dormancy, roots at the full depth; nothing grows, the heat units stay
    EXPECT_EQ(parm.idorm(1), 0);
    EXPECT_EQ(parm.sol_rd, 1000.0f);
    EXPECT_GT(parm.ep_day, 0.0f);
    EXPECT_EQ(parm.bio_ms(1), 2000.0f);
    EXPECT_EQ(parm.phuacc(1), 0.8f);
  }
  // the class of a plant of the database
  plant_hru();
  EXPECT_EQ(plant_idc(1), 4);
}

TEST(Operatn, ADatedTillageEndsTheDaysTillageLoop) {
  // two tillage operations dated today both run; the loop stops at the first slot not due
  plant_hru();
  start_day();
  parm.nrot(1) = 1;
  parm.ntil(1) = 1;
  parm.iop(1, 1, 1) = parm.iida;
  parm.iop(1, 2, 1) = parm.iida;
  parm.idtill(1, 1, 1) = 1;
  parm.idtill(1, 2, 1) = 1;
  parm.effmix(1) = 0.5f;
  parm.deptil(1) = 100.0f;
  operatn();
  EXPECT_EQ(parm.ntil(1), 3);
}

// ---- dormancy

// A plant of class cls on the given day length (shortest day 9 h, threshold 1 h).
void dormancy_case(int32_t cls, float dayl) {
  plant_hru();
  start_day();
  parm.idc(1) = cls;
  parm.dayl(1) = dayl;
  parm.bio_ms(1) = 5000.0f;
  parm.plantn(1) = 100.0f;
  parm.plantp(1) = 10.0f;
  parm.phuacc(1) = 0.5f;
  parm.laiday(1) = 3.0f;
  parm.alai_min(1) = 0.75f;
  parm.strsw(1) = 0.4f;
  parm.sol_rsd(1, 1) = 1000.0f;
  parm.sol_fon(1, 1) = 5.0f;
  parm.sol_fop(1, 1) = 1.0f;
}

TEST(Dormant, PerennialsLoseSeventyPercentToTheResidue) {
  for (int32_t cls : {3, 6}) {
    for (int32_t curyr : {1, 2}) {  // the sums are made in warm-up years too
      SCOPED_TRACE(testing::Message() << "class " << cls << ", curyr " << curyr);
      dormancy_case(cls, 9.5f);
      parm.nyskip = 1;
      parm.curyr = curyr;
      dormant();
      EXPECT_EQ(parm.idorm(1), 1);
      EXPECT_FLOAT_EQ(parm.sol_rsd(1, 1), 1000.0f + 3500.0f);
      EXPECT_FLOAT_EQ(parm.sol_fon(1, 1), 5.0f + 70.0f);
      EXPECT_FLOAT_EQ(parm.sol_fop(1, 1), 1.0f + 7.0f);
      EXPECT_FLOAT_EQ(parm.bio_ms(1), 1500.0f);
      EXPECT_FLOAT_EQ(parm.plantn(1), 30.0f);
      EXPECT_FLOAT_EQ(parm.plantp(1), 3.0f);
      EXPECT_FLOAT_EQ(parm.bio_hv(1, 1, 1), 3500.0f);
      EXPECT_FLOAT_EQ(parm.bio_yrms(1), 3.5f);
      EXPECT_EQ(parm.laiday(1), 0.75f);
      EXPECT_EQ(parm.phuacc(1), 0.0f);
      EXPECT_EQ(parm.strsw(1), 1.0f);
      // balance: biomass, N and P kept plus moved to the soil = before
      EXPECT_FLOAT_EQ(parm.bio_ms(1) + parm.sol_rsd(1, 1) - 1000.0f, 5000.0f);
      EXPECT_FLOAT_EQ(parm.plantn(1) + parm.sol_fon(1, 1) - 5.0f, 100.0f);
      EXPECT_FLOAT_EQ(parm.plantp(1) + parm.sol_fop(1, 1) - 1.0f, 10.0f);
    }
  }
}

TEST(Dormant, TreesShedTheirLeaves) {
  dormancy_case(7, 9.5f);
  parm.bio_ms(1) = 10000.0f;
  parm.bio_leaf(1) = 0.3f;
  parm.pltfr_n(1) = 0.02f;
  parm.pltfr_p(1) = 0.002f;
  parm.plantn(1) = 150.0f;
  parm.plantp(1) = 15.0f;
  dormant();
  EXPECT_EQ(parm.idorm(1), 1);
  EXPECT_FLOAT_EQ(parm.sol_rsd(1, 1), 1000.0f + 3000.0f);
  EXPECT_FLOAT_EQ(parm.sol_fon(1, 1), 5.0f + 60.0f);
  EXPECT_FLOAT_EQ(parm.sol_fop(1, 1), 1.0f + 6.0f);
  EXPECT_FLOAT_EQ(parm.bio_hv(1, 1, 1), 10000.0f);  // the whole stand before the loss
  EXPECT_FLOAT_EQ(parm.bio_yrms(1), 10.0f);
  EXPECT_FLOAT_EQ(parm.bio_ms(1), 1400.0f);  // 20 % of the non-leaf biomass
  EXPECT_EQ(parm.plantn(1), 0.0f);
  EXPECT_EQ(parm.plantp(1), 0.0f);
  EXPECT_EQ(parm.laiday(1), 0.75f);
  EXPECT_EQ(parm.phuacc(1), 0.0f);
  // the leak the model keeps: the wood and roots beyond the 20 % kept and the N and P not in
  // the leaves leave the HRU
  EXPECT_FLOAT_EQ(10000.0f - parm.bio_ms(1) - 3000.0f, 5600.0f);
  EXPECT_FLOAT_EQ(150.0f - (parm.sol_fon(1, 1) - 5.0f), 90.0f);
}

TEST(Dormant, ByClassDayLengthAndHeatUnits) {
  struct Case {
    int32_t cls;
    float dayl, phuacc;
    int32_t idorm_before, idorm_after;
  };
  const Case cases[] = {
      {2, 9.5f, 0.74f, 0, 1},  // annual early in its season goes dormant
      {5, 9.5f, 0.5f, 0, 1},
      {2, 9.5f, 0.75f, 0, 0},  // at three quarters it stays active
      {5, 9.5f, 0.75f, 0, 0},
      {1, 9.5f, 0.5f, 0, 0},  // classes 1 and 4 never go dormant
      {4, 9.5f, 0.5f, 0, 0},
      {6, 10.0f, 0.5f, 0, 0},  // exactly at the threshold the day is not
                               // short
      {6, 9.99f, 0.5f, 0, 1},
      {2, 12.0f, 0.5f, 1, 0},  // dormant plants wake on a long day
      {3, 12.0f, 0.5f, 1, 0},
      {5, 12.0f, 0.5f, 1, 0},
      {6, 12.0f, 0.5f, 1, 0},
      {7, 12.0f, 0.5f, 1, 0},
      {6, 9.5f, 0.5f, 1, 1},  // a dormant plant on a short day is left
                              // alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.cls << ", dayl " << c.dayl << ", phuacc "
                                    << c.phuacc << ", idorm " << c.idorm_before);
    dormancy_case(c.cls, c.dayl);
    parm.phuacc(1) = c.phuacc;
    parm.idorm(1) = c.idorm_before;
    dormant();
    EXPECT_EQ(parm.idorm(1), c.idorm_after);
    const bool went_dormant = c.idorm_before == 0 && c.idorm_after == 1;
    const bool loses = went_dormant && (c.cls == 3 || c.cls == 6 || c.cls == 7);
    EXPECT_EQ(parm.bio_ms(1) < 5000.0f, loses);
    EXPECT_EQ(parm.strsw(1), went_dormant ? 1.0f : 0.4f);
  }
}

TEST(Operatn, AnAnnualOfClassFiveAtThreeQuartersIsNeitherDormantNorKilled) {
  plant_hru();
  start_day();
  parm.nrot(1) = 1;
  parm.idc(1) = 5;
  parm.dayl(1) = 9.5f;
  parm.phuacc(1) = 0.75f;
  parm.bio_ms(1) = 5000.0f;
  operatn();
  EXPECT_EQ(parm.idorm(1), 0);
  EXPECT_EQ(parm.igro(1), 1);
  EXPECT_EQ(parm.bio_ms(1), 5000.0f);
}

// ---- a season

TEST(Crpmd, SeasonUnderConstantWeatherWithDailyBalances) {
  plant_hru();
  // the plant of the management header: growing from the start, no rotation
  parm.phuacc(1) = 0.1f;
  parm.laiday(1) = 0.0f;
  parm.bio_ms(1) = 0.0f;
  parm.sol_rsd(1, 1) = 200.0f;
  for (int32_t k = 1; k <= 3; ++k) {
    parm.sol_no3(k, 1) = 300.0f;
    parm.sol_solp(k, 1) = 60.0f;
  }
  const float water[] = {10.0f, 50.0f, 100.0f};

  std::vector<float> lai, hu, bio;
  float peak = 0.0f, peak_hu = 0.0f;
  for (int32_t day = 1; day <= 150; ++day) {
    SCOPED_TRACE(testing::Message() << "day " << day);
    start_day();
    parm.ep_max = 4.0f;
    // the day's soil water is kept up, so water does not limit the season
    for (int32_t k = 1; k <= 3; ++k) parm.sol_st(k, 1) = water[k - 1];
    parm.sol_sw(1) = 160.0f;
    const float w0 = layer_sum(parm.sol_st);
    const float n0 = layer_sum(parm.sol_no3), p0 = layer_sum(parm.sol_solp);
    const float pn0 = parm.plantn(1), pp0 = parm.plantp(1), hb0 = parm.phubase(1);

    crpmd();

    // balances: water transpired, N and P taken up, against the soil pools and the plant
    EXPECT_NEAR(w0 - layer_sum(parm.sol_st), parm.ep_day, 1e-4f);
    EXPECT_NEAR(n0 - layer_sum(parm.sol_no3), parm.nplnt(1) - parm.fixn, 1e-3f);
    EXPECT_NEAR(p0 - layer_sum(parm.sol_solp), parm.pplnt(1), 1e-3f);
    EXPECT_NEAR(parm.plantn(1) - pn0, parm.nplnt(1), 1e-3f);
    EXPECT_NEAR(parm.plantp(1) - pp0, parm.pplnt(1), 1e-3f);
    EXPECT_NEAR(parm.phubase(1) - hb0, 20.0f / 4000.0f, 1e-6f);
    EXPECT_FLOAT_EQ(parm.strsw(1), 1.0f);

    lai.push_back(parm.laiday(1));
    hu.push_back(parm.phuacc(1));
    bio.push_back(parm.bio_ms(1));
    if (parm.laiday(1) > peak) {
      peak = parm.laiday(1);
      peak_hu = parm.phuacc(1);
    }
  }

  // the leaf area rises to its peak at the start of the decline and falls linearly in the
  // heat units to 0 at maturity
  EXPECT_GT(peak, 5.0f);
  EXPECT_LE(peak, 6.0f);
  EXPECT_LE(peak_hu, 0.7f);
  EXPECT_GT(peak_hu, 0.7f - 12.0f / 1500.0f);
  size_t mature = 0;
  for (size_t d = 1; d < hu.size(); ++d) {
    if (hu[d] <= 0.7f) {
      EXPECT_GE(lai[d], lai[d - 1]) << "day " << d + 1;
    } else if (hu[d] <= 1.0f) {
      EXPECT_NEAR(lai[d], peak * (1.0f - hu[d]) / 0.3f, 1e-4f) << "day " << d + 1;
    } else if (mature == 0) {
      mature = d;
    }
  }
  ASSERT_GT(mature, 0u);
  EXPECT_LT(lai[mature - 1], peak * (12.0f / 1500.0f) / 0.3f + 1e-4f);
  // after maturity the heat units still advance but the biomass and leaf area stay
  for (size_t d = mature; d < hu.size(); ++d) {
    EXPECT_EQ(bio[d], bio[mature - 1]);
    EXPECT_EQ(lai[d], lai[mature - 1]);
  }
  EXPECT_GT(hu.back(), hu[mature]);
  EXPECT_GT(bio[mature - 1], 10000.0f);
  EXPECT_FLOAT_EQ(parm.sol_cov(1), 0.8f * bio[mature - 1] + 200.0f);
}

}  // namespace
}  // namespace kavo
