// Header blocks of the output files and the column-position files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "output/output.h"
#include "output/output_setup.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::file_lines;
using test::lines_of;

// A model state with the program title, a one-line project title and every column selected.
void setup() {
  test::Counts c;
  c.mhru = 2;
  c.mpdb = 5;
  c.mpst = 4;
  test::fresh_parm(c);
  test::set_titles();
  test::select_all();
}

// Label cell k of a heading line whose key headings take `key` columns and whose labels are
// `width` wide.
std::string label(const std::string& line, size_t key, size_t width, size_t k) {
  return line.substr(key + width * (k - 1), width);
}

// The 6 lines of every header block: "1", the banner and the title block; a table heading
// follows after two empty lines.
void expect_header_block(const std::vector<std::string>& lines, bool heading = true) {
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[0], "1");
  EXPECT_EQ(lines[1], test::kBannerLine);
  EXPECT_EQ(lines[1].size(), 127u);
  EXPECT_EQ(lines[2], "");
  // Three title lines of 80 characters from column 5, blank pieces included.
  EXPECT_EQ(lines[3], "    " + fixed_width("Little Creek test basin", 80));
  EXPECT_EQ(lines[4], std::string(84, ' '));
  EXPECT_EQ(lines[5], std::string(84, ' '));
  if (!heading) return;
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "");
}

// A table file's header block and heading line: the key headings `keys`, then `labels` label
// cells of `width` columns.
void expect_table_heading(const std::vector<std::string>& lines, const std::string& keys,
                          size_t width, size_t labels) {
  ASSERT_EQ(lines.size(), 9u);
  expect_header_block(lines);
  EXPECT_EQ(lines[8].substr(0, keys.size()), keys);
  ASSERT_EQ(lines[8].size(), keys.size() + width * labels);
}

TEST(Headout, HruHeaderAndPositionsOfTheFullTable) {
  test::ScratchDir dir;
  setup();
  test::open_outputs();
  headout();
  std::vector<std::string> hru = file_lines(dir, "output.hru");
  ASSERT_NO_FATAL_FAILURE(
      expect_table_heading(hru, "LULC HRU      GIS  SUB  MGT  MON   AREAkm2", 10, 68));
  const std::string& h = hru[8];
  EXPECT_EQ(label(h, 42, 10, 1), "  PRECIPmm");  // columns 43-52
  EXPECT_EQ(label(h, 42, 10, 17), "SURQ_GENmm");
  EXPECT_EQ(label(h, 42, 10, 65), "       LAI");
  EXPECT_EQ(label(h, 42, 10, 68), "  BACTLPct");  // columns 713-722

  std::vector<std::string> pos = lines_of(dir.read("hru.dat"));
  ASSERT_EQ(pos.size(), 68u);
  EXPECT_EQ(pos[0], "  PRECIPmm                43      10");
  EXPECT_EQ(pos[9], " GW_RCHGmm               133      10");
  EXPECT_EQ(pos[67], "  BACTLPct               713      10");
  for (size_t k = 1; k <= 68; ++k) {
    EXPECT_EQ(pos[k - 1].substr(0, 10), label(h, 42, 10, k)) << k;
    EXPECT_EQ(std::stoi(pos[k - 1].substr(24, 4)), 43 + 10 * static_cast<int>(k - 1)) << k;
  }
}

// A selection prints its labels side by side; the position file still gives each label the
// column it has in the full table.
TEST(Headout, SelectedColumnsKeepTheirFullTablePositions) {
  test::ScratchDir dir;
  setup();
  parm.itots = 2;
  parm.ipdvas(1) = 5;
  parm.ipdvas(2) = 10;
  parm.itotb = 2;
  parm.ipdvab(1) = 9;
  parm.ipdvab(2) = 10;
  parm.itotr = 1;
  parm.ipdvar(1) = 6;
  test::open_outputs();
  headout();
  std::vector<std::string> hru = file_lines(dir, "output.hru");
  ASSERT_EQ(hru.size(), 9u);
  EXPECT_EQ(hru[8], "LULC HRU      GIS  SUB  MGT  MON   AREAkm2     PETmm GW_RCHGmm");
  EXPECT_EQ(lines_of(dir.read("hru.dat")),
            (std::vector<std::string>{"     PETmm                83      10",
                                      " GW_RCHGmm               133      10"}));
  EXPECT_EQ(lines_of(dir.read("output.sub")).at(8),
            "       SUB      GIS  MON   AREAkm2    WYLDmm  SYLDt/ha");
  EXPECT_EQ(lines_of(dir.read("sub.dat")),
            (std::vector<std::string>{"    WYLDmm               115      10",
                                      "  SYLDt/ha               125      10"}));
  EXPECT_EQ(lines_of(dir.read("output.rch")).at(8),
            "       RCH      GIS   MON     AREAkm2 SED_OUTtons");
  EXPECT_EQ(lines_of(dir.read("rch.dat")),
            (std::vector<std::string>{" SED_OUTtons              98      12"}));
  EXPECT_EQ(lines_of(dir.read("rsv.dat")).size(), 18u);  // whatever the lists hold
}

TEST(Headout, SubbasinReachReservoirAndImpoundmentHeaders) {
  test::ScratchDir dir;
  setup();
  test::open_outputs();
  headout();
  units().close_all();

  std::vector<std::string> sub = lines_of(dir.read("output.sub"));
  ASSERT_NO_FATAL_FAILURE(expect_table_heading(sub, "       SUB      GIS  MON   AREAkm2", 10, 18));
  EXPECT_EQ(label(sub[8], 34, 10, 16), " LAT Q(mm)");
  EXPECT_EQ(label(sub[8], 34, 10, 17), "LATNO3kg/h");
  std::vector<std::string> sdat = lines_of(dir.read("sub.dat"));
  ASSERT_EQ(sdat.size(), 18u);
  EXPECT_EQ(sdat[0], "  PRECIPmm                35      10");
  EXPECT_EQ(sdat[17], "GWNO3kg/ha               205      10");

  std::vector<std::string> rch = lines_of(dir.read("output.rch"));
  ASSERT_NO_FATAL_FAILURE(
      expect_table_heading(rch, "       RCH      GIS   MON     AREAkm2", 12, 42));
  EXPECT_EQ(label(rch[8], 37, 12, 1), "  FLOW_INcms");
  EXPECT_EQ(label(rch[8], 37, 12, 42), "  CMETAL#3kg");
  std::vector<std::string> rdat = lines_of(dir.read("rch.dat"));
  ASSERT_EQ(rdat.size(), 42u);
  EXPECT_EQ(rdat[0], "  FLOW_INcms              38      12");
  EXPECT_EQ(rdat[41], "  CMETAL#3kg             530      12");

  std::vector<std::string> rsv = lines_of(dir.read("output.rsv"));
  ASSERT_NO_FATAL_FAILURE(expect_table_heading(rsv, "           RES  MON", 12, 41));
  EXPECT_EQ(label(rsv[8], 19, 12, 1), "    VOLUMEm3");  // columns 20-31
  EXPECT_EQ(label(rsv[8], 19, 12, 30), "SECCHIDEPTHm");
  EXPECT_EQ(label(rsv[8], 19, 12, 41), "PSTCNCBmg/m3");
  // Labels 2 to 19 with the start columns of the reach table's rule.
  std::vector<std::string> vdat = lines_of(dir.read("rsv.dat"));
  ASSERT_EQ(vdat.size(), 18u);
  EXPECT_EQ(vdat[0], "  FLOW_INcms              38      12");
  EXPECT_EQ(vdat[16], "  RES_NO3ppm             230      12");
  EXPECT_EQ(vdat[17], "    NO2_INkg             242      12");

  std::vector<std::string> wtr = lines_of(dir.read("output.wtr"));
  ASSERT_NO_FATAL_FAILURE(
      expect_table_heading(wtr, "LULC HRU      GIS  SUB  MGT  MON   AREAkm2", 10, 40));
  EXPECT_EQ(label(wtr[8], 42, 10, 1), "  PNDPCPmm");
  EXPECT_EQ(label(wtr[8], 42, 10, 8), " PNDVOLm^3");
  EXPECT_EQ(label(wtr[8], 42, 10, 40), " SOIL_ETmm");

  EXPECT_EQ(dir.read("output.pst"), "");  // iprp 0
  for (const char* f : {"output2.hru", "output2.rch", "output2.rsv"})
    EXPECT_EQ(dir.read(f), "") << f;
}

TEST(Headout, ProjectRunCopiesTheHeadersOfTheSecondScenarioFiles) {
  test::ScratchDir dir;
  setup();
  parm.isproj = 1;
  test::open_outputs(true);
  headout();
  units().close_all();
  for (auto [first, second] : {std::pair{"output.hru", "output2.hru"},
                               {"output.rch", "output2.rch"},
                               {"output.rsv", "output2.rsv"}}) {
    EXPECT_NE(dir.read(first), "");
    EXPECT_EQ(dir.read(second), dir.read(first)) << second;
  }
}

TEST(Headout, PesticideHeadingHasOnePairOfColumnsPerPesticide) {
  test::ScratchDir dir;
  setup();
  parm.iprp = 1;
  parm.npmx = 3;
  const int32_t numbers[] = {4, 1, 5};
  const char* names[] = {"ATRAZINE", "2,4-D AMINE SALT+", "GLYPHOSATE"};
  for (int32_t k = 1; k <= 3; ++k) {
    parm.npno(k) = numbers[k - 1];
    parm.pname(numbers[k - 1]) = fixed_width(names[k - 1], 17);
  }
  test::open_outputs();
  headout();
  std::vector<std::string> pst = file_lines(dir, "output.pst");
  ASSERT_EQ(pst.size(), 11u);
  expect_header_block(pst, false);
  EXPECT_EQ(pst[6], "Pesticide loadings to main channel by HRU");
  EXPECT_EQ(pst[7], "");
  const std::string gap(13, ' ');
  EXPECT_EQ(pst[8], "Pesticide #" + gap + "  4 " + gap + "  4 " + gap + "  1 " + gap + "  1 " +
                        gap + "  5 " + gap + "  5");
  EXPECT_EQ(pst[9],
            "Pesticide name:      ATRAZINE         ATRAZINE         2,4-D AMINE SALT 2,4-D AMINE "
            "SALT GLYPHOSATE       GLYPHOSATE      ");  // each name in 16 characters
  const std::string pair = "SOLUBLE mg       SORBED mg";
  const std::string sep(8, ' ');
  EXPECT_EQ(pst[10], "  HRU YEAR MON" + std::string(7, ' ') + pair + sep + pair + sep + pair);
}

// Without a pesticide in use the heading keeps its texts as they stand, the blanks that end
// "Pesticide name:      " included.
TEST(Headout, PesticideHeadingWithoutPesticides) {
  test::ScratchDir dir;
  setup();
  parm.iprp = 1;
  parm.npmx = 0;
  test::open_outputs();
  headout();
  std::vector<std::string> pst = file_lines(dir, "output.pst");
  ASSERT_EQ(pst.size(), 11u);
  EXPECT_EQ(pst[8], "Pesticide #");
  EXPECT_EQ(pst[9], "Pesticide name:      ");
  EXPECT_EQ(pst[10], "  HRU YEAR MON");
}

// A date and time in the stamp print as month/day/year and hour:minute:second.
TEST(Headout, BannerPrintsTheStampInItsOrder) {
  test::ScratchDir dir;
  setup();
  const int32_t stamp[] = {2024, 5, 17, 60, 13, 4, 9, 250};
  for (int32_t k = 1; k <= 8; ++k) parm.values(k) = stamp[k - 1];
  test::open_outputs();
  headout();
  std::vector<std::string> sub = file_lines(dir, "output.sub");
  ASSERT_GE(sub.size(), 2u);
  EXPECT_EQ(sub[1].size(), 127u);
  EXPECT_EQ(sub[1].substr(104), " 5/17/2024     13: 4: 9");
}

// A calibration re-run writes every header again from the first line of its reopened file.
TEST(Headout, ReRunWritesTheSameHeadersAgain) {
  test::ScratchDir dir;
  setup();
  test::open_outputs();
  headout();
  units().close_all();
  const std::string hru = dir.read("output.hru"), pos = dir.read("hru.dat");
  parm.heds.fill(std::string(13, ' '));
  test::open_outputs();
  headout();
  units().close_all();
  EXPECT_EQ(dir.read("output.hru"), hru);
  EXPECT_EQ(dir.read("hru.dat"), pos);
}

}  // namespace
}  // namespace kavo
