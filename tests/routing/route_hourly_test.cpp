// The route command and the commands around it under hourly routing: the hours of the output
// slot add up to its day (water, sediment, every load; the concentration rows as volume-
// weighted means) through bank storage, a canal, an irrigation diversion and a transfer; a
// reservoir's bacteria pass an hourly reach unchanged; the record and save commands keep the
// two records consistent; and the example basin runs hour by hour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "climate/climate.h"
#include "common/units.h"
#include "driver/driver.h"
#include "e2e/e2e_util.h"
#include "helpers/helpers.h"
#include "input/input.h"
#include "land/land.h"
#include "routing/reach_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// Reach 1 under hourly routing fed by slot 2 with an hourly storm; sediment and bank storage.
void hourly_route_reach() {
  test::one_reach();
  parm.ievent = 3;
  parm.irte = 0;
  parm.iwq = 0;
  parm.prf = 1.0f;
  parm.spcon = 0.0001f;
  parm.spexp = 1.5f;
  parm.ch_erod(1) = 0.5f;
  parm.ch_cov(1) = 0.5f;
  parm.alpha_bnke(1) = 0.9f;
  parm.bankst(1) = 5000.0f;
  parm.rchstor(1) = 20000.0f;
  parm.sedst(1) = 3.0f;
  parm.wdprch = 0.0f;
  parm.wdlprch = 0.0f;
  parm.thbact = 1.07f;
  parm.tmpav(1) = 15.0f;
  for (int32_t h = 1; h <= 24; ++h) {
    const float w = h >= 6 && h <= 14 ? 30000.0f : 2000.0f;
    parm.hhvaroute(2, 2, h) = w;
    parm.hhvaroute(3, 2, h) = w * 0.0002f;  // [t]
    parm.hhvaroute(4, 2, h) = w * 0.001f;   // organic N [kg]
    parm.hhvaroute(6, 2, h) = w * 0.002f;   // nitrate [kg]
    parm.hhvaroute(13, 2, h) = w * 0.00001f;
    parm.hhvaroute(18, 2, h) = 50.0f;  // bacteria concentration
    parm.hhvaroute(19, 2, h) = 20.0f;
  }
  for (int32_t k = 1; k <= parm.mvaro; ++k) {
    parm.varoute(k, 2) = 0.0f;
    for (int32_t h = 1; h <= 24; ++h)
      if (k != 18 && k != 19) parm.varoute(k, 2) += parm.hhvaroute(k, 2, h);
  }
  parm.varoute(18, 2) = 50.0f;
  parm.varoute(19, 2) = 20.0f;
}

// The hours of slot s add up to its day: water, sediment and every amount summed, the bacteria
// rows as volume-weighted means (on a day without water the day keeps the reach's).
void expect_hours_make_the_day(int32_t s, const std::string& where) {
  float q = 0.0f;
  for (int32_t h = 1; h <= 24; ++h) q += parm.hhvaroute(2, s, h);
  for (int32_t k = 2; k <= 22; ++k) {
    if ((k == 18 || k == 19) && q == 0.0f) continue;  // no water: no mean to take
    float sum = 0.0f;
    for (int32_t h = 1; h <= 24; ++h)
      sum += k == 18 || k == 19 ? parm.hhvaroute(k, s, h) * parm.hhvaroute(2, s, h) / q
                                : parm.hhvaroute(k, s, h);
    EXPECT_NEAR(sum, parm.varoute(k, s), 1e-4f * std::fabs(parm.varoute(k, s)) + 1e-6f)
        << where << " row " << k;
  }
}

// The start of a reach's day clears every row of every hour of its output slot, the first, a
// middle or the last slot, and leaves every other slot's hours as they are.
TEST(RouteHourly, ReachStartClearsTheHoursOfItsOwnSlotOnly) {
  test::one_reach();
  parm.ievent = 3;
  parm.inum1 = 1;
  const int32_t slots = parm.hhvaroute.extent(2);
  ASSERT_GE(slots, 3);
  auto mark = [](int32_t k, int32_t s, int32_t h) {
    return static_cast<float>(k + 100 * s + 10000 * h);
  };
  for (int32_t out : {1, 2, slots}) {
    for (int32_t k = 1; k <= parm.mvaro; ++k)
      for (int32_t s = 1; s <= slots; ++s)
        for (int32_t h = 1; h <= 24; ++h) parm.hhvaroute(k, s, h) = mark(k, s, h);
    parm.ihout = out;
    rchinit();
    for (int32_t k = 1; k <= parm.mvaro; ++k)
      for (int32_t s = 1; s <= slots; ++s)
        for (int32_t h = 1; h <= 24; ++h)
          EXPECT_EQ(parm.hhvaroute(k, s, h), s == out ? 0.0f : mark(k, s, h))
              << "output slot " << out << ": row " << k << " slot " << s << " hour " << h;
  }
}

// Bank return flow, a canal reach and the sediment store, over three days: the output slot's
// hours make its day, and the sediment store carries from hour 24 to the next day.
TEST(RouteHourly, HoursOfTheOutflowMakeTheDay) {
  for (int32_t canal : {0, 1}) {
    hourly_route_reach();
    parm.icanal(1) = canal;
    for (int32_t day = 1; day <= 3; ++day) {
      const float stor0 = parm.rchstor(1);
      route();
      const std::string where =
          std::string(canal ? "canal" : "reach") + " day " + std::to_string(day);
      expect_hours_make_the_day(3, where);
      EXPECT_GT(parm.qdbank, 0.0f);
      EXPECT_FLOAT_EQ(parm.sedst(1), parm.hsedst(24)) << where;
      if (canal) {
        // only the bank return flow leaves a canal, in every hour alike
        EXPECT_NEAR(parm.varoute(2, 3), parm.qdbank, 1e-3f) << where;
        for (int32_t h = 1; h <= 24; ++h)
          EXPECT_NEAR(parm.hhvaroute(2, 3, h), parm.qdbank / 24.0f, 1e-3f) << where;
        EXPECT_GT(parm.rchstor(1), stor0) << where;
      } else {
        EXPECT_GT(parm.varoute(2, 3), 100000.0f) << where;
      }
    }
  }
}

// Mended: a canal keeps each hour's routed outflow in the reach, so hour by hour the water in
// the reach at the start plus the inflow is the water at the end (no losses, no bank flow),
// and the storage of hour 24 is the one carried into the next day; its sediment stays too.
TEST(RouteHourly, CanalKeepsEveryHoursWater) {
  for (int32_t irte : {0, 1}) {
    hourly_route_reach();
    parm.irte = irte;
    parm.msk_co1 = 1.0f;
    parm.phi(10, 1) = 3.0f;
    parm.msk_x = 0.2f;
    parm.curyr = 2;
    parm.icanal(1) = 1;
    parm.bankst(1) = 0.0f;
    parm.ch_k(2, 1) = 0.0f;
    parm.sub_pet(1) = 0.0f;
    for (int32_t day = 1; day <= 2; ++day) {
      const float stor0 = parm.rchstor(1), sed0 = parm.sedst(1);
      route();
      const std::string where = "method " + std::to_string(irte) + " day " + std::to_string(day);
      EXPECT_FLOAT_EQ(parm.hrchwtr(1), stor0) << where;
      for (int32_t h = 1; h <= 24; ++h) {
        EXPECT_EQ(parm.hrtwtr(h), 0.0f) << where << " hour " << h;
        EXPECT_NEAR(parm.hrchwtr(h) + parm.hhvaroute(2, 2, h), parm.hhstor(h),
                    1e-5f * parm.hhstor(h))
            << where << " hour " << h;
        if (h > 1) {
          EXPECT_FLOAT_EQ(parm.hrchwtr(h), parm.hhstor(h - 1)) << where << " hour " << h;
        }
      }
      EXPECT_NEAR(parm.rchstor(1), parm.hhstor(24), 1e-5f * parm.rchstor(1)) << where;
      EXPECT_EQ(parm.varoute(2, 3), 0.0f) << where;
      EXPECT_EQ(parm.sedrch, 0.0f) << where;
      EXPECT_FLOAT_EQ(parm.sedst(1), sed0) << where;
    }
  }
}

// A reservoir puts its day's bacteria concentration into every hour; an hourly reach without
// die-off fed by it passes the concentration unchanged, hour by hour and for the day.
TEST(RouteHourly, ReservoirBacteriaPassAnHourlyReachUnchanged) {
  hourly_route_reach();
  parm.rchstor(1) = 0.0f;
  parm.rch_bactp(1) = 0.0f;
  parm.rch_bactlp(1) = 0.0f;
  route();
  for (int32_t h = 1; h <= 24; ++h) {
    EXPECT_NEAR(parm.hhvaroute(18, 3, h), 50.0f, 1e-3f) << h;
    EXPECT_NEAR(parm.hhvaroute(19, 3, h), 20.0f, 1e-3f) << h;
  }
  EXPECT_NEAR(parm.varoute(18, 3), 50.0f, 1e-3f);
  EXPECT_NEAR(parm.rchdy(38, 1), 50.0f, 1e-3f);
}

// A transfer from a reach scales its hourly slot like its daily slot; the concentration rows
// stay in the hours.
TEST(RouteHourly, TransferScalesTheHoursLikeTheDay) {
  test::Counts c;
  c.msub = 3;
  c.mch = 3;
  c.mhyd = 6;
  c.ncmdlines = 3;
  test::fresh_parm(c);
  parm.ievent = 3;
  parm.icodes(1) = 2;
  parm.inum1s(1) = 1;
  parm.ihouts(1) = 3;
  parm.icodes(2) = 4;
  for (int32_t k = 1; k <= parm.mvaro; ++k)
    for (int32_t h = 1; h <= 24; ++h) parm.hhvaroute(k, 3, h) = 1.0f + k + 0.1f * h;
  parm.rchdy(2, 1) = 1.0f;  // [m3/s]
  parm.rchstor(1) = 0.0f;
  // the at-most rule of half the day's outflow: the outflow keeps half
  parm.ihout = 1;
  parm.inum1 = 1;
  parm.inum2 = 1;
  parm.inum3 = 2;
  parm.rnum1 = 43200.0f;
  parm.inum4 = 3;
  transfer();
  for (int32_t h = 1; h <= 24; ++h)
    for (int32_t k = 1; k <= parm.mvaro; ++k) {
      const float before = 1.0f + k + 0.1f * h;
      const bool conc = k == 1 || k == 18 || k == 19;
      EXPECT_FLOAT_EQ(parm.hhvaroute(k, 3, h), conc ? before : 0.5f * before) << k << " " << h;
    }
}

// An irrigation diversion taking water from the outflow takes it from every hour in the same
// share, sediment alike; water taken from the storage leaves the hours untouched.
TEST(RouteHourly, DiversionTakesTheSameShareOfEveryHour) {
  test::Counts c;
  c.mhru = 1;
  c.mlyr = 2;
  c.mapp = 3;
  test::fresh_parm(c);
  parm.ievent = 3;
  parm.nhru = 1;
  parm.curyr = 1;
  parm.iida = 180;
  parm.inum1 = 1;
  parm.hru_ha(1) = 100.0f;
  parm.hru_sub(1) = 1;
  parm.ipot(1) = 3;
  parm.irrsc(1) = 1;
  parm.irrno(1) = 1;
  irr_source_index();
  parm.flowfr(1) = 1.0f;
  parm.divmax(1) = 120.0f;
  parm.nro(1) = parm.nirr(1) = parm.nair(1) = 1;
  parm.sol_nly(1) = 2;
  parm.sol_fc(1, 1) = 40.0f;
  parm.sol_fc(2, 1) = 80.0f;
  parm.sol_st(1, 1) = 20.0f;
  parm.sol_st(2, 1) = 60.0f;
  parm.sol_sumfc(1) = 120.0f;
  parm.sol_sw(1) = 80.0f;
  parm.strsw(1) = 1.0f;
  parm.iir(1, 1, 1) = 180;
  parm.irr_amt(1, 1, 1) = 30.0f;  // 30 mm on 100 ha: 30000 m3
  for (float stored : {10000.0f, 50000.0f}) {
    parm.rchstor(1) = stored;
    parm.rtwtr = 0.0f;
    parm.sedrch = 0.0f;
    for (int32_t h = 1; h <= 24; ++h) {
      parm.hrtwtr(h) = 1000.0f * h;
      parm.hsedyld(h) = 0.01f * h;
      parm.rtwtr += parm.hrtwtr(h);
      parm.sedrch += parm.hsedyld(h);
    }
    parm.nirr(1) = 1;
    parm.sol_st(1, 1) = 20.0f;
    parm.sol_st(2, 1) = 60.0f;
    parm.sol_sw(1) = 80.0f;
    const float q0 = parm.rtwtr, s0 = parm.sedrch;
    irr_rch();
    float q = 0.0f, s = 0.0f;
    for (int32_t h = 1; h <= 24; ++h) {
      EXPECT_NEAR(parm.hrtwtr(h) / (1000.0f * h), parm.rtwtr / q0, 1e-5f) << stored << " " << h;
      q += parm.hrtwtr(h);
      s += parm.hsedyld(h);
    }
    EXPECT_NEAR(q, parm.rtwtr, 1e-3f * q0);
    EXPECT_NEAR(s, parm.sedrch, 1e-5f * s0);
    if (stored > 30000.0f)
      EXPECT_EQ(parm.rtwtr, q0);
    else
      EXPECT_LT(parm.rtwtr, q0);
  }
}

// The example basin in a scratch folder with hourly rainfall (idt 60: the daily gauge totals
// spread over hours 8 to 11) and hourly routing, for one year.
void hourly_demo(const test::ScratchDir& dir) {
  dir.copy_from(e2e::kDemo);
  e2e::replace_line(dir, "file.cio", 8, "               1    | NBYR : Number of years simulated");
  e2e::replace_line(dir, "file.cio", 15,
                    "              60    | IDT : Rainfall data time step [min]");
  e2e::replace_line(dir, "basin.bsn", 18,
                    "               3    | IEVENT : rainfall/runoff code: 0=daily rainfall/CN");
  const std::vector<std::string> daily = test::lines_of(dir.read("pcp1.pcp"));
  std::string hourly;
  for (size_t n = 0; n < 4; ++n) hourly += daily[n] + "\n";
  char line[64];
  for (size_t n = 4; n < daily.size(); ++n) {
    if (daily[n].size() < 22) continue;
    const int yr = std::stoi(daily[n].substr(0, 4)), day = std::stoi(daily[n].substr(4, 3));
    float v[3];
    for (int g = 0; g < 3; ++g) v[g] = std::stof(daily[n].substr(7 + 5 * g, 5));
    for (int h = 0; h < 24; ++h) {
      const float f = h >= 8 && h < 12 ? 0.25f : 0.0f;
      std::snprintf(line, sizeof line, "%4d%3d%2d:00%5.1f%5.1f%5.1f\n", yr, day, h, v[0] * f,
                    v[1] * f, v[2] * f);
      hourly += line;
    }
  }
  dir.write("pcp1.pcp", hourly);
}

// The whole run ends normally and its reach output carries flow.
TEST(RouteHourly, ExampleBasinRunsHourByHour) {
  test::ScratchDir dir;
  hourly_demo(dir);
  const test::RunResult r = test::run_kavo(dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string rch = dir.read("output.rch");
  EXPECT_EQ(rch.find("NaN"), std::string::npos);
  EXPECT_EQ(rch.find("nan"), std::string::npos);
  EXPECT_NE(rch.find("REACH    3"), std::string::npos);
}

// Day by day through the year, every route command of the hourly example basin: each hour's
// channel balance closes (storage at the start + inflow = outflow + storage at the end +
// losses, the losses of the day summed), and its output slot's hours make its day, outside
// reach 3's summer water use, which the hours take hour by hour.
TEST(RouteHourly, ExampleBasinReachesBalanceHourByHour) {
  test::ScratchDir dir;
  hourly_demo(dir);
  units().close_all();
  parm = Parm();
  read_basin();
  openwth();
  ASSERT_EQ(parm.ievent, 3);
  parm.curyr = 1;
  sim_inityr();
  parm.leapyr = parm.iyr % 4 == 0 ? 0 : 1;
  parm.id1 = parm.idaf > 0 ? parm.idaf : 1;
  parm.iida = parm.id1;
  xmon();
  int flowing = 0;
  for (int32_t day = parm.id1; day <= 366 - parm.leapyr; ++day) {
    parm.i = day;
    sim_initday();
    parm.nd_30 = parm.nd_30 % 30 + 1;
    clicon();
    for (int32_t e = 1; e <= parm.icodes.extent(); ++e) {
      parm.icode = parm.icodes(e);
      parm.ihout = parm.ihouts(e);
      parm.inum1 = parm.inum1s(e);
      parm.inum2 = parm.inum2s(e);
      parm.inum3 = parm.inum3s(e);
      parm.rnum1 = parm.rnum1s(e);
      parm.inum4 = parm.inum4s(e);
      if (parm.icode == 0) break;
      if (parm.icode == 1) subbasin();
      if (parm.icode == 5) addh();
      if (parm.icode != 2) continue;
      const int32_t r = parm.inum1;
      const float stor0 = parm.rchstor(r);
      float win = 0.0f;
      for (int32_t h = 1; h <= 24; ++h)
        win += (1.0f - parm.rnum1) * parm.hhvaroute(2, parm.inum2, h);
      route();
      const std::string where = "reach " + std::to_string(r) + " day " + std::to_string(day);
      float routed = 0.0f;
      for (int32_t h = 1; h <= 24; ++h) routed += parm.hrtwtr(h);
      // channel: in + storage = routed out (before bank flow and use) + storage + losses
      const float used = 10000.0f * parm.wurch(parm.i_mo, r);
      if (used == 0.0f) {
        EXPECT_NEAR(stor0 + win, routed - parm.qdbank + parm.rchstor(r) + parm.rttlc + parm.rtevp,
                    1e-4f * (stor0 + win) + 1e-2f)
            << where;
        expect_hours_make_the_day(parm.ihout, where);
      }
      if (parm.varoute(2, parm.ihout) > 0.0f) ++flowing;
    }
    parm.iida = day + 1;
    xmon();
  }
  units().close_all();
  EXPECT_GT(flowing, 300);
}

}  // namespace
}  // namespace kavo
