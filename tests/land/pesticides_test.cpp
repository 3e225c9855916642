// Pesticides on the land: wash-off, decay by the database half-lives, the dissolved transport
// down the profile and into runoff and lateral flow, the sorbed load on sediment, and the mass
// balance of foliage and soil over days, through the subbasin day and into the routing record.
#include "land/pesticides.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "driver/driver.h"
#include "land/hru_day.h"
#include "land/nutrients.h"
#include "land/summation.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

int32_t hru_form = 0;

// Daily fraction that remains for a half-life [days], as the pesticide database derives it.
float remains(float hlife) {
  return std::exp(-0.693f / hlife);
}

// One HRU of 100 ha, a quarter of the watershed, alone in subbasin 1, with a four-layer
// profile (10, 300, 600, 1000 mm) whose bulk density grows with depth and three pesticide
// slots: 1 holds database pesticide 2 (mobile, soluble), 2 holds pesticide 3 (strongly sorbed,
// solubility 0.05 mg/L), 3 has no database number and must never be touched.
void pest_hru() {
  test::Counts c;
  c.mlyr = 6;
  c.mpst = 3;
  c.mpdb = 3;
  test::fresh_parm(c);
  const int32_t j = 1;
  parm.ihru = j;
  parm.hru_sub(j) = 1;
  parm.hru_km(j) = 1.0f;
  parm.hru_ha(j) = 100.0f;
  parm.hru_dafr(j) = 0.25f;
  parm.curyr = 1;
  parm.iscen = 1;
  parm.hrupest(j) = 1;
  parm.npmx = 3;
  parm.npno(1) = 2;
  parm.npno(2) = 3;
  parm.npno(3) = 0;

  const float z[4] = {10.0f, 300.0f, 600.0f, 1000.0f};
  const float bd[4] = {1.3f, 1.5f, 1.6f, 1.7f};
  parm.sol_nly(j) = 4;
  for (int32_t l = 1; l <= 4; ++l) {
    const float thk = z[l - 1] - (l == 1 ? 0.0f : z[l - 2]);
    parm.sol_z(l, j) = z[l - 1];
    parm.sol_bd(l, j) = bd[l - 1];
    parm.sol_ul(l, j) = 0.3f * thk;
    parm.sol_kp(1, j, l) = 0.5f;
    parm.sol_kp(2, j, l) = 40.0f;
    parm.sol_kp(3, j, l) = 1.0f;
  }
  const float pst1[4] = {0.2f, 0.1f, 0.05f, 0.02f};
  const float pst2[4] = {0.5f, 0.2f, 0.0f, 0.0f};
  for (int32_t l = 1; l <= 4; ++l) {
    parm.sol_pst(1, j, l) = pst1[l - 1];
    parm.sol_pst(2, j, l) = pst2[l - 1];
    parm.sol_pst(3, j, l) = 0.3f;
  }
  parm.plt_pst(1, j) = 0.4f;
  parm.plt_pst(2, j) = 0.8f;
  parm.plt_pst(3, j) = 0.3f;

  // database: wash-off fraction, solubility [mg/L], half-lives on foliage and in soil [days]
  parm.pst_wof(2) = 0.5f;
  parm.pst_wof(3) = 0.9f;
  parm.pst_wsol(2) = 30.0f;
  parm.pst_wsol(3) = 0.05f;
  parm.decay_f(2) = remains(5.0f);
  parm.decay_s(2) = remains(60.0f);
  parm.decay_f(3) = remains(10.0f);
  parm.decay_s(3) = remains(20.0f);
  parm.percop = 0.5f;
}

// The water leaving each layer today [mm]: percolation, lateral flow and surface runoff.
void water(float prk1, float flat1, float surq, float prk = 3.0f, float flat = 0.4f) {
  parm.sol_prk(1, 1) = prk1;
  parm.flat(1, 1) = flat1;
  for (int32_t l = 2; l <= 4; ++l) {
    parm.sol_prk(l, 1) = prk;
    parm.flat(l, 1) = flat;
  }
  parm.surfq(1) = surq;
}

// Pesticide of slot k on the foliage and in the whole profile [kg/ha].
float stored(int32_t k) {
  float s = parm.plt_pst(k, 1);
  for (int32_t l = 1; l <= parm.sol_nly(1); ++l) s += parm.sol_pst(k, 1, l);
  return s;
}

// What left slot k today [kg/ha]: leached below the profile, dissolved in runoff and lateral
// flow, sorbed on sediment.
float left(int32_t k) {
  return parm.pstsol(k) + parm.pst_surq(k, 1) + parm.lat_pst(k) + parm.pst_sed(k, 1);
}

// The day's outputs are reset at the start of the HRU's day (pst_surq, pst_sed, lat_pst,
// pstsol).
void reset_day() {
  sim_initday();
  reset_hru_day(1);
  parm.lat_pst.fill(0.0f);
  parm.pstsol.fill(0.0f);
}

// Wash-off moves the database fraction from the foliage to layer 1, all of it at most; a
// foliage pool below 1e-4 kg/ha and a slot without database number stay as they are.
TEST(Washp, MovesTheWashOffFractionToLayerOne) {
  pest_hru();
  parm.plt_pst(2, 1) = 0.99e-4f;
  washp();
  EXPECT_FLOAT_EQ(parm.plt_pst(1, 1), 0.2f);
  EXPECT_FLOAT_EQ(parm.sol_pst(1, 1, 1), 0.4f);
  EXPECT_EQ(parm.plt_pst(2, 1), 0.99e-4f);
  EXPECT_EQ(parm.sol_pst(2, 1, 1), 0.5f);
  EXPECT_EQ(parm.plt_pst(3, 1), 0.3f);
  EXPECT_EQ(parm.sol_pst(3, 1, 1), 0.3f);

  // a fraction above 1 moves what there is and no more
  parm.plt_pst(2, 1) = 0.8f;
  parm.pst_wof(3) = 1.5f;
  washp();
  EXPECT_EQ(parm.plt_pst(2, 1), 0.0f);
  EXPECT_FLOAT_EQ(parm.sol_pst(2, 1, 1), 1.3f);

  // an HRU without pesticides is left alone
  pest_hru();
  parm.hrupest(1) = 0;
  washp();
  decay();
  water(4.0f, 0.5f, 5.0f);
  pestlch();
  parm.sedyld(1) = 10.0f;
  parm.enratio = 2.0f;
  pesty(hru_form);
  EXPECT_EQ(parm.plt_pst(1, 1), 0.4f);
  EXPECT_EQ(parm.sol_pst(1, 1, 1), 0.2f);
  EXPECT_EQ(parm.pst_surq(1, 1) + parm.pst_sed(1, 1) + parm.lat_pst(1) + parm.wshd_pstdg(1), 0.0f);
}

// Decay follows the database half-lives: after one half-life half the pesticide is left, on
// the foliage and in every layer; the watershed total gains the amount lost times the HRU's
// share of the watershed. A pool below 1e-4 kg/ha does not decay.
TEST(Decay, HalfLivesOfTheDatabase) {
  pest_hru();
  parm.sol_pst(1, 1, 4) = 0.99e-4f;
  const float before = stored(1);
  for (int day = 1; day <= 5; ++day) decay();
  EXPECT_NEAR(parm.plt_pst(1, 1), 0.2f, 1e-4f);  // foliage half-life 5 days
  EXPECT_NEAR(parm.sol_pst(1, 1, 1), 0.2f * std::exp(-0.693f * 5.0f / 60.0f), 1e-6f);
  EXPECT_EQ(parm.sol_pst(1, 1, 4), 0.99e-4f);
  EXPECT_NEAR(parm.wshd_pstdg(1), (before - stored(1)) * 0.25f, 1e-6f);

  for (int day = 1; day <= 15; ++day) decay();  // 20 days: the soil half-life of slot 2
  EXPECT_NEAR(parm.sol_pst(2, 1, 1), 0.25f, 1e-4f);
  EXPECT_NEAR(parm.sol_pst(2, 1, 2), 0.1f, 1e-4f);
  EXPECT_NEAR(parm.plt_pst(2, 1), 0.2f, 1e-4f);  // two foliage half-lives
  EXPECT_EQ(parm.sol_pst(2, 1, 3), 0.0f);
  EXPECT_EQ(stored(3), 0.3f * 5.0f);  // no database number: no decay
  EXPECT_EQ(parm.wshd_pstdg(3), 0.0f);

  // the total is kept in years that are not reported
  parm.nyskip = 5;
  const float sum = parm.wshd_pstdg(2);
  decay();
  EXPECT_GT(parm.wshd_pstdg(2), sum);
}

// Layer 1 worked by hand, slot 1: divisor 1.3 x 10 x 0.5 + 3 = 9.5 mm; water leaving
// 4 + 0.5 + 5 = 9.5 mm; mobile 0.2 (1 - e^-1) = 0.126424 kg/ha; percolate concentration
// 0.126424 / (4 + 5.5 x 0.5) = 0.0187295, runoff and lateral 0.5 of it. Leached 4 c, runoff
// 5 cs, lateral 0.5 cs. Layer 2 partitions with the bulk density of layer 1 (1.3, not 1.5):
// divisor 1.3 x 290 x 0.5 + 87 = 275.5 mm.
TEST(Pestlch, WorkedLayersAndTheSolubilityCap) {
  pest_hru();
  water(4.0f, 0.5f, 5.0f);
  pestlch();
  EXPECT_FLOAT_EQ(parm.zdb(1, 1), 9.5f);
  EXPECT_FLOAT_EQ(parm.zdb(2, 1), 523.0f);
  EXPECT_EQ(parm.zdb(3, 1), 0.0f);  // slot not in use
  EXPECT_NEAR(parm.pst_surq(1, 1), 0.0468237f, 2e-7f);
  EXPECT_NEAR(parm.sol_pst(1, 1, 1), 0.0735759f, 2e-7f);
  // layer 2 starts from 0.1 + 0.0749180 leached; 3.4 mm leave it
  const float x2 = 0.1f + 0.0749180f;
  const float c2 = x2 * (1.0f - std::exp(-3.4f / 275.5f)) / 3.4f;
  const float c2_own_density = x2 * (1.0f - std::exp(-3.4f / 304.5f)) / 3.4f;
  EXPECT_GT(c2 / c2_own_density, 1.09f);  // the two densities give visibly different figures
  EXPECT_NEAR(parm.sol_pst(1, 1, 2), x2 - 3.4f * c2, 2e-7f);
  // lateral flow of the whole profile: layer 1's 0.0046824 plus each lower layer's share
  EXPECT_GT(parm.lat_pst(1), 0.0046824f + 0.4f * c2 - 1e-7f);
  EXPECT_GT(parm.pstsol(1), 0.0f);  // the bottom layer leaches below the profile

  // slot 2: the mobile 0.009 kg/ha would give 0.00133 kg/ha/mm; the solubility caps it at
  // 0.05 / 100 = 0.0005: leached 4 x 0.0005, runoff 5 x 0.00025, lateral 0.5 x 0.00025
  EXPECT_FLOAT_EQ(parm.pst_surq(2, 1), 0.00125f);
  EXPECT_NEAR(parm.sol_pst(2, 1, 1), 0.5f - 0.002f - 0.00125f - 0.000125f, 1e-7f);
  EXPECT_LE(parm.pstsol(2), 0.0005f * 3.0f);
  EXPECT_EQ(stored(3), 0.3f * 5.0f);  // no database number: nothing moves
}

// The profile keeps its pesticide but for what leaves it, for days of every kind of water;
// a day without water leaving a layer moves nothing out of it, and the divisor of layer 1 is
// kept also for a slot without pesticide in the layer.
TEST(Pestlch, ProfileBalanceAndDaysWithoutWater) {
  struct Case {
    float prk1, flat1, surq, prk, flat;
  };
  const Case cases[] = {
      {4.0f, 0.5f, 5.0f, 3.0f, 0.4f},       {0.0f, 0.0f, 12.0f, 0.0f, 0.0f},
      {0.0f, 2.0f, 0.0f, 0.0f, 1.0f},       {30.0f, 0.0f, 0.0f, 25.0f, 0.0f},
      {200.0f, 50.0f, 80.0f, 200.0f, 9.0f}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& w : cases) {
    pest_hru();
    reset_day();
    parm.sol_pst(1, 1, 1) = 0.0f;
    water(w.prk1, w.flat1, w.surq, w.prk, w.flat);
    const float s1 = stored(1), s2 = stored(2);
    pestlch();
    EXPECT_NEAR(s1, stored(1) + left(1), 1e-6f) << w.prk1 << " " << w.surq;
    EXPECT_NEAR(s2, stored(2) + left(2), 1e-6f) << w.prk1 << " " << w.surq;
    EXPECT_FLOAT_EQ(parm.zdb(1, 1), 9.5f);
    EXPECT_EQ(parm.pst_surq(1, 1), 0.0f);  // layer 1 of slot 1 is empty
    for (int32_t k = 1; k <= 3; ++k)
      for (int32_t l = 1; l <= 4; ++l) EXPECT_GE(parm.sol_pst(k, 1, l), 0.0f);
    if (w.surq == 0.0f) {
      EXPECT_EQ(parm.pst_surq(2, 1), 0.0f);
    }
    if (w.flat1 + w.flat == 0.0f) {
      EXPECT_EQ(parm.lat_pst(1) + parm.lat_pst(2), 0.0f);
    }
    if (w.prk == 0.0f) {
      EXPECT_EQ(parm.pstsol(1), 0.0f);  // nothing leaches below the profile
    }
    if (w.prk + w.flat == 0.0f) {
      EXPECT_EQ(parm.sol_pst(1, 1, 4), 0.02f);  // nothing leaves the bottom layer
    }
    if (w.prk1 + w.flat1 + w.surq == 0.0f && w.prk + w.flat == 0.0f) {
      EXPECT_EQ(parm.sol_pst(2, 1, 1), 0.5f);
      EXPECT_EQ(parm.sol_pst(1, 1, 2), 0.1f);
    }
    // dissolved concentrations stay within a hundredth of the solubility [kg/ha per mm]
    if (w.surq > 0.0f) {
      EXPECT_LE(parm.pst_surq(2, 1), 0.5f * 0.0005f * w.surq * (1.0f + 1e-5f));
    }
  }

  // a layer holding less than 1e-4 kg/ha keeps it
  pest_hru();
  parm.sol_pst(1, 1, 1) = 0.99e-4f;
  water(4.0f, 0.5f, 5.0f);
  pestlch();
  EXPECT_EQ(parm.sol_pst(1, 1, 1), 0.99e-4f);
  EXPECT_EQ(parm.pst_surq(1, 1), 0.0f);
}

// Sorbed load: 100 x 40 x 0.5 / 523 = 3.82409 mg/kg, times 10 t of sediment over 100 ha and
// the day's enrichment ratio 2: 0.000764818 kg/ha. A chemistry-file ratio replaces the day's;
// with neither, nothing leaves; a load larger than layer 1 holds takes all of it.
TEST(Pesty, SorbedLoadOnTheSediment) {
  pest_hru();
  parm.zdb(1, 1) = 9.5f;
  parm.zdb(2, 1) = 523.0f;
  parm.sedyld(1) = 10.0f;
  parm.enratio = 2.0f;
  parm.pst_enr(1, 1) = 3.0f;
  pesty(hru_form);
  EXPECT_NEAR(parm.pst_sed(2, 1), 0.000764818f, 1e-9f);
  EXPECT_NEAR(parm.sol_pst(2, 1, 1), 0.5f - 0.000764818f, 1e-7f);
  EXPECT_NEAR(parm.pst_sed(1, 1), 0.001f * 10.0f * (100.0f * 0.5f * 0.2f / 9.5f) * 3.0f / 100.0f,
              1e-9f);
  EXPECT_EQ(parm.pst_sed(3, 1), 0.0f);
  EXPECT_EQ(parm.sol_pst(3, 1, 1), 0.3f);

  for (int32_t k = 1; k <= 3; ++k) parm.pst_sed(k, 1) = 0.0f;
  parm.pst_enr(1, 1) = 0.0f;
  parm.enratio = 0.0f;
  const float x1 = parm.sol_pst(1, 1, 1);
  pesty(hru_form);
  EXPECT_EQ(parm.pst_sed(1, 1) + parm.pst_sed(2, 1), 0.0f);
  EXPECT_EQ(parm.sol_pst(1, 1, 1), x1);

  parm.enratio = 3.5f;
  parm.sedyld(1) = 1.0e7f;
  pesty(hru_form);
  EXPECT_EQ(parm.pst_sed(1, 1), x1);
  EXPECT_EQ(parm.sol_pst(1, 1, 1), 0.0f);

  // a layer-1 pool below 1e-4 kg/ha gives no load
  parm.pst_sed(1, 1) = 0.0f;
  parm.sol_pst(1, 1, 1) = 0.99e-4f;
  pesty(hru_form);
  EXPECT_EQ(parm.pst_sed(1, 1), 0.0f);
}

// A pool of exactly 1e-4 kg/ha is at the threshold, not below it: on the foliage it is washed
// off and decays, in a layer it decays, moves with the water and leaves on the sediment.
TEST(PesticidePools, ThresholdAmountIsTreated) {
  const float x = 1.0e-4f;
  pest_hru();
  parm.plt_pst(1, 1) = x;
  washp();
  EXPECT_FLOAT_EQ(parm.plt_pst(1, 1), 0.5f * x);

  pest_hru();
  parm.plt_pst(1, 1) = x;
  parm.sol_pst(1, 1, 4) = x;
  decay();
  EXPECT_FLOAT_EQ(parm.plt_pst(1, 1), remains(5.0f) * x);
  EXPECT_FLOAT_EQ(parm.sol_pst(1, 1, 4), remains(60.0f) * x);

  pest_hru();
  parm.sol_pst(1, 1, 1) = x;
  water(4.0f, 0.5f, 5.0f);
  pestlch();
  EXPECT_GT(parm.pst_surq(1, 1), 0.0f);
  EXPECT_LT(parm.sol_pst(1, 1, 1), x);

  pest_hru();
  parm.sol_pst(1, 1, 1) = x;
  parm.zdb(1, 1) = 9.5f;
  parm.sedyld(1) = 10.0f;
  parm.enratio = 2.0f;
  pesty(hru_form);
  EXPECT_GT(parm.pst_sed(1, 1), 0.0f);
  EXPECT_LT(parm.sol_pst(1, 1, 1), x);
}

// Stand-ins for every process of the land-HRU day but the pesticide and sediment-ratio
// routines; `surface` produces the runoff, peak rate and sediment of g_day.
struct Water {
  float rain, surq, peak, sed, prk, flat;
};
Water g_day;
void none() {}
void none_wave(int32_t&) {}
void day_surface() {
  parm.surfq(1) = g_day.surq;
  parm.peakr = g_day.peak;
  parm.sedyld(1) = g_day.sed;
}
void day_percmain() {
  water(g_day.prk, 0.3f * g_day.prk, g_day.surq, 0.8f * g_day.prk, 0.1f * g_day.prk);
}

const LandProcesses kPesticideDay = {
    .albedo = none,
    .solt = none,
    .surface = day_surface,
    .percmain = day_percmain,
    .etpot = none,
    .etact = none,
    .fert = none,
    .confert = none,
    .conapply = none,
    .graze = none,
    .crpmd = none,
    .nminrl = none,
    .nitvol = none,
    .pminrl = none,
    .gwmod = none,
    .apply = none,
    .washp = washp,
    .decay = decay,
    .pestlch = pestlch,
    .enrsb = enrsb,
    .pesty = pesty,
    .orgn = none_wave,
    .psed = none_wave,
    .nrain = none,
    .nlch = none,
    .solp = none,
    .subwq = none,
    .bacteria = none,
    .urban = none,
    .pothole = none,
    .latsed = none,
    .gwnutr = none,
    .gw_no3 = none,
    .surfstor = none,
    .substor = none,
    .filter = none,
    .buffer = none,
    .wetlan = none,
    .hrupond = none,
    .irrsub = none,
    .autoirr = none,
    .watuse = none,
    .watbal = none,
};

// Days of the land-HRU sequence: foliage and soil before = after + decayed + leached + in
// runoff, lateral flow and sediment, wash-off only moving foliage to soil and only from
// 2.54 mm of rain on. Each day's loads then reach the routing record through the HRU and
// subbasin sums only for the routed pesticide and only when routing of pesticide is on.
TEST(PesticideDay, MassBalanceThroughTheLandDayAndTheRoutingRecord) {
  pest_hru();
  sim_inityr();
  parm.smx(1) = 100.0f;
  parm.da_ha = 400.0f;
  parm.hru1(1) = 1;
  parm.hrutot(1) = 1;
  parm.sub_fr(1) = 0.25f;
  parm.subfr_nowtr(1) = 0.25f;
  parm.hru_fr(1) = 1.0f;
  parm.inum1 = 1;
  parm.ihout = 1;
  parm.iihru = 1;
  const Water days[] = {
      {2.53f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},   // below the wash-off threshold, dry soil
      {2.54f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f},   // wash-off, percolation only
      {30.0f, 9.0f, 1.5f, 40.0f, 6.0f, 0.0f},  // runoff with sediment
      {20.0f, 4.0f, 0.0f, 15.0f, 4.0f, 0.0f},  // runoff without a peak: no sorbed load
      {0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f},    // drainage only
  };
  const int32_t routed[] = {0, 1, 2, 1, 0};
  for (int d = 0; d < 5; ++d) {
    g_day = days[d];
    reset_day();
    parm.enratio = 0.0f;
    parm.precipday = g_day.rain;
    parm.irtpest = routed[d];
    float before[4], foliage[4], dg[4];
    for (int32_t k = 1; k <= 3; ++k) {
      before[k] = stored(k);
      foliage[k] = parm.plt_pst(k, 1);
      dg[k] = parm.wshd_pstdg(k);
    }
    land_hru_day(kPesticideDay);
    for (int32_t k = 1; k <= 2; ++k) {
      const float decayed = (parm.wshd_pstdg(k) - dg[k]) / 0.25f;
      EXPECT_NEAR(before[k], stored(k) + decayed + left(k), 2e-6f) << "day " << d << " slot " << k;
      const float fd = parm.decay_f(parm.npno(k));
      if (g_day.rain < 2.54f) {
        EXPECT_FLOAT_EQ(parm.plt_pst(k, 1), foliage[k] * fd);  // decay only
      } else {
        EXPECT_LT(parm.plt_pst(k, 1), foliage[k] * fd * 0.9f);  // washed off too
      }
      if (g_day.peak <= 1e-6f) {
        EXPECT_EQ(parm.pst_sed(k, 1), 0.0f);
      }
    }
    EXPECT_EQ(stored(3), 0.3f * 5.0f);
    if (d == 2) {
      EXPECT_GT(parm.pst_sed(2, 1), 0.0f);
      EXPECT_GT(parm.pst_surq(1, 1), 0.0f);
    }

    // HRU and subbasin sums, then the routing record: rows 11 and 12 [mg]
    parm.varoute.fill(0.0f);
    sumv();
    virtual_();
    if (routed[d] == 0) {
      EXPECT_EQ(parm.varoute(11, 1), 0.0f) << "day " << d;
      EXPECT_EQ(parm.varoute(12, 1), 0.0f) << "day " << d;
    } else {
      const int32_t k = routed[d];
      const float mg = 100.0f * 1.0e6f;  // kg/ha over 100 ha in mg
      const float sol = (parm.pst_surq(k, 1) + parm.lat_pst(k)) * mg;
      const float sor = parm.pst_sed(k, 1) * mg;
      EXPECT_GT(sol, 0.0f) << "day " << d;
      EXPECT_NEAR(parm.varoute(11, 1), sol, 1e-5f * sol) << "day " << d;
      EXPECT_NEAR(parm.varoute(12, 1), sor, 1e-5f * sor) << "day " << d;
    }
  }
}

}  // namespace
}  // namespace kavo
