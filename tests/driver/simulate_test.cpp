// Year-end work per HRU and the forecast switch of the simulation loop.
#include <gtest/gtest.h>

#include "driver/driver.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

test::Counts year_end_counts() {
  test::Counts c;
  c.mhru = 2;
  c.msub = 3;
  c.mnr = 3;
  c.mcr = 3;
  c.mcrdb = 2;
  return c;
}

void run_years(int32_t nbyr) {
  parm.nbyr = nbyr;
  testing::internal::CaptureStdout();
  simulate();
  testing::internal::GetCapturedStdout();
}

TEST(SimulateYearEnd, RotationAdvancesAndCountersReturnToOne) {
  test::ScratchDir dir;  // the run writes its unnamed output units ("fort." files) here
  test::fresh_parm(year_end_counts());
  parm.iyr = 2001;
  parm.nhru = 2;
  parm.nrot(1) = 2;
  parm.nrot(2) = 0;
  std::vector<int32_t> seen;
  for (int year = 0; year < 4; ++year) {
    parm.icr(1) = 2;
    parm.ncut(1) = 3;
    parm.ntil(1) = 4;
    parm.idaf = 365;  // one day a year keeps the test short
    run_years(1);
    seen.push_back(parm.nro(1));
    EXPECT_EQ(parm.icr(1), 1);
    EXPECT_EQ(parm.ncut(1), 1);
    EXPECT_EQ(parm.ntil(1), 1);
    EXPECT_EQ(parm.nro(2), 1);  // no rotation: always year 1
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{2, 1, 2, 1}));
}

TEST(SimulateYearEnd, TreeAgeStopsAtMaturity) {
  test::ScratchDir dir;  // the run writes its unnamed output units ("fort." files) here
  test::fresh_parm(year_end_counts());
  parm.iyr = 2001;
  parm.idaf = 365;
  parm.nhru = 2;
  parm.idc(2) = 7;
  parm.mat_yrs(2) = 10;
  parm.idplt(1, 1, 1) = 2;
  parm.idplt(1, 1, 2) = 2;
  parm.curyr_mat(1) = 10;
  parm.curyr_mat(2) = 4;
  run_years(1);
  EXPECT_EQ(parm.curyr_mat(1), 10);
  EXPECT_EQ(parm.curyr_mat(2), 5);
}

// A crop growing at the year end becomes slot 1 of the next rotation year; its heat units
// start again only north of the equator.
TEST(SimulateYearEnd, GrowingCropIsCarriedOver) {
  test::ScratchDir dir;  // the run writes its unnamed output units ("fort." files) here
  test::fresh_parm(year_end_counts());
  parm.iyr = 2001;
  parm.idaf = 365;
  parm.nhru = 2;
  parm.hru_sub(1) = 1;
  parm.hru_sub(2) = 2;
  parm.sub_lat(1) = 45.0f;
  parm.sub_lat(2) = -30.0f;
  for (int32_t j = 1; j <= 2; ++j) {
    parm.nrot(j) = 2;
    parm.igro(j) = 1;
    parm.icr(j) = 2;
    parm.idplt(1, 2, j) = 1;
    parm.phu_plt(1, 2, j) = 1500.0f;
    parm.hi_targ(1, 2, j) = 0.4f;
    parm.ncrops(1, 2, j) = 3;
    parm.phuacc(j) = 0.6f;
    parm.laimxfr(j) = 0.5f;
    parm.hvstiadj(j) = 0.3f;
  }
  run_years(1);
  for (int32_t j = 1; j <= 2; ++j) {
    EXPECT_EQ(parm.nro(j), 2);
    EXPECT_EQ(parm.idplt(2, 1, j), 1);
    EXPECT_FLOAT_EQ(parm.phu_plt(2, 1, j), 1500.0f);
    EXPECT_FLOAT_EQ(parm.hi_targ(2, 1, j), 0.4f);
    EXPECT_EQ(parm.ncrops(1, 2, j), 4);
  }
  EXPECT_FLOAT_EQ(parm.phuacc(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.laimxfr(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.hvstiadj(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.phuacc(2), 0.6f);
  EXPECT_FLOAT_EQ(parm.laimxfr(2), 0.5f);
  EXPECT_FLOAT_EQ(parm.hvstiadj(2), 0.3f);
}

TEST(SimulateYearEnd, RunningMeanOfTheExpectedNitrogenYield) {
  test::ScratchDir dir;  // the run writes its unnamed output units ("fort." files) here
  test::fresh_parm(year_end_counts());
  parm.iyr = 2001;
  parm.idaf = 365;
  parm.nhru = 1;
  parm.nrot(1) = 1;
  parm.tnylda(1, 1, 1) = 40.0f;
  parm.tnyld(1, 1, 1) = 100.0f;
  parm.tnylda(1, 3, 1) = 10.0f;
  run_years(2);
  // Year 1: (40 * 1 + 100) / 2 = 70; year 2: (70 * 2 + 100) / 3 = 80.
  EXPECT_FLOAT_EQ(parm.tnylda(1, 1, 1), 80.0f);
  // Slot 3: (10 + 0) / 2 = 5; (5 * 2 + 0) / 3.
  EXPECT_FLOAT_EQ(parm.tnylda(1, 3, 1), 10.0f / 3.0f);
}

TEST(SimulateForecast, SwitchesToTheForecastRegionOnItsStartDay) {
  test::ScratchDir dir;  // the run writes its unnamed output units ("fort." files) here
  test::Counts c;
  c.msub = 3;
  test::fresh_parm(c);
  parm.iyr = 2001;
  parm.idaf = 1;
  parm.idal = 0;
  parm.subtot = 2;
  parm.fcstyr = 2002;
  parm.fcstday = 40;
  parm.iscen = 3;
  parm.igen = 5;
  parm.pcpsim = parm.tmpsim = parm.rhsim = parm.slrsim = parm.wndsim = 1;
  parm.fcst_reg(1) = 2;
  parm.fcst_reg(2) = 0;  // taken as region 1
  for (int32_t r = 1; r <= 2; ++r)
    for (int32_t m = 1; m <= 12; ++m) {
      for (int k = 1; k <= 3; ++k) {
        parm.fpr_w(k, m, r) = 0.1f * r + k;
        parm.fpcp_stat(m, k, r) = 10.0f * r + k;
      }
      parm.ftmpmx(m, r) = 20.0f + r;
      parm.ftmpmn(m, r) = 5.0f + r;
      parm.ftmpstdmx(m, r) = 2.0f + r;
      parm.ftmpstdmn(m, r) = 1.0f + r;
    }
  for (int32_t j = 1; j <= 2; ++j)
    for (int32_t m = 1; m <= 12; ++m) parm.pr_w(3, m, j) = 0.77f;

  run_years(1);  // the forecast year is not reached
  EXPECT_EQ(parm.ffcst, 0);
  EXPECT_EQ(parm.pcpsim, 1);
  EXPECT_EQ(parm.igen, 5);

  run_years(1);  // 2002
  EXPECT_EQ(parm.ffcst, 1);
  for (int32_t sim : {parm.pcpsim, parm.tmpsim, parm.rhsim, parm.slrsim, parm.wndsim})
    EXPECT_EQ(sim, 2);
  EXPECT_EQ(parm.igen, 8);
  const int32_t region[] = {0, 2, 1};
  for (int32_t j = 1; j <= 2; ++j) {
    const int32_t r = region[j];
    for (int32_t m = 1; m <= 12; ++m) {
      EXPECT_FLOAT_EQ(parm.pr_w(1, m, j), parm.fpr_w(1, m, r));
      EXPECT_FLOAT_EQ(parm.pr_w(2, m, j), parm.fpr_w(2, m, r));
      EXPECT_FLOAT_EQ(parm.pr_w(3, m, j), 0.77f);
      for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(parm.pcp_stat(m, k, j), parm.fpcp_stat(m, k, r));
      EXPECT_FLOAT_EQ(parm.tmpmx(m, j), 20.0f + r);
      EXPECT_FLOAT_EQ(parm.tmpmn(m, j), 5.0f + r);
      EXPECT_FLOAT_EQ(parm.tmpstdmx(m, j), 2.0f + r);
      EXPECT_FLOAT_EQ(parm.tmpstdmn(m, j), 1.0f + r);
    }
  }
}

}  // namespace
}  // namespace kavo
