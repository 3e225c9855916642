// Summation of the HRUs into the subbasin's outflow: the daily sums and routing record, the
// unit-hydrograph convolution with its carry-over, the hourly record and the month sums.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "driver/driver.h"
#include "land/summation.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// Subbasin 1 (40 ha): HRUs 1 and 2 with 10% and 30% of a 100 ha watershed; subbasin 2
// (60 ha): HRUs 3 and 4 with 20% and 40%.
class Summation : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhru = 4;
    c.msub = 3;
    c.mhyd = 4;
    test::fresh_parm(c);
    parm.da_ha = 100.0f;
    parm.curyr = 1;
    parm.sub_fr(1) = 0.4f;
    parm.sub_fr(2) = 0.6f;
    parm.subfr_nowtr(1) = 0.4f;
    parm.subfr_nowtr(2) = 0.6f;
    const float dafr[4] = {0.1f, 0.3f, 0.2f, 0.4f};
    for (int32_t k = 1; k <= 2; ++k) {
      parm.hru1(k) = 2 * k - 1;
      parm.hrutot(k) = 2;
    }
    for (int32_t j = 1; j <= 4; ++j) {
      parm.hru_dafr(j) = dafr[j - 1];
      parm.hru_fr(j) = dafr[j - 1] / parm.sub_fr(j <= 2 ? 1 : 2);
      parm.hru_ha(j) = 100.0f * dafr[j - 1];
    }
  }

  // Sums subbasin k into slot s; `day(j)` sets the day's values of HRU j before its turn.
  void close_subbasin(
      int32_t k, int32_t s, const std::function<void(int32_t)>& day = [](int32_t) {}) {
    parm.inum1 = k;
    parm.ihout = s;
    parm.ihru = parm.hru1(k);
    for (parm.iihru = 1; parm.iihru <= parm.hrutot(k); ++parm.iihru) {
      day(parm.ihru);
      virtual_();
      ++parm.ihru;
    }
  }

  // The next day starts from the daily reset; each HRU's fluxes and hourly runoff from the
  // start of its day (varinit).
  static void next_day() {
    sim_initday();
    for (int32_t j = 1; j <= 4; ++j) reset_hru_day(j);
    parm.hhqday.fill(0.0f);
  }
};

// Worked day of subbasin 1: water yield, temperature, sediment, floored loads and bacteria.
TEST_F(Summation, DailyRecordOfASubbasin) {
  for (int32_t r = 1; r <= 33; ++r) parm.varoute(r, 3) = 9.0f;
  auto day = [](int32_t j) {
    parm.qdr(j) = j == 1 ? 2.0f : 4.0f;
    parm.tmpav(j) = j == 1 ? 10.0f : 20.0f;
    parm.sedyld(j) = j == 1 ? 0.3f : 0.5f;
    parm.sedorgn(j) = j == 1 ? 0.2f : 0.0f;
    parm.bactrop = j == 1 ? 100.0f : 0.0f;
    parm.bactsedp = j == 1 ? 20.0f : 0.0f;
    parm.aird(j) = 5.0f;
    parm.ovrlnd(j) = 2.0f;
    parm.potflwi(j) = 1.0f;
  };
  close_subbasin(1, 3, day);

  // yield (2 x 0.1 + 4 x 0.3) / 0.4 = 3.5 mm over 40 ha
  EXPECT_FLOAT_EQ(parm.sub_wyld(1), 3.5f);
  EXPECT_FLOAT_EQ(parm.varoute(2, 3), 1400.0f);
  // temperature (12.5 x 0.2 + 20 x 1.2) / 1.4
  EXPECT_NEAR(parm.varoute(1, 3), 26.5f / 1.4f, 1e-5f);
  EXPECT_FLOAT_EQ(parm.varoute(3, 3), 0.8f);
  // organic N (0.2 x 0.1 + 1e-6 x 0.3) / 0.4 kg/ha over 40 ha
  EXPECT_NEAR(parm.varoute(4, 3), 2.00003f, 2e-6f);
  EXPECT_FLOAT_EQ(parm.sedorgn(2), 1.0e-6f);  // the floor stays in the HRU's value
  // nitrate: three floored loads of both HRUs
  EXPECT_NEAR(parm.varoute(6, 3), 3.0e-6f * 40.0f, 1e-9f);
  // persistent bacteria 120 x 0.1 / 0.4 per ha, over 40 ha, per m3
  EXPECT_NEAR(parm.varoute(18, 3), 30.0f * 40.0f / 1400.0f, 1e-6f);
  EXPECT_EQ(parm.varoute(19, 3), 0.0f);
  for (int32_t r : {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 25, 33})
    EXPECT_EQ(parm.varoute(r, 3), 0.0f) << r;
  // the command summary of the slot, and the inflows of both HRUs used up
  EXPECT_FLOAT_EQ(parm.shyd(1, 3), 1400.0f);
  EXPECT_FLOAT_EQ(parm.shyd(2, 3), 0.8f);
  for (int32_t j = 1; j <= 2; ++j) {
    EXPECT_EQ(parm.aird(j), 0.0f);
    EXPECT_EQ(parm.ovrlnd(j), 0.0f);
    EXPECT_EQ(parm.potflwi(j), 0.0f);
  }
  // no subbasin 2 values, and the other slots untouched
  EXPECT_EQ(parm.varoute(2, 2), 0.0f);
  EXPECT_EQ(parm.sub_wyld(2), 0.0f);
}

// A day without flow: no temperature and no bacteria concentration (no division by zero).
TEST_F(Summation, NoFlowNoConcentrations) {
  close_subbasin(1, 1, [](int32_t) { parm.bactrop = 50.0f; });
  EXPECT_EQ(parm.varoute(1, 1), 0.0f);
  EXPECT_EQ(parm.varoute(2, 1), 0.0f);
  EXPECT_EQ(parm.varoute(18, 1), 0.0f);
  EXPECT_GT(parm.sub_bactp(1), 0.0f);
}

// Pesticide reaches the record only when a pesticide is routed; chlorophyll-a, CBOD and
// oxygen follow the runoff and its surface share.
TEST_F(Summation, PesticideAndWaterQualityLoads) {
  auto day = [](int32_t j) {
    parm.hrupstd(1, 1, j) = 100.0f;
    parm.hrupstd(1, 2, j) = 20.0f;
    parm.hrupstd(1, 4, j) = 5.0f;
    parm.qday = 1.0f;
    parm.qdr(j) = 2.0f;
    parm.qdfr = 0.5f;
    parm.chl_a(j) = 10.0f;
    parm.cbodu(j) = 4.0f;
    parm.doxq(j) = 8.0f;
    parm.soxy = 10.0f;
  };
  close_subbasin(1, 1, day);
  EXPECT_EQ(parm.varoute(11, 1), 0.0f);
  EXPECT_EQ(parm.varoute(12, 1), 0.0f);
  // chl-a 10e-6 x 1 x 10 x ha x 0.5; CBOD 4e-3 x 10 x ha x 2 x 0.5; oxygen 9 x 2 x 10 x ha e-3
  EXPECT_NEAR(parm.varoute(13, 1), 5.0e-5f * 40.0f, 1e-8f);
  EXPECT_NEAR(parm.varoute(16, 1), 0.04f * 40.0f, 1e-5f);
  EXPECT_NEAR(parm.varoute(17, 1), 0.18f * 40.0f, 1e-5f);

  parm.irtpest = 1;
  close_subbasin(1, 2, day);
  EXPECT_FLOAT_EQ(parm.varoute(11, 2), parm.sub_solpst(1));
  EXPECT_FLOAT_EQ(parm.sub_solpst(1), 210.0f);  // this day's sums: the reset is not run here
  EXPECT_FLOAT_EQ(parm.varoute(12, 2), 40.0f);
}

// Month sums only in reported years, with the groundwater nitrate in row 17; the routing
// record is written in every year.
TEST_F(Summation, MonthSumsInReportedYears) {
  auto day = [](int32_t j) {
    parm.qdr(j) = 1.0f;
    parm.no3gw(j) = 0.5f;
    parm.sedyld(j) = 2.0f;
  };
  parm.nyskip = 1;
  close_subbasin(1, 1, day);
  EXPECT_FLOAT_EQ(parm.varoute(2, 1), 400.0f);
  for (int32_t r = 1; r <= 18; ++r) EXPECT_EQ(parm.submono(r, 1), 0.0f) << r;

  parm.nyskip = 0;
  next_day();
  close_subbasin(1, 1, day);
  EXPECT_FLOAT_EQ(parm.submono(4, 1), 1.0f);
  EXPECT_FLOAT_EQ(parm.submono(7, 1), 4.0f / 40.0f);
  EXPECT_FLOAT_EQ(parm.submono(17, 1), 0.5f);
  EXPECT_EQ(parm.submono(18, 1), 0.0f);
  EXPECT_FLOAT_EQ(parm.shyd(1, 1), 800.0f);
}

// ---- sub-daily routing
class HourlySummation : public Summation {
 protected:
  void SetUp() override {
    Summation::SetUp();
    parm.ievent = 3;
    // subbasin 1: seven ordinates; subbasin 2: three
    const float uh1[7] = {0.05f, 0.1f, 0.2f, 0.3f, 0.2f, 0.1f, 0.05f};
    parm.itb(1) = 7;
    for (int32_t m = 1; m <= 7; ++m) parm.uh(1, m) = uh1[m - 1];
    parm.itb(2) = 3;
    parm.uh(2, 1) = 0.5f;
    parm.uh(2, 2) = 0.3f;
    parm.uh(2, 3) = 0.2f;
  }
  static float hours_sum(int32_t k) {
    float s = 0.0f;
    for (int32_t h = 1; h <= 24; ++h) s += parm.sub_hhqd(k, h);
    return s;
  }
};

// 1 mm of runoff in hour 24 only: hour 24 gets the first ordinate, the next day's hours 1-6
// the others, both days together 1 mm. Subbasin 2's runoff in hour 23 keeps its own carry.
TEST_F(HourlySummation, UnitHydrographCarriesPastMidnightPerSubbasin) {
  auto runoff_at = [](int32_t hour) { return [hour](int32_t) { parm.hhqday(hour) = 1.0f; }; };
  close_subbasin(1, 1, runoff_at(24));
  parm.hhqday.fill(0.0f);
  close_subbasin(2, 2, runoff_at(23));
  EXPECT_FLOAT_EQ(parm.sub_hhqd(1, 24), 0.05f);
  EXPECT_FLOAT_EQ(hours_sum(1), 0.05f);
  EXPECT_FLOAT_EQ(parm.sub_hhqd(2, 23), 0.5f);
  EXPECT_FLOAT_EQ(parm.sub_hhqd(2, 24), 0.3f);

  next_day();
  close_subbasin(1, 1);
  close_subbasin(2, 2);
  const float day2_1[6] = {0.1f, 0.2f, 0.3f, 0.2f, 0.1f, 0.05f};
  for (int32_t h = 1; h <= 6; ++h) EXPECT_FLOAT_EQ(parm.sub_hhqd(1, h), day2_1[h - 1]) << h;
  for (int32_t h = 7; h <= 24; ++h) EXPECT_EQ(parm.sub_hhqd(1, h), 0.0f) << h;
  EXPECT_NEAR(0.05f + hours_sum(1), 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(parm.sub_hhqd(2, 1), 0.2f);
  EXPECT_NEAR(hours_sum(2), 0.2f, 1e-7f);

  // nothing carried on the third day
  next_day();
  close_subbasin(1, 1);
  EXPECT_EQ(hours_sum(1), 0.0f);
}

// The dry hours of the day take part in the convolution too: with an infinite ordinate, each
// dry hour's products are not numbers (infinity times 0) and so are the hours they fall on
// (the wet hour's own product is infinite); with finite ordinates they stay exact zeros.
TEST_F(HourlySummation, DryHoursConvolveLikeTheOthers) {
  parm.uh(2, 2) = std::numeric_limits<float>::infinity();
  close_subbasin(2, 2, [](int32_t) { parm.hhqday(23) = 1.0f; });
  EXPECT_EQ(parm.sub_hhqd(2, 1), 0.0f);
  for (int32_t h = 2; h <= 23; ++h) EXPECT_TRUE(std::isnan(parm.sub_hhqd(2, h))) << h;
  EXPECT_EQ(parm.sub_hhqd(2, 24), std::numeric_limits<float>::infinity());  // the wet hour's
  close_subbasin(1, 1, [](int32_t) { parm.hhqday(23) = 1.0f; });
  for (int32_t h = 1; h <= 22; ++h) EXPECT_EQ(parm.sub_hhqd(1, h), 0.0f) << h;
  EXPECT_FLOAT_EQ(parm.sub_hhqd(1, 23), 0.05f);
}

// A 49-ordinate hydrograph carries the runoff of hour 24 up to hour 72.
TEST_F(HourlySummation, LongestHydrographReachesTheThirdDay) {
  parm.itb(1) = 49;
  for (int32_t m = 1; m <= 49; ++m) parm.uh(1, m) = 1.0f / 49.0f;
  float total = 0.0f;
  close_subbasin(1, 1, [](int32_t) { parm.hhqday(24) = 1.0f; });
  total += hours_sum(1);
  next_day();
  close_subbasin(1, 1);
  total += hours_sum(1);
  EXPECT_NEAR(hours_sum(1), 24.0f / 49.0f, 1e-6f);
  next_day();
  close_subbasin(1, 1);
  total += hours_sum(1);
  EXPECT_NEAR(parm.sub_hhqd(1, 24), 1.0f / 49.0f, 1e-7f);
  EXPECT_NEAR(total, 1.0f, 1e-5f);
}

// The hourly record carries the daily water and loads exactly: the rest of the yield spread
// evenly when the convolved runoff is less, the hours scaled down when it is more.
TEST_F(HourlySummation, HourlyRecordMatchesTheDailyOne) {
  struct Case {
    float runoff, yield;  // hour-12 runoff of both HRUs and their water yield [mm]
  };
  for (const Case& c : {Case{1.0f, 2.0f}, Case{1.0f, 0.5f}, Case{0.0f, 1.0f}}) {
    next_day();
    close_subbasin(1, 1, [&c](int32_t j) {
      parm.hhqday(12) = c.runoff;
      parm.qdr(j) = c.yield;
      parm.sedorgn(j) = 0.2f;
      parm.bactrop = 10.0f;
    });
    float water = 0.0f, orgn = 0.0f, bact = 0.0f;
    for (int32_t h = 1; h <= 24; ++h) {
      water += parm.hhvaroute(2, 1, h);
      orgn += parm.hhvaroute(4, 1, h);
      bact += parm.hhvaroute(18, 1, h);
    }
    EXPECT_NEAR(water, parm.varoute(2, 1), 1e-3f * parm.varoute(2, 1)) << c.runoff << c.yield;
    EXPECT_NEAR(orgn, parm.varoute(4, 1), 1e-5f) << c.runoff << " " << c.yield;
    EXPECT_NEAR(bact, parm.varoute(18, 1), 1e-5f) << c.runoff << " " << c.yield;
  }
  // no yield: an all-zero hourly record, temperature included, whatever the runoff
  next_day();
  close_subbasin(1, 1, [](int32_t j) {
    parm.hhqday(12) = 1.0f;
    parm.qdr(j) = 0.0f;
    parm.tmx(j) = 30.0f;
  });
  for (int32_t h = 1; h <= 24; ++h)
    for (int32_t r : {1, 2, 4}) EXPECT_EQ(parm.hhvaroute(r, 1, h), 0.0f) << r << " " << h;
}

// The hourly record of the subbasin's slot is written whole, every row of every hour (the rows
// the day does not carry 0, whatever the slot held), and no other slot's hours change: the
// first, a middle and the last slot, the hours a wet and a dry day.
TEST_F(HourlySummation, HourlyRecordFillsItsOwnSlotOnly) {
  auto mark = [](int32_t r, int32_t s, int32_t h) {
    return static_cast<float>(r + 100 * s + 10000 * h);
  };
  // the rows the hourly record carries: temperature, water, sediment and the loads
  const std::set<int32_t> carried = {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 16, 17, 18, 19};
  for (int32_t slot : {1, 2, 4}) {
    for (float runoff : {1.0f, 0.0f}) {
      for (int32_t r = 1; r <= parm.mvaro; ++r)
        for (int32_t s = 1; s <= parm.hhvaroute.extent(2); ++s)
          for (int32_t h = 1; h <= 24; ++h) parm.hhvaroute(r, s, h) = mark(r, s, h);
      next_day();
      close_subbasin(1, slot, [runoff](int32_t j) {
        parm.hhqday(12) = runoff;
        parm.qdr(j) = 1.0f;
        parm.sedorgn(j) = 0.2f;
      });
      const auto what = testing::Message() << "slot " << slot << ", runoff " << runoff;
      for (int32_t r = 1; r <= parm.mvaro; ++r)
        for (int32_t s = 1; s <= parm.hhvaroute.extent(2); ++s)
          for (int32_t h = 1; h <= 24; ++h) {
            const float v = parm.hhvaroute(r, s, h);
            if (s != slot)
              EXPECT_EQ(v, mark(r, s, h)) << what << " row " << r << " slot " << s << " hour " << h;
            else if (carried.count(r) == 0)
              EXPECT_EQ(v, 0.0f) << what << " row " << r << " hour " << h;
            else
              EXPECT_NE(v, mark(r, s, h)) << what << " row " << r << " hour " << h;
          }
    }
  }
}

// The hourly air temperature of every hour is taken once per HRU, in order, and weights the
// runoff temperature of the hour; daily routing leaves the hourly values alone.
TEST_F(HourlySummation, HourlyRunoffTemperature) {
  auto day = [](int32_t j) {
    parm.tmx(j) = 24.0f;
    parm.tmn(j) = 8.0f;
    parm.hhqday(15) = 1.0f;
    parm.qdr(j) = 1.0f;
  };
  close_subbasin(1, 1, day);
  for (int32_t j = 1; j <= 2; ++j) {
    EXPECT_EQ(parm.tmp_lo(j), 8.0f);
    EXPECT_EQ(parm.tmp_hi(j), 24.0f);
  }
  // hour 15 is the warmest: 0.75 x 24 + 5
  EXPECT_NEAR(parm.sub_hhwtmp(1, 15), 23.0f, 1e-5f);
  EXPECT_NEAR(parm.hhvaroute(1, 1, 15), 23.0f, 1e-5f);

  parm.ievent = 2;
  parm.tmp_lo.fill(0.0f);
  parm.hhvaroute.fill(-1.0f);
  parm.hqdsave.fill(-1.0f);
  next_day();
  close_subbasin(1, 1, day);
  EXPECT_EQ(parm.tmp_lo(1), 0.0f);
  EXPECT_EQ(parm.sub_hhqd(1, 15), 0.0f);
  EXPECT_EQ(parm.hhvaroute(2, 1, 15), -1.0f);
  EXPECT_EQ(parm.hqdsave(1, 1), -1.0f);
}

}  // namespace
}  // namespace kavo
