// Lines of the HRU, subbasin and impoundment tables, column by column, from sums filled by
// hand the way the land phase and the closing steps fill them.
#include "output/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/text.h"
#include "common/write.h"
#include "output/output.h"
#include "output/output_setup.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::file_lines;
using test::lines_of;

// Three HRUs in two subbasins: HRU 1 grows corn, HRU 2 has no crop in its slot.
void setup() {
  test::Counts c;
  c.mhru = 3;
  c.msub = 3;
  c.mcrdb = 2;
  test::fresh_parm(c);
  test::select_all();
  parm.nhru = 3;
  parm.subtot = 2;
  parm.iscen = 1;
  parm.cpnm(1) = "CORN";
  parm.cpnm(2) = "FRSD";
  parm.idplt(1, 1, 1) = 1;
  parm.idplt(1, 1, 3) = 2;
  const int32_t sub[] = {1, 1, 2};
  for (int32_t j = 1; j <= 3; ++j) {
    parm.hru_sub(j) = sub[j - 1];
    parm.hrugis(j) = 100 * sub[j - 1];
    parm.nmgt(j) = 10 + j;
    parm.hru_km(j) = 2.5f;
    parm.hru_ha(j) = 250.0f;
  }
  for (int32_t s = 1; s <= 2; ++s) {
    parm.subgis(s) = 100 * s;
    parm.sub_km(s) = 2.5f;
  }
  parm.da_ha = 1000.0f;
}

// Columns first..first+width-1 of a line (1-based).
std::string cols(const std::string& line, size_t first, size_t width) {
  return line.size() < first - 1 + width ? "<short>" : line.substr(first - 1, width);
}
// Value k of an HRU or impoundment line (columns 43 + 10(k-1) on), of a subbasin line (35 on).
std::string hru_field(const std::string& line, size_t k) {
  return cols(line, 43 + 10 * (k - 1), 10);
}
std::string sub_field(const std::string& line, size_t k) {
  return cols(line, 35 + 10 * (k - 1), 10);
}
float value(const std::string& field) {
  return std::stof(field);
}

TEST(HruTable, DailyLineColumnByColumn) {
  test::ScratchDir dir;
  setup();
  test::open_outputs();
  parm.ihru = 1;
  parm.inum1 = 2;  // SUB of a daily line is the subbasin command's number
  parm.iida = 45;
  parm.hrugis(1) = 12345678;
  parm.subp(1) = 1.0e6f;  // does not fit F10.3
  parm.snofall = 2.0f;
  parm.qday = 3.0f;
  parm.tloss = 0.5f;
  parm.sol_tmp(2, 1) = 8.5f;
  parm.sedyld(1) = 25.0f;  // t over 250 ha
  parm.strsw(1) = 0.75f;
  parm.strsn(1) = 1.0f;
  parm.bio_ms(1) = 4500.0f;  // kg/ha
  parm.sedminpa(1) = 0.25f;
  parm.sedminps(1) = 0.5f;
  parm.bactrolp = 1.5f;
  parm.bactsedlp = 2.0f;
  hruday();
  std::vector<std::string> out = file_lines(dir, "output.hru");
  ASSERT_EQ(out.size(), 1u);
  const std::string& l = out[0];
  EXPECT_EQ(l.size(), 42u + 680u);
  EXPECT_EQ(l.substr(0, 42), "CORN   1 12345678    2   11   45.25000E+01");
  EXPECT_EQ(hru_field(l, 1), "**********");
  EXPECT_EQ(hru_field(l, 2), "     2.000");  // the next field keeps its place
  EXPECT_EQ(hru_field(l, 18), "     3.500");
  EXPECT_EQ(hru_field(l, 19), "     0.500");
  EXPECT_EQ(hru_field(l, 27), "     8.500");
  EXPECT_EQ(hru_field(l, 29), "     0.100");
  EXPECT_EQ(hru_field(l, 53), "     0.750");
  EXPECT_EQ(hru_field(l, 60), "     0.250");
  EXPECT_EQ(hru_field(l, 61), "     1.000");  // strstmp 0: full temperature stress
  EXPECT_EQ(hru_field(l, 62), "     0.000");
  EXPECT_EQ(hru_field(l, 64), "     4.500");  // standing biomass in t/ha
  EXPECT_EQ(hru_field(l, 66), "     0.000");  // no yield on daily lines
  EXPECT_EQ(hru_field(l, 68), "     3.500");
}

TEST(HruTable, PrintListScenarioAndLandCover) {
  test::ScratchDir dir;
  setup();
  test::open_outputs(true);
  parm.itoth = 2;
  parm.ipdhru(1) = 3;
  parm.ipdhru(2) = 3;  // listed twice, printed once
  parm.mo_chk = 5;
  parm.ihru = 1;
  hruday();  // not listed
  hrumon();
  parm.ihru = 3;
  parm.iida = 7;
  hruday();
  // The second scenario of a project run writes to "output2.hru"; a later forecast cycle
  // writes no HRU line.
  parm.iscen = 2;
  parm.isproj = 1;
  hruyr();
  parm.isproj = 0;
  hruyr();
  hruaa(1.0f);
  std::vector<std::string> out = file_lines(dir, "output.hru");
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].substr(0, 32), "FRSD   3      200    2   13    5");
  EXPECT_EQ(out[1].substr(0, 32), "FRSD   3      200    0   13    7");  // inum1 is 0
  std::vector<std::string> second = lines_of(dir.read("output2.hru"));
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].substr(0, 32), "FRSD   3      200    2   13    0");  // year iyr 0

  // Every HRU listed: one line each, in HRU order; no crop in the slot gives "NOCR".
  test::ScratchDir dir2;
  test::open_outputs();
  parm.iscen = 1;
  test::select_all();
  hrumon();
  out = file_lines(dir2, "output.hru");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].substr(0, 8), "CORN   1");
  EXPECT_EQ(out[1].substr(0, 8), "NOCR   2");
  EXPECT_EQ(out[2].substr(0, 8), "FRSD   3");
}

// The day-averaged columns (soil water at the start of the day, curve number, temperatures,
// solar radiation) divide the period's sum by the whole calendar month or year, or by 365.4;
// the summed columns are printed as they stand.
TEST(HruTable, DayMeansOverTheCalendarPeriod) {
  struct Case {
    int32_t mo_chk, leapyr;
    float days;
  } months[] = {{2, 0, 29.0f}, {2, 1, 28.0f}, {4, 1, 30.0f}, {12, 0, 31.0f}};
  for (const Case& c : months) {
    test::ScratchDir dir;
    setup();
    test::open_outputs();
    parm.mo_chk = c.mo_chk;
    parm.leapyr = c.leapyr;
    parm.hrumono(57, 1) = 5.5f * c.days;
    parm.hrumono(21, 1) = 200.0f * c.days;
    parm.hrumono(1, 1) = 100.0f;
    hrumon();
    std::vector<std::string> out = file_lines(dir, "output.hru");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(hru_field(out[0], 24), "     5.500") << c.mo_chk << " " << c.leapyr;
    EXPECT_EQ(hru_field(out[0], 7), "   200.000") << c.mo_chk << " " << c.leapyr;
    EXPECT_EQ(hru_field(out[0], 1), "   100.000");
  }
  for (int32_t leapyr : {0, 1}) {
    test::ScratchDir dir;
    setup();
    test::open_outputs();
    parm.leapyr = leapyr;
    parm.iyr = 2004;
    parm.hruyro(58, 1) = 12.0f * static_cast<float>(366 - leapyr);
    hruyr();
    std::vector<std::string> out = file_lines(dir, "output.hru");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(cols(out[0], 29, 4), "2004");
    EXPECT_EQ(hru_field(out[0], 28), "    12.000") << leapyr;
  }
  test::ScratchDir dir;
  setup();
  test::open_outputs();
  parm.hruaao(55, 1) = 3.0f * 365.4f;
  parm.hruaao(9, 1) = 450.0f;  // recharge: a yearly sum, not averaged
  hruaa(3.0f);
  std::vector<std::string> out = file_lines(dir, "output.hru");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].substr(0, 42), "CORN   1      100    1   11  3.0.25000E+01");
  EXPECT_EQ(hru_field(out[0], 25), "     3.000");
  EXPECT_EQ(hru_field(out[0], 10), "   450.000");
}

// Months rolled into a year as the closing steps do: the yearly mean over 365 days weights
// each month's mean by its length.
TEST(HruTable, YearlyMeanWeightsTheMonthlyMeansByTheirLengths) {
  test::ScratchDir dir;
  setup();
  test::open_outputs();
  parm.leapyr = 1;
  const int32_t length[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int32_t m = 1; m <= 12; ++m) {
    parm.mo_chk = m;
    parm.hrumono(57, 1) = static_cast<float>(m * length[m - 1]) * 1.25f;  // daily 1.25 m
    hrumon();
    parm.hruyro(57, 1) += parm.hrumono(57, 1);
    parm.hrumono(57, 1) = 0.0f;
  }
  hruyr();
  std::vector<std::string> out = file_lines(dir, "output.hru");
  ASSERT_EQ(out.size(), 39u);
  float weighted = 0.0f;
  for (int32_t m = 1; m <= 12; ++m) {
    const std::string& l = out[3 * (m - 1)];
    EXPECT_FLOAT_EQ(value(hru_field(l, 24)), 1.25f * static_cast<float>(m)) << m;
    weighted += value(hru_field(l, 24)) * static_cast<float>(length[m - 1]);
  }
  EXPECT_NEAR(value(hru_field(out[36], 24)) * 365.0f, weighted, 0.0005f * 365.0f);
}

// States are printed as they stand; the plant columns differ by period; a selection prints
// its values side by side in list order.
TEST(HruTable, StatesPlantColumnsAndSelection) {
  struct Case {
    void (*write)();
    float biom, lai, yld;
  } periods[] = {
      {hrumon, 5.0f, 3.2f, 2.0f},  // standing crop: 5 t/ha x (1 - 0.2) x 0.5
      {hruyr, 7.5f, 4.1f, 3.3f},
      {[] { hruaa(2.0f); }, 6.5f, 3.9f, 2.9f},
  };
  for (const Case& c : periods) {
    test::ScratchDir dir;
    setup();
    test::open_outputs();
    parm.mo_chk = 6;
    parm.bio_ms(1) = 5000.0f;
    parm.rwt(1) = 0.2f;
    parm.hvstiadj(1) = 0.5f;
    parm.laiday(1) = 3.2f;
    parm.bio_yrms(1) = 7.5f;
    parm.lai_yrmx(1) = 4.1f;
    parm.yldanu(1) = 3.3f;
    parm.bio_aams(1) = 6.5f;
    parm.lai_aamx(1) = 3.9f;
    parm.yldaa(1) = 2.9f;
    parm.sol_sw(1) = 123.4f;
    parm.shallst(1) = 55.0f;
    parm.deepst(1) = 1500.0f;
    parm.hrumono(4, 1) = parm.hruyro(4, 1) = parm.hruaao(4, 1) = 42.0f;
    parm.itots = 7;
    const int32_t pick[] = {66, 64, 65, 8, 15, 16, 18};
    for (int32_t k = 1; k <= 7; ++k) parm.ipdvas(k) = pick[k - 1];
    c.write();
    std::vector<std::string> out = file_lines(dir, "output.hru");
    ASSERT_EQ(out.size(), 3u);
    const std::string& l = out[0];
    EXPECT_EQ(l.size(), 42u + 70u);
    EXPECT_FLOAT_EQ(value(hru_field(l, 1)), c.yld);
    EXPECT_FLOAT_EQ(value(hru_field(l, 2)), c.biom);
    EXPECT_FLOAT_EQ(value(hru_field(l, 3)), c.lai);
    EXPECT_EQ(hru_field(l, 4), "   123.400");
    EXPECT_EQ(hru_field(l, 5), "    55.000");
    EXPECT_EQ(hru_field(l, 6), "  1500.000");
    EXPECT_EQ(hru_field(l, 7), "    42.000");
  }
}

// Each period value comes from its own row of the HRU sums.
TEST(HruTable, PeriodValuesComeFromTheirRows) {
  test::ScratchDir dir;
  setup();
  test::open_outputs();
  parm.mo_chk = 1;
  for (int32_t r = 1; r <= 70; ++r) parm.hrumono(r, 1) = static_cast<float>(r);
  hrumon();
  std::vector<std::string> out = file_lines(dir, "output.hru");
  ASSERT_EQ(out.size(), 3u);
  // 0: a state or plant column (all 0 here); day means divided by 31.
  const int32_t row[69] = {0,  1,  2,  3,  22, 25, 12, 21, 0,  11, 9,  8,  7,  23, 24, 0,  0,  19,
                           4,  13, 5,  6,  10, 20, 57, 55, 56, 30, 58, 14, 61, 45, 46, 28, 29, 26,
                           27, 17, 18, 54, 47, 52, 49, 50, 53, 51, 43, 44, 48, 40, 42, 35, 36, 67,
                           37, 38, 41, 65, 39, 66, 31, 32, 33, 34, 0,  0,  0,  63, 64};
  for (size_t k = 1; k <= 68; ++k) {
    const bool mean = k == 7 || (k >= 23 && k <= 28);
    const float want = static_cast<float>(row[k]) / (mean ? 31.0f : 1.0f);
    EXPECT_NEAR(value(hru_field(out[0], k)), want, 0.0005f) << "column " << k;
  }
}

TEST(SubTable, DailyLineAndSelection) {
  test::ScratchDir dir;
  setup();
  test::open_outputs();
  parm.ihru = 3;  // the subbasin that holds HRU 3
  parm.iida = 45;
  parm.subgis(2) = 12345678;
  parm.sub_wyld(2) = 12.5f;
  parm.sub_sedy(2) = 50.0f;  // t over 1000 ha x 0.5
  parm.sub_fr(2) = 0.5f;
  parm.sub_subp(2) = 1.0e6f;
  parm.sub_sedpa(2) = 0.25f;
  parm.sub_sedps(2) = 0.125f;
  subday();
  parm.itotb = 2;
  parm.ipdvab(1) = 9;
  parm.ipdvab(2) = 10;
  subday();
  std::vector<std::string> out = file_lines(dir, "output.sub");
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].size(), 34u + 180u);
  EXPECT_EQ(out[0].substr(0, 34), "BIGSUB   2 12345678   45.25000E+01");
  EXPECT_EQ(sub_field(out[0], 1), "**********");
  EXPECT_EQ(sub_field(out[0], 2), "     0.000");
  EXPECT_EQ(sub_field(out[0], 15), "     0.375");
  EXPECT_EQ(out[1], "BIGSUB   2 12345678   45.25000E+01    12.500     0.100");
}

// Every subbasin in order; each period value from its row, the soil water as it stands.
TEST(SubTable, PeriodLinesOfEverySubbasin) {
  test::ScratchDir dir;
  setup();
  test::open_outputs();
  parm.mo_chk = 3;
  parm.iyr = 1999;
  for (int32_t r = 1; r <= 18; ++r) {
    parm.submono(r, 1) = static_cast<float>(r);
    parm.subyro(r, 2) = static_cast<float>(10 * r);
    parm.subaao(r, 1) = static_cast<float>(r) / 4.0f;
  }
  parm.sub_sw(1) = 77.0f;
  submon();
  subyr();
  subaa(4.0f);
  std::vector<std::string> out = file_lines(dir, "output.sub");
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0].substr(0, 24), "BIGSUB   1      100    3");
  EXPECT_EQ(out[1].substr(0, 24), "BIGSUB   2      200    3");
  EXPECT_EQ(out[2].substr(0, 24), "BIGSUB   1      100 1999");
  EXPECT_EQ(out[3].substr(0, 24), "BIGSUB   2      200 1999");
  EXPECT_EQ(out[4].substr(0, 34), "BIGSUB   1      100  4.0.25000E+01");
  const float row[19] = {0, 1, 2, 5, 6, 0, 13, 3, 12, 4, 7, 8, 9, 10, 11, 14, 15, 16, 17};
  for (size_t k = 1; k <= 18; ++k) {
    const float sw = k == 5 ? 77.0f : -1.0f;
    EXPECT_FLOAT_EQ(value(sub_field(out[0], k)), sw >= 0 ? sw : row[k]) << k;
    EXPECT_FLOAT_EQ(value(sub_field(out[3], k)), k == 5 ? 0.0f : 10.0f * row[k]) << k;
    EXPECT_NEAR(value(sub_field(out[4], k)), sw >= 0 ? sw : row[k] / 4.0f, 0.0005f) << k;
  }
}

// HRU 1 drains 0.005 of its area into a pond (no line), HRU 2 0.01 (a line), HRU 3 holds its
// subbasin's pothole (a line without pond or wetland).
void impoundments() {
  parm.pnd_fr(1) = 0.005f;
  parm.pnd_fr(2) = 0.01f;
  parm.ipot(1) = 3;
  parm.ipot(3) = 3;
  parm.hru_ha(2) = 10.0f;  // 100 m3 per mm
}

TEST(ImpoundmentTable, DailyLineColumnByColumn) {
  test::ScratchDir dir;
  setup();
  impoundments();
  test::open_outputs();
  parm.iida = 200;
  parm.inum1 = 1;
  parm.ihru = 1;
  impndday();  // no line
  parm.ihru = 2;
  parm.pndpcp = 250.0f;  // m3
  parm.pndsedin = 5.0f;  // t over 10 ha
  parm.wetflwo = 1.0e9f;
  parm.pnd_vol(2) = 12346.0f;
  parm.pnd_orgn(2) = 24.69f;
  parm.pnd_no3(2) = 1.0f;
  parm.pnd_no3s(2) = 2.0f;
  parm.pnd_no3g(2) = 3.0f;
  parm.pnd_chlc(2) = 2.0f;  // mg/m3 of its last day: the Secchi depth 0.5 x 6.35 x 2^-0.473 m
  parm.seccip(2) = 0.5f;
  parm.wet_chlc(2) = 1.0e-4f;  // at the threshold: no Secchi depth
  parm.secciw(2) = 1.0f;
  parm.wet_vol(2) = 0.5f;  // too little water for concentrations
  parm.wet_orgn(2) = 1.0f;
  parm.wet_chla(2) = 1.0f;
  parm.potpcpmm = 4.0f;
  parm.potflwi(2) = 300.0f;
  parm.pot_vol(2) = 0.0f;
  parm.qday = 1.0f;
  parm.tloss = 0.25f;
  parm.es_day = 2.0f;
  impndday();
  std::vector<std::string> out = file_lines(dir, "output.wtr");
  ASSERT_EQ(out.size(), 1u);
  const std::string& l = out[0];
  EXPECT_EQ(l.size(), 42u + 400u);
  EXPECT_EQ(l.substr(0, 42), "NOCR   2      100    1   12  200     2.500");
  EXPECT_EQ(hru_field(l, 1), "     2.500");
  EXPECT_EQ(hru_field(l, 3), "     0.500");
  EXPECT_EQ(hru_field(l, 8), "0.1235E+05");
  EXPECT_EQ(hru_field(l, 9), "     2.000");
  EXPECT_NEAR(value(hru_field(l, 10)), 6000.0f / 12346.0f, 0.0005f);
  EXPECT_EQ(hru_field(l, 14), "     2.287");
  EXPECT_EQ(hru_field(l, 20), "**********");
  EXPECT_EQ(hru_field(l, 21), "     0.000");
  EXPECT_EQ(hru_field(l, 22), "0.5000E+00");
  for (size_t k = 23; k <= 28; ++k) EXPECT_EQ(hru_field(l, k), "     0.000") << k;
  EXPECT_EQ(hru_field(l, 29), "     4.000");
  EXPECT_EQ(hru_field(l, 30), "     3.000");
  EXPECT_EQ(hru_field(l, 36), "0.0000E+00");
  EXPECT_EQ(hru_field(l, 38), "     1.250");
  EXPECT_EQ(hru_field(l, 40), "     2.000");
}

TEST(ImpoundmentTable, PeriodLinesOfQualifyingHrus) {
  test::ScratchDir dir;
  setup();
  impoundments();
  test::open_outputs();
  parm.mo_chk = 8;
  for (int32_t r = 1; r <= 40; ++r) parm.wtryr(r, 2) = static_cast<float>(r);
  parm.hruyro(4, 2) = 40.0f;
  parm.hruyro(15, 2) = 150.0f;
  parm.hruyro(16, 2) = 160.0f;
  parm.potsa(3) = 0.75f;
  parm.iyr = 2001;
  impndmon();
  impndyr();
  impndaa(5.0f);
  std::vector<std::string> out = file_lines(dir, "output.wtr");
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0].substr(0, 32), "NOCR   2      100    1   12    8");
  EXPECT_EQ(out[1].substr(0, 32), "FRSD   3      200    2   13    8");
  EXPECT_EQ(out[2].substr(0, 32), "NOCR   2      100    1   12 2001");
  EXPECT_EQ(out[4].substr(0, 42), "NOCR   2      100    1   12  5.0     2.500");
  EXPECT_EQ(hru_field(out[1], 37), "     0.750");
  // Flux columns from their rows of the impoundment and HRU sums; the rest are states (0).
  const float row[41] = {0,  3, 4, 5, 1, 2, 6, 7, 0,  0,  0,  0,  0,  0,  0,  8, 9, 10, 11,  12, 13,
                         14, 0, 0, 0, 0, 0, 0, 0, 15, 19, 20, 16, 17, 18, 21, 0, 0, 40, 150, 160};
  for (size_t k = 1; k <= 40; ++k) {
    if (k == 8 || k == 22 || k == 36) continue;
    EXPECT_FLOAT_EQ(value(hru_field(out[2], k)), row[k]) << "column " << k;
  }
}

// Concentrations need more than 1 m3 of water in the store.
TEST(ImpoundmentTable, PondConcentrationsNeedMoreThanOneCubicMetre) {
  struct Case {
    float vol;
    const char* orgn;
  } cases[] = {{0.5f, "     0.000"}, {1.0f, "     0.000"}, {2.0f, "   500.000"}};
  for (const Case& c : cases) {
    test::ScratchDir dir;
    setup();
    impoundments();
    test::open_outputs();
    parm.ihru = 2;
    parm.pnd_vol(2) = c.vol;
    parm.pnd_orgn(2) = 1.0f;
    parm.pnd_no3(2) = 1.0f;
    parm.pnd_orgp(2) = 1.0f;
    parm.pnd_psed(2) = 1.0f;
    parm.pnd_chla(2) = 1.0f;
    impndday();
    std::vector<std::string> out = file_lines(dir, "output.wtr");
    ASSERT_EQ(out.size(), 1u);
    for (size_t k = 9; k <= 13; ++k) EXPECT_EQ(hru_field(out[0], k), c.orgn) << c.vol << " " << k;
  }
}

// The selected values of a line are the values the print list names, in its order, whether
// the list takes the first columns in order (the default) or not: lists in order of every
// length, ones that leave the order after their start or later, start past the first column,
// repeat or reverse columns, and lists longer than one block of the gathering.
TEST(TableColumns, SelectedValuesFollowThePrintList) {
  std::vector<float> v(130);
  for (size_t k = 0; k < v.size(); ++k) v[k] = 0.5f * static_cast<float>(k) - 3.0f;
  auto in_order = [](int32_t n) {
    std::vector<int32_t> l(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) l[static_cast<size_t>(k)] = k + 1;
    return l;
  };
  std::vector<std::vector<int32_t>> lists = {in_order(1),  in_order(18),  in_order(46),
                                             in_order(68), in_order(129), {1, 2, 4},
                                             {2, 3, 4},    {5, 5, 5},     {3, 2, 1}};
  std::vector<int32_t> late = in_order(68);
  late[66] = 3;  // leaves the order near the end, in the second block
  lists.push_back(late);
  std::vector<int32_t> reversed = in_order(100);
  std::reverse(reversed.begin(), reversed.end());
  lists.push_back(reversed);
  for (const std::vector<int32_t>& l : lists) {
    for (int32_t spare : {0, 3}) {  // the list array exactly as long, and longer
      const int32_t n = static_cast<int32_t>(l.size());
      Array<int32_t, 1> list;
      list.allocate(n + spare);
      for (int32_t k = 1; k <= n; ++k) list(k) = l[static_cast<size_t>(k - 1)];
      std::string got, want;
      {
        FormatWrite w(got, "(8F10.3)");
        tables::selected_values(w, v.data(), list, n);
        w.close();
      }
      {
        FormatWrite w(want, "(8F10.3)");
        for (int32_t k : l) w << v[static_cast<size_t>(k)];
        w.close();
      }
      EXPECT_EQ(got, want) << "list of " << n << " starting " << l[0] << ", spare " << spare;
    }
  }
}

}  // namespace
}  // namespace kavo
