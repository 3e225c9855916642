// Watershed configuration: command lines in both layouts, comments, the end of the list, the
// files opened for the numbered commands and their headings.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;

// A command line in the layout of isproj (not 2, or 2); `real` is the text of the real field.
std::string cmd(int code, int slot, int n1 = 0, int n2 = 0, int n3 = 0,
                const std::string& real = "", int n4 = 0, int isproj = 0) {
  char buf[128];
  if (isproj == 2)
    std::snprintf(buf, sizeof buf, "%-10s%6d%6d%6d%6d%5d%8s%8d", "command", code, slot, n1, n2, n3,
                  real.c_str(), n4);
  else
    std::snprintf(buf, sizeof buf, "%-10s%6d%6d%6d%6d%6d%6s%9d", "command", code, slot, n1, n2, n3,
                  real.c_str(), n4);
  return std::string(buf) + "\n";
}

// The file-name line of a command.
std::string names(const std::string& a, const std::string& b = "") {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%10s%-13s%-13s", "", a.c_str(), b.c_str());
  std::string s(buf);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s + "\n";
}

class ReadfigTest : public testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhyd = 8;
    test::fresh_parm(c);
  }
  // Reads a configuration text as readfig finds it: open on unit 102 at its first line.
  void read(const std::string& text) {
    dir_.write("fig.fig", text);
    units().open(kFigUnit, "fig.fig", FileMode::read);
    readfig();
  }
  // The message of the error readfig raises on `text`.
  InputError error_of(const std::string& text) {
    return test::input_error_of([&] { read(text); });
  }
  test::ScratchDir dir_;
};

TEST_F(ReadfigTest, CommentsIgnoredCodesAndAMissingEndLine) {
  read("* configuration of a test basin\n*\n" + cmd(5, 3, 1, 2) + "* a comment between commands\n" +
       cmd(13, 4) + cmd(12, 5, 3, 0, 0, "   125") + cmd(20, 6));
  EXPECT_EQ(parm.icodes(1), 5);
  EXPECT_EQ(parm.ihouts(1), 3);
  EXPECT_EQ(parm.inum1s(1), 1);
  EXPECT_EQ(parm.inum2s(1), 2);
  EXPECT_EQ(parm.icodes(2), 13);
  EXPECT_EQ(parm.icodes(3), 12);
  EXPECT_EQ(parm.inum1s(3), 3);
  EXPECT_FLOAT_EQ(parm.rnum1s(3), 12.5f);
  EXPECT_EQ(parm.icodes(4), 20);
  EXPECT_EQ(parm.icodes(5), 0);  // the file ended: the list ends after entry 4
  EXPECT_FALSE(units().is_open(kFigUnit));
}

TEST_F(ReadfigTest, RealFieldInBothLayouts) {
  struct Case {
    int isproj;
    const char* text;
    float value;
  } cases[] = {{0, "   125", 12.5f},    {0, "  12.5", 12.5f},    {0, "    .3", 0.3f},
               {2, "     125", 125.0f}, {2, "   12.55", 12.55f}, {1, "   125", 12.5f}};
  for (const auto& c : cases) {
    SetUp();
    parm.isproj = c.isproj;
    read(cmd(12, 2, 1, 0, 4, c.text, 77, c.isproj) + cmd(0, 0));
    EXPECT_FLOAT_EQ(parm.rnum1s(1), c.value) << c.text << " isproj " << c.isproj;
    EXPECT_EQ(parm.inum3s(1), 4) << c.isproj;
    EXPECT_EQ(parm.inum4s(1), 77) << c.isproj;
    EXPECT_EQ(parm.icodes(2), 0);
  }
}

TEST_F(ReadfigTest, SaveFileHeadings) {
  parm.iyr = 2001;
  parm.idaf = 60;
  parm.leapyr = 0;
  parm.title(1) = "Sout";
  parm.title(2) = "h Fo";
  parm.title(3) = "rk  ";
  read(cmd(9, 1, 3, 0, 1) + names("POINT.dat") + cmd(9, 2, 4, 0, 0) + names("table.sav") +
       cmd(0, 0));
  units().close_all();
  EXPECT_EQ(dir_.read("point.dat"), "2001 229, Point Discharge File created with Save Comand\n");
  std::string table = dir_.read("table.sav");
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t p; (p = table.find('\n', start)) != std::string::npos; start = p + 1)
    lines.push_back(table.substr(start, p - start));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "South Fork" + std::string(70, ' '));
  EXPECT_EQ(lines[1], std::string(80, ' '));
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5].substr(0, 37), " DAY YEAR HR   WATER m^3    SED tons ");
  EXPECT_EQ(lines[5].size(), 13u + 19u * 12u);
  EXPECT_EQ(lines[5].substr(lines[5].size() - 12), "  TEMP degC ");
}

TEST_F(ReadfigTest, ConcentrationFileDoesNotDisturbWaterQualityOutput) {
  // Concentration file 32 is unit 82 by the model's numbering: "watqual.out".
  units().open(kWatqualUnit, "watqual.out", FileMode::write);
  units().write_line(kWatqualUnit, "water quality heading");
  read(cmd(14, 1, 32) + names("conc32.out") + cmd(14, 2, 50) + names("conc50.out") + cmd(0, 0));
  units().write_line(kWatqualUnit, "water quality line");
  units().write_line(conc_unit(32), "concentration line");
  units().close_all();
  EXPECT_EQ(dir_.read("watqual.out"), "water quality heading\nwater quality line\n");
  std::string conc = dir_.read("conc32.out");
  EXPECT_NE(conc.find(" Year  Day  Hr FLOWm^3/s    SEDmg/L"), std::string::npos);
  EXPECT_NE(conc.find("CMETAL3mg/L   TEMPdegC\nconcentration line\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir_.path() / "conc50.out"));
}

TEST_F(ReadfigTest, RecordFilesArePositionedAfterTheirHeadings) {
  std::string rec;
  for (int k = 1; k <= 6; ++k) rec += "heading " + std::to_string(k) + "\n";
  rec += "data 1\n";
  dir_.write("day.rec", rec);
  dir_.write("hour.rec", rec);
  // Daily record file 150 and hourly record file 505 are both unit 705 in the model's numbering.
  read(cmd(10, 1, 150) + names("day.rec") + cmd(6, 2, 505) + names("hour.rec") + cmd(0, 0));
  std::string line;
  ASSERT_TRUE(units().read_line(recday_unit(150), line));
  EXPECT_EQ(line, "data 1");
  ASSERT_TRUE(units().read_line(rechour_unit(505), line));
  EXPECT_EQ(line, "data 1");
}

TEST_F(ReadfigTest, CalibrationPointOpensObservedAndSimulatedFiles) {
  dir_.write("obs5.dat", "observed\n");
  read(cmd(16, 1, 5) + names("obs5.dat") + cmd(16, 2, 70) + names("obs70.dat") + cmd(0, 0));
  EXPECT_TRUE(units().is_open(observed_unit(5)));
  EXPECT_TRUE(units().is_open(autocal_unit(5)));
  EXPECT_TRUE(units().is_open(autocal_unit(70)));
  std::string line;
  ASSERT_TRUE(units().read_line(observed_unit(5), line));
  EXPECT_EQ(line, "observed");
  units().close_all();
  EXPECT_TRUE(fs::exists(dir_.path() / "autocal5.out"));
  EXPECT_TRUE(fs::exists(dir_.path() / "autocal70.out"));
}

// Record file numbers outside their range would land on other files' units: rejected. Save,
// concentration and calibration-record numbers outside theirs open no file (the command writes
// nothing), with a warning naming the line.
TEST_F(ReadfigTest, FileNumbersOutsideTheirRanges) {
  struct Case {
    int code, number;
    bool error;
  } cases[] = {{9, 11, false},  {9, 0, false},   {14, 51, false}, {14, 0, false},
               {16, 71, false}, {16, -1, false}, {10, -1, true},  {6, 100000, true}};
  for (const auto& c : cases) {
    SetUp();
    const std::string fig = cmd(5, 1, 1, 1) + cmd(c.code, 2, c.number) + names("x.dat");
    if (c.error) {
      InputError e = error_of(fig);
      EXPECT_EQ(e.file(), "fig.fig") << c.code << " " << c.number;
      EXPECT_EQ(e.line(), 2) << c.code << " " << c.number;
      EXPECT_EQ(e.found(), std::to_string(c.number));
    } else {
      testing::internal::CaptureStderr();
      read(fig + cmd(0, 0));
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_NE(err.find("kavo: warning: fig.fig: line 2: "), std::string::npos)
          << c.code << " " << c.number << ": " << err;
      EXPECT_NE(err.find("number " + std::to_string(c.number) + " is outside 1 to "),
                std::string::npos)
          << err;
      EXPECT_FALSE(fs::exists(dir_.path() / "x.dat")) << c.code << " " << c.number;
      EXPECT_FALSE(units().is_open(autocal_unit(71)));
    }
    units().close_all();
  }
}

TEST_F(ReadfigTest, SlotsAndListLengthMustFitTheCounts) {
  InputError slot = error_of("* slots run from 1 to 8\n" + cmd(5, 9, 1, 2));
  EXPECT_EQ(slot.line(), 2);
  EXPECT_EQ(slot.found(), "9");
  units().close_all();

  SetUp();
  InputError inflow = error_of(cmd(12, 2, 0));
  EXPECT_EQ(inflow.line(), 1);
  units().close_all();

  SetUp();
  std::string eight;
  for (int k = 1; k <= 8; ++k) eight += cmd(13, 1);
  read(eight + cmd(0, 0));  // the end line needs no entry of its own
  EXPECT_EQ(parm.icodes(8), 13);
  units().close_all();

  SetUp();
  InputError many = error_of(eight + cmd(13, 1));
  EXPECT_EQ(many.line(), 9);
  units().close_all();

  // One subbasin command (msub 2): subbasin 2 has no area fraction and no room in the
  // subbasin arrays.
  SetUp();
  InputError sub = error_of(cmd(1, 1, 2) + names("2.sub"));
  EXPECT_EQ(sub.line(), 1);
  EXPECT_EQ(sub.found(), "2");
  EXPECT_EQ(sub.expected(), "a subbasin number from 1 to 1");
}

// A comment between a command and its file-name line is taken as the name line; the real name
// line is then read as a command line and stops the run.
TEST_F(ReadfigTest, CommentBeforeANameLineIsTakenAsTheNameLine) {
  InputError e = error_of(cmd(9, 1, 1) + "* save file follows\n" + names("flow.sav") + cmd(0, 0));
  EXPECT_EQ(e.file(), "fig.fig");
  EXPECT_EQ(e.line(), 3);
}

// Record labels keep the name as written (case included) up to its first "."; the readers of
// record files find their record number in `i`, the other numbered files leave `i` alone.
TEST_F(ReadfigTest, RecordLabelsAndTheSharedIndex) {
  std::string cnst = "heading 1\nheading 2\nheading 3\nheading 4\nheading 5\nheading 6\n";
  for (int k = 0; k < 18; ++k) cnst += " 0.0";
  cnst += "\n";
  struct Case {
    const char* written;  // name on the file-name line
    const char* file;     // name the file is opened by
    const char* label;
  } cases[] = {{"Gauge_01A.Dat", "gauge_01a.dat", "Gauge_01A "},
               {"CONSTANT", "constant", "          "},
               {"ABCDEFGHIJKL.", "abcdefghijkl.", "ABCDEFGHIJ"},
               {".cnst", ".cnst", "          "}};
  for (const auto& c : cases) {
    SetUp();
    dir_.write(c.file, cnst);
    parm.i = 99;
    read(cmd(11, 3, 1) + names(c.written) + cmd(0, 0));
    EXPECT_EQ(parm.reccnstps(3), c.label) << c.written;
    EXPECT_EQ(parm.recmonps(3), std::string(10, ' ')) << c.written;
    EXPECT_EQ(parm.i, 1) << c.written;
    units().close_all();
  }

  SetUp();
  std::string rec;
  for (int k = 1; k <= 6; ++k) rec += "heading\n";
  dir_.write("rec.txt", rec);
  parm.i = 99;
  read(cmd(6, 1, 2) + names("rec.txt") + cmd(9, 2, 3) + names("s.sav") + cmd(10, 3, 4) +
       names("rec.txt") + cmd(14, 4, 5) + names("c.out") + cmd(16, 5, 6) + names("obs.txt") +
       cmd(0, 0));
  EXPECT_EQ(parm.i, 99);
}

}  // namespace
}  // namespace kavo
