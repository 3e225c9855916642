// Yearly and daily resets.
#include <gtest/gtest.h>

#include <cmath>

#include "driver/driver.h"
#include "land/summation.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

test::Counts two_hrus() {
  test::Counts c;
  c.mhru = 2;
  c.msub = 3;
  c.mpst = 3;
  c.mstep = 5;
  return c;
}

template <class A>
void set_all(A& a, float v) {
  for (auto& x : a) x = v;
}

template <class A>
bool all_equal(const A& a, float v) {
  for (const auto& x : a)
    if (x != v) return false;
  return a.size() > 0;
}

// Sets every value of HRU j in `a` (the HRU is the last index) to v.
template <class A>
void set_hru(A& a, int32_t j, float v) {
  if constexpr (A::rank == 1) {
    a(j) = v;
  } else if constexpr (A::rank == 2) {
    for (int32_t i = 1; i <= a.extent(1); ++i) a(i, j) = v;
  } else {
    for (int32_t c = 1; c <= a.extent(2); ++c)
      for (int32_t i = 1; i <= a.extent(1); ++i) a(i, c, j) = v;
  }
}

// True when every value of HRU j in `a` is v.
template <class A>
bool hru_equal(A& a, int32_t j, float v) {
  bool all = true;
  if constexpr (A::rank == 1) {
    all = a(j) == v;
  } else if constexpr (A::rank == 2) {
    for (int32_t i = 1; i <= a.extent(1); ++i) all = all && a(i, j) == v;
  } else {
    for (int32_t c = 1; c <= a.extent(2); ++c)
      for (int32_t i = 1; i <= a.extent(1); ++i) all = all && a(i, c, j) == v;
  }
  return all;
}

// The HRU fluxes of the day that the start of each HRU's own day resets, with the value it
// resets them to; the reach and reservoir irrigation read the water stress factor strsw of
// other HRUs before their days, so it stays with the day's reset.
struct HruItem {
  const char* name;
  float start;
  void (*set)(int32_t j, float v);
  bool (*equal)(int32_t j, float v);
};
#define HRU_DAILY(name, start)                                                                     \
  HruItem {                                                                                        \
#name, start,                                                                                  \
        [](int32_t j,                                                                              \
           float v) { set_hru(parm.name, j, v); },                                                 \
                                                [](int32_t j,                                      \
                                                   float v) { return hru_equal(parm.name, j, v); } \
  }
const HruItem kHruDaily[] = {
    HRU_DAILY(cbodu, 0.0f),   HRU_DAILY(chl_a, 0.0f),    HRU_DAILY(doxq, 0.0f),
    HRU_DAILY(cnday, 0.0f),   HRU_DAILY(latno3, 0.0f),   HRU_DAILY(latq, 0.0f),
    HRU_DAILY(minpgw, 0.0f),  HRU_DAILY(no3gw, 0.0f),    HRU_DAILY(nplnt, 0.0f),
    HRU_DAILY(pplnt, 0.0f),   HRU_DAILY(percn, 0.0f),    HRU_DAILY(potsa, 0.0f),
    HRU_DAILY(qdr, 0.0f),     HRU_DAILY(sedminpa, 0.0f), HRU_DAILY(sedminps, 0.0f),
    HRU_DAILY(sedorgn, 0.0f), HRU_DAILY(sedorgp, 0.0f),  HRU_DAILY(sedyld, 0.0f),
    HRU_DAILY(sepbtm, 0.0f),  HRU_DAILY(sol_cnsw, 0.0f), HRU_DAILY(surfq, 0.0f),
    HRU_DAILY(surqno3, 0.0f), HRU_DAILY(surqsolp, 0.0f), HRU_DAILY(flat, 0.0f),
    HRU_DAILY(sol_prk, 0.0f), HRU_DAILY(pst_sed, 0.0f),  HRU_DAILY(pst_surq, 0.0f),
    HRU_DAILY(hrupstd, 0.0f), HRU_DAILY(strsn, 1.0f),    HRU_DAILY(strsp, 1.0f),
    HRU_DAILY(strstmp, 1.0f),
};
#undef HRU_DAILY

TEST(SimInitday, ClearsEveryDailyFluxAndRelievesEveryStress) {
  test::fresh_parm(two_hrus());
  parm.ievent = 1;  // a sub-daily run: the hourly and sub-daily values are cleared too
  // both HRUs in a subbasin with elevation bands, so that their band values are cleared too
  parm.hru_sub.fill(1);
  parm.elevb(1, 1) = 500.0f;
  parm.elevb_fr(1, 1) = 1.0f;
  // Daily values of every kind, left over from the previous day.
#define DAILY(name)                                                                    \
  {                                                                                    \
#name, [] { set_all(parm.name, 7.5f); }, [] { return all_equal(parm.name, 0.0f); } \
  }
  struct Item {
    const char* name;
    void (*dirty)();
    bool (*clean)();
  } daily[] = {
      DAILY(dayl),       DAILY(hru_ra),     DAILY(hru_rmx),    DAILY(rhd),       DAILY(subp),
      DAILY(tmn),        DAILY(tmpav),      DAILY(tmx),        DAILY(u10),       DAILY(hhsubp),
      DAILY(rainsub),    DAILY(pcpband),    DAILY(tavband),    DAILY(tmnband),   DAILY(tmxband),
      DAILY(sub_bactlp), DAILY(sub_bactp),  DAILY(sub_cbod),   DAILY(sub_chl),   DAILY(sub_dox),
      DAILY(sub_etday),  DAILY(sub_gwno3),  DAILY(sub_gwsolp), DAILY(sub_gwq),   DAILY(sub_latno3),
      DAILY(sub_latq),   DAILY(sub_no3),    DAILY(sub_pet),    DAILY(sub_qd),    DAILY(sub_sedpa),
      DAILY(sub_sedps),  DAILY(sub_sedy),   DAILY(sub_sep),    DAILY(sub_snom),  DAILY(sub_solp),
      DAILY(sub_solpst), DAILY(sub_sorpst), DAILY(sub_subp),   DAILY(sub_sumfc), DAILY(sub_sw),
      DAILY(sub_wtmp),   DAILY(sub_wyld),   DAILY(sub_yorgn),  DAILY(sub_yorgp), DAILY(sub_hhqd),
      DAILY(sub_hhwtmp), DAILY(rchdy),      DAILY(wshddayo),   DAILY(wpstdayo),
  };
#undef DAILY
  for (const auto& d : daily) d.dirty();
  set_all(parm.strsw, 0.25f);
  for (const HruItem& h : kHruDaily)
    for (int32_t j = 1; j <= 2; ++j) h.set(j, 7.5f);
  parm.petmeas = 4.0f;
  parm.i_mo = 7;
  parm.mo_chk = 6;
  // Values that carry over between days.
  parm.sol_st.fill(30.0f);
  parm.varoute.fill(2.0f);

  sim_initday();

  for (const auto& d : daily) EXPECT_TRUE(d.clean()) << d.name;
  EXPECT_TRUE(all_equal(parm.strsw, 1.0f));
  EXPECT_EQ(parm.petmeas, 0.0f);
  EXPECT_EQ(parm.mo_chk, 7);
  EXPECT_TRUE(all_equal(parm.sol_st, 30.0f));
  EXPECT_TRUE(all_equal(parm.varoute, 2.0f));
  // the HRUs' own fluxes wait for the start of each HRU's day
  for (const HruItem& h : kHruDaily)
    for (int32_t j = 1; j <= 2; ++j) EXPECT_TRUE(h.equal(j, 7.5f)) << h.name << ", HRU " << j;
}

// The start of an HRU's day resets that HRU's fluxes and stress factors, every layer and
// pesticide of them, and leaves the other HRU's values, the water stress factor and the day's
// weather as the day's reset left them.
TEST(ResetHruDay, ResetsTheHrusOwnFluxesOnly) {
  test::fresh_parm(two_hrus());
  for (int32_t j : {1, 2}) {
    for (const HruItem& h : kHruDaily)
      for (int32_t i = 1; i <= 2; ++i) h.set(i, 7.5f);
    set_all(parm.strsw, 0.25f);
    set_all(parm.tmpav, 12.0f);
    reset_hru_day(j);
    const int32_t other = 3 - j;
    for (const HruItem& h : kHruDaily) {
      EXPECT_TRUE(h.equal(j, h.start)) << h.name << ", HRU " << j;
      EXPECT_TRUE(h.equal(other, 7.5f)) << h.name << ", HRU " << other;
    }
    EXPECT_TRUE(all_equal(parm.strsw, 0.25f));
    EXPECT_TRUE(all_equal(parm.tmpav, 12.0f));
  }
}

// varinit clears the hours and steps of the day's precipitation wherever a routine of the day
// may write them: in sub-daily runs, and in a daily run with a time step (the snow and surface
// routines add melt and overland flow to them); the hourly runoff in runs other than daily
// (Green & Ampt runoff writes it). A daily run without a time step writes none of them, and
// they stay as they were (0 from the start of the run).
TEST(Varinit, ClearsTheHoursAndStepsWhereTheDayWritesThem) {
  struct Case {
    int32_t ievent, nstep;
    bool steps_cleared, runoff_cleared;
  } cases[] = {
      {0, 0, false, false}, {0, 4, true, false}, {1, 4, true, true},
      {2, 4, true, true},   {3, 0, true, true},
  };
  for (const Case& c : cases) {
    test::fresh_parm(two_hrus());
    parm.ievent = c.ievent;
    parm.nstep = c.nstep;
    parm.ihru = 1;
    set_all(parm.hhprecip, 9.0f);
    set_all(parm.precipdt, 9.0f);
    set_all(parm.hhqday, 9.0f);
    varinit();
    const auto what = testing::Message() << "ievent " << c.ievent << ", nstep " << c.nstep;
    EXPECT_TRUE(all_equal(parm.hhprecip, c.steps_cleared ? 0.0f : 9.0f)) << what;
    EXPECT_TRUE(all_equal(parm.precipdt, c.steps_cleared ? 0.0f : 9.0f)) << what;
    EXPECT_TRUE(all_equal(parm.hhqday, c.runoff_cleared ? 0.0f : 9.0f)) << what;
  }
}

// The hours and steps of the day's precipitation are cleared where the climate does not write
// all of them each day: in sub-daily runs (ievent above 0) that generate them or split the day's
// measured amount, but not in a daily run (nothing writes them) nor where they are measured by
// time step (pcpsim 1, ievent 2 or more: every HRU's hours and steps are read, generated or
// copied afresh), except on the day a forecast starts (its weather is generated from that day
// on). The hourly radiation shares are cleared only in a run without radiation: measured or
// generated radiation writes all 24 hours of every HRU each day, while shares an earlier run of
// the process left would otherwise stay. Every other daily value is still cleared.
TEST(SimInitday, ClearsTheHoursAndStepsWhereTheClimateDoesNotWriteThemAll) {
  test::fresh_parm(two_hrus());
  parm.iyr = 2001;
  parm.i = 40;
  for (const int32_t slrsim : {0, 1, 2, 3}) {
    parm.slrsim = slrsim;
    set_all(parm.frad, 0.5f);
    sim_initday();
    EXPECT_TRUE(all_equal(parm.frad, slrsim == 1 || slrsim == 2 ? 0.5f : 0.0f))
        << "slrsim " << slrsim;
  }
  parm.slrsim = 2;
  struct Case {
    int32_t ievent, pcpsim, fcstyr, fcstday;
    bool cleared;
  } cases[] = {
      {0, 1, 0, 0, false},     {0, 2, 0, 0, false},     {1, 1, 0, 0, true},
      {1, 2, 0, 0, true},      {2, 1, 0, 0, false},     {2, 2, 0, 0, true},
      {3, 1, 0, 0, false},     {3, 2, 0, 0, true},      {3, 1, 2001, 40, true},
      {2, 1, 2001, 40, true},  {3, 1, 2001, 41, false}, {3, 1, 2002, 40, false},
      {0, 1, 2001, 40, false},
  };
  for (const Case& c : cases) {
    parm.ievent = c.ievent;
    parm.pcpsim = c.pcpsim;
    parm.fcstyr = c.fcstyr;
    parm.fcstday = c.fcstday;
    set_all(parm.frad, 0.5f);
    set_all(parm.hhsubp, 1.5f);
    set_all(parm.rainsub, 2.5f);
    set_all(parm.subp, 3.5f);
    set_all(parm.pcpband, 4.5f);
    parm.hru_sub.fill(1);
    parm.elevb_fr(1, 1) = 0.5f;
    sim_initday();
    const float left = c.cleared ? 0.0f : 1.0f;
    const auto what = testing::Message() << "ievent " << c.ievent << ", pcpsim " << c.pcpsim
                                         << ", forecast from " << c.fcstyr << " day " << c.fcstday;
    EXPECT_TRUE(all_equal(parm.frad, 0.5f)) << what;
    EXPECT_TRUE(all_equal(parm.hhsubp, 1.5f * left)) << what;
    EXPECT_TRUE(all_equal(parm.rainsub, 2.5f * left)) << what;
    EXPECT_TRUE(all_equal(parm.subp, 0.0f)) << what;
    EXPECT_TRUE(all_equal(parm.pcpband, 0.0f)) << what;
  }
}

// The elevation-band values of an HRU are cleared where a routine of the day may read them:
// where the first band of its subbasin has a fraction that is not at or below 0 (the
// evapotranspiration's test, whatever the band's elevation), and for an HRU outside the
// subbasins. Elsewhere nothing reads or writes them, and they are left as they are.
TEST(SimInitday, BandValuesClearedWhereTheyCanBeRead) {
  struct Case {
    const char* what;
    int32_t sub;      // subbasin of HRU 1 (subbasin 1 holds the bands below)
    float elevation;  // elevation of the first band [m]
    float fraction;   // area fraction of the first band [-]
    bool cleared;
  } cases[] = {
      {"bands", 1, 500.0f, 0.4f, true},
      {"a fraction without an elevation (evaporation reads it)", 1, 0.0f, 0.4f, true},
      {"a fraction that is not a number", 1, 500.0f, std::nanf(""), true},
      {"no bands", 1, 500.0f, 0.0f, false},
      {"a negative first fraction", 1, 500.0f, -1.0f, false},
      {"an HRU outside the subbasins", 0, 500.0f, 0.4f, true},
      {"the other subbasin, without bands", 2, 500.0f, 0.4f, false},
  };
  for (const Case& c : cases) {
    test::fresh_parm(two_hrus());
    parm.hru_sub(1) = c.sub;
    parm.hru_sub(2) = 2;  // subbasin 2 has no bands: HRU 2 is never cleared
    parm.elevb(1, 1) = c.elevation;
    parm.elevb_fr(1, 1) = c.fraction;
    for (auto* a : {&parm.pcpband, &parm.tavband, &parm.tmnband, &parm.tmxband}) set_all(*a, 6.5f);
    sim_initday();
    for (auto* a : {&parm.pcpband, &parm.tavband, &parm.tmnband, &parm.tmxband})
      for (int32_t b = 1; b <= 10; ++b) {
        EXPECT_EQ((*a)(b, 1), c.cleared ? 0.0f : 6.5f) << c.what << ", band " << b;
        EXPECT_EQ((*a)(b, 2), 6.5f) << c.what << ", band " << b;
      }
  }
}

TEST(SimInityr, CountersAndYearlySumsEveryYear) {
  test::fresh_parm(two_hrus());
  for (auto* a : {&parm.npest, &parm.ncpest, &parm.nfert, &parm.nrelease, &parm.nsweep, &parm.nirr,
                  &parm.ngr, &parm.ncf, &parm.nair})
    a->fill(5);
  for (auto* a : {&parm.phubase, &parm.yldanu, &parm.bio_yrms, &parm.lai_yrmx, &parm.anano3})
    a->fill(3.0f);
  parm.iskip = 1;
  parm.hrumono.fill(9.0f);
  sim_inityr();
  for (auto* a : {&parm.npest, &parm.ncpest, &parm.nfert, &parm.nrelease, &parm.nsweep, &parm.nirr,
                  &parm.ngr, &parm.ncf, &parm.nair})
    for (int32_t v : *a) EXPECT_EQ(v, 1);
  for (auto* a : {&parm.phubase, &parm.yldanu, &parm.bio_yrms, &parm.lai_yrmx, &parm.anano3})
    EXPECT_TRUE(all_equal(*a, 0.0f));
  EXPECT_TRUE(all_equal(parm.hrumono, 9.0f));  // cleared once per run only
}

// The accumulators are cleared at the first reported year of a run, once.
TEST(SimInityr, AccumulatorsClearedOnceAtTheFirstReportedYear) {
  struct Case {
    int32_t nyskip, nbyr, cleared_in;  // 0: never
  } cases[] = {{0, 2, 1}, {3, 5, 4}, {5, 5, 0}, {7, 5, 0}};
  for (const auto& c : cases) {
    test::fresh_parm(two_hrus());
    parm.nyskip = c.nyskip;
    int32_t cleared_in = 0;
    for (parm.curyr = 1; parm.curyr <= c.nbyr; ++parm.curyr) {
      for (auto* a : {&parm.hrumono, &parm.wtrmon, &parm.submono, &parm.rchmono, &parm.resoutm})
        a->fill(1.0f);
      for (auto* a : {&parm.yldaa, &parm.bio_aams, &parm.lai_aamx}) a->fill(1.0f);
      sim_inityr();
      bool all_zero = all_equal(parm.hrumono, 0.0f) && all_equal(parm.wtrmon, 0.0f) &&
                      all_equal(parm.submono, 0.0f) && all_equal(parm.rchmono, 0.0f) &&
                      all_equal(parm.resoutm, 0.0f) && all_equal(parm.yldaa, 0.0f) &&
                      all_equal(parm.bio_aams, 0.0f) && all_equal(parm.lai_aamx, 0.0f);
      bool untouched = all_equal(parm.hrumono, 1.0f) && all_equal(parm.yldaa, 1.0f);
      ASSERT_TRUE(all_zero || untouched);
      if (all_zero) {
        EXPECT_EQ(cleared_in, 0) << "cleared twice, nyskip " << c.nyskip;
        cleared_in = parm.curyr;
      }
    }
    EXPECT_EQ(cleared_in, c.cleared_in) << "nyskip " << c.nyskip;
    EXPECT_EQ(parm.iskip, c.cleared_in > 0 ? 1 : 0);
  }
}

}  // namespace
}  // namespace kavo
