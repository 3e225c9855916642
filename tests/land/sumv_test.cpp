// HRU output sums and the daily reset of the HRU's working values.
#include <gtest/gtest.h>

#include <cmath>

#include "land/plant_values.h"
#include "land/summation.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// Two HRUs of 2 ha, each 20% of the watershed; one pesticide in use on HRU 1.
class OutputSums : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhru = 2;
    test::fresh_parm(c);
    for (int32_t j = 1; j <= 2; ++j) {
      parm.hru_ha(j) = 2.0f;
      parm.hru_dafr(j) = 0.2f;
    }
    parm.ihru = 1;
    parm.curyr = 2;
    parm.nyskip = 1;
    parm.iscen = 1;
    parm.npmx = 1;
    parm.hrupest(1) = 1;
    parm.pst_surq(1, 1) = 0.001f;
    parm.pst_sed(1, 1) = 0.002f;
    parm.lat_pst(1) = 0.0005f;
    parm.pstsol(1) = 0.003f;
  }
  static float month_total() {
    float s = 0.0f;
    for (int32_t r = 1; r <= 70; ++r) s += std::fabs(parm.hrumono(r, 1));
    for (int32_t r = 1; r <= 40; ++r) s += std::fabs(parm.wtrmon(r, 1));
    for (int32_t r = 1; r <= 112; ++r) s += std::fabs(parm.wshddayo(r));
    return s + std::fabs(parm.wpstdayo(1, 1)) + std::fabs(parm.fcstaao(1));
  }
};

// The pesticide loads [mg] are formed every day, so the routing record gets them also in a
// year that is not reported; no accumulator changes in such a year.
TEST_F(OutputSums, PesticideLoadsEveryDaySumsOnlyInReportedYears) {
  parm.curyr = 1;
  parm.subp(1) = 10.0f;
  parm.qday = 3.0f;
  sumv();
  EXPECT_FLOAT_EQ(parm.hrupstd(1, 1, 1), 2000.0f);
  EXPECT_FLOAT_EQ(parm.hrupstd(1, 2, 1), 4000.0f);
  EXPECT_FLOAT_EQ(parm.hrupstd(1, 3, 1), 3000.0f);
  EXPECT_FLOAT_EQ(parm.hrupstd(1, 4, 1), 1000.0f);
  EXPECT_EQ(month_total(), 0.0f);

  // an HRU without pesticides leaves its loads and the basin pesticide sums alone
  parm.curyr = 2;
  parm.ihru = 2;
  parm.pst_surq(1, 2) = 0.5f;
  parm.hrupstd(1, 1, 2) = 7.0f;
  sumv();
  EXPECT_EQ(parm.hrupstd(1, 1, 2), 7.0f);
  EXPECT_EQ(parm.wpstdayo(1, 1), 0.0f);
}

// The rows of the HRU month sums, the impoundment sums as depths and per hectare, and the
// basin daily sums weighted by the HRU's share (pond and wetland terms unweighted).
TEST_F(OutputSums, RowsOfAReportedDay) {
  parm.subp(1) = 10.0f;
  parm.qday = 3.0f;
  parm.tloss = 0.5f;
  parm.sedyld(1) = 1.0f;
  parm.shallirr(1) = 4.0f;
  parm.sol_tmp(2, 1) = 12.0f;
  parm.strsw(1) = 0.0f;
  parm.strstmp(1) = 1.0f;
  parm.strsn(1) = 0.75f;
  parm.strsp(1) = 1.0f;
  parm.bactrop = 1.0f;
  parm.bactsedp = 2.0f;
  parm.sedminpa(1) = 0.25f;
  parm.sedminps(1) = 0.5f;
  parm.pndev = 200.0f;
  parm.pndsedin = 1.0f;
  parm.pndflwi = 40.0f;
  parm.pndflwo = 10.0f;
  parm.potflwi(1) = 60.0f;
  parm.potsepmm = 1.5f;
  parm.hrumono(22, 1) = 5.0f;  // the irrigation row is not this routine's
  // sums that take no value of the day keep theirs exactly, a negative zero included
  parm.hrumono(59, 1) = -0.0f;
  parm.wshddayo(2) = 7.0f;
  parm.wshddayo(34) = -0.0f;
  parm.wshddayo(47) = 3.0f;
  sumv();

  struct Row {
    int32_t row;
    float value;
  };
  for (const Row& r : {Row{1, 10.0f}, Row{4, 3.5f}, Row{13, 0.5f}, Row{14, 0.5f}, Row{22, 5.0f},
                       Row{23, 4.0f}, Row{30, 12.0f}, Row{31, 1.0f}, Row{32, 0.0f}, Row{33, 0.25f},
                       Row{34, 0.0f}, Row{63, 3.0f}, Row{67, 0.75f}})
    EXPECT_FLOAT_EQ(parm.hrumono(r.row, 1), r.value) << "hrumono row " << r.row;
  for (const Row& r :
       {Row{1, 10.0f}, Row{4, 2.0f}, Row{5, 0.5f}, Row{6, 0.5f}, Row{17, 1.5f}, Row{19, 3.0f}})
    EXPECT_FLOAT_EQ(parm.wtrmon(r.row, 1), r.value) << "wtrmon row " << r.row;
  for (const Row& r : {Row{1, 2.0f}, Row{3, 0.7f}, Row{12, 1.0f}, Row{13, 1.0f}, Row{19, 200.0f},
                       Row{22, 40.0f}, Row{23, 10.0f}, Row{33, 30.0f}, Row{38, 0.1f}})
    EXPECT_FLOAT_EQ(parm.wshddayo(r.row), r.value) << "wshddayo row " << r.row;
  // pesticide: runoff and sorbed in mg/ha, leached and lateral in kg/ha, all weighted
  EXPECT_FLOAT_EQ(parm.wpstdayo(1, 1), 200.0f);
  EXPECT_FLOAT_EQ(parm.wpstdayo(1, 2), 400.0f);
  EXPECT_FLOAT_EQ(parm.wpstdayo(1, 3), 0.0006f);
  EXPECT_FLOAT_EQ(parm.wpstdayo(1, 4), 0.0001f);
  for (int32_t r : {59, 60, 68, 69, 70}) EXPECT_EQ(parm.hrumono(r, 1), 0.0f) << r;
  EXPECT_TRUE(std::signbit(parm.hrumono(59, 1)));
  EXPECT_TRUE(std::signbit(parm.wshddayo(34)) && parm.wshddayo(34) == 0.0f);
  EXPECT_EQ(parm.wshddayo(2), 7.0f);
  EXPECT_EQ(parm.wshddayo(47), 3.0f);
}

// Later scenario runs add nothing to the basin sums; a forecast period adds to its own sums
// instead and counts its days once, at HRU 1.
TEST_F(OutputSums, ScenarioAndForecastRuns) {
  parm.subp(1) = 10.0f;
  parm.subp(2) = 5.0f;
  parm.iscen = 2;
  sumv();
  EXPECT_EQ(parm.wshddayo(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.hrumono(1, 1), 10.0f);

  parm.iscen = 1;
  parm.ffcst = 1;
  for (parm.ihru = 1; parm.ihru <= 2; ++parm.ihru) sumv();
  EXPECT_EQ(parm.wshddayo(1), 0.0f);
  EXPECT_FLOAT_EQ(parm.fcstaao(1), 3.0f);
  EXPECT_EQ(parm.fcstcnt, 1);
}

// The daily reset: every working value to 0 and the HRU's precipitation copied in, sub-daily
// step s into position s + 1.
TEST(Varinit, ResetsTheDayAndCopiesThePrecipitation) {
  test::Counts c;
  c.mhru = 2;
  c.mstep = 5;
  test::fresh_parm(c);
  parm.ievent = 2;  // a sub-daily run: the hours and steps of the day are filled
  parm.nstep = 4;
  parm.ihru = 2;
  parm.subp(2) = 12.0f;
  for (int32_t h = 1; h <= 24; ++h) parm.hhsubp(2, h) = 0.5f * h;
  for (int32_t s = 1; s <= 4; ++s) parm.rainsub(2, s) = 3.0f * s;
  for (float* v : {&parm.qday, &parm.etday, &parm.inflpcp, &parm.wetsep, &parm.al5, &parm.soxy})
    *v = 5.0f;
  parm.precipdt.fill(9.0f);
  parm.hhqday.fill(9.0f);
  parm.lat_pst.fill(9.0f);
  parm.pstsol.fill(9.0f);
  varinit();
  EXPECT_EQ(parm.precipday, 12.0f);
  EXPECT_EQ(parm.hhprecip(24), 12.0f);
  EXPECT_EQ(parm.precipdt(1), 0.0f);
  for (int32_t s = 1; s <= 4; ++s) EXPECT_EQ(parm.precipdt(s + 1), 3.0f * s) << s;
  EXPECT_EQ(parm.precipdt(6), 0.0f);
  for (float v : {parm.qday, parm.etday, parm.inflpcp, parm.wetsep, parm.al5, parm.soxy})
    EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(parm.hhqday(7), 0.0f);
  EXPECT_EQ(parm.lat_pst(1), 0.0f);
  EXPECT_EQ(parm.pstsol(2), 0.0f);
}

// An HRU without a plant reads no plant-database row: the bare-soil cover factor (0.8 with
// any residue) and the basin's residue decay.
TEST(PlantValues, NoPlantTakesBareSoilAndBasinValues) {
  test::Counts c;
  c.mhru = 2;
  c.mcrdb = 3;
  test::fresh_parm(c);
  parm.rsdco = 0.05f;
  parm.cvm(2) = std::log(0.2f);
  parm.rsdco_pl(2) = 0.01f;
  parm.idplt(1, 1, 1) = 2;
  parm.idplt(1, 1, 2) = 0;
  EXPECT_EQ(current_plant(1), 2);
  EXPECT_FLOAT_EQ(plant_cvm(1), std::log(0.2f));
  EXPECT_FLOAT_EQ(plant_rsdco(1), 0.01f);

  EXPECT_EQ(current_plant(2), 0);
  EXPECT_FLOAT_EQ(plant_rsdco(2), 0.05f);
  for (float residue : {0.0f, 5000.0f}) {
    const float cvm = plant_cvm(2);
    const float cover = std::exp((-0.2231f - cvm) * std::exp(-0.00115f * residue) + cvm);
    EXPECT_NEAR(cover, 0.8f, 1e-4f) << residue;
  }
  parm.idplt(1, 1, 2) = 9;  // outside the database
  EXPECT_EQ(current_plant(2), 0);
}

}  // namespace
}  // namespace kavo
