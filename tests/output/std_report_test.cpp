// The standard report's own sections: the yearly heading, the closing summary from filled
// average-annual values, the pesticide summary and the end-of-run balances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "common/units.h"
#include "helpers/units.h"
#include "output/output.h"
#include "output/output_setup.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::file_lines;

// Three HRUs in one subbasin, four crop slots, two pesticides (database numbers up to 1000);
// the program title and a one-line project title; the standard reports open.
void setup() {
  test::Counts c;
  c.mhru = 3;
  c.mnr = 3;
  c.mcr = 4;
  c.mcrdb = 2;
  c.mpdb = 1000;
  c.mpst = 3;
  test::fresh_parm(c);
  test::set_titles();
  parm.nhru = 3;
  parm.iscen = 1;
  units().open(kOutputStdUnit, "output.std", FileMode::write);
  units().open(kOutput2StdUnit, "output2.std", FileMode::write);
}

// The report banner and title block that open each section: the format stops at its first
// date field, so the banner line is the program title alone, in its 80 characters; the three
// title lines of 80 characters from column 5.
const std::vector<std::string> kBanner = {"1",
                                          "    " + fixed_width("KAVO  May '02 VERSION2003", 80),
                                          "",
                                          "    " + fixed_width("Little Creek test basin", 80),
                                          std::string(84, ' '),
                                          std::string(84, ' ')};

// The index of the line equal to `text` (the size when there is none).
size_t index_of(const std::vector<std::string>& lines, const std::string& text) {
  for (size_t k = 0; k < lines.size(); ++k)
    if (lines[k] == text) return k;
  return lines.size();
}

std::vector<std::string> slice(const std::vector<std::string>& lines, size_t from, size_t n) {
  EXPECT_LE(from + n, lines.size());
  if (from + n > lines.size()) return {};
  return std::vector<std::string>(lines.begin() + static_cast<long>(from),
                                  lines.begin() + static_cast<long>(from + n));
}

// ---- the yearly heading

// Banner, title, the year of the run with an empty line, and the three heading lines with
// their labels at the columns of the basin lines; to the report of the run by scenario.
TEST(StdReport, YearlyHeadingByScenario) {
  const struct {
    int32_t iscen, isproj;
    size_t std_lines, std2_lines;
  } cases[] = {{1, 0, 11, 0}, {1, 1, 11, 0}, {2, 1, 0, 11}, {2, 0, 0, 0}};
  for (const auto& c : cases) {
    test::ScratchDir dir;
    setup();
    parm.iscen = c.iscen;
    parm.isproj = c.isproj;
    parm.curyr = 3;
    std3();
    const auto std = file_lines(dir, "output.std");
    const auto std2 = file_lines(dir, "output2.std");
    EXPECT_EQ(std.size(), c.std_lines) << c.iscen << c.isproj;
    EXPECT_EQ(std2.size(), c.std2_lines) << c.iscen << c.isproj;
    const auto& lines = c.std_lines > 0 ? std : std2;
    if (lines.size() != 11) continue;
    EXPECT_EQ(slice(lines, 0, 6), kBanner);
    EXPECT_EQ(lines[6], "Annual Summary for Watershed in year    3 of simulation");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8].substr(0, 5), " UNIT");
    EXPECT_EQ(lines[8].substr(35, 5), "PERCO");
    EXPECT_EQ(lines[8].substr(126), "P       P");
    EXPECT_EQ(lines[9].substr(8, 4), "PREC");
    EXPECT_EQ(lines[9].substr(128), "ORGANIC");
    EXPECT_EQ(lines[10].substr(76, 6), "(t/ha)");
    EXPECT_EQ(lines[10].substr(84), "-----------------(kg nutrient/ha)------------------");
  }
}

// ---- the closing summary

// HRU 1: two rotation years of CORN; HRU 2: no crop, irrigated, a long soil name; HRU 3: one
// rotation year of an empty slot, irrigated with 0.0001 mm a year.
void fill_hrus() {
  parm.cpnm(1) = "CORN";
  parm.nrot(1) = 2;
  parm.nrot(3) = 1;
  parm.idplt(1, 1, 1) = 1;
  for (int32_t k = 1; k <= 2; ++k)
    for (int32_t c = 1; c <= 4; ++c) {
      parm.yldn(k, c, 1) = 1000.0f * static_cast<float>(k) + static_cast<float>(c);
      parm.bio_aahv(k, c, 1) = 5000.0f + static_cast<float>(c);
    }
  parm.aairr(2) = 25.5f;
  parm.irn(2) = 3;
  parm.aairr(3) = 0.0001f;
  parm.irn(3) = 1;
  parm.hru_sub(2) = 1;
  parm.hru_km(2) = 1.5f;
  parm.snam(2) = fixed_width("VERYLONGSOILNAME", 16);
  parm.cn2(2) = 70.0f;
  parm.sol_sumfc(2) = 131.0f;
  parm.usle_ls(2) = 2.44f;
  parm.sumix(2) = 0.4f;
  const float rows[][2] = {{22, 25.5f}, {28, 10.0f}, {29, 2.0f},  {1, 800.0f},
                           {4, 100.0f}, {5, 10.0f},  {6, 20.0f},  {12, 500.0f},
                           {14, 1.5f},  {37, 0.5f},  {38, 0.25f}, {35, 3.0f}};
  for (const auto& r : rows) parm.hruaao(static_cast<int32_t>(r[0]), 2) = r[1];
  parm.bio_aams(2) = 4.5f;
  parm.yldaa(2) = 2.25f;
}

// Irrigation (the HRU at 0.0001 mm left out), crops (three of the four slots, the end-of-run
// land cover on every rotation line, "NOCR" for an empty slot), the HRU statistics with their
// sums of rows, and the climatology month by month.
TEST(StdReport, ClosingSummaryTables) {
  test::ScratchDir dir;
  setup();
  fill_hrus();
  for (int32_t c = 1; c <= 8; ++c) parm.wshd_aamon(7, c) = static_cast<float>(c) + 0.25f;
  stdaa();
  const auto s = file_lines(dir, "output.std");

  EXPECT_EQ(slice(s, 0, 6), kBanner);
  EXPECT_EQ(s[6], "    FINAL VALUES");
  EXPECT_EQ(s[7], "");
  EXPECT_EQ(slice(s, 8, 8),
            (std::vector<std::string>{"", "", "                    IRRIGATION - AVE. ANNUAL",
                                      "             HRU          NO.OF            VOLUME",
                                      "             NO.       APPLICATIONS      APPLIED(MM)", "",
                                      "                2            3               25.500", "1"}));

  const size_t crop = index_of(s, "                                         Average Crop Values");
  ASSERT_LT(crop, s.size());
  EXPECT_EQ(slice(s, crop - 6, 6), kBanner);
  EXPECT_EQ(slice(s, crop + 4, 4),
            (std::vector<std::string>{
                "",
                " CORN  HRU      1 Rot   1  1001.0    5001.0    1002.0    5002.0    1003.0    "
                "5003.0",
                " CORN  HRU      1 Rot   2  2001.0    5001.0    2002.0    5002.0    2003.0    "
                "5003.0",
                " NOCR  HRU      3 Rot   1     0.0       0.0       0.0       0.0       0.0       "
                "0.0"}));
  EXPECT_EQ(s[crop + 8], "");

  const size_t stats = index_of(s, "    HRU STATISTICS");
  ASSERT_LT(stats, s.size());
  EXPECT_EQ(s[stats + 2], "                AVE ANNUAL VALUES");
  EXPECT_EQ(s[stats + 4].substr(0, 30), " HRU  SUB CPMN SOIL    AREAkm2");
  EXPECT_EQ(s[stats + 6],
            "     2   1 NOCRVERYLONG.150E+01   70.00  131.00    2.44   25.50   10.00    2.00    "
            "0.40  800.00  100.00   30.00  500.00    1.50    0.75    3.00    4.50    2.25");
  EXPECT_EQ(s[stats + 5].substr(0, 14), "     1   0 COR");

  const size_t month = index_of(s, "                AVE MONTHLY BASIN VALUES");
  ASSERT_LT(month, s.size());
  EXPECT_EQ(s[month + 3 + 7],
            "    7     1.25     2.25     3.25     4.25     5.25     6.25     7.25     8.25");
  EXPECT_EQ(s[month + 3 + 12],
            "   12     0.00     0.00     0.00     0.00     0.00     0.00     0.00     0.00");
  EXPECT_EQ(s[month + 3 + 13], "");
  EXPECT_EQ(s[month + 3 + 14], "     AVE ANNUAL BASIN STRESS DAYS");
}

// No irrigation anywhere: no irrigation table; the crop heading follows the final-values line.
// No HRU with a rotation: the crop heading with no lines under it.
TEST(StdReport, NoIrrigationAndNoRotation) {
  test::ScratchDir dir;
  setup();
  stdaa();
  const auto s = file_lines(dir, "output.std");
  ASSERT_GT(s.size(), 20u);
  EXPECT_EQ(s[7], "");
  EXPECT_EQ(slice(s, 8, 6), kBanner);
  EXPECT_EQ(s[14], "                                         Average Crop Values");
  EXPECT_EQ(s[18], "");
  EXPECT_EQ(s[19], "");
  EXPECT_EQ(s[20], "    HRU STATISTICS");
}

// The water-balance block item by item (item k of the basin record holding k, reservoir
// value k holding 200 + k), the yield losses, the pothole lines only with a pothole HRU.
TEST(StdReport, WaterBalanceBlock) {
  for (int32_t pothole : {0, 2}) {
    test::ScratchDir dir;
    setup();
    for (int32_t k = 1; k <= 112; ++k) parm.wshdaao(k) = static_cast<float>(k);
    for (int32_t k = 1; k <= 7; ++k) parm.resdata(k) = 200.0f + static_cast<float>(k);
    parm.ipot(2) = pothole;
    parm.spadyo = 1.5f;
    parm.spadyev = 2.5f;
    parm.spadysp = 3.5f;
    parm.spadyrfv = 4.5f;
    stdaa();
    const auto s = file_lines(dir, "output.std");
    const size_t at = index_of(s, "         AVE ANNUAL BASIN VALUES");
    ASSERT_LT(at, s.size());
    EXPECT_EQ(slice(s, at - 6, 6), kBanner);
    const std::vector<std::string> block = {
        "         AVE ANNUAL BASIN VALUES",
        "",
        "              PRECIP =      1.0 MM",
        "              SNOW FALL =   39.00 MM",
        "              SNOW MELT =    36.00 MM",
        "              SUBLIMATION =    37.00 MM",
        "              SURFACE RUNOFF Q =     3.00 MM",
        "              LATERAL SOIL Q =    4.00 MM",
        "              TILE Q =   109.00 MM",
        "              GROUNDWATER (SHAL AQ) Q =   104.00 MM",
        "              REVAP (SHAL AQ => SOIL/PLANTS) =  105.00 MM",
        "              DEEP AQ RECHARGE =   106.00 MM",
        "              TOTAL AQ RECHARGE =  107.00 MM",
        "              TOTAL WATER YLD =     6.00 MM",
        "              PERCOLATION OUT OF SOIL =    5.00 MM",
        "              ET =      7.0 MM",
        "              PET =    108.0MM",
        "              TRANSMISSION LOSSES =    38.00 MM",
        "              TOTAL SEDIMENT LOADING =    12.000 T/HA",
        "              POND BUDGET",
        "                   EVAPORATION =   19.000 MM",
        "                   SEEPAGE =   20.000 MM",
        "                   RAINFALL ON POOL =  21.000 MM",
        "                   INFLOW",
        "                        WATER =   22.000 MM",
        "                        SEDIMENT =   13.000 T/HA",
        "                   OUTFLOW",
        "                        WATER =   23.000 MM",
        "                        SEDIMENT =   14.000 T/HA",
        "              RESERVOIR BUDGET",
        "                   EVAPORATION =  201.000 MM",
        "                   SEEPAGE =  202.000 MM",
        "                   RAINFALL ON RESERVOIR =  203.000 MM",
        "                   INFLOW",
        "                        WATER =  204.000 MM",
        "                        SEDIMENT =  205.000 T/HA",
        "                   OUTFLOW",
        "                        WATER =  206.000 MM",
        "                        SEDIMENT =  207.000 T/HA",
        "              YIELD LOSS FROM PONDS",
        "                   WATER =  33.000 MM",
        "                   SEDIMENT =  15.000 T/HA",
        "              YIELD LOSS FROM RESERVOIRS",
        "                   WATER =  34.000 MM",
        "                   SEDIMENT =  11.000 T/HA"};
    EXPECT_EQ(slice(s, at, block.size()), block);
    const std::vector<std::string> potholes = {
        "              OUTFLOW FROM IMPOUNDED WATER =     1.500 (MM)",
        "              EVAPORATION FROM IMPOUNDED WATER =     2.500 (MM)",
        "              SEEPAGE INTO SOIL FROM IMPOUNDED WATER =    3.500 (MM)",
        "              RAINFALL ON IMPOUNDED WATER =    4.500 (MM)"};
    const size_t after = at + block.size();
    if (pothole > 0) {
      EXPECT_EQ(slice(s, after, 4), potholes);
      EXPECT_EQ(s[after + 4], "1");
    } else {
      EXPECT_EQ(s[after], "1");
    }
  }
}

// The nutrient and bacteria blocks: labels, fields (soil stocks F10.3), values in order.
TEST(StdReport, NutrientAndBacteriaBlocks) {
  test::ScratchDir dir;
  setup();
  for (int32_t k = 1; k <= 112; ++k) parm.wshdaao(k) = static_cast<float>(k);
  parm.wshd_plch = 0.125f;
  parm.wshd_pup = 5.5f;
  parm.wshd_pal = -0.25f;
  parm.basno3i = 79.252f;
  parm.basorgnf = 14733.9f;
  parm.sno3up = 2.188f;
  parm.sdiegropq = 12.34f;
  parm.sbactlchlp = -7.0f;
  stdaa();
  const auto s = file_lines(dir, "output.std");
  const size_t at = index_of(s, "              AVE ANNUAL BASIN VALUES");
  ASSERT_LT(at, s.size());
  EXPECT_EQ(slice(s, at - 6, 6), kBanner);
  EXPECT_EQ(slice(s, at, 14),
            (std::vector<std::string>{"              AVE ANNUAL BASIN VALUES", "", "",
                                      "              NUTRIENTS",
                                      "                   ORGANIC N =    40.000 (KG/HA)",
                                      "                   ORGANIC P =    41.000 (KG/HA)",
                                      "                   NO3 YIELD (SQ) =    42.000 (KG/HA)",
                                      "                   NO3 YIELD (SSQ) =   45.000 (KG/HA)",
                                      "                   SOL P YIELD =   43.000 (KG/HA)",
                                      "                   NO3 LEACHED =    46.000 (KG/HA)",
                                      "                   P LEACHED =     0.125 (KG/HA)",
                                      "                   N UPTAKE =    44.000 (KG/HA)",
                                      "                   P UPTAKE =    5.500 (KG/HA)",
                                      "                   NO3 YIELD (GWQ) =   110.000 (KG/HA)"}));
  EXPECT_EQ(s[at + 14], "                   ACTIVE TO SOLUTION P FLOW =    -0.250 (KG/HA)");
  EXPECT_EQ(s[at + 14 + 6 + 5 + 1], "                   INITIAL NO3 IN SOIL =      79.252 (KG/HA)");
  EXPECT_EQ(s[at + 14 + 6 + 5 + 4], "                   FINAL ORG N IN SOIL =   14733.900 (KG/HA)");
  const size_t last = at + 14 + 6 + 5 + 18;
  EXPECT_EQ(s[last], "                   NO3 EVAP-LAYER 2 TO 1 =    2.188");
  EXPECT_EQ(s[last + 1], "");
  EXPECT_EQ(s[last + 2], "                   DIE-GRO P Q =      12.3 (No/HA)");
  EXPECT_EQ(s[last + 11], "                   BACT LP INCORP =     -7.0 (No/HA)");
  EXPECT_EQ(s[last + 12], "");
  EXPECT_EQ(s.size(), last + 13);
}

// The closing summary goes where the run's report goes: "output2.std" in a project's second
// scenario, nowhere in a later forecast cycle.
TEST(StdReport, ClosingSummaryByScenario) {
  const struct {
    int32_t iscen, isproj;
    bool std, std2;
  } cases[] = {{1, 0, true, false}, {2, 1, false, true}, {2, 0, false, false}};
  for (const auto& c : cases) {
    test::ScratchDir dir;
    setup();
    parm.iscen = c.iscen;
    parm.isproj = c.isproj;
    stdaa();
    EXPECT_EQ(file_lines(dir, "output.std").empty(), !c.std) << c.iscen << c.isproj;
    EXPECT_EQ(file_lines(dir, "output2.std").empty(), !c.std2) << c.iscen << c.isproj;
  }
}

// ---- the pesticide summary

// Two pesticides: the applied, decayed, leached and lateral-flow values turned from kg/ha into
// mg/ha in place, the runoff columns kept; the final plant and soil stores [mg/ha] over the
// HRUs with pesticides only, weighted by their shares of the watershed; a database number
// above 999 as asterisks, the name in 16 characters.
TEST(StdReport, PesticideBlocksInMgPerHa) {
  test::ScratchDir dir;
  setup();
  parm.npmx = 2;
  parm.npno(1) = 1;
  parm.npno(2) = 1000;
  parm.pname(1) = fixed_width("Atrazine", 17);
  parm.pname(1000) = fixed_width("Metolachlor-S 960", 17);
  parm.wshd_pstap(1) = 0.5f;
  parm.wshd_pstdg(1) = 0.125f;
  parm.wpstaao(1, 1) = 12.5f;
  parm.wpstaao(1, 2) = 3.25f;
  parm.wpstaao(1, 3) = 0.0009765625f;
  parm.wpstaao(1, 4) = 0.0005f;
  parm.wshd_pstap(2) = 2.0f;
  for (int32_t j = 1; j <= 3; ++j) {
    parm.hru_dafr(j) = j == 1 ? 0.25f : 0.375f;
    parm.sol_nly(j) = 2;
    parm.plt_pst(1, j) = 0.002f;
    parm.plt_pst(2, j) = 0.0078125f;
    parm.sol_pst(1, j, 1) = 0.001f;
    parm.sol_pst(1, j, 2) = 0.003f;
    parm.sol_pst(1, j, 3) = 1.0f;  // below the profile
  }
  parm.hrupest(1) = 1;
  parm.hrupest(3) = 1;  // HRU 2 holds pesticide but is not flagged
  pestw();

  EXPECT_FLOAT_EQ(parm.wshd_pstap(1), 500000.0f);
  EXPECT_FLOAT_EQ(parm.wpstaao(1, 1), 12.5f);
  EXPECT_FLOAT_EQ(parm.wpstaao(1, 3), 976.5625f);
  const auto s = file_lines(dir, "output.std");
  const std::vector<std::string> expected = {
      "",
      "AVERAGE ANNUAL PESTICIDE SUMMARY DATA, PESTICIDE #  1: Atrazine        ",
      "                   APPLIED =     500000.0000 mg/ha",
      "                   DECAYED =     125000.0000 mg/ha",
      "                   IN SURFACE RUNOFF ENTERING STREAM (DISSOLVED) =         12.5000 mg/ha",
      "                   IN SURFACE RUNOFF ENTERING STREAM (SORBED) =          3.2500 mg/ha",
      "                   LEACHED OUT OF SOIL PROFILE =        976.5625 mg/ha",
      "                   IN LATERAL FLOW ENTERING STREAM =        500.0000 mg/ha",
      "",
      "                   FINAL AMOUNT OF PESTICIDE ON PLANT =       1250.0000 mg/ha",
      "                   FINAL AMOUNT OF PESTICIDE IN GROUND =       2500.0000 mg/ha",
      "",
      "AVERAGE ANNUAL PESTICIDE SUMMARY DATA, PESTICIDE #***: Metolachlor-S 96",
      "                   APPLIED =    2000000.0000 mg/ha",
      "                   DECAYED =          0.0000 mg/ha",
      "                   IN SURFACE RUNOFF ENTERING STREAM (DISSOLVED) =          0.0000 mg/ha",
      "                   IN SURFACE RUNOFF ENTERING STREAM (SORBED) =          0.0000 mg/ha",
      "                   LEACHED OUT OF SOIL PROFILE =          0.0000 mg/ha",
      "                   IN LATERAL FLOW ENTERING STREAM =          0.0000 mg/ha",
      "",
      "                   FINAL AMOUNT OF PESTICIDE ON PLANT =       4882.8125 mg/ha",
      "                   FINAL AMOUNT OF PESTICIDE IN GROUND =          0.0000 mg/ha"};
  EXPECT_EQ(s, expected);
}

// No pesticide in use: nothing. A later forecast cycle: nothing written; a project's second
// scenario: to "output2.std".
TEST(StdReport, PesticideSummaryByScenario) {
  {
    test::ScratchDir dir;
    setup();
    parm.npmx = 0;
    pestw();
    EXPECT_TRUE(file_lines(dir, "output.std").empty());
  }
  const struct {
    int32_t iscen, isproj;
    size_t std, std2;
  } cases[] = {{2, 0, 0, 0}, {2, 1, 0, 11}};
  for (const auto& c : cases) {
    test::ScratchDir dir;
    setup();
    parm.iscen = c.iscen;
    parm.isproj = c.isproj;
    parm.npmx = 1;
    parm.npno(1) = 1;
    pestw();
    EXPECT_EQ(file_lines(dir, "output.std").size(), c.std) << c.isproj;
    EXPECT_EQ(file_lines(dir, "output2.std").size(), c.std2) << c.isproj;
  }
}

// ---- the end-of-run balances

// Pond balance over the area draining into ponds: (1000 - (10 + 20 + 30) + (5 + 100) - 500 m3)
// x 0.1 / 10 ha = 5.45 mm, sediment (2 + 3 - 1 - 500 x 0.002 t) / 10 ha = 0.3 t/ha; no
// reservoir area, no reservoir balance; the final soil water [mm] area-weighted; nothing
// written.
TEST(StdReport, FinalBalanceWritesNothing) {
  test::ScratchDir dir;
  setup();
  parm.da_km = 4.0f;
  parm.hru_km(1) = 1.0f;
  parm.hru_km(2) = 3.0f;
  parm.sol_sw(1) = 100.0f;
  parm.sol_sw(2) = 200.0f;
  parm.wshd_pndha = 10.0f;
  parm.wshd_pndv = 1000.0f;
  parm.wshd_pndsed = 2.0f;
  const float a[][2] = {{19, 10.0f},  {20, 20.0f}, {23, 30.0f}, {21, 5.0f},
                        {22, 100.0f}, {13, 3.0f},  {14, 1.0f}};
  for (const auto& v : a) parm.wshdaao(static_cast<int32_t>(v[0])) = v[1];
  parm.pnd_vol(1) = 500.0f;
  parm.pnd_sed(1) = 0.002f;
  parm.wshd_resv = 7.0f;
  parm.wshd_resha = 0.0001f;
  finalbal();
  EXPECT_FLOAT_EQ(parm.wshd_pndv, 5.45f);
  EXPECT_FLOAT_EQ(parm.wshd_pndsed, 0.3f);
  EXPECT_EQ(parm.wshd_resv, 7.0f);
  EXPECT_FLOAT_EQ(parm.wshd_sw, 175.0f);
  EXPECT_TRUE(file_lines(dir, "output.std").empty());
}

}  // namespace
}  // namespace kavo
