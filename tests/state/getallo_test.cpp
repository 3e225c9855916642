// The count pass: counts of the fixture basins, floors, time steps, the configuration rules,
// the HRU file pre-scan, bad input, and the re-run check against the allocated extents.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/units.h"
#include "state/parm.h"
#include "state/state.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// The path carries no slash of its own at the end, because Basin adds one before the name of the
// fixture.
const std::string kFixtures = KAVO_FIXTURES;

// A scratch copy of a fixture folder and a fresh, unallocated model state.
struct Basin {
  test::ScratchDir dir;
  // The fixture is copied first and then the global parm is replaced by a default one, so counts
  // and arrays of an earlier Basin do not leak into the next. Because parm is shared, a second
  // Basin in the same test also wipes the first one's counts: check those before making it.
  explicit Basin(const std::string& fixture) {
    dir.copy_from(kFixtures + "/" + fixture);
    parm = Parm();
  }
  // Replaces line n (1-based) of a file of the folder.
  void set_line(const std::string& file, int n, const std::string& text) const {
    // The file is read whole before it is written back. An n beyond the last line changes nothing
    // and raises no error, so a test must name a line the fixture has. Replacing a line by an
    // empty text keeps the line itself, so the numbers of the lines after it stay the same.
    std::istringstream in(dir.read(file));
    std::string out, line;
    for (int k = 1; std::getline(in, line); ++k) out += (k == n ? text : line) + "\n";
    dir.write(file, out);
  }
};

// Takes a plain function pointer, so both getallo and getallo2 can be passed. The text is copied
// into a string within the return statement, while the error object still exists.
std::string message_of(void (*pass)()) {
  return test::input_error_of(pass).what();
}

// A command line: columns 1-10 label, then code, slot and numbers in 6-column fields.
std::string cmd(int code, int slot, int num1 = 0) {
  // The ten characters of the label put the code in columns 11-16, the slot in 17-22 and num1 in
  // 23-28. %6d is only a minimum width: 999999 still fits its field, but a seventh digit would
  // push the later fields to the right.
  char buf[64];
  std::snprintf(buf, sizeof buf, "command   %6d%6d%6d", code, slot, num1);
  return buf;
}
// The line that follows a command and names its file: ten blanks, so the name starts in column 11.
std::string names(const std::string& a) {
  return std::string(10, ' ') + a;
}

TEST(Getallo, WorkedBasinOfThreeSubbasins) {
  Basin b("count_basin");
  getallo();
  // Three subbasin commands of 4, 5 and 6 HRUs, two routes, an add and a save.
  EXPECT_EQ(parm.msub, 4);
  // One more than the number of route commands, as msub is one more than the number of subbasin
  // commands: 2 + 1 = 3 here and 3 + 1 = 4 above.
  EXPECT_EQ(parm.mch, 3);
  // The list holds no reservoir command, so this is the floor of 1. Unlike msub and mch nothing is
  // added to a real count: two reservoirs give 2 in CommandListRules.
  EXPECT_EQ(parm.mres, 1);
  // The plain sum 4 + 5 + 6, with nothing added.
  EXPECT_EQ(parm.mhru, 15);
  EXPECT_EQ(parm.mhyd, 8);  // slot 6 + 0 + 0 + 1 save + 1
  // Three subbasins, two routes, the add and the save make 7; the end line is counted as well. The
  // file name lines are not.
  EXPECT_EQ(parm.ncmdlines, 8);
  EXPECT_EQ(parm.mtran, 0);
  EXPECT_EQ(parm.nauto, 0);
  // The two-year rotation and the four-layer soil.
  EXPECT_EQ(parm.mnr, 3);
  // mcr is the busiest year's plantings plus 2, while mnr above is the rotation's years plus 1.
  // The cases of OperationGroupsPerRotationYear show how these counts grow from single operations.
  EXPECT_EQ(parm.mcr, 3);
  EXPECT_EQ(parm.mapp, 3);
  EXPECT_EQ(parm.mgr, 1);
  EXPECT_EQ(parm.mcut, 2);
  // Two more than the layers of the deepest soil: 4 + 2.
  EXPECT_EQ(parm.mlyr, 6);
  EXPECT_EQ(parm.mpst, 2);  // pesticide 12, in a management and a soil-chemistry file
  // The flags are indexed by the pesticide's database number, so their extent is mpdb, 15, and not
  // mpst, 2. The assertion ends the test on a wrong extent, before the loop below indexes up to
  // 15.
  ASSERT_EQ(parm.pstflg.extent(1), 15);
  for (int p = 1; p <= 15; ++p) EXPECT_EQ(parm.pstflg(p), p == 12 ? 1 : 0) << p;
  // Databases: plant records 1, 7, 3; tillage to 3; pesticides 1, 12, 15; fertiliser to 2;
  // urban types 1 and 4.
  EXPECT_EQ(parm.mcrdb, 7);
  // The largest record number counts, not the number of records: pesticides 1, 12 and 15 are three
  // records but give 15.
  EXPECT_EQ(parm.mtil, 3);
  EXPECT_EQ(parm.mpdb, 15);
  EXPECT_EQ(parm.mfdb, 2);
  EXPECT_EQ(parm.mudb, 4);
  // Floors of the record counts, years plus 2, a 60-minute step.
  EXPECT_EQ(parm.mrecc + parm.mrecd + parm.mrech + parm.mrecm + parm.mrecy, 5);
  // 3 simulated years + 2.
  EXPECT_EQ(parm.myr, 5);
  // 1440 minutes of a day / 60 + 1 = 25.
  EXPECT_EQ(parm.mstep, 25);
  // Two precipitation files, total 0 and gauges per file 0: the reader's default 2 x 10
  // gauges sizes the gauge arrays; the scalars stay as written.
  EXPECT_EQ(parm.mrg, 20);
  EXPECT_EQ(parm.nrgage, 2);
  EXPECT_EQ(parm.nrtot, 0);
  EXPECT_EQ(parm.nttot, 3);
  EXPECT_EQ(parm.title(1), "Coun");
  EXPECT_EQ(parm.title(21), "    ");
  // The pass must leave none of its units open. BadInputNamesFileAndLine checks the same after a
  // pass that ended in an error.
  for (int u = 1; u <= 11; ++u) EXPECT_FALSE(units().is_open(u)) << "unit " << u;
}

TEST(Getallo, MinimalConfigurationGivesEveryFloor) {
  Basin b("count_minimal");
  getallo();  // line 7 reads "  MINIMAL.FIG": opened as minimal.fig
  EXPECT_EQ(parm.msub, 1);
  EXPECT_EQ(parm.mch, 1);
  EXPECT_EQ(parm.mres, 1);
  EXPECT_EQ(parm.mhru, 1);
  // A slot below 1 counts as 1 before the closing + 1 is added, so a list with only an end line
  // gives 2.
  EXPECT_EQ(parm.mhyd, 2);
  EXPECT_EQ(parm.ncmdlines, 1);
  // No soil file is read, so 0 layers + 2.
  EXPECT_EQ(parm.mlyr, 2);
  for (int32_t c : {parm.mnr, parm.mcr, parm.mapp, parm.mgr, parm.mcut, parm.mpst}) EXPECT_EQ(c, 1);
  // Missing databases count 1.
  for (int32_t c : {parm.mcrdb, parm.mtil, parm.mpdb, parm.mfdb, parm.mudb}) EXPECT_EQ(c, 1);
  EXPECT_EQ(parm.pstflg.extent(1), 1);
  EXPECT_EQ(parm.myr, 12);
  EXPECT_EQ(parm.mstep, 2);
  EXPECT_EQ(parm.mrg, 1);  // every gauge total 0 or negative
}

TEST(Getallo, SubDailyStepsFromTheTimeStep) {
  // Integer division, then 1 more: 1440 / 7 = 205, giving 206. A step of 0 or below gives 2
  // without dividing by it, and 1441, longer than a day, gives 0 + 1 = 1.
  const std::vector<std::pair<int, int>> cases = {{60, 25}, {7, 206}, {0, 2}, {-5, 2}, {1441, 1}};
  for (const auto& [idt, mstep] : cases) {
    Basin b("count_minimal");
    b.set_line("file.cio", 15, "    " + std::to_string(idt) + "    | IDT");
    getallo();
    EXPECT_EQ(parm.mstep, mstep) << "idt " << idt;
  }
}

TEST(Getallo, GaugeArraysHoldTheDefaultedTotals) {
  struct Case {
    std::vector<int> lines;  // nrgage, nrtot, nrgfil, -, ntgage, nttot, ntgfil (lines 18-24)
    int mrg;
  };
  // mrg is the largest of the gauge totals and at least 1. A total of 0 or below is replaced by
  // files times gauges per file: in the third case temperature gives 3 x 2 = 6, and the written
  // precipitation total 7 is larger. The last case is 18 x 300 = 5400, the bound that
  // BadInputNamesFileAndLine exceeds by one.
  const std::vector<Case> cases = {
      {{2, 0, 0, 0, 0, 0, 0}, 20},   // precipitation default 2 x 10
      {{0, 0, 0, 0, 3, 0, 5}, 15},   // temperature default 3 x 5
      {{4, 7, 0, 0, 3, -1, 2}, 7},   // a total as written wins
      {{4, 7, 500, 0, 0, 0, 0}, 7},  // and its gauges per file size nothing
      {{0, 0, 0, 0, 0, 0, 0}, 1},
      {{18, 0, 300, 0, 0, 0, 0}, 5400},  // the most gauges the measured files can hold
  };
  for (const Case& c : cases) {
    Basin b("count_minimal");
    for (int k = 0; k < 7; ++k) {
      if (k != 3) b.set_line("file.cio", 18 + k, "  " + std::to_string(c.lines[k]));
    }
    getallo();
    EXPECT_EQ(parm.mrg, c.mrg);
  }
}

// Configuration variants, each a list of lines of minimal.fig.
TEST(Getallo, CommandListRules) {
  struct Case {
    const char* what;
    std::vector<std::string> fig;
    int mhyd, ncmdlines, msub, mch, mres, mtran, nauto, mrech, mrecm, mrecy, mrecd, mrecc;
  };
  // mhyd is the largest slot, at least 1, plus one for each transfer, save and calibration
  // command, plus 1: the transfer case gives 12 + 1 + 1 = 14. A line that ends the list still
  // counts in ncmdlines and with its slot, so the negative code with slot 4 gives 4 + 1 = 5. The
  // route with slot 40 behind it must stay unread, or mhyd would be 41 and mch 2. The comment's
  // slot 999999 would be refused on a command line, so that case also shows that comments are
  // skipped before the slot is checked.
  const std::vector<Case> cases = {
      {"comment with a large slot",
       {"*" + cmd(1, 999999).substr(1), cmd(0, 0)},
       2,
       1,
       1,
       1,
       1,
       0,
       0,
       1,
       1,
       1,
       1,
       1},
      {"an empty line ends the list",
       {cmd(5, 3), "", cmd(2, 40), names("x.rte")},
       4,
       2,
       1,
       1,
       1,
       0,
       0,
       1,
       1,
       1,
       1,
       1},
      {"a negative code ends the list",
       {cmd(5, 3), cmd(-1, 4), cmd(2, 40), names("x.rte")},
       5,
       2,
       1,
       1,
       1,
       0,
       0,
       1,
       1,
       1,
       1,
       1},
      {"codes 5, 12, 13, 15 and 17 raise only mhyd and take no name line",
       {cmd(17, 9), cmd(5, 3), cmd(12, 2), cmd(13, 1), cmd(15, 1), cmd(0, 0)},
       10,
       6,
       1,
       1,
       1,
       0,
       0,
       1,
       1,
       1,
       1,
       1},
      {"transfer counts and its slot field enters mhyd",
       {cmd(4, 12), cmd(0, 0)},
       14,
       2,
       1,
       1,
       1,
       1,
       0,
       1,
       1,
       1,
       1,
       1},
      {"reservoirs, records, saves and calibration records each take a name line",
       {cmd(3, 1, 1),    names("1.res"), cmd(3, 2, 2),      names("2.res"), cmd(6, 3, 1),
        names("h.dat"),  cmd(7, 4, 1),   names("m.dat"),    cmd(8, 5, 1),   names("y.dat"),
        cmd(10, 6, 1),   names("d.dat"), cmd(11, 7, 1),     names("c.dat"), cmd(11, 8, 2),
        names("c2.dat"), cmd(14, 8, 1),  names("conc.out"), cmd(16, 8, 1),  names("obs.dat"),
        cmd(0, 0)},
       8 + 1 + 0 + 1 + 1,
       11,
       1,
       1,
       2,
       0,
       1,
       1,
       1,
       1,
       1,
       2},
      // The end line's slot is counted too.
      {"end line slot", {cmd(0, 7)}, 8, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    Basin b("count_minimal");
    std::string fig;
    for (const auto& l : c.fig) fig += l + "\n";
    // The case's list replaces the fixture's whole configuration, while the other files of the
    // folder stay as copied.
    b.dir.write("minimal.fig", fig);
    getallo();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parm.mhyd, c.mhyd);
    EXPECT_EQ(parm.ncmdlines, c.ncmdlines);
    EXPECT_EQ(parm.msub, c.msub);
    EXPECT_EQ(parm.mch, c.mch);
    EXPECT_EQ(parm.mres, c.mres);
    EXPECT_EQ(parm.mtran, c.mtran);
    EXPECT_EQ(parm.nauto, c.nauto);
    EXPECT_EQ(parm.mrech, c.mrech);
    EXPECT_EQ(parm.mrecm, c.mrecm);
    EXPECT_EQ(parm.mrecy, c.mrecy);
    EXPECT_EQ(parm.mrecd, c.mrecd);
    EXPECT_EQ(parm.mrecc, c.mrecc);
  }
}

TEST(Getallo, DatabaseRecordNumbers) {
  // A plant record takes five lines, so the records numbered 0 and -4 are complete and are passed
  // over for their numbers alone. The record 999999999 has only two lines: it is dropped before
  // the bound of 9999 could refuse it.
  Basin b("count_basin");
  // A plant record cut short by the end of the file does not count, whatever its number, nor
  // do numbers of 0 or below; an empty tillage database counts 1.
  b.dir.write("crop.dat", b.dir.read("crop.dat") + "    0  NONE\n" + std::string(4, '\n') +
                              "   -4  NEG\n\n\n\n\n   999999999  CUT\n line 2\n");
  b.dir.write("till.dat", "");
  // A fertiliser record is a single line, so this one is complete and raises mfdb from 2 to 40.
  // The urban line below is only the start of a longer record and leaves mudb at 4.
  b.dir.write("fert.dat", b.dir.read("fert.dat") + "  40 last\n");
  b.dir.write("urban.dat", b.dir.read("urban.dat") + " 30 cut short by the end of the file\n");
  getallo();
  EXPECT_EQ(parm.mcrdb, 7);
  EXPECT_EQ(parm.mtil, 1);
  EXPECT_EQ(parm.mfdb, 40);
  EXPECT_EQ(parm.mudb, 4);

  // The largest plant number the arrays are sized to.
  Basin top("count_basin");
  top.set_line("crop.dat", 6, " 9999  CORN  4");
  getallo();
  EXPECT_EQ(parm.mcrdb, 9999);
}

// A one-subbasin basin in the minimal folder: HRU lines of the subbasin file, and the HRU files.
struct OneSubbasin : Basin {
  // specials must have three entries, one for each special HRU line, with an empty string for a
  // blank one; otherwise the regular lines do not start where the pass looks for them. hrutot is
  // written as given and is not checked against hrus. The soil and management files named in the
  // lines are left for the test to write before it calls getallo.
  OneSubbasin(const std::vector<std::string>& specials, const std::vector<std::string>& hrus,
              int hrutot)
      : Basin("count_minimal") {
    dir.write("minimal.fig", cmd(1, 1, 1) + "\n" + names("one.sub") + "\n" + cmd(0, 0) + "\n");
    std::string sub;
    for (int k = 1; k <= 52; ++k) sub += "subbasin line " + std::to_string(k) + "\n";
    sub += "   " + std::to_string(hrutot) + "    | HRUTOT\nHRU list\n";
    for (const auto& s : specials) sub += "special heading\n" + s + "\n";
    sub += "regular heading\n";
    for (const auto& h : hrus) sub += h + "\n";
    dir.write("one.sub", sub);
    // The number sits in the first three columns. 20 makes mpdb 20, so operations and chemistry
    // files may name pesticides up to 20, the largest number the cases below use.
    dir.write("pest.dat", " 20last pesticide\n");
  }
};

std::string hru_line(const std::string& mgt, const std::string& sol, const std::string& chm) {
  // Pads a name to its 13-column field; an empty name becomes a blank field. A name longer than 13
  // characters would make the unsigned difference wrap round to a huge length, so keep names
  // within the field.
  auto f = [](const std::string& s) { return s + std::string(13 - s.size(), ' '); };
  return f("a.hru") + f(mgt) + f(sol) + f(chm) + "a.gw";
}

std::string soil(const std::vector<std::string>& depths) {
  std::string s;
  for (int k = 1; k <= 7; ++k) s += "soil line " + std::to_string(k) + "\n";
  std::string d = " Depth                [mm]:";
  for (const auto& v : depths) d += std::string(12 - v.size(), ' ') + v;
  return s + d + "\n";
}

std::string management(int nrot, const std::vector<std::pair<int, int>>& ops) {
  std::string m;
  for (int k = 1; k <= 28; ++k) m += "management line " + std::to_string(k) + "\n";
  m += "   " + std::to_string(nrot) + "    | NROTATION\nOperation Schedule:\n";
  for (const auto& [code, i1] : ops) {
    char buf[40];
    // The code lands in columns 17-18 and the first integer field in columns 20-23.
    std::snprintf(buf, sizeof buf, "  1  1          %2d %4d", code, i1);
    // An end of year is written as an empty line, which reads as code 0; its i1 is not used.
    m += code == 0 ? std::string("\n") : std::string(buf) + "\n";
  }
  return m;
}

TEST(Hruallo, SoilLayerCounts) {
  // Each expected value is the counted layers + 2. In the first case 300 and 600 count, the 0.00
  // ends the profile, and the 900 behind it is not counted: 2 + 2 = 4.
  const std::vector<std::pair<std::vector<std::string>, int>> cases = {
      {{"300.00", "600.00", "0.00", "900.00"}, 4},  // 2 layers: the first shallow depth ends it
      {{}, 2},                                      // an empty depth line counts 0 layers
      {std::vector<std::string>(25, "100.0"), 27},
  };
  for (const auto& [depths, mlyr] : cases) {
    OneSubbasin b({"", "", ""}, {hru_line("m.mgt", "s.sol", "")}, 1);
    b.dir.write("s.sol", soil(depths));
    b.dir.write("m.mgt", management(0, {}));
    getallo();
    EXPECT_EQ(parm.mlyr, mlyr);
  }
}

TEST(Hruallo, OperationGroupsPerRotationYear) {
  struct Case {
    const char* what;
    int nrot;
    std::vector<std::pair<int, int>> ops;  // code, first integer field; code 0 ends a year
    int mnr, mcr, mapp, mgr, mcut, mpst;
  };
  // Counts are taken per year and the largest year wins. Grazing occurs once in the first year and
  // three times in the second, so mgr is 3 + 1 = 4, not 4 + 1. Three plantings give mcr 3 + 2 = 5.
  // mapp is the applications + 1 but not less than mcr, which is why the planting case has mapp 5
  // without one application. mpst is the number of different pesticides marked + 1, so pesticide
  // 20 applied twice gives 2.
  const std::vector<Case> cases = {
      {"nrot 0: no operation line is read", 0, {{99, 0}}, 1, 1, 1, 1, 1, 1},
      {"three plantings", 1, {{1, 0}, {1, 0}, {1, 0}, {0, 0}}, 2, 5, 5, 1, 1, 1},
      {"code 16 counts, 17 and negative codes do not",
       1,
       {{16, 0}, {16, 0}, {16, 0}, {17, 0}, {17, 0}, {17, 0}, {-3, 0}, {0, 0}},
       2,
       2,
       4,
       1,
       1,
       1},
      {"continuous pesticide marks and counts as an application",
       1,
       {{15, 20}, {15, 20}, {0, 0}},
       2,
       2,
       3,
       1,
       1,
       2},
      {"pesticide 0 counts but marks nothing", 1, {{4, 0}, {4, 0}, {0, 0}}, 2, 2, 3, 1, 1, 1},
      {"grazing and harvest only, the larger year counts",
       2,
       {{9, 0}, {7, 0}, {0, 0}, {9, 0}, {9, 0}, {9, 0}, {0, 0}},
       3,
       2,
       2,
       4,
       2,
       1},
      {"lines after the last end-of-year line are not read",
       1,
       {{0, 0}, {99, 0}, {1, 0}, {1, 0}},
       2,
       2,
       2,
       1,
       1,
       1},
  };
  for (const Case& c : cases) {
    OneSubbasin b({"", "", ""}, {hru_line("m.mgt", "s.sol", "")}, 1);
    b.dir.write("s.sol", soil({"100.0"}));
    std::string m = management(c.nrot, c.ops);
    // Finds the case by the start of its description, so that text must keep its first words. The
    // added line is no valid operation: the case passes only if a rotation of 0 years leaves it
    // unread.
    if (std::string(c.what).rfind("nrot 0", 0) == 0) m += "not an operation line at all\n";
    b.dir.write("m.mgt", m);
    getallo();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parm.mnr, c.mnr);
    EXPECT_EQ(parm.mcr, c.mcr);
    EXPECT_EQ(parm.mapp, c.mapp);
    EXPECT_EQ(parm.mgr, c.mgr);
    EXPECT_EQ(parm.mcut, c.mcut);
    EXPECT_EQ(parm.mpst, c.mpst);
  }
}

TEST(Hruallo, PesticidesOfSoilChemistryFiles) {
  std::string chm;
  for (int k = 1; k <= 11; ++k) chm += "chemistry line " + std::to_string(k) + "\n";
  OneSubbasin b({"", "", ""},
                {hru_line("m.mgt", "s.sol", "a.chm"), hru_line("p.mgt", "s.sol", "b.chm"),
                 hru_line("m.mgt", "s.sol", "short.chm")},
                3);
  b.dir.write("s.sol", soil({"100.0"}));
  b.dir.write("m.mgt", management(0, {}));
  b.dir.write("p.mgt", management(1, {{4, 7}, {0, 0}}));
  // The row with pesticide 0 marks nothing and does not end the list either: 20 behind it is still
  // found.
  b.dir.write("a.chm", chm + "   7  0.0  1.0  0.0\n   0  0.0  0.0  0.0\n  20  0.0  1.0  0.0\n");
  b.dir.write("b.chm", chm + "   7  0.0  1.0  0.0\n");
  // A file of 11 lines marks nothing, whatever its lines hold.
  b.dir.write("short.chm", "chemistry line 1\n" + std::string(9, '\n') + "   5\n");
  getallo();
  // Two different pesticides + 1. Pesticide 7 is named three times but is one flag.
  EXPECT_EQ(parm.mpst, 3);  // 7 (management and two chemistry files) and 20
  EXPECT_EQ(parm.pstflg(7), 1);
  EXPECT_EQ(parm.pstflg(20), 1);
  EXPECT_EQ(parm.pstflg(5), 0);
}

TEST(Hruallo, BlankSpecialHruIsNeverOpened) {
  // The floodplain line has a blank HRU file name but names files that do not exist: they
  // are never opened, and the line does not use up one of the subbasin's 2 HRUs.
  OneSubbasin b({hru_line("m.mgt", "s.sol", ""),
                 "             missing.mgt  missing.sol  missing.chm  missing.gw", ""},
                {hru_line("m.mgt", "s.sol", "")}, 2);
  b.dir.write("s.sol", soil({"100.0", "200.0", "300.0"}));
  b.dir.write("m.mgt", management(0, {}));
  getallo();
  // The pothole line and the regular line make up the count of 2. If the blank line used one up,
  // the regular HRU would not be reached as the second.
  EXPECT_EQ(parm.mhru, 2);
  EXPECT_EQ(parm.mlyr, 5);
}

TEST(Getallo, BadInputNamesFileAndLine) {
  struct Case {
    const char* what;
    // The setups capture nothing, so they convert to plain function pointers. Each gets the fresh
    // copy of the basin and spoils one thing in it before the pass runs.
    void (*setup)(const Basin&);
    std::vector<std::string> expected;  // parts of the message
  };
  // Expected parts are searched one by one, so their order in the message is not checked. Where a
  // part is a whole sentence it fixes the exact wording. Bounds are tested at the first refused
  // value where possible: 1001 years, plant 10000, 5401 gauges, 301 per file, 19 files.
  const std::vector<Case> cases = {
      {"no file.cio",
       [](const Basin& b) { std::remove((b.dir.path() / "file.cio").c_str()); },
       {"file.cio", "line 1", "no such file"}},
      {"a short file.cio",
       [](const Basin& b) { b.dir.write("file.cio", b.dir.read("file.cio").substr(0, 400)); },
       {"file.cio", "end of file"}},
      {"not a number",
       [](const Basin& b) { b.set_line("file.cio", 8, "  ten years"); },
       {"file.cio", "line 8", "ten"}},
      {"no configuration file name",
       [](const Basin& b) { b.set_line("file.cio", 7, ""); },
       {"file.cio", "line 7", "configuration file name"}},
      {"a configuration without an end line",
       [](const Basin& b) { b.dir.write("basin.fig", "* only a comment\n"); },
       {"basin.fig", "line 2", "end of file"}},
      {"a subbasin file with fewer HRU lines than its count",
       [](const Basin& b) { b.set_line("000020000.sub", 53, "   7    | HRUTOT"); },
       {"000020000.sub", "line 67", "end of file"}},
      {"the largest HRU count (the running HRU total would overflow)",
       [](const Basin& b) { b.set_line("000020000.sub", 53, "   2147483647"); },
       {"000020000.sub", "end of file"}},
      {"a bad HRU count",
       [](const Basin& b) { b.set_line("000020000.sub", 53, "   five"); },
       {"000020000.sub", "line 53", "five"}},
      {"a management file with fewer end-of-year lines than its rotation",
       [](const Basin& b) { b.set_line("rot2.mgt", 29, "   3"); },
       {"rot2.mgt", "line 41", "end of file", "rotation year 3"}},
      {"a bad operation code",
       [](const Basin& b) { b.set_line("rot2.mgt", 32, "  6  1           x    2"); },
       {"rot2.mgt", "line 32", "\"x\""}},
      {"a pesticide beyond the pesticide database",
       [](const Basin& b) { b.set_line("pest.chm", 12, "   16   0.0   1.0   0.0"); },
       {"pest.chm", "line 12", "16", "1 to 15"}},
      // a name of a file that does not exist: the line that names it
      {"a configuration file that does not exist",
       [](const Basin& b) { std::remove((b.dir.path() / "basin.fig").c_str()); },
       {"file.cio: line 7: expected the name of an existing watershed configuration file (no "
        "such file), found \"basin.fig\""}},
      {"a subbasin file that does not exist",
       [](const Basin& b) { std::remove((b.dir.path() / "000020000.sub").c_str()); },
       {"basin.fig: line 6: expected the name of an existing subbasin file (no such file), "
        "found \"000020000.sub\""}},
      {"a management file that does not exist",
       [](const Basin& b) { std::remove((b.dir.path() / "rot2.mgt").c_str()); },
       {"000010000.sub: line 62:", "an existing management file (no such file)", "\"rot2.mgt\""}},
      {"a soil file that does not exist (first named by the pothole HRU)",
       [](const Basin& b) { std::remove((b.dir.path() / "four.sol").c_str()); },
       {"000010000.sub: line 56:", "an existing soil file (no such file)", "\"four.sol\""}},
      {"a regular HRU without a soil file",
       [](const Basin& b) {
         // The soil field is left blank while the management and groundwater names stay in their
         // columns, so only the soil name is missing.
         b.set_line("000030000.sub", 63, "hru10.hru    plain.mgt                         hru10.gw");
       },
       {"000030000.sub", "line 63", "soil"}},
      {"a bad depth",
       [](const Basin& b) { b.set_line("four.sol", 8, " Depth [mm]:                   deep"); },
       {"four.sol", "line 8", "deep"}},
      // bounds checked before the counts size any array
      {"the largest year count (nbyr + 2 would overflow)",
       [](const Basin& b) { b.set_line("file.cio", 8, "  2147483647"); },
       {"file.cio: line 8: expected a number of simulated years (NBYR) from 1 to 1000, found "
        "\"2147483647\""}},
      {"one year above the bound",
       [](const Basin& b) { b.set_line("file.cio", 8, "  1001"); },
       {"file.cio: line 8:", "from 1 to 1000", "\"1001\""}},
      {"a plant number that would size the plant arrays to gigabytes",
       [](const Basin& b) { b.set_line("crop.dat", 6, "    999999999  CORN  4"); },
       {"crop.dat: line 6:", "a plant number of the plant database (1 to 9999)", "\"999999999\""}},
      {"the first plant number above the bound",
       [](const Basin& b) { b.set_line("crop.dat", 11, "10000  FRSD  4"); },
       {"crop.dat: line 11:", "(1 to 9999)", "\"10000\""}},
      {"a slot typed as 999999",
       [](const Basin& b) { b.set_line("basin.fig", 5, cmd(1, 999999, 2)); },
       {"basin.fig: line 5: expected a hydrograph slot of at most 99999 in columns 17-22",
        "\"999999\""}},
      // the largest gauge count sizes every gauge array: at most what the weather files hold
      {"a wind gauge count that would size the gauge arrays to gigabytes",
       [](const Basin& b) { b.set_line("file.cio", 30, "  999999999"); },
       {"file.cio: line 30: expected a number of wind speed gauges (NWTOT) of at most 300 (the "
        "values one record of its file holds), found \"999999999\""}},
      {"more precipitation gauges than 18 files of 300",
       [](const Basin& b) { b.set_line("file.cio", 19, "  5401"); },
       {"file.cio: line 19:", "(NRTOT) of at most 5400 (18 files of 300 gauges)", "\"5401\""}},
      {"gauges per file beyond a record where the total is files times gauges per file",
       [](const Basin& b) { b.set_line("file.cio", 20, "  301"); },
       {"file.cio: line 20:", "(NRGFIL) of at most 300", "\"301\""}},
      {"more temperature files than the name lines hold",
       [](const Basin& b) { b.set_line("file.cio", 22, "  19"); },
       {"file.cio: line 22:", "(NTGAGE) of at most 18", "\"19\""}},
  };
  for (const Case& c : cases) {
    Basin b("count_basin");
    c.setup(b);
    const std::string msg = message_of(getallo);
    SCOPED_TRACE(c.what);
    for (const auto& part : c.expected) EXPECT_NE(msg.find(part), std::string::npos) << msg;
    // An error in the middle of a file, even with several files open one inside another, must
    // still close the units.
    for (int u = 1; u <= 11; ++u) EXPECT_FALSE(units().is_open(u)) << "unit " << u;
  }
}

TEST(Getallo2, RecountGivesTheSameCounts) {
  Basin b("count_basin");
  getallo();
  allocate_parms();
  // Kept in locals, because getallo2 writes its counts into the same fields of parm.
  const int32_t mhyd = parm.mhyd, nauto = parm.nauto, mhru = parm.mhru, mpst = parm.mpst;
  // Pesticide 3 is named in no file of the basin, so this flag can only come from an earlier
  // state. If it survived, mpst would be 3 instead of 2.
  parm.pstflg(3) = 1;  // cleared by the re-run pass
  // Two runs, so that a total which is added to without being reset first, such as mhru, would
  // show as a growing count.
  for (int run = 0; run < 2; ++run) {
    getallo2();
    EXPECT_EQ(parm.mhyd, mhyd);
    EXPECT_EQ(parm.nauto, nauto);
    EXPECT_EQ(parm.mhru, mhru);
    EXPECT_EQ(parm.mpst, mpst);
    EXPECT_EQ(parm.pstflg(3), 0);
    EXPECT_EQ(parm.pstflg.extent(1), 15);
  }
}

TEST(Getallo2, CountAboveItsExtentEndsTheRun) {
  struct Case {
    const char* count;
    void (*change)(const Basin&);
  };
  // Each change pushes one count just past what was allocated: 16 HRUs against 15, pesticide 16
  // against 15, one more application in a year, and a 30-minute step with 1440 / 30 + 1 = 49
  // against 25.
  const std::vector<Case> cases = {
      {"mhru",
       [](const Basin& b) {
         // Both edits are needed: the count alone would end in an end-of-file error on the missing
         // sixth HRU line, before the extents are compared.
         b.set_line("000020000.sub", 53, "   6    | HRUTOT");
         b.dir.write("000020000.sub",
                     b.dir.read("000020000.sub") + "hru15.hru    plain.mgt    four.sol\n");
       }},
      {"mpdb",
       [](const Basin& b) { b.dir.write("pest.dat", b.dir.read("pest.dat") + " 16Extra\n"); }},
      {"mapp", [](const Basin& b) { b.set_line("rot2.mgt", 34, "  6  2           3    1"); }},
      {"mstep", [](const Basin& b) { b.set_line("file.cio", 15, "   30"); }},
  };
  for (const Case& c : cases) {
    Basin b("count_basin");
    getallo();
    allocate_parms();
    // The change must come after allocate_parms. Made earlier, it would enter the first count and
    // the arrays would be large enough.
    c.change(b);
    const std::string msg = message_of(getallo2);
    EXPECT_NE(msg.find(std::string("re-run count ") + c.count + " = "), std::string::npos) << msg;
  }
  // A count that falls is fine: the arrays are larger than needed.
  Basin b("count_basin");
  getallo();
  allocate_parms();
  // 1440 / 120 + 1 = 13, below the 25 that were allocated.
  b.set_line("file.cio", 15, "   120");
  getallo2();
  EXPECT_EQ(parm.mstep, 13);
}

}  // namespace
}  // namespace kavo
