// HRU ponds and wetlands, tested by their balances day by day: the store's water
// (volume(d) = volume(d-1) + rain + inflow - evaporation - seepage - outflow, m3) and sediment
// (in = out + settled + change in store, t), the HRU's yield around them and the aquifer
// recharge. Two properties of the model are kept and named here: the yield of the
// impoundment's own surface (10 x qdr x surface, m3) and its share of the sediment leave the
// HRU without entering the store; pond masses are floored before the day's inflow, wetland
// masses after settling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "helpers/helpers.h"
#include "land/impoundments.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

constexpr int32_t kJ = 1;
constexpr float kHa = 100.0f;  // HRU area [ha]

// One HRU of 100 ha in a reported year, soil half way to field capacity, a day in April.
void hru() {
  test::Counts c;
  c.mhru = 1;
  c.mlyr = 4;
  test::fresh_parm(c);
  parm.ihru = kJ;
  parm.hru_ha(kJ) = kHa;
  parm.hru_dafr(kJ) = 1.0f;
  parm.sol_sw(kJ) = 50.0f;
  parm.sol_sumfc(kJ) = 100.0f;
  parm.sed_stl(kJ) = 0.2f;
  parm.i_mo = 4;
  parm.curyr = 1;
}

// A pond draining half the HRU: 2 ha and 20000 m3 at the principal spillway, 30000 m3 at the
// emergency spillway, flood season May to August, settling season May to October.
void pond_hru() {
  hru();
  parm.pnd_fr(kJ) = 0.5f;
  parm.pnd_pvol(kJ) = 20000.0f;
  parm.pnd_evol(kJ) = 30000.0f;
  parm.bp2(kJ) = 0.9f;
  parm.bp1(kJ) = 2.0f / std::pow(20000.0f, 0.9f);
  parm.pnd_vol(kJ) = 15000.0f;
  parm.pnd_sed(kJ) = 100.0e-6f;
  parm.pnd_nsed(kJ) = 20.0e-6f;
  parm.pnd_k(kJ) = 0.2f;
  parm.evpnd(kJ) = 0.6f;
  parm.ndtarg(kJ) = 10;
  parm.iflod1(kJ) = 4;
  parm.iflod2(kJ) = 9;
  parm.ipnd1(kJ) = 5;
  parm.ipnd2(kJ) = 10;
  parm.psetlp(1, kJ) = 0.02f;
  parm.psetlp(2, kJ) = 0.01f;
  parm.nsetlp(1, kJ) = 0.05f;
  parm.nsetlp(2, kJ) = 0.03f;
  parm.chlap(kJ) = 1.0f;
  parm.seccip(kJ) = 1.0f;
  parm.pnd_no3(kJ) = 15.0f;
  parm.pnd_solp(kJ) = 1.5f;
}

// A wetland draining 30 % of the HRU: 20000 m3 at the normal level (3 ha), 30000 m3 at the
// maximum level.
void wetland_hru() {
  hru();
  parm.wet_fr(kJ) = 0.3f;
  parm.wet_nvol(kJ) = 20000.0f;
  parm.wet_mxvol(kJ) = 30000.0f;
  parm.bw2(kJ) = 0.6f;
  parm.bw1(kJ) = 3.0f / std::pow(20000.0f, 0.6f);
  parm.wet_vol(kJ) = 18000.0f;
  parm.wet_sed(kJ) = 80.0e-6f;
  parm.wet_nsed(kJ) = 10.0e-6f;
  parm.wet_k(kJ) = 0.1f;
  parm.evwet(kJ) = 0.6f;
  parm.ipnd1(kJ) = 5;
  parm.ipnd2(kJ) = 10;
  parm.psetlw(1, kJ) = 0.02f;
  parm.psetlw(2, kJ) = 0.01f;
  parm.nsetlw(1, kJ) = 0.05f;
  parm.nsetlw(2, kJ) = 0.03f;
  parm.chlaw(kJ) = 1.0f;
  parm.secciw(kJ) = 1.0f;
  parm.wet_no3(kJ) = 10.0f;
}

// The day's values before the impoundments: yield [mm], sediment [t], loads [kg/ha], rain and
// potential evapotranspiration [mm]; the daily scalars reset as at the start of an HRU's day.
void day(float qdr, float sed, float rain, float pet, float no3 = 0.5f) {
  parm.qdr(kJ) = qdr;
  parm.sedyld(kJ) = sed;
  parm.subp(kJ) = rain;
  parm.pet_day = pet;
  parm.surqno3(kJ) = no3;
  parm.latno3(kJ) = 0.1f;
  parm.no3gw(kJ) = 0.05f;
  parm.sedorgn(kJ) = 0.3f;
  parm.sedorgp(kJ) = 0.04f;
  parm.sedminpa(kJ) = 0.02f;
  parm.sedminps(kJ) = 0.03f;
  parm.surqsolp(kJ) = 0.01f;
  parm.minpgw(kJ) = 0.005f;
  for (float* v :
       {&parm.pndpcp, &parm.pndflwi, &parm.pndflwo, &parm.pndev, &parm.pndsep, &parm.pndsedin,
        &parm.pndsedo, &parm.pndsedc, &parm.wetpcp, &parm.wetflwi, &parm.wetflwo, &parm.wetev,
        &parm.wetsep, &parm.wetsedi, &parm.wetsedo, &parm.wetsedc}) {
    *v = 0.0f;
  }
}

// Forty days of wet and dry weather, months April to November: inflow [mm], sediment [t],
// rain and PET [mm].
struct Weather {
  float qdr, sed, rain, pet;
  int32_t month;
};
Weather weather(int d) {
  const float wet = (d % 5 == 0) ? 25.0f : (d % 3 == 0 ? 6.0f : 0.0f);
  return {wet * (1.0f + 0.2f * static_cast<float>(d % 4)), 0.4f * wet, wet * 1.3f,
          2.0f + static_cast<float>(d % 7), 4 + (d / 5) % 8};
}

// The pond day by day: water and sediment of the store close, the HRU keeps the rest of its
// yield plus the release, less the yield of the pond's own surface (named leak), and the
// seepage recharges the shallow aquifer.
TEST(Pond, DayByDayBalances) {
  pond_hru();
  const float f = 0.5f, c = 10.0f * kHa;
  int released = 0, dry_season = 0, flood = 0;
  for (int d = 1; d <= 40; ++d) {
    const Weather w = weather(d);
    parm.i_mo = w.month;
    parm.sol_sw(kJ) = 30.0f + 2.0f * static_cast<float>(d);
    day(w.qdr, w.sed, w.rain, w.pet);
    const float vol0 = parm.pnd_vol(kJ), sed0 = parm.pnd_sed(kJ) * vol0;
    const float sa = parm.bp1(kJ) * std::pow(vol0, parm.bp2(kJ));
    const float shallst0 = parm.shallst(kJ);
    hrupond();
    const float vol = parm.pnd_vol(kJ);
    const float scale = vol0 + parm.pndflwi + parm.pndpcp + 1.0f;
    EXPECT_NEAR(vol, vol0 + parm.pndpcp + parm.pndflwi - parm.pndev - parm.pndsep - parm.pndflwo,
                2e-6f * scale)
        << "day " << d;
    EXPECT_NEAR(parm.pndpcp, w.rain * sa * 10.0f, 1e-3f);
    // the inflow is the draining area's yield less that of the pond's surface
    EXPECT_NEAR(10.0f * w.qdr * f * kHa - parm.pndflwi, 10.0f * w.qdr * sa, 1e-3f * scale);
    EXPECT_NEAR(parm.qdr(kJ), w.qdr * (1.0f - f) + parm.pndflwo / c, 1e-5f * (w.qdr + 1.0f));
    EXPECT_NEAR(parm.pndsedin, (f - sa / kHa) * w.sed, 1e-5f * (w.sed + 1.0f));
    const float tsed = 1e-5f * (sed0 + w.sed + 1.0f);  //[t]
    EXPECT_NEAR(parm.sedyld(kJ), w.sed * (1.0f - f) + parm.pndsedo, tsed);
    EXPECT_NEAR(parm.pnd_sed(kJ) * vol - sed0, parm.pndsedin - parm.pndsedo - parm.pndsedc, tsed)
        << "day " << d;
    EXPECT_GE(parm.pndsedc, -tsed);  // sediment settles, it is never raised
    EXPECT_NEAR(parm.shallst(kJ) - shallst0, parm.pndsep / c, 1e-6f);
    EXPECT_FLOAT_EQ(parm.pndsep, parm.pnd_k(kJ) * sa * 240.0f);
    EXPECT_FLOAT_EQ(parm.pndev, 0.6f * 10.0f * w.pet * sa);
    if (parm.pndflwo > 0.0f) ++released;
    if (w.month > 4 && w.month < 9) ++flood;
    if (w.month >= 9 || w.month == 4) ++dry_season;
  }
  EXPECT_GT(released, 5);
  EXPECT_GT(flood, 5);
  EXPECT_GT(dry_season, 5);
}

// Release rules: everything above the principal volume without an emergency spillway; above
// the emergency volume the excess at once; below it the water above the target over ndtarg
// days, the target being the emergency volume strictly inside the flood season (over the year
// end when it wraps) and set by the soil water outside it, in iflod1 and iflod2 themselves too.
struct Release {
  const char* name;
  float evol;
  float vol0;
  int32_t iflod1, iflod2, month;
  float sw;  // soil water [mm] of a 100 mm field capacity
  // expected outflow [m3] from the water before the release v
  float (*expected)(float v);
};

class PondRelease : public testing::TestWithParam<Release> {};

TEST_P(PondRelease, OutflowOfTheDay) {
  const Release& r = GetParam();
  pond_hru();
  parm.pnd_evol(kJ) = r.evol;
  parm.pnd_vol(kJ) = r.vol0;
  parm.iflod1(kJ) = r.iflod1;
  parm.iflod2(kJ) = r.iflod2;
  parm.i_mo = r.month;
  parm.sol_sw(kJ) = r.sw;
  day(0.0f, 0.0f, 0.0f, 0.0f);
  int32_t j = kJ;
  pond(j);
  const float v = r.vol0 - parm.pndsep;
  EXPECT_NEAR(parm.pndflwo, r.expected(v), 1e-3f) << "v " << v;
  EXPECT_NEAR(parm.pnd_vol(kJ), v - parm.pndflwo, 1e-2f);
}

const Release kReleases[] = {
    {"NoEmergencySpillway", 0.0f, 26000.0f, 4, 9, 6, 50.0f, [](float v) { return v - 20000.0f; }},
    {"AboveTheEmergencyVolume", 30000.0f, 34000.0f, 4, 9, 6, 50.0f,
     [](float v) { return v - 30000.0f; }},
    {"FloodSeasonKeepsTheEmergencyVolume", 30000.0f, 29000.0f, 4, 9, 6, 50.0f,
     [](float) { return 0.0f; }},
    {"MonthOpeningTheSeasonUsesTheSoilTarget", 30000.0f, 29000.0f, 4, 9, 4, 50.0f,
     [](float v) { return (v - 22500.0f) / 10.0f; }},
    {"MonthClosingTheSeasonUsesTheSoilTarget", 30000.0f, 29000.0f, 4, 9, 9, 100.0f,
     [](float v) { return (v - 20000.0f) / 10.0f; }},
    {"SeasonOverTheYearEnd", 30000.0f, 29000.0f, 10, 3, 1, 50.0f, [](float) { return 0.0f; }},
    {"OutsideASeasonOverTheYearEnd", 30000.0f, 29000.0f, 10, 3, 5, 0.0f,
     [](float v) { return (v - 25000.0f) / 10.0f; }},
};

INSTANTIATE_TEST_SUITE_P(Pond, PondRelease, testing::ValuesIn(kReleases),
                         [](const testing::TestParamInfo<Release>& info) {
                           return std::string(info.param.name);
                         });

// A pond whose water falls below 0.001 m3 empties exactly: evaporation is taken in full while
// the water lasts and seepage gets the rest, else evaporation takes all the water; sediment and
// nutrients are gone; nothing is released.
TEST(Pond, DryingPondEmptiesExactly) {
  pond_hru();
  parm.pnd_vol(kJ) = 40.0f;
  parm.pnd_k(kJ) = 50.0f;    // seepage alone exceeds the water
  parm.pnd_chla(kJ) = 0.5f;  // the last wet day's chlorophyll-a goes with the water
  parm.pnd_chlc(kJ) = 3.0f;
  day(0.0f, 0.0f, 0.0f, 5.0f);
  const float sa = parm.bp1(kJ) * std::pow(40.0f, parm.bp2(kJ));
  const float e = 0.6f * 10.0f * 5.0f * sa;
  ASSERT_GT(50.0f * sa * 240.0f, 40.0f);
  ASSERT_LT(e, 40.0f);
  hrupond();
  EXPECT_EQ(parm.pnd_vol(kJ), 0.0f);
  EXPECT_EQ(parm.pndflwo, 0.0f);
  EXPECT_EQ(parm.pndsedo, 0.0f);
  EXPECT_FLOAT_EQ(parm.pndev, e);
  EXPECT_NEAR(parm.pndsep, 40.0f - e, 1e-4f);
  EXPECT_NEAR(parm.shallst(kJ), parm.pndsep / (10.0f * kHa), 1e-7f);
  for (float m : {parm.pnd_sed(kJ), parm.pnd_no3(kJ), parm.pnd_solp(kJ), parm.pnd_orgn(kJ),
                  parm.pnd_chla(kJ), parm.pnd_chlc(kJ)}) {
    EXPECT_EQ(m, 0.0f);
  }

  // evaporation above the water takes it all, nothing seeps
  pond_hru();
  parm.pnd_vol(kJ) = 40.0f;
  parm.pnd_k(kJ) = 0.0f;
  const float pet = 80.0f / (0.6f * 10.0f * sa);  // twice the water
  day(0.0f, 0.0f, 0.0f, pet);
  hrupond();
  EXPECT_EQ(parm.pnd_vol(kJ), 0.0f);
  EXPECT_EQ(parm.pndsep, 0.0f);
  EXPECT_NEAR(parm.pndev, 40.0f, 1e-4f);
  EXPECT_EQ(parm.shallst(kJ), 0.0f);
}

// Nutrient settling: the first rates in ipnd1..ipnd2, the second outside; with ipnd1 above
// ipnd2 the second all year. No release that day, so what stays is the mass times the factor.
TEST(Pond, SettlingSeasons) {
  struct Case {
    int32_t ipnd1, ipnd2, month;
    float prate;
  } cases[] = {{5, 10, 6, 0.02f}, {5, 10, 4, 0.01f}, {10, 5, 7, 0.01f}, {10, 5, 12, 0.01f}};
  for (const Case& k : cases) {
    pond_hru();
    parm.ipnd1(kJ) = k.ipnd1;
    parm.ipnd2(kJ) = k.ipnd2;
    parm.i_mo = k.month;
    parm.iflod1(kJ) = 1;
    parm.iflod2(kJ) = 12;  // flood season all year between: no release below 30000 m3
    day(0.0f, 0.0f, 0.0f, 0.0f);
    const float sa = parm.bp1(kJ) * std::pow(15000.0f, parm.bp2(kJ));
    int32_t j = kJ;
    parm.pnd_solp(kJ) = 2.0f;
    pond(j);
    ASSERT_EQ(parm.pndflwo, 0.0f);
    const float v = parm.pnd_vol(kJ);
    EXPECT_NEAR(parm.pnd_solp(kJ), 2.0f * (1.0f - k.prate * sa * 10000.0f / v), 1e-5f)
        << k.ipnd1 << " " << k.ipnd2 << " " << k.month;
  }
}

// Kept as the model has it: pond masses below 1e-6 kg are dropped before the day's inflow is
// added; wetland masses keep a trace through the inflow and are dropped only after settling.
TEST(PondAndWetland, TracesDroppedBeforeTheInflowInPondsAfterSettlingInWetlands) {
  pond_hru();
  parm.psetlp(2, kJ) = 0.0f;
  parm.nsetlp(2, kJ) = 0.0f;
  parm.iflod1(kJ) = 1;
  parm.iflod2(kJ) = 12;
  parm.pnd_no3s(kJ) = 9.0e-7f;
  day(1.0f, 0.0f, 0.0f, 0.0f);
  parm.latno3(kJ) = 1.0e-8f;  // 0.5e-6 kg to the pond
  hrupond();
  EXPECT_FLOAT_EQ(parm.pnd_no3s(kJ), 1.0e-8f * 50.0f);

  wetland_hru();
  parm.nsetlw(2, kJ) = 0.0f;
  parm.wet_no3s(kJ) = 9.0e-7f;
  day(0.0f, 0.0f, 0.0f, 0.0f);
  parm.latno3(kJ) = 1.0e-8f;  // 0.3e-6 kg to the wetland
  wetlan();
  EXPECT_FLOAT_EQ(parm.wet_no3s(kJ), 9.0e-7f + 1.0e-8f * 30.0f);
  // a trace alone is dropped after settling
  day(0.0f, 0.0f, 0.0f, 0.0f);
  parm.latno3(kJ) = 0.0f;
  parm.wet_no3s(kJ) = 9.0e-7f;
  wetlan();
  EXPECT_EQ(parm.wet_no3s(kJ), 0.0f);
}

// An HRU with a pond fraction of 0.01 or less only has its yield and sediment kept at 0 or more.
TEST(Pond, SmallFractionOnlyLimitsTheYield) {
  pond_hru();
  parm.pnd_fr(kJ) = 0.01f;
  day(-2.0f, -0.1f, 10.0f, 3.0f);
  hrupond();
  EXPECT_EQ(parm.qdr(kJ), 0.0f);
  EXPECT_EQ(parm.sedyld(kJ), 0.0f);
  EXPECT_EQ(parm.pnd_vol(kJ), 15000.0f);
  EXPECT_EQ(parm.pndflwi, 0.0f);
  EXPECT_FLOAT_EQ(parm.surqno3(kJ), 0.5f);
}

// The wetland day by day: the store's water and sediment close; between the normal and the
// maximum level a tenth of the water above the normal level leaves, above the maximum level the
// excess at once; the HRU keeps the rest of its yield plus the release, less the yield of the
// wetland's own surface (named leak); the seepage recharges the shallow aquifer.
TEST(Wetland, DayByDayBalances) {
  wetland_hru();
  const float f = 0.3f, c = 10.0f * kHa;
  int tenth = 0, above = 0, below = 0;
  for (int d = 1; d <= 40; ++d) {
    const Weather w = weather(d);
    parm.i_mo = w.month;
    day(w.qdr, w.sed, w.rain, w.pet);
    const float vol0 = parm.wet_vol(kJ), sed0 = parm.wet_sed(kJ) * vol0;
    const float sa = parm.bw1(kJ) * std::pow(vol0, parm.bw2(kJ));
    const float shallst0 = parm.shallst(kJ);
    wetlan();
    const float vol = parm.wet_vol(kJ);
    const float scale = vol0 + parm.wetflwi + parm.wetpcp + 1.0f;
    EXPECT_NEAR(vol, vol0 + parm.wetpcp + parm.wetflwi - parm.wetev - parm.wetsep - parm.wetflwo,
                2e-6f * scale)
        << "day " << d;
    const float v = vol + parm.wetflwo;  // water before the release
    if (v <= 20000.0f) {
      EXPECT_EQ(parm.wetflwo, 0.0f);
      ++below;
    } else if (v <= 30000.0f) {
      EXPECT_NEAR(parm.wetflwo, (v - 20000.0f) / 10.0f, 2e-6f * scale) << "day " << d;
      ++tenth;
    } else {
      EXPECT_NEAR(vol, 30000.0f, 2e-6f * scale);
      ++above;
    }
    EXPECT_NEAR(10.0f * w.qdr * f * kHa - parm.wetflwi, 10.0f * w.qdr * sa, 1e-3f * scale);
    EXPECT_NEAR(parm.qdr(kJ), w.qdr * (1.0f - f) + parm.wetflwo / c, 1e-5f * (w.qdr + 1.0f));
    const float tsed = 1e-5f * (sed0 + w.sed + 1.0f);  //[t]
    EXPECT_NEAR(parm.wetsedi, (f - sa / kHa) * w.sed, tsed);
    EXPECT_NEAR(parm.sedyld(kJ), w.sed * (1.0f - f) + parm.wetsedo, tsed);
    EXPECT_NEAR(parm.wet_sed(kJ) * vol - sed0, parm.wetsedi - parm.wetsedo - parm.wetsedc, tsed)
        << "day " << d;
    EXPECT_NEAR(parm.shallst(kJ) - shallst0, parm.wetsep / c, 1e-6f);
    EXPECT_FLOAT_EQ(parm.wetsep, 0.1f * sa * 240.0f);
  }
  EXPECT_GT(tenth, 3);
  EXPECT_GT(above, 1);
  EXPECT_GT(below, 1);
}

// The released share of the water takes the same share of the wetland's nutrients to the HRU;
// the active mineral P that entered returns as soluble P.
TEST(Wetland, ReleaseCarriesTheSameShareOfNutrients) {
  wetland_hru();
  parm.nsetlw(2, kJ) = 0.0f;
  parm.psetlw(2, kJ) = 0.0f;
  parm.wet_vol(kJ) = 25000.0f;
  day(0.0f, 0.0f, 0.0f, 0.0f);
  parm.sedminpa(kJ) = 0.0f;
  wetlan();
  const float o = parm.wetflwo;
  ASSERT_GT(o, 0.0f);
  const float x = o / (parm.wet_vol(kJ) + o);
  // 10 kg of nitrate and 0.5 kg/ha x 30 ha from the HRU's runoff
  const float no3 = 10.0f + 0.5f * 30.0f;
  EXPECT_NEAR(parm.wet_no3(kJ), no3 * (1.0f - x), 1e-4f);
  EXPECT_NEAR(parm.surqno3(kJ), 0.5f * 0.7f + no3 * x / kHa, 1e-6f);
  EXPECT_EQ(parm.sedminpa(kJ), 0.0f);
}

// A wetland whose water falls below 0.001 m3 loses all it holds, releases nothing and does not
// give back the diverted share of the HRU's yield and loads.
TEST(Wetland, DryingWetlandKeepsTheDivertedShare) {
  wetland_hru();
  parm.wet_vol(kJ) = 30.0f;
  parm.wet_k(kJ) = 100.0f;
  day(0.0f, 0.2f, 0.0f, 4.0f);
  parm.qdr(kJ) = 0.001f;
  wetlan();
  EXPECT_EQ(parm.wet_vol(kJ), 0.0f);
  EXPECT_EQ(parm.wetflwo, 0.0f);
  EXPECT_NEAR(parm.wetsep + parm.wetev, 30.0f + parm.wetflwi + parm.wetpcp, 1e-3f);
  EXPECT_FLOAT_EQ(parm.qdr(kJ), 0.001f * 0.7f);
  EXPECT_FLOAT_EQ(parm.sedyld(kJ), 0.2f * 0.7f);
  EXPECT_FLOAT_EQ(parm.surqno3(kJ), 0.5f * 0.7f);
  for (float m : {parm.wet_sed(kJ), parm.wet_no3(kJ), parm.wet_orgn(kJ), parm.wet_solp(kJ),
                  parm.wet_chla(kJ), parm.wet_chlc(kJ)}) {
    EXPECT_EQ(m, 0.0f);
  }
}

// Mended: a wetland left with no volume settles everything (factor 0) instead of dividing by
// its empty volume; every value stays finite.
TEST(Wetland, EmptyAfterTheReleaseSettlesWithoutDividingByZero) {
  wetland_hru();
  parm.wet_nvol(kJ) = 0.0f;
  parm.wet_mxvol(kJ) = 0.0f;  // all the water leaves the same day
  parm.nsetlw(2, kJ) = 0.0f;  // 0 / 0 without the guard
  parm.psetlw(2, kJ) = 0.0f;
  day(5.0f, 0.5f, 0.0f, 0.0f);
  wetlan();
  EXPECT_EQ(parm.wet_vol(kJ), 0.0f);
  EXPECT_GT(parm.wetflwo, 0.0f);
  for (float m : {parm.wet_no3(kJ), parm.wet_orgn(kJ), parm.wet_solp(kJ), parm.wet_chla(kJ)}) {
    EXPECT_EQ(m, 0.0f);
  }
  for (float v :
       {parm.qdr(kJ), parm.sedyld(kJ), parm.surqno3(kJ), parm.sedorgn(kJ), parm.surqsolp(kJ),
        secchi_depth(parm.secciw(kJ), parm.wet_chlc(kJ)), parm.wet_sed(kJ)}) {
    EXPECT_TRUE(std::isfinite(v));
  }
  EXPECT_FLOAT_EQ(parm.surqno3(kJ), 0.5f * 0.7f);
}

// An HRU without a wetland only has its yield and sediment kept at 0 or more.
TEST(Wetland, NoWetlandOnlyLimitsTheYield) {
  hru();
  day(-1.0f, -0.5f, 3.0f, 2.0f);
  wetlan();
  EXPECT_EQ(parm.qdr(kJ), 0.0f);
  EXPECT_EQ(parm.sedyld(kJ), 0.0f);
  EXPECT_EQ(parm.wetflwi, 0.0f);
  EXPECT_EQ(parm.wetpcp, 0.0f);
}

}  // namespace
}  // namespace kavo
