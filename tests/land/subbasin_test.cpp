// The subbasin day: water and land HRUs, the order of the land-HRU processes and their gates,
// the schedule counters and the water yield.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "land/hru_day.h"
#include "land/land.h"
#include "land/summation.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// ---- recording stand-ins for the process routines
std::vector<std::string> g_calls;
// HRUs whose land day ran, in order (recorded by a test's own albedo stand-in).
std::vector<int32_t> g_hrus;
// Set by the stand-in of `surface`: the runoff [mm] and peak rate [m3/s] it produces.
float g_surfq = 0.0f;
float g_peakr = 0.0f;

#define KAVO_FAKE(name)       \
  void fake_##name() {        \
    g_calls.push_back(#name); \
  }
#define KAVO_FAKE_WAVE(name)                          \
  void fake_##name(int32_t& iwave) {                  \
    g_calls.push_back(#name + std::to_string(iwave)); \
  }

KAVO_FAKE(albedo)
KAVO_FAKE(solt)
KAVO_FAKE(percmain)
KAVO_FAKE(etpot)
KAVO_FAKE(etact)
KAVO_FAKE(confert)
KAVO_FAKE(conapply)
KAVO_FAKE(graze)
KAVO_FAKE(crpmd)
KAVO_FAKE(nminrl)
KAVO_FAKE(nitvol)
KAVO_FAKE(pminrl)
KAVO_FAKE(gwmod)
KAVO_FAKE(washp)
KAVO_FAKE(decay)
KAVO_FAKE(pestlch)
KAVO_FAKE_WAVE(enrsb)
KAVO_FAKE_WAVE(pesty)
KAVO_FAKE_WAVE(orgn)
KAVO_FAKE_WAVE(psed)
KAVO_FAKE(nrain)
KAVO_FAKE(nlch)
KAVO_FAKE(solp)
KAVO_FAKE(subwq)
KAVO_FAKE(bacteria)
KAVO_FAKE(urban)
KAVO_FAKE(pothole)
KAVO_FAKE(latsed)
KAVO_FAKE(gwnutr)
KAVO_FAKE(gw_no3)
KAVO_FAKE(surfstor)
KAVO_FAKE(substor)
KAVO_FAKE(filter)
KAVO_FAKE(buffer)
KAVO_FAKE(wetlan)
KAVO_FAKE(hrupond)
KAVO_FAKE(autoirr)
KAVO_FAKE(watuse)
KAVO_FAKE(watbal)

void fake_surface() {
  g_calls.push_back("surface");
  parm.surfq(parm.ihru) = g_surfq;
  parm.peakr = g_peakr;
}
// The scheduled operations advance their own slot counters, as the real ones do.
void fake_fert() {
  g_calls.push_back("fert");
  parm.nfert(parm.ihru) += 1;
}
void fake_apply() {
  g_calls.push_back("apply");
  parm.npest(parm.ihru) += 1;
}
void fake_irrsub() {
  g_calls.push_back("irrsub");
  parm.nirr(parm.ihru) += 1;
}
// Fertiliser and pesticide routines that fail to advance their counters.
void stuck_fert() {
  g_calls.push_back("fert");
}
void stuck_apply() {
  g_calls.push_back("apply");
}

const LandProcesses kFakes = {
    .albedo = fake_albedo,
    .solt = fake_solt,
    .surface = fake_surface,
    .percmain = fake_percmain,
    .etpot = fake_etpot,
    .etact = fake_etact,
    .fert = fake_fert,
    .confert = fake_confert,
    .conapply = fake_conapply,
    .graze = fake_graze,
    .crpmd = fake_crpmd,
    .nminrl = fake_nminrl,
    .nitvol = fake_nitvol,
    .pminrl = fake_pminrl,
    .gwmod = fake_gwmod,
    .apply = fake_apply,
    .washp = fake_washp,
    .decay = fake_decay,
    .pestlch = fake_pestlch,
    .enrsb = fake_enrsb,
    .pesty = fake_pesty,
    .orgn = fake_orgn,
    .psed = fake_psed,
    .nrain = fake_nrain,
    .nlch = fake_nlch,
    .solp = fake_solp,
    .subwq = fake_subwq,
    .bacteria = fake_bacteria,
    .urban = fake_urban,
    .pothole = fake_pothole,
    .latsed = fake_latsed,
    .gwnutr = fake_gwnutr,
    .gw_no3 = fake_gw_no3,
    .surfstor = fake_surfstor,
    .substor = fake_substor,
    .filter = fake_filter,
    .buffer = fake_buffer,
    .wetlan = fake_wetlan,
    .hrupond = fake_hrupond,
    .irrsub = fake_irrsub,
    .autoirr = fake_autoirr,
    .watuse = fake_watuse,
    .watbal = fake_watbal,
};

int count(const std::string& name) {
  int n = 0;
  for (const auto& c : g_calls) n += c == name;
  return n;
}
bool called(const std::string& name) {
  return count(name) > 0;
}

// One subbasin of three HRUs (1 ha, 2 ha, 3 ha) in a watershed of 10 ha; HRU 1 is simulated.
class LandDay : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhru = 3;
    c.msub = 3;
    c.mapp = 4;
    c.mcrdb = 2;
    test::fresh_parm(c);
    sim_inityr();  // schedule counters at their first slot
    g_calls.clear();
    g_surfq = 0.0f;
    g_peakr = 0.0f;
    parm.ihru = 1;
    parm.iida = 100;
    parm.smx(1) = 100.0f;
    parm.precipday = 10.0f;
    parm.curyr = 1;
    parm.iscen = 1;
  }
};

// A plain day: every process in the fixed order, none of the gated ones.
TEST_F(LandDay, ProcessesRunInTheFixedOrder) {
  land_hru_day(kFakes);
  const std::vector<std::string> expected = {
      "albedo",  "solt",     "surface", "percmain", "etpot",   "etact",    "confert", "conapply",
      "graze",   "crpmd",    "nminrl",  "nitvol",   "pminrl",  "gwmod",    "washp",   "decay",
      "pestlch", "nrain",    "nlch",    "solp",     "subwq",   "bacteria", "latsed",  "gwnutr",
      "gw_no3",  "surfstor", "substor", "wetlan",   "hrupond", "watuse",   "watbal"};
  EXPECT_EQ(g_calls, expected);
  EXPECT_FLOAT_EQ(parm.inflpcp, 10.0f);  // no runoff: all the rain infiltrates
}

// Runoff with a peak rate: the sediment-attached loads run, pesticide only with sediment, all
// with the HRU form of the routine (argument 0); urban, pothole, filter and buffer by the HRU.
TEST_F(LandDay, LoadStepsFollowTheirGates) {
  g_surfq = 3.0f;
  g_peakr = 0.5f;
  parm.iurban(1) = 1;
  parm.pot_fr(1) = 0.2f;
  parm.filterw(1) = 5.0f;
  land_hru_day(kFakes);
  EXPECT_FLOAT_EQ(parm.inflpcp, 7.0f);
  const std::vector<std::string> expected = {
      "albedo",   "solt",   "surface", "percmain", "etpot",  "etact",  "confert",  "conapply",
      "graze",    "crpmd",  "nminrl",  "nitvol",   "pminrl", "gwmod",  "washp",    "decay",
      "pestlch",  "enrsb0", "orgn0",   "psed0",    "nrain",  "nlch",   "solp",     "subwq",
      "bacteria", "urban",  "pothole", "latsed",   "gwnutr", "gw_no3", "surfstor", "substor",
      "filter",   "buffer", "wetlan",  "hrupond",  "watuse", "watbal"};
  EXPECT_EQ(g_calls, expected);

  g_calls.clear();
  parm.sedyld(1) = 0.1f;
  land_hru_day(kFakes);
  EXPECT_TRUE(called("pesty0"));

  // no peak rate, or no rain: no sediment-attached loads
  for (auto [peak, rain] : {std::pair{1.0e-6f, 10.0f}, std::pair{0.5f, 0.0f}}) {
    g_calls.clear();
    g_peakr = peak;
    parm.precipday = rain;
    land_hru_day(kFakes);
    EXPECT_FALSE(called("enrsb0")) << peak << " " << rain;
    EXPECT_FALSE(called("psed0")) << peak << " " << rain;
  }
}

// Pothole water or an impounded release slot: no surface processes; any pothole water at all
// (from 1e-6 m3) also stops the evaporation step. Mended: the water that reaches the ground
// then infiltrates (the rain and the overland inflow from the reach, 10 + 2 mm here) instead of
// going nowhere, unless the HRU's own pothole impounds it (next test).
TEST_F(LandDay, PotholeWaterAndImpoundmentStopTheSurfaceProcesses) {
  struct Case {
    float pot_vol;
    int32_t imp_trig;
    bool surface, etact;
  };
  const Case cases[] = {
      {0.0f, 1, true, true},     {0.0009f, 1, true, false}, {0.001f, 1, false, false},
      {0.99e-6f, 1, true, true}, {1.0e-6f, 1, true, false}, {0.0f, 0, false, true},
      {0.0f, 2, false, true},
  };
  parm.hru_sub(1) = 1;
  parm.tmpav(1) = 15.0f;  // rain, not snow
  parm.tmx(1) = 20.0f;
  parm.sftmp = 1.0f;
  for (const Case& c : cases) {
    g_calls.clear();
    g_surfq = 2.0f;
    parm.surfq(1) = 0.0f;
    parm.inflpcp = 0.0f;
    parm.precipday = 10.0f;
    parm.ovrlnd(1) = 2.0f;
    parm.pot_vol(1) = c.pot_vol;
    parm.nrelease(1) = 2;
    parm.imp_trig(1, 2, 1) = c.imp_trig;
    land_hru_day(kFakes);
    EXPECT_EQ(called("surface"), c.surface) << c.pot_vol << " " << c.imp_trig;
    EXPECT_EQ(called("etact"), c.etact) << c.pot_vol << " " << c.imp_trig;
    // the stand-in surface leaves the overland inflow out: 10 mm less 2 mm of runoff
    EXPECT_FLOAT_EQ(parm.inflpcp, c.surface ? 8.0f : 12.0f) << c.pot_vol << " " << c.imp_trig;
    EXPECT_FLOAT_EQ(parm.surfq(1), c.surface ? 2.0f : 0.0f);
  }
}

// An impounded HRU's snow step still runs: snowfall joins its pack and infiltrates nothing.
// While the HRU's own pothole impounds, the water that reaches the ground stays in precipday for
// the pothole (which takes it whole) and none infiltrates.
TEST_F(LandDay, ImpoundedHruKeepsItsSnowAndItsPotholeTakesTheRain) {
  parm.hru_sub(1) = 1;
  parm.nrelease(1) = 1;
  parm.imp_trig(1, 1, 1) = 0;
  parm.sftmp = 1.0f;
  parm.tmpav(1) = -5.0f;
  parm.tmx(1) = -2.0f;
  parm.precipday = 10.0f;
  land_hru_day(kFakes);
  EXPECT_FALSE(called("surface"));
  EXPECT_FLOAT_EQ(parm.snofall, 10.0f);
  EXPECT_FLOAT_EQ(parm.sno_hru(1), 10.0f);
  EXPECT_EQ(parm.inflpcp, 0.0f);

  parm.ipot(1) = 1;
  parm.pot_fr(1) = 1.0f;
  parm.sno_hru(1) = 0.0f;
  parm.tmpav(1) = 15.0f;
  parm.tmx(1) = 20.0f;
  parm.precipday = 10.0f;
  parm.ovrlnd(1) = 2.0f;
  parm.inflpcp = 0.0f;
  land_hru_day(kFakes);
  EXPECT_FALSE(called("surface"));
  EXPECT_TRUE(called("pothole"));
  EXPECT_FLOAT_EQ(parm.precipday, 12.0f);
  EXPECT_EQ(parm.inflpcp, 0.0f);
}

// Fertiliser and pesticide: every slot dated today fires, then at most one by heat units
// (phuacc while a plant grows, else phubase); the 300 of an empty slot never fires.
TEST_F(LandDay, ScheduledFertiliserAndPesticide) {
  parm.ifert(1, 1, 1) = 100;
  parm.ifert(1, 2, 1) = 100;
  parm.ipst(1, 1, 1) = 100;
  parm.ipst(1, 2, 1) = 100;
  parm.igro(1) = 1;
  parm.phuacc(1) = 5.0f;  // above any real trigger, still below 300
  land_hru_day(kFakes);
  EXPECT_EQ(count("fert"), 2);
  EXPECT_EQ(count("apply"), 2);
  EXPECT_EQ(parm.nfert(1), 3);
  EXPECT_EQ(parm.npest(1), 3);

  // heat-unit triggers of slot 3 (a fertiliser and a pesticide scheduled there): met by
  // phuacc while growing, by phubase when not
  parm.ifrttyp(1, 3, 1) = 1;
  parm.ipest(1, 3, 1) = 1;
  parm.phun(1, 3, 1) = 0.4f;
  parm.phupst(1, 3, 1) = 0.4f;
  struct Case {
    int32_t igro;
    float phuacc, phubase;
    int fires;
  };
  for (const Case& c : {Case{1, 0.5f, 0.1f, 1}, Case{1, 0.4f, 0.9f, 0}, Case{0, 0.9f, 0.5f, 1},
                        Case{0, 0.9f, 0.4f, 0}}) {
    g_calls.clear();
    parm.nfert(1) = 3;
    parm.npest(1) = 3;
    parm.igro(1) = c.igro;
    parm.phuacc(1) = c.phuacc;
    parm.phubase(1) = c.phubase;
    land_hru_day(kFakes);
    EXPECT_EQ(count("fert"), c.fires) << c.igro << " " << c.phuacc << " " << c.phubase;
    EXPECT_EQ(count("apply"), c.fires) << c.igro << " " << c.phuacc << " " << c.phubase;
  }

  // a pesticide trigger of 0 never fires by heat units; a fertiliser trigger of 0 does
  g_calls.clear();
  parm.nfert(1) = 3;
  parm.npest(1) = 3;
  parm.phun(1, 3, 1) = 0.0f;
  parm.phupst(1, 3, 1) = 0.0f;
  land_hru_day(kFakes);
  EXPECT_EQ(count("fert"), 1);
  EXPECT_EQ(count("apply"), 0);

  // heat units from extreme temperatures pass the 300 of the empty slot 4: it holds no
  // operation, so nothing fires
  g_calls.clear();
  parm.nfert(1) = 4;
  parm.npest(1) = 4;
  parm.igro(1) = 1;
  parm.phuacc(1) = 310.0f;
  land_hru_day(kFakes);
  EXPECT_EQ(count("fert"), 0);
  EXPECT_EQ(count("apply"), 0);
}

// A walk of dated slots ends at the end of the schedule and when the operation does not move
// its counter (as a placeholder routine does not).
TEST_F(LandDay, DatedSlotsNeverLoopForever) {
  for (int32_t s = 1; s <= 4; ++s) parm.ifert(1, s, 1) = 100;
  land_hru_day(kFakes);
  EXPECT_EQ(count("fert"), 4);
  EXPECT_EQ(parm.nfert(1), 5);  // past the last slot: nothing more is read

  LandProcesses stuck = kFakes;
  stuck.fert = stuck_fert;
  stuck.apply = stuck_apply;
  g_calls.clear();
  parm.nfert(1) = 1;
  parm.ipst(1, 1, 1) = 100;
  land_hru_day(stuck);  // returns
  EXPECT_EQ(count("fert"), 1);
  EXPECT_EQ(count("apply"), 1);
  EXPECT_EQ(parm.nfert(1), 1);
  EXPECT_EQ(parm.npest(1), 1);
}

// Wash-off of foliar pesticide from 2.54 mm of rain on.
TEST_F(LandDay, WashOffFromOneTenthInch) {
  for (auto [rain, washes] : {std::pair{2.53f, false}, std::pair{2.54f, true}}) {
    g_calls.clear();
    parm.precipday = rain;
    land_hru_day(kFakes);
    EXPECT_EQ(called("washp"), washes) << rain;
  }
}

// Automatic irrigation and release counters: by date, then (irrigation only) by heat units
// at the advanced slot; release at most one slot a day.
TEST_F(LandDay, AutomaticIrrigationAndReleaseCounters) {
  parm.iairr(1, 1, 1) = 100;
  parm.phuai(1, 2, 1) = 0.3f;
  parm.phuacc(1) = 0.5f;
  parm.irelease(1, 1, 1) = 100;
  parm.phuimp(1, 2, 1) = 0.1f;
  parm.igro(1) = 1;
  land_hru_day(kFakes);
  EXPECT_EQ(parm.nair(1), 3);
  EXPECT_EQ(parm.nrelease(1), 2);  // by date only, although slot 2 is also due

  parm.iida = 101;  // next day: release slot 2 by heat units
  land_hru_day(kFakes);
  EXPECT_EQ(parm.nrelease(1), 3);
  EXPECT_EQ(parm.nair(1), 3);  // the 300 of slot 3 is never reached

  parm.phuimp(1, 3, 1) = 1.0e-4f;  // a trigger of 1e-4 or less does not count
  land_hru_day(kFakes);
  EXPECT_EQ(parm.nrelease(1), 3);

  // counters stop at the last slot of the schedule
  for (int32_t s = 1; s <= 4; ++s) parm.phuai(1, s, 1) = 0.0f;
  parm.nair(1) = 3;
  parm.iairr(1, 3, 1) = 101;
  land_hru_day(kFakes);
  EXPECT_EQ(parm.nair(1), 4);
}

// Irrigation inside the land phase: only from aquifers or outside sources (irrsc above 2);
// a dated slot fires on its date, an undated slot by phuacc alone, also without a plant.
TEST_F(LandDay, IrrigationFromLandSources) {
  struct Case {
    int32_t irrsc, date;
    float phuirr, wstr;
    bool irr, autoirr;
  };
  const Case cases[] = {
      {2, 100, 300.0f, 1.0f, false, false}, {3, 100, 300.0f, 0.0f, true, false},
      {4, 101, 0.0f, 0.0f, false, false},   {5, 0, 0.2f, 0.0f, true, false},
      {3, 0, 0.3f, 0.5f, false, true},      {3, -1, 0.29f, 0.0f, true, false},
  };
  parm.igro(1) = 0;
  parm.phuacc(1) = 0.3f;
  parm.phubase(1) = 0.0f;
  for (const Case& c : cases) {
    g_calls.clear();
    parm.nirr(1) = 1;
    parm.irrsc(1) = c.irrsc;
    parm.iir(1, 1, 1) = c.date;
    parm.phuirr(1, 1, 1) = c.phuirr;
    parm.auto_wstr(1, 1, 1) = c.wstr;
    land_hru_day(kFakes);
    EXPECT_EQ(called("irrsub"), c.irr) << c.irrsc << " " << c.date << " " << c.phuirr;
    EXPECT_EQ(called("autoirr"), c.autoirr) << c.irrsc << " " << c.wstr;
  }
}

// Water yield and its surface share every day; the plant-ET retention index on the days of its
// method.
TEST_F(LandDay, WaterYieldAndRetentionIndex) {
  parm.icn = 1;
  parm.latq(1) = 1.0f;
  parm.gw_q(1) = 2.0f;
  parm.sci(1) = 50.0f;
  parm.cncoef = 1.0f;
  LandProcesses p = kFakes;
  p.etpot = [] { parm.pet_day = 4.0f; };
  p.percmain = [] {
    parm.qday = 3.0f;
    parm.qtile = 0.5f;
  };
  land_hru_day(p);
  EXPECT_FLOAT_EQ(parm.qdr(1), 6.5f);
  EXPECT_FLOAT_EQ(parm.qdfr, 3.0f / 6.5f);
  // 50 + 4 exp(-0.5) - 10 + 3
  EXPECT_NEAR(parm.sci(1), 43.0f + 4.0f * std::exp(-0.5f), 1e-5f);

  p.percmain = [] {
    parm.qday = -3.0f;
    parm.qtile = -1.0f;
  };
  land_hru_day(p);
  EXPECT_FLOAT_EQ(parm.qdr(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.qdfr, 0.0f);

  // the soil-water curve-number method (icn 0) does not read the index and leaves it
  parm.icn = 0;
  parm.sci(1) = 50.0f;
  land_hru_day(p);
  EXPECT_EQ(parm.sci(1), 50.0f);
}

// evapotranspiration of a land HRU is the sum of its three parts
TEST_F(LandDay, EvapotranspirationIsTheSumOfItsParts) {
  LandProcesses p = kFakes;
  p.etact = [] {
    parm.es_day = 1.0f;
    parm.canev = 0.25f;
  };
  p.crpmd = [] { parm.ep_day = 2.0f; };
  land_hru_day(p);
  EXPECT_FLOAT_EQ(parm.etday, 3.25f);
}

// ---- the subbasin command
class SubbasinDay : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhru = 3;
    c.msub = 3;
    c.mcrdb = 2;
    test::fresh_parm(c);
    sim_inityr();
    g_calls.clear();
    g_hrus.clear();
    g_surfq = 0.0f;
    g_peakr = 0.0f;
    parm.bio_e(1) = 0.0f;  // open water
    parm.bio_e(2) = 30.0f;
    parm.da_ha = 10.0f;
    parm.sub_fr(1) = 1.0f;
    parm.hru1(1) = 1;
    parm.hrutot(1) = 3;
    parm.inum1 = 1;
    parm.ihout = 2;
    parm.curyr = 1;
    parm.iscen = 1;
    for (int32_t j = 1; j <= 3; ++j) {
      parm.hru_ha(j) = static_cast<float>(j);
      parm.hru_fr(j) = j / 6.0f;
      parm.hru_dafr(j) = j / 6.0f;
      parm.hru_sub(j) = 1;
      parm.smx(j) = 100.0f;
      parm.tmpav(j) = 20.0f;
      parm.hru_ra(j) = 20.0f;
      parm.subp(j) = 10.0f;
    }
  }
  void make_water(int32_t j) {
    parm.nrot(j) = 1;
    parm.idplt(1, 1, j) = 1;
  }
};

// Open water at 20 C under 20 MJ/m2: Priestley-Taylor evaporation, no runoff, loads at their
// floors; a subbasin of water HRUs only routes no water, temperature or bacteria.
TEST_F(SubbasinDay, WaterHrusOnly) {
  for (int32_t j = 1; j <= 3; ++j) make_water(j);
  parm.subfr_nowtr(1) = 0.0f;
  parm.hrutot(1) = 1;
  subbasin();
  EXPECT_FLOAT_EQ(parm.albday, 0.08f);
  EXPECT_NEAR(parm.pet_day, 6.582f, 0.0005f);
  EXPECT_NEAR(parm.etday, 4.607f, 0.0005f);
  EXPECT_FLOAT_EQ(parm.etday, 0.7f * parm.pet_day);
  EXPECT_EQ(parm.qdr(1), 0.0f);
  EXPECT_EQ(parm.inflpcp, 0.0f);
  for (auto* a : {&parm.no3gw, &parm.surqno3, &parm.latno3, &parm.surqsolp, &parm.minpgw,
                  &parm.sedorgn, &parm.sedorgp, &parm.sedminpa, &parm.sedminps})
    EXPECT_FLOAT_EQ((*a)(1), 1.0e-6f);
  for (int32_t r : {1, 2, 18, 19}) EXPECT_EQ(parm.varoute(r, 2), 0.0f) << r;
  for (int32_t r = 4; r <= 7; ++r) EXPECT_GT(parm.varoute(r, 2), 0.0f) << r;
  // precipitation and evaporation are still reported, over the subbasin
  EXPECT_FLOAT_EQ(parm.sub_subp(1), 10.0f / 6.0f);
  EXPECT_NEAR(parm.sub_etday(1), 4.607f / 6.0f, 0.0005f);
  EXPECT_EQ(parm.ihru, 2);
  EXPECT_EQ(parm.sub_wyld(1), 0.0f);
}

// A first crop that does not grow makes no water HRU without a rotation: the land day runs
// (all rain infiltrates with the stand-in runoff of 0), and its albedo and evaporation are not
// open water's.
TEST_F(SubbasinDay, NoRotationIsLand) {
  parm.idplt(1, 1, 1) = 1;  // bio_e 0, but nrot 0
  make_water(2);
  parm.subfr_nowtr(1) = 4.0f / 6.0f;
  parm.hrutot(1) = 1;
  subbasin(kFakes);
  ASSERT_FALSE(g_calls.empty());
  EXPECT_EQ(g_calls.front(), "albedo");
  EXPECT_EQ(count("surface"), 1);
  EXPECT_EQ(g_calls.back(), "watbal");
  EXPECT_FLOAT_EQ(parm.inflpcp, 10.0f);
  EXPECT_EQ(parm.albday, 0.0f);
  EXPECT_EQ(parm.pet_day, 0.0f);
}

// The subbasin walks its HRUs in order and leaves ihru one past the last: the land day runs
// once for each land HRU and never for the water HRU; the routing slot gets the subbasin's
// outflow once, and no second command total is added by the loop.
TEST_F(SubbasinDay, EveryHruOnceAndOneRecord) {
  make_water(1);
  parm.subfr_nowtr(1) = 5.0f / 6.0f;
  parm.gw_q(3) = 6.0f;
  LandProcesses p = kFakes;
  p.albedo = [] {
    g_hrus.push_back(parm.ihru);
    // the day's lateral flow of HRU 2, read by its land day into its yield
    if (parm.ihru == 2) parm.latq(2) = 3.0f;
  };
  subbasin(p);
  EXPECT_EQ(g_hrus, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(count("watbal"), 2);
  EXPECT_EQ(parm.ihru, 4);
  EXPECT_EQ(parm.iihru, 4);
  EXPECT_FLOAT_EQ(parm.qdr(2), 3.0f);
  EXPECT_FLOAT_EQ(parm.qdr(3), 6.0f);
  // yield over the land HRUs: (3 x 2/6 + 6 x 3/6) / (5/6) = 4.8 mm
  EXPECT_NEAR(parm.sub_wyld(1), 4.8f, 1e-5f);
  EXPECT_NEAR(parm.varoute(2, 2), 4.8f * 10.0f * 10.0f, 1e-3f);
  EXPECT_NEAR(parm.shyd(1, 2), parm.varoute(2, 2), 1e-3f);
}

// A subbasin without HRUs writes nothing into the routing record.
TEST_F(SubbasinDay, NoHrusNoRecord) {
  parm.hrutot(1) = 0;
  for (int32_t r = 1; r <= 33; ++r) parm.varoute(r, 2) = 7.0f;
  subbasin();
  for (int32_t r = 1; r <= 33; ++r) EXPECT_EQ(parm.varoute(r, 2), 7.0f) << r;
  EXPECT_EQ(parm.shyd(1, 2), 0.0f);
}

}  // namespace
}  // namespace kavo
