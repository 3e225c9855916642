// The reservoir command: pass-through before the reservoir operates, the start month, the
// seepage returned to the subbasin's shallow aquifers, the output slot daily and hourly, the
// month's sums and the basin's day, the skipped years, and the columns of the daily line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/units.h"
#include "helpers/units.h"
#include "routing/reach_setup.h"
#include "routing/reservoir_setup.h"
#include "routing/routing.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

class Routres : public testing::Test {
 protected:
  void SetUp() override { test::one_reservoir(); }
};

// Rows 1 to 33 of the inflow slot, each a different value; hourly rows as well with hourly
// routing.
void fill_inflow() {
  for (int32_t k = 1; k <= parm.mvaro; ++k) {
    parm.varoute(k, 2) = 10.0f * k;
    for (int32_t h = 1; h <= 24; ++h) parm.hhvaroute(k, 2, h) = k + 0.01f * h;
  }
  parm.varoute(2, 2) = 3.0e5f;
}

// The fields of daily reservoir lines: reservoir, day, then the 41 values.
struct RsvLine {
  int32_t res = 0, day = 0;
  std::vector<float> v;  // v[1..41]
};

std::vector<RsvLine> rsv_lines(const std::string& text) {
  std::vector<RsvLine> out;
  for (const std::string& l : test::lines_of(text)) {
    if (l.rfind("RES   ", 0) != 0) continue;
    EXPECT_EQ(l.size(), 6u + 8u + 1u + 4u + 41u * 12u) << l;
    RsvLine r;
    r.res = std::stoi(l.substr(6, 8));
    EXPECT_EQ(l[14], ' ');
    r.day = std::stoi(l.substr(15, 4));
    r.v.push_back(0.0f);
    for (int k = 0; k < 41; ++k) r.v.push_back(std::stof(l.substr(19 + 12 * k, 12)));
    out.push_back(r);
  }
  return out;
}

// A reservoir that begins after the simulated period is a plain connector, daily and hourly;
// with daily printing it still writes its line: inflow as received, outflow 0, volume
// unchanged, concentrations 0.
TEST_F(Routres, PassesItsInflowThroughBeforeItOperates) {
  test::ScratchDir dir;
  units().open(kOutputRsvUnit, "output.rsv", FileMode::write);
  test::with_surface();
  parm.iyres(1) = 2005;
  parm.ievent = 3;
  parm.iprint = 1;
  parm.res_sed(1) = 100.0e-6f;
  parm.res_no3(1) = 1000.0f;
  for (int day = 1; day <= 3; ++day) {
    parm.iida = day;
    fill_inflow();
    routres();
    for (int32_t k = 1; k <= parm.mvaro; ++k) {
      EXPECT_EQ(parm.varoute(k, 3), parm.varoute(k, 2)) << k;
      for (int32_t h = 1; h <= 24; ++h) EXPECT_EQ(parm.hhvaroute(k, 3, h), parm.hhvaroute(k, 2, h));
    }
  }
  EXPECT_EQ(parm.res_vol(1), 1.0e6f);
  EXPECT_EQ(parm.res_no3(1), 1000.0f);
  for (float v : parm.resoutm) EXPECT_EQ(v, 0.0f);
  for (float v : parm.wshddayo) EXPECT_EQ(v, 0.0f);
  for (int32_t k = 1; k <= 3; ++k) EXPECT_EQ(parm.shallst(k), 0.0f);
  units().close(kOutputRsvUnit);

  const std::vector<RsvLine> lines = rsv_lines(dir.read("output.rsv"));
  ASSERT_EQ(lines.size(), 3u);
  const RsvLine& l = lines[2];
  EXPECT_EQ(l.res, 1);
  EXPECT_EQ(l.day, 3);
  EXPECT_FLOAT_EQ(l.v[1], 1.0e6f);
  EXPECT_NEAR(l.v[2], 3.0e5f / 86400.0f, 0.0005f);
  EXPECT_FLOAT_EQ(l.v[7], 30.0f);   // sediment in
  EXPECT_FLOAT_EQ(l.v[16], 60.0f);  // nitrate in
  for (int k : {3, 4, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23, 24, 26, 27, 29, 31, 39})
    EXPECT_EQ(l.v[k], 0.0f) << "value " << k;
}

// In the start month of the start year the reservoir operates from the month's first day; in
// the month before it passes its inflow through.
TEST_F(Routres, OperatesFromTheFirstDayOfItsMonth) {
  parm.iyres(1) = 2001;
  parm.mores(1) = 3;
  parm.i_mo = 2;
  fill_inflow();
  routres();
  EXPECT_EQ(parm.varoute(2, 3), 3.0e5f);
  EXPECT_EQ(parm.res_vol(1), 1.0e6f);
  parm.i_mo = 3;
  routres();
  EXPECT_FLOAT_EQ(parm.varoute(2, 3), 5.0e4f);
  EXPECT_FLOAT_EQ(parm.res_vol(1), 1.25e6f);
  // a later year operates in every month
  parm.iyr = 2002;
  parm.i_mo = 1;
  routres();
  EXPECT_FLOAT_EQ(parm.res_vol(1), 1.5e6f);
}

// Seepage goes as a depth over the subbasin's area into the shallow aquifers of the
// reservoir's own subbasin only; a subbasin without area takes none (and nothing breaks).
TEST_F(Routres, SeepageToTheOwnSubbasinsShallowAquifers) {
  test::with_surface();
  fill_inflow();
  routres();
  ASSERT_FLOAT_EQ(parm.ressep, 12000.0f);
  const float depth = 12000.0f / (2000.0f * 10.0f * 0.5f);  // 1.2 mm over 1000 ha
  EXPECT_FLOAT_EQ(parm.shallst(1), depth);
  EXPECT_FLOAT_EQ(parm.shallst(2), depth);
  EXPECT_EQ(parm.shallst(3), 0.0f);

  parm.sub_fr(1) = 0.0f;
  routres();
  EXPECT_GT(parm.ressep, 0.0f);
  EXPECT_FLOAT_EQ(parm.shallst(1), depth);
  EXPECT_TRUE(std::isfinite(parm.shallst(1)));
}

// The output slot: the day's outflow quantities, 0 for temperature, CBOD, oxygen and the
// unused rows, bacteria and metals unchanged from the inflow; with hourly routing each hour
// carries a 24th of the daily amounts and the day's bacteria concentrations.
TEST_F(Routres, OutputSlotDailyAndHourly) {
  parm.ievent = 3;
  parm.res_nsed(1) = 0.0f;
  for (int32_t k = 1; k <= parm.mvaro; ++k) parm.varoute(k, 3) = -1.0f;  // yesterday's
  fill_inflow();
  routres();
  const float expected[18] = {
      0.0f,          0.0f,          parm.resflwo, parm.ressedo, parm.resorgno, parm.resorgpo,
      parm.resno3o,  parm.ressolpo, 0.0f,         0.0f,         0.0f,          parm.solpesto,
      parm.sorpesto, parm.reschlao, parm.resnh3o, parm.resno2o, 0.0f,          0.0f};
  for (int32_t k = 1; k <= 17; ++k) EXPECT_FLOAT_EQ(parm.varoute(k, 3), expected[k]) << k;
  EXPECT_GT(parm.resno3o, 0.0f);
  for (int32_t k = 18; k <= 22; ++k) EXPECT_EQ(parm.varoute(k, 3), 10.0f * k) << k;
  for (int32_t k = 23; k <= 33; ++k) EXPECT_EQ(parm.varoute(k, 3), 0.0f) << k;
  for (int32_t h = 1; h <= 24; ++h)
    for (int32_t k = 1; k <= 22; ++k) {
      // bacteria are concentrations: every hour carries the day's
      const bool carried = (k >= 2 && k <= 7) || (k >= 11 && k <= 15) || k >= 20;
      const float want = k == 18 || k == 19 ? parm.varoute(k, 3)
                         : carried          ? parm.varoute(k, 3) / 24.0f
                                            : 0.0f;
      EXPECT_FLOAT_EQ(parm.hhvaroute(k, 3, h), want) << k << " hour " << h;
    }
}

// A reservoir feeding an hourly reach: the reservoir puts the day's bacteria concentrations
// into every hour of its outflow, so a reach without die-off passes them on unchanged, hour by
// hour and for the day, from an empty reach and from the water it stored the day before.
TEST_F(Routres, BacteriaPassAnHourlyReachBelowUnchanged) {
  parm.ievent = 3;
  parm.irte = 0;
  parm.iwq = 0;
  parm.wdprch = 0.0f;
  parm.wdlprch = 0.0f;
  parm.thbact = 1.07f;
  parm.tmpav(1) = 15.0f;
  test::worked_channel();  // reach 1 of subbasin 1
  parm.evrch = 0.6f;
  parm.sub_pet(1) = 5.0f;
  for (int32_t day = 1; day <= 2; ++day) {
    parm.iida = day;
    fill_inflow();
    parm.varoute(18, 2) = 250.0f;  // persistent bacteria of the inflow
    parm.varoute(19, 2) = 40.0f;   // less-persistent
    parm.inum1 = 1;
    parm.inum2 = 2;
    parm.ihout = 3;
    routres();
    ASSERT_GT(parm.resflwo, 0.0f);
    for (int32_t h = 1; h <= 24; ++h) {
      EXPECT_EQ(parm.hhvaroute(18, 3, h), 250.0f) << h;
      EXPECT_EQ(parm.hhvaroute(19, 3, h), 40.0f) << h;
    }

    parm.inum1 = 1;
    parm.inum2 = 3;
    parm.ihout = 4;
    parm.rnum1 = 0.0f;
    const float stored = parm.rchstor(1);
    route();
    const std::string where = "day " + std::to_string(day);
    EXPECT_EQ(stored > 0.0f, day == 2) << where;
    for (int32_t h = 1; h <= 24; ++h) {
      ASSERT_GT(parm.hhvaroute(2, 4, h), 0.0f) << where << " hour " << h;
      EXPECT_NEAR(parm.hhvaroute(18, 4, h), 250.0f, 1e-3f) << where << " hour " << h;
      EXPECT_NEAR(parm.hhvaroute(19, 4, h), 40.0f, 1e-4f) << where << " hour " << h;
    }
    EXPECT_NEAR(parm.varoute(18, 4), 250.0f, 1e-3f) << where;
    EXPECT_NEAR(parm.varoute(19, 4), 40.0f, 1e-4f) << where;
    EXPECT_NEAR(parm.rchdy(38, 1), 250.0f, 1e-3f) << where;
  }
}

// A reservoir writing into its own inflow slot routes the same day as one with two slots: the
// nutrients, bacteria and metals of the inflow are not lost to the reset of the output slot.
TEST_F(Routres, OwnInflowSlotAsOutputSlot) {
  fill_inflow();
  routres();
  std::vector<float> apart;
  for (int32_t k = 1; k <= parm.mvaro; ++k) apart.push_back(parm.varoute(k, 3));
  const float no3 = parm.res_no3(1), sum22 = parm.resoutm(22, 1);

  test::one_reservoir();
  parm.ihout = 2;
  fill_inflow();
  routres();
  for (int32_t k = 1; k <= parm.mvaro; ++k) EXPECT_EQ(parm.varoute(k, 2), apart[k - 1]) << k;
  EXPECT_EQ(parm.res_no3(1), no3);
  EXPECT_EQ(parm.resoutm(22, 1), sum22);
  EXPECT_GT(no3, 0.0f);

  // before it operates, such a reservoir passes the whole inflow on, daily and hourly
  test::one_reservoir();
  parm.ihout = 2;
  parm.iyres(1) = 2005;
  parm.ievent = 3;
  fill_inflow();
  routres();
  for (int32_t k = 1; k <= parm.mvaro; ++k) {
    EXPECT_EQ(parm.varoute(k, 2), k == 2 ? 3.0e5f : 10.0f * k) << k;
    for (int32_t h = 1; h <= 24; ++h) EXPECT_EQ(parm.hhvaroute(k, 2, h), k + 0.01f * h) << k;
  }
}

// The month's sums take every operating day of a reported year, and the basin's day the
// settled sediment and the net gain of water; skipped years route and store but add nothing
// and print nothing.
TEST_F(Routres, MonthSumsAndSkippedYears) {
  test::ScratchDir dir;
  units().open(kOutputRsvUnit, "output.rsv", FileMode::write);
  test::with_surface();
  parm.iprint = 1;
  parm.res_sed(1) = 100.0e-6f;
  parm.lkpst_koc(1) = 0.01f;
  parm.lkpst_stl(1) = 1.0f;
  parm.lkpst_mix(1) = 0.001f;
  parm.lkpst_rea(1) = 0.007f;
  parm.lkspst_mass(1) = 5.0e5f;
  float sum[42] = {};
  float settled = 0.0f, gain = 0.0f;
  const float inflows[] = {3.0e5f, 0.0f, 1.5e6f, 2.0e4f};
  for (int day = 1; day <= 4; ++day) {
    parm.iida = day;
    fill_inflow();
    parm.varoute(2, 2) = inflows[day - 1];
    parm.varoute(11, 2) = 1.0e5f;
    const float in[7] = {parm.varoute(4, 2),  parm.varoute(5, 2),  parm.varoute(6, 2),
                         parm.varoute(15, 2), parm.varoute(14, 2), parm.varoute(7, 2),
                         parm.varoute(13, 2)};
    parm.wshddayo.fill(0.0f);
    routres();
    const float c = parm.res_vol(1) + 0.1f;
    const float day_values[42] = {0.0f,
                                  parm.resflwi / 86400.0f,
                                  parm.resflwo / 86400.0f,
                                  parm.ressedi,
                                  parm.ressedo,
                                  parm.res_sed(1) * 1.0e6f,
                                  parm.respesti,
                                  parm.reactw,
                                  parm.volatpst,
                                  parm.setlpst,
                                  parm.resuspst,
                                  -parm.difus,
                                  parm.reactb,
                                  parm.bury,
                                  parm.solpesto + parm.sorpesto,
                                  parm.lkpst_conc(1),
                                  parm.lkspst_conc(1),
                                  parm.resev,
                                  parm.ressep,
                                  parm.respcp,
                                  parm.resflwi,
                                  parm.resflwo,
                                  in[0],
                                  parm.resorgno,
                                  in[1],
                                  parm.resorgpo,
                                  in[2],
                                  parm.resno3o,
                                  in[3],
                                  parm.resno2o,
                                  in[4],
                                  parm.resnh3o,
                                  in[5],
                                  parm.ressolpo,
                                  in[6],
                                  parm.reschlao,
                                  parm.res_orgp(1) / c * 1000.0f,
                                  parm.res_solp(1) / c * 1000.0f,
                                  parm.res_orgn(1) / c * 1000.0f,
                                  parm.res_no3(1) / c * 1000.0f,
                                  parm.res_no2(1) / c * 1000.0f,
                                  parm.res_nh3(1) / c * 1000.0f};
    for (int k = 1; k <= 41; ++k) sum[k] += day_values[k];
    EXPECT_FLOAT_EQ(parm.wshddayo(11), parm.ressedc);
    EXPECT_FLOAT_EQ(parm.wshddayo(34), parm.resflwi - parm.resflwo);
    settled += parm.ressedc;
    gain += parm.resflwi - parm.resflwo;
  }
  for (int k = 1; k <= 41; ++k)
    EXPECT_NEAR(parm.resoutm(k, 1), sum[k], 1e-5f * std::fabs(sum[k])) << "row " << k;
  EXPECT_GT(parm.resoutm(11, 1), 0.0f);  // diffusion into the bed, summed with its sign turned
  EXPECT_GT(settled, 0.0f);
  EXPECT_NE(gain, 0.0f);

  // a skipped year: the reservoir still routes and stores
  parm.nyskip = 1;
  parm.resoutm.fill(0.0f);
  parm.wshddayo.fill(0.0f);
  const float v0 = parm.res_vol(1);
  fill_inflow();
  routres();
  EXPECT_NE(parm.res_vol(1), v0);
  for (float v : parm.resoutm) EXPECT_EQ(v, 0.0f);
  for (float v : parm.wshddayo) EXPECT_EQ(v, 0.0f);
  units().close(kOutputRsvUnit);
  EXPECT_EQ(rsv_lines(dir.read("output.rsv")).size(), 4u);
}

// The daily line holds the day's values in the order of the reservoir columns, with the
// diffusion in its own sign; a later forecast cycle writes none, a project's second scenario
// writes to "output2.rsv".
TEST_F(Routres, DailyLineColumns) {
  test::ScratchDir dir;
  units().open(kOutputRsvUnit, "output.rsv", FileMode::write);
  units().open(kOutput2RsvUnit, "output2.rsv", FileMode::write);
  test::with_surface();
  parm.iprint = 1;
  parm.iida = 45;
  parm.i_mo = 2;
  parm.res_sed(1) = 100.0e-6f;
  parm.lkpst_mix(1) = 0.001f;
  parm.lkspst_mass(1) = 5.0e5f;
  fill_inflow();
  routres();
  const float c = parm.res_vol(1) + 0.1f;
  const float expected[42] = {0.0f,
                              parm.res_vol(1),
                              parm.resflwi / 86400.0f,
                              parm.resflwo / 86400.0f,
                              parm.respcp,
                              parm.resev,
                              parm.ressep,
                              parm.ressedi,
                              parm.ressedo,
                              parm.res_sed(1) * 1.0e6f,
                              40.0f,
                              parm.resorgno,
                              parm.res_orgn(1) / c * 1000.0f,
                              50.0f,
                              parm.resorgpo,
                              parm.res_orgp(1) / c * 1000.0f,
                              60.0f,
                              parm.resno3o,
                              parm.res_no3(1) / c * 1000.0f,
                              150.0f,
                              parm.resno2o,
                              parm.res_no2(1) / c * 1000.0f,
                              140.0f,
                              parm.resnh3o,
                              parm.res_nh3(1) / c * 1000.0f,
                              70.0f,
                              parm.ressolpo,
                              parm.res_solp(1) / c * 1000.0f,
                              130.0f,
                              parm.reschlao,
                              parm.res_seci(1),
                              parm.respesti,
                              parm.reactw,
                              parm.volatpst,
                              parm.setlpst,
                              parm.resuspst,
                              parm.difus,
                              parm.reactb,
                              parm.bury,
                              parm.solpesto + parm.sorpesto,
                              parm.lkpst_conc(1),
                              parm.lkspst_conc(1)};
  ASSERT_GT(parm.difus, 0.0f);

  parm.iscen = 2;  // a later forecast cycle
  routres();
  parm.isproj = 1;  // the second scenario of a project
  routres();
  units().close(kOutputRsvUnit);
  units().close(kOutput2RsvUnit);

  const std::vector<RsvLine> lines = rsv_lines(dir.read("output.rsv"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].res, 1);
  EXPECT_EQ(lines[0].day, 45);
  for (int k = 1; k <= 41; ++k)
    EXPECT_NEAR(lines[0].v[k], expected[k], 6e-4f * std::fabs(expected[k])) << "value " << k;
  EXPECT_EQ(rsv_lines(dir.read("output2.rsv")).size(), 1u);
}

}  // namespace
}  // namespace kavo
