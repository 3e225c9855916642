// Grazing: eating and trampling down to the minimum stand, the residue and nutrients that stay,
// the manure, and the length of the period.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "land/management.h"
#include "land/operations_setup.h"
#include "state/parm.h"

namespace kavo {
namespace {

using test::operations_hru;

// Grazing slot 1 from day 100 for `days` days: 100 kg/ha eaten and 50 trampled a day, above a
// minimum of 500 kg/ha; the plant at N and P fractions 0.02 and 0.002.
void grazed_hru(float bio, int32_t days = 5) {
  operations_hru();
  parm.igraz(1, 1, 1) = 100;
  parm.grz_days(1, 1, 1) = days;
  parm.bio_eat(1, 1, 1) = 100.0f;
  parm.bio_trmp(1, 1, 1) = 50.0f;
  parm.bio_min(1) = 500.0f;
  parm.bio_ms(1) = bio;
  parm.plantn(1) = 40.0f;
  parm.plantp(1) = 4.0f;
  parm.pltfr_n(1) = 0.02f;
  parm.pltfr_p(1) = 0.002f;
  parm.laiday(1) = 2.0f;
  parm.phuacc(1) = 0.5f;
  parm.sol_rsd(1, 1) = 100.0f;
}

TEST(Graze, EatsAndTramplesDownToTheMinimum) {
  struct Case {
    float bio, after, trampled;
  };
  for (const Case& c :
       {Case{2000.0f, 1850.0f, 50.0f}, Case{560.0f, 500.0f, 0.0f}, Case{620.0f, 500.0f, 20.0f}}) {
    SCOPED_TRACE(testing::Message() << "from " << c.bio);
    grazed_hru(c.bio);
    graze();
    EXPECT_FLOAT_EQ(parm.bio_ms(1), c.after);
    EXPECT_FLOAT_EQ(parm.sol_rsd(1, 1) - 100.0f, c.trampled);
    // the grazed biomass counts as yield of crop slot 1: eaten biomass leaves the HRU
    EXPECT_FLOAT_EQ(parm.yldkg(1, 1, 1), c.bio - c.after);
    const float eaten = c.bio - c.after - c.trampled;
    EXPECT_FLOAT_EQ(parm.bio_ms(1) + eaten + c.trampled, c.bio);
    // N and P: the trampled part's to the fresh organic pools, the eaten part's leave
    EXPECT_FLOAT_EQ(parm.sol_fon(1, 1), 0.02f * c.trampled);
    EXPECT_FLOAT_EQ(parm.plantn(1), 40.0f - 0.02f * (c.bio - c.after));
    EXPECT_FLOAT_EQ(parm.plantp(1), 4.0f - 0.002f * (c.bio - c.after));
    EXPECT_FLOAT_EQ(parm.laiday(1), 2.0f * c.after / c.bio);
    EXPECT_FLOAT_EQ(parm.phuacc(1), 0.5f * c.after / c.bio);
    EXPECT_EQ(parm.igrz(1), 1);
    EXPECT_EQ(parm.ndeat(1), 1);
  }
}

// The plant N and P cover the eaten part first; the trampled part passes on to the fresh
// organic pools only what the plant still holds, so grazing creates no N or P.
TEST(Graze, APlantShortOfNutrientsPassesOnOnlyWhatItHolds) {
  struct Case {
    float plantn, plantp;  // before grazing [kg/ha]
    float fon, fop;        // gained by the fresh organic pools [kg/ha]
  };
  // eating 100 kg/ha takes 2 kg N and 0.2 kg P, trampling 50 kg/ha wants 1 and 0.1 more
  const Case cases[] = {
      {40.0f, 4.0f, 1.0f, 0.1f},   // ample: the trampled part's full share
      {2.5f, 0.25f, 0.5f, 0.05f},  // eating leaves less than the trampled share
      {1.5f, 0.15f, 0.0f, 0.0f},   // eating takes it all: nothing left to pass on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "plant N " << c.plantn);
    grazed_hru(2000.0f);
    parm.plantn(1) = c.plantn;
    parm.plantp(1) = c.plantp;
    graze();
    EXPECT_FLOAT_EQ(parm.bio_ms(1), 1850.0f);
    EXPECT_NEAR(parm.sol_fon(1, 1), c.fon, 1e-6f);
    EXPECT_NEAR(parm.sol_fop(1, 1), c.fop, 1e-6f);
    // balance: plant before = plant after + fresh pools gained + what the animals ate
    const float eaten_n = std::min(c.plantn, 2.0f), eaten_p = std::min(c.plantp, 0.2f);
    EXPECT_NEAR(parm.plantn(1) + parm.sol_fon(1, 1) + eaten_n, c.plantn, 1e-5f);
    EXPECT_NEAR(parm.plantp(1) + parm.sol_fop(1, 1) + eaten_p, c.plantp, 1e-6f);
  }
}

TEST(Graze, ManureGoesToTheTopLayer) {
  grazed_hru(2000.0f);
  parm.manure_id(1, 1, 1) = 1;
  parm.manure_kg(1, 1, 1) = 95.0f;
  parm.fminn(1) = 0.04f;
  parm.fnh3n(1) = 0.5f;
  parm.forgn(1) = 0.02f;
  parm.fminp(1) = 0.01f;
  parm.forgp(1) = 0.004f;
  graze();
  EXPECT_FLOAT_EQ(parm.sol_no3(1, 1), 1.9f);
  EXPECT_FLOAT_EQ(parm.sol_nh3(1, 1), 1.9f);
  EXPECT_FLOAT_EQ(parm.sol_fon(1, 1), 1.9f + 0.02f * 50.0f);
  EXPECT_FLOAT_EQ(parm.sol_solp(1, 1), 0.95f);
  EXPECT_FLOAT_EQ(parm.sol_fop(1, 1), 0.38f + 0.002f * 50.0f);
  EXPECT_FLOAT_EQ(parm.grazn, 95.0f * 0.06f);
  EXPECT_FLOAT_EQ(parm.grazp, 95.0f * 0.014f);
  EXPECT_FLOAT_EQ(parm.wshd_ftotn, 95.0f * 0.06f * 0.5f);
  EXPECT_EQ(parm.sol_no3(2, 1), 0.0f);
}

TEST(Graze, ThePeriodRunsItsDaysAlsoOnAStandAtTheMinimum) {
  grazed_hru(2000.0f, 3);
  for (int32_t d = 100; d <= 104; ++d) {
    parm.iida = d;
    graze();
  }
  // three days of 150 kg/ha, then the period is over
  EXPECT_FLOAT_EQ(parm.bio_ms(1), 1550.0f);
  EXPECT_EQ(parm.igrz(1), 0);
  EXPECT_EQ(parm.ndeat(1), 0);
  EXPECT_EQ(parm.ngr(1), 2);

  // at the minimum nothing is eaten, yet the days count and the period ends on time
  grazed_hru(500.0f, 3);
  for (int32_t d = 100; d <= 102; ++d) {
    parm.iida = d;
    graze();
  }
  EXPECT_EQ(parm.bio_ms(1), 500.0f);
  EXPECT_EQ(parm.yldkg(1, 1, 1), 0.0f);
  EXPECT_EQ(parm.ngr(1), 2);

  // a stand of 1 kg/ha or less: leaf area 0.05 and no heat units
  grazed_hru(0.8f);
  parm.bio_min(1) = 0.5f;
  graze();
  EXPECT_FLOAT_EQ(parm.bio_ms(1), 0.5f);
  EXPECT_FLOAT_EQ(parm.laiday(1), 0.05f);
  EXPECT_EQ(parm.phuacc(1), 0.0f);

  // a period carried into a year without grazing ends there, eating nothing
  grazed_hru(2000.0f, 30);
  graze();
  parm.nro(1) = 2;
  parm.ngr(1) = 1;
  graze();
  EXPECT_FLOAT_EQ(parm.bio_ms(1), 1850.0f);
  EXPECT_EQ(parm.igrz(1), 0);
  EXPECT_EQ(parm.ngr(1), 1);
}

}  // namespace
}  // namespace kavo
