// Fertiliser applications: the split of a scheduled application between the pools of the two
// top layers, its bacteria and sums, automatic nitrogen fertilisation to its limits, and the
// periods of continuous fertilisation, also across the year end.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "land/management.h"
#include "land/operations_setup.h"
#include "state/parm.h"

namespace kavo {
namespace {

using test::layer_sum;
using test::operations_hru;

// Fertiliser 1: mineral N 0.03 (ammonium share 0.4), organic N 0.02, mineral P 0.01, organic
// P 0.003, 10 persistent and 4 less persistent bacteria per kg, 60 % to the solution;
// fertiliser 2: mineral N 0.5 and mineral P 0.1 only. Scheduled slot 1: 1000 kg/ha of
// fertiliser 1 with 0.2 in the top layer.
void fertiliser_hru() {
  operations_hru();
  parm.fminn(1) = 0.03f;
  parm.fnh3n(1) = 0.4f;
  parm.forgn(1) = 0.02f;
  parm.fminp(1) = 0.01f;
  parm.forgp(1) = 0.003f;
  parm.bactpdb(1) = 10.0f;
  parm.bactlpdb(1) = 4.0f;
  parm.bactkddb(1) = 0.6f;
  parm.fminn(2) = 0.5f;
  parm.fminp(2) = 0.1f;
  parm.bact_swf = 0.15f;
  parm.ifrttyp(1, 1, 1) = 1;
  parm.frt_kg(1, 1, 1) = 1000.0f;
  parm.frt_surface(1, 1, 1) = 0.2f;
}

// N and P of the pools of HRU 1 [kg/ha].
float soil_n() {
  return layer_sum(parm.sol_no3) + layer_sum(parm.sol_nh3) + layer_sum(parm.sol_fon) +
         layer_sum(parm.sol_aorgn);
}
float soil_p() {
  return layer_sum(parm.sol_solp) + layer_sum(parm.sol_fop) + layer_sum(parm.sol_orgp);
}

TEST(Fert, SplitsTheAmountBetweenTheTwoTopLayers) {
  fertiliser_hru();
  fert();
  struct Case {
    const char* pool;
    const Array<float, 2>& a;
    float layer1, layer2;
  };
  const Case cases[] = {
      {"nitrate", parm.sol_no3, 3.6f, 14.4f},  {"ammonium", parm.sol_nh3, 2.4f, 9.6f},
      {"fresh N", parm.sol_fon, 2.0f, 8.0f},   {"active N", parm.sol_aorgn, 2.0f, 8.0f},
      {"labile P", parm.sol_solp, 2.0f, 8.0f}, {"fresh P", parm.sol_fop, 0.3f, 1.2f},
      {"humic P", parm.sol_orgp, 0.3f, 1.2f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.a(1, 1), c.layer1, 1e-5f) << c.pool;
    EXPECT_NEAR(c.a(2, 1), c.layer2, 1e-5f) << c.pool;
    EXPECT_EQ(c.a(3, 1), 0.0f) << c.pool;
  }
  // applied = pools gained: N_APP 50, P_APP 13
  EXPECT_FLOAT_EQ(parm.fertn, 50.0f);
  EXPECT_FLOAT_EQ(parm.fertp, 13.0f);
  EXPECT_NEAR(soil_n(), 50.0f, 1e-4f);
  EXPECT_NEAR(soil_p(), 13.0f, 1e-5f);
  // the watershed sums, weighted by the HRU's share 0.5
  EXPECT_FLOAT_EQ(parm.wshd_ftotn, 25.0f);
  EXPECT_FLOAT_EQ(parm.wshd_fno3, 9.0f);
  EXPECT_FLOAT_EQ(parm.wshd_fnh3, 6.0f);
  EXPECT_FLOAT_EQ(parm.wshd_forgn, 10.0f);
  EXPECT_FLOAT_EQ(parm.wshd_ftotp, 6.5f);
  EXPECT_FLOAT_EQ(parm.wshd_fminp, 5.0f);
  EXPECT_FLOAT_EQ(parm.wshd_forgp, 1.5f);
  EXPECT_EQ(parm.nfert(1), 2);

  // all in the top layer; in a warm-up year the soil gets it, the watershed sums do not
  fertiliser_hru();
  parm.frt_surface(1, 1, 1) = 1.0f;
  parm.nyskip = 1;
  fert();
  EXPECT_FLOAT_EQ(parm.sol_no3(1, 1), 18.0f);
  EXPECT_EQ(parm.sol_no3(2, 1), 0.0f);
  EXPECT_FLOAT_EQ(parm.fertn, 50.0f);
  EXPECT_EQ(parm.wshd_ftotn, 0.0f);
}

TEST(Fert, ManureBacteriaByLeafAreaRepartitionTheSoilBacteria) {
  // 100 x 10 x 0.15 x 1000 / 1000 = 150 persistent and 60 less persistent bacteria
  for (float lai : {0.0f, 3.0f}) {
    SCOPED_TRACE(testing::Message() << "leaf area " << lai);
    fertiliser_hru();
    parm.laiday(1) = lai;
    parm.bactpq(1) = 100.0f;
    parm.bactps(1) = 50.0f;
    parm.bactlpq(1) = 10.0f;
    parm.bactlps(1) = 0.0f;
    fert();
    const float g = foliage_share(lai);
    EXPECT_FLOAT_EQ(parm.bactp_plt(1), g * 150.0f);
    EXPECT_FLOAT_EQ(parm.bactlp_plt(1), g * 60.0f);
    // the soil's old and new bacteria partitioned anew, as the model does it (the total is
    // not kept: 0.6 of the sum in solution, 0.4 of the other sum sorbed)
    EXPECT_FLOAT_EQ(parm.bactpq(1), (100.0f + (1.0f - g) * 150.0f) * 0.6f);
    EXPECT_FLOAT_EQ(parm.bactps(1), (50.0f + (1.0f - g) * 150.0f) * 0.4f);
    EXPECT_FLOAT_EQ(parm.bactlpq(1), (10.0f + (1.0f - g) * 60.0f) * 0.6f);
    EXPECT_FLOAT_EQ(parm.bactlps(1), (1.0f - g) * 60.0f * 0.4f);
  }
  EXPECT_EQ(foliage_share(0.0f), 0.0f);
}

// Automatic fertilisation with fertiliser 2 under nitrogen stress: at most 80 kg N per
// application and 130 per year.
void automatic_hru() {
  fertiliser_hru();
  parm.iafrttyp(1) = 2;
  parm.auto_nstrs(1) = 0.9f;
  parm.strsn(1) = 0.5f;
  parm.auto_napp(1) = 80.0f;
  parm.auto_nyr(1) = 130.0f;
  parm.afrt_surface(1) = 0.2f;
  parm.tnylda(1, 1, 1) = 1000.0f;
  parm.plantn(1) = 20.0f;
  parm.sol_no3(3, 1) = 30.0f;
}

TEST(Anfert, AppliesMineralNToItsLimits) {
  automatic_hru();
  const float expected[] = {80.0f, 50.0f, 0.0f};
  float total = 0.0f;
  for (float n : expected) {
    SCOPED_TRACE(testing::Message() << "application of " << n);
    parm.auton = parm.autop = 0.0f;
    const float before = soil_n();
    anfert();
    EXPECT_FLOAT_EQ(parm.auton, n);
    EXPECT_NEAR(soil_n() - before, n, 1e-4f);
    total += n;
    EXPECT_FLOAT_EQ(parm.anano3(1), total);
  }
  // 80 kg N is 160 kg of fertiliser: 0.2 of it in the top layer; mineral P 0.1 of the mass
  EXPECT_FLOAT_EQ(parm.sol_no3(1, 1), 0.2f * 260.0f * 0.5f);
  EXPECT_FLOAT_EQ(parm.sol_no3(2, 1), 0.8f * 260.0f * 0.5f);
  EXPECT_NEAR(layer_sum(parm.sol_solp), 26.0f, 1e-5f);
  EXPECT_FLOAT_EQ(parm.wshd_ftotn, 130.0f * 0.5f);
  EXPECT_FLOAT_EQ(parm.wshd_fno3, 130.0f * 0.5f);
  EXPECT_NEAR(parm.wshd_ftotp, 26.0f * 0.5f, 1e-5f);
}

TEST(Anfert, StressTargetAndFertiliserDecideTheAmount) {
  // no nitrogen stress below the threshold: nothing
  automatic_hru();
  parm.strsn(1) = 0.9f;
  anfert();
  EXPECT_EQ(parm.anano3(1), 0.0f);
  EXPECT_EQ(parm.auton, 0.0f);

  // the plant and the soil already hold the target: nothing
  automatic_hru();
  parm.tnylda(1, 1, 1) = 50.0f;
  anfert();
  EXPECT_EQ(parm.auton, 0.0f);
  EXPECT_EQ(parm.anano3(1), 0.0f);

  // the target less what the plant and the soil hold: 100 - 20 - 30
  automatic_hru();
  parm.tnylda(1, 1, 1) = 100.0f;
  anfert();
  EXPECT_FLOAT_EQ(parm.auton, 50.0f);

  // a fertiliser without mineral N applies nothing, yet its target counts for the year
  automatic_hru();
  parm.fminn(2) = 0.0f;
  anfert();
  EXPECT_EQ(parm.auton, 0.0f);
  EXPECT_FLOAT_EQ(parm.anano3(1), 80.0f);

  // under phosphorus stress mineral P goes on at a seventh of the mineral N rate
  automatic_hru();
  parm.strsp(1) = 0.75f;
  anfert();
  EXPECT_FLOAT_EQ(parm.autop, 160.0f * 0.5f / 7.0f);
  EXPECT_NEAR(layer_sum(parm.sol_solp), 160.0f * 0.5f / 7.0f, 1e-5f);

  // bacteria of the fertiliser go to the soil only
  automatic_hru();
  parm.bactpdb(2) = 2.0f;
  parm.bactkddb(2) = 0.25f;
  parm.laiday(1) = 3.0f;
  anfert();
  EXPECT_FLOAT_EQ(parm.bactpq(1), 0.25f * 2.0f * 160.0f);
  EXPECT_FLOAT_EQ(parm.bactps(1), 0.75f * 2.0f * 160.0f);
  EXPECT_EQ(parm.bactp_plt(1), 0.0f);
}

// Continuous fertilisation in slot 1 of rotation year y: 100 kg/ha of fertiliser 1 every
// `freq` days over `days` days from day `start`.
void continuous(int32_t y, int32_t start, int32_t days, int32_t freq) {
  parm.icfert(y, 1, 1) = start;
  parm.fert_days(y, 1, 1) = days;
  parm.ifrt_freq(y, 1, 1) = freq;
  parm.cfrt_id(y, 1, 1) = 1;
  parm.cfrt_kg(y, 1, 1) = 100.0f;
}

// Runs confert on days first..last; returns the days it applied fertiliser.
std::vector<int32_t> confert_days(int32_t first, int32_t last) {
  std::vector<int32_t> applied;
  for (int32_t d = first; d <= last; ++d) {
    parm.iida = d;
    parm.cfertn = parm.cfertp = 0.0f;
    confert();
    if (parm.cfertn > 0.0f) applied.push_back(d);
  }
  return applied;
}

TEST(Confert, AppliesEveryFewDaysOverThePeriod) {
  fertiliser_hru();
  continuous(1, 100, 10, 3);
  const float n0 = soil_n(), p0 = soil_p();
  EXPECT_EQ(confert_days(95, 130), (std::vector<int32_t>{100, 103, 106, 109}));
  EXPECT_EQ(parm.icfrt(1), 0);
  EXPECT_EQ(parm.ndcfrt(1), 0);
  EXPECT_EQ(parm.iday_fert(1), 0);
  EXPECT_EQ(parm.ncf(1), 2);
  // all into the top layer, the organic N and P into the fresh pools: 4 x 5 kg N, 4 x 1.3 kg P
  EXPECT_NEAR(soil_n() - n0, 20.0f, 1e-4f);
  EXPECT_NEAR(soil_p() - p0, 5.2f, 1e-5f);
  EXPECT_NEAR(parm.sol_fon(1, 1), 8.0f, 1e-5f);
  EXPECT_EQ(parm.sol_aorgn(1, 1), 0.0f);
  EXPECT_EQ(parm.sol_no3(2, 1), 0.0f);
  EXPECT_NEAR(parm.wshd_ftotn, 10.0f, 1e-5f);

  // every day for one day: one application, and the period ends the same day
  fertiliser_hru();
  continuous(1, 100, 1, 1);
  EXPECT_EQ(confert_days(100, 104), (std::vector<int32_t>{100}));
  EXPECT_EQ(parm.ncf(1), 2);
}

TEST(Confert, StartsOnItsDateOrHeatUnits) {
  struct Case {
    int32_t start;
    float trigger, phuacc;
    bool starts;
  };
  const Case cases[] = {
      {90, 300.0f, 0.0f, true},    // a date passed before the first simulated day
      {120, 300.0f, 0.0f, false},  // a date still to come
      {0, 0.5f, 0.6f, true},       // heat units past the trigger
      {0, 0.5f, 0.5f, false},     {0, 300.0f, 1.0f, false},  // neither a date nor a trigger
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << ", trigger " << c.trigger);
    fertiliser_hru();
    continuous(1, c.start, 10, 2);
    parm.phucf(1, 1, 1) = c.trigger;
    parm.phuacc(1) = c.phuacc;
    EXPECT_EQ(confert_days(100, 100).size(), c.starts ? 1u : 0u);
    EXPECT_EQ(parm.icfrt(1), c.starts ? 1 : 0);
  }

  // heat units from extreme temperatures pass the 300 of a slot without an operation: no
  // period starts there
  fertiliser_hru();
  parm.phucf(1, 1, 1) = 300.0f;
  parm.phuacc(1) = 310.0f;
  EXPECT_TRUE(confert_days(100, 100).empty());
  EXPECT_EQ(parm.icfrt(1), 0);
}

TEST(Confert, APeriodCarriedOverTheYearEndEnds) {
  // a period of 30 days from day 350 of rotation year 1 runs into year 2
  struct Case {
    const char* next_year;
    int32_t days;  // of slot 1 of year 2 (0: no operation there)
    std::vector<int32_t> applied;
  };
  const Case cases[] = {
      {"no continuous fertiliser", 0, {}},
      {"a shorter one", 5, {1}},  // day count 17 is past its 5 days: its last day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next_year);
    fertiliser_hru();
    parm.nrot(1) = 2;
    continuous(1, 350, 30, 1);
    confert_days(350, 365);
    EXPECT_EQ(parm.ndcfrt(1), 16);
    if (c.days > 0) continuous(2, 200, c.days, 1);
    // the year end: next rotation year, counters back to slot 1
    parm.nro(1) = 2;
    parm.ncf(1) = 1;
    EXPECT_EQ(confert_days(1, 3), c.applied);
    EXPECT_EQ(parm.icfrt(1), 0);
    EXPECT_EQ(parm.ndcfrt(1), 0);
    EXPECT_EQ(parm.iday_fert(1), 0);
    // the next year of rotation year 1 runs its own period again
    parm.nro(1) = 1;
    parm.ncf(1) = 1;
    EXPECT_EQ(confert_days(350, 350), (std::vector<int32_t>{350}));
  }
}

// A period carried over the year end onto a shorter cycle: days since the last application
// past the new frequency apply at once and then keep the new cycle, rather than never again.
TEST(Confert, APeriodCarriedOntoAShorterCycleAppliesOnIt) {
  fertiliser_hru();
  parm.nrot(1) = 2;
  continuous(1, 350, 30, 5);
  EXPECT_EQ(confert_days(350, 364), (std::vector<int32_t>{350, 355, 360}));
  EXPECT_EQ(parm.iday_fert(1), 5);
  // year 2 runs it on with 20 days, every 2 days: day counts 16 to 20
  continuous(2, 200, 20, 2);
  parm.nro(1) = 2;
  parm.ncf(1) = 1;
  EXPECT_EQ(confert_days(1, 10), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(parm.icfrt(1), 0);
  EXPECT_EQ(parm.ncf(1), 2);
}

}  // namespace
}  // namespace kavo
