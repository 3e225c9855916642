// The three calibration control files: their counts, the readers of the parameter, objective
// and response tables with their echo, the batch reader, and what bad rows get.
#include "calibration/control_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/text.h"
#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::lines_of;

// A parameter line of "changepar.dat" in its layout (2F10.5,3I5,A10).
std::string par_line(double lower, double upper, int32_t code, int32_t method, int32_t count,
                     const char* name = "") {
  return format_fmt("(2F10.5,3I5,A10)", lower, upper, code, method, count, fixed_width(name, 10)) +
         "\n";
}

// The unit list first, first + 1, ... of n units, 50 to a line.
std::string unit_list(int32_t first, int32_t n) {
  std::string out;
  for (int32_t k = 0; k < n; k += 50) {
    std::string line;
    for (int32_t u = k; u < std::min(n, k + 50); ++u) line += format_fmt("(I5)", first + u);
    out += line + "\n";
  }
  return out;
}

// An objective or response row in its layout (4I3,F8.3).
std::string met_row(int32_t var, int32_t type, int32_t load, int32_t loc, double value) {
  return format_fmt("(4I3,F8.3)", var, type, load, loc, value) + "\n";
}

std::string repeated(const std::string& line, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += line;
  return out;
}

// A model state whose watershed configuration writes calibration records 1, 2 and 3, with the
// readers' echo on a report file of the scratch folder.
class ControlFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    test::Counts c;
    c.mhyd = 5;
    test::fresh_parm(c);
    for (int32_t k = 1; k <= 3; ++k) {
      parm.icodes(k) = 16;
      parm.inum1s(k) = k;
    }
    parm.icodes(4) = 0;
    parm.iopar(1) = kCalControlUnit;
    parm.iopar(2) = kCalReportUnit;
    units().open(kCalReportUnit, "report.out", FileMode::write);
  }

  // The report file's lines once every unit is closed.
  std::vector<std::string> report() {
    units().close_all();
    return lines_of(dir.read("report.out"));
  }

  void open_control_files() {
    units().open(kChangeparUnit, kChangeparFile, FileMode::read);
    units().open(kObjmetUnit, kObjmetFile, FileMode::read);
    units().open(kResponsmetUnit, kResponsmetFile, FileMode::read);
  }

  test::ScratchDir dir;
};

// The counting rules of the three files, as a table of cases.
TEST_F(ControlFiles, CountsOfParameterObjectiveAndResponseFiles) {
  const std::string title = "title of the parameter file\n";
  const std::string p = par_line(0.0, 1.0, 3, 1, 0);
  struct Case {
    const char* what;
    std::string text;
    int32_t n;
  } const changepar[] = {
      {"title only", title, 0},
      {"three basin-wide lines", title + p + p + p, 3},
      {"a list of exactly 2000 units on 40 lines, then a line",
       title + par_line(0, 1, 3, 1, 2000) + unit_list(1, 2000) + p, 2},
      {"a count above 2000 without a list, then a line", title + par_line(0, 1, 3, 1, 2500) + p, 2},
      {"a negative count: the next line is an empty list, whatever it holds",
       title + par_line(0, 1, 3, 1, -4) + "not a list\n" + p, 2},
      {"a list cut by the end of the file", title + p + par_line(0, 1, 3, 1, 60) + unit_list(1, 50),
       1},
      {"a negative count on the last line", title + p + par_line(0, 1, 3, 1, -1), 1},
  };
  for (const Case& c : changepar) {
    dir.write(kChangeparFile, c.text);
    units().open(kChangeparUnit, kChangeparFile, FileMode::read);
    EXPECT_EQ(count_changepar(), c.n) << c.what;
    // left at its first line for the tool
    std::string first;
    units().read_line(kChangeparUnit, first);
    EXPECT_EQ(first + "\n", title) << c.what;
    units().close(kChangeparUnit);
  }

  const std::string row = met_row(1, 1, 0, 1, 1.0);
  struct MetCase {
    const char* what;
    std::string text;
    int32_t n;
  } const met[] = {
      {"empty", "", 0},
      {"three rows to the end of the file", row + row + row, 3},
      {"the third row starts with 0", row + row + met_row(0, 1, 0, 1, 1.0) + row + row, 2},
      {"a first row with a negative variable", met_row(-1, 1, 0, 1, 1.0) + row, 0},
      {"150 rows", repeated(row, 150), 100},
  };
  for (const MetCase& c : met) {
    dir.write(kObjmetFile, c.text);
    dir.write(kResponsmetFile, c.text);
    units().open(kObjmetUnit, kObjmetFile, FileMode::read);
    units().open(kResponsmetUnit, kResponsmetFile, FileMode::read);
    EXPECT_EQ(count_met(kObjmetUnit), c.n) << c.what;
    EXPECT_EQ(count_met(kResponsmetUnit), c.n) << c.what;
    EXPECT_EQ(units().line_number(kObjmetUnit), 0) << c.what;
    units().close(kObjmetUnit);
    units().close(kResponsmetUnit);
  }
}

// A missing or empty parameter file has no title line.
TEST_F(ControlFiles, ParameterFileWithoutTitleEndsTheRun) {
  units().open(kChangeparUnit, kChangeparFile, FileMode::read);
  EXPECT_STREQ(test::input_error_of([] { count_changepar(); }).what(),
               "changepar.dat: line 1: expected a title line, found no such file");
  units().close(kChangeparUnit);
  dir.write(kChangeparFile, "");
  units().open(kChangeparUnit, kChangeparFile, FileMode::read);
  EXPECT_STREQ(test::input_error_of([] { count_changepar(); }).what(),
               "changepar.dat: line 1: expected a title line, found end of file");
}

// The parameter table with its line numbers, unit lists and implied decimals, and its echo.
TEST_F(ControlFiles, ReadchangeparStoresTheRowsAndEchoesThem) {
  dir.write(kChangeparFile,
            "parameters of the test basin\n" + par_line(0.001, 1.0, 1, 1, 0, "ai0") +
                par_line(30, 98, 10, 3, 3, "cn2") + unit_list(7, 3) +
                // bounds without a point take five implied decimals
                "         5     50000   27    2    0esco\n" + par_line(-1, 1, 15, 2, -2, "solk") +
                "anything\n" + par_line(0, 1, 2, 1, 2500, "delay"));
  open_control_files();
  std::vector<ParDef> par;
  readchangepar(par, 5);
  ASSERT_EQ(par.size(), 5u);
  EXPECT_EQ(par[0].code, 1);
  EXPECT_EQ(par[0].line, 2);
  EXPECT_EQ(par[0].name, "ai0       ");
  EXPECT_EQ(par[1].method, 3);
  EXPECT_EQ(par[1].count, 3);
  EXPECT_EQ(par[1].units, (std::vector<int32_t>{7, 8, 9}));
  EXPECT_EQ(par[1].line, 3);
  EXPECT_DOUBLE_EQ(par[2].lower, 0.00005);
  EXPECT_DOUBLE_EQ(par[2].upper, 0.5);
  EXPECT_EQ(par[2].line, 5);
  EXPECT_TRUE(par[3].units.empty());
  EXPECT_EQ(par[3].line, 6);
  EXPECT_EQ(par[4].count, 2500);
  EXPECT_TRUE(par[4].units.empty());
  EXPECT_EQ(par[4].line, 8);

  const std::vector<std::string> expected = {
      " =================================================",
      "          Parameter list of changepar.dat",
      " =================================================",
      "",
      "",
      "        INITIAL PARAMETER VALUES AND PARAMETER BOUNDS",
      "        =============================================",
      "",
      "  PARAMETER     INITIAL VALUE     LOWER BOUND     UPPER BOUND",
      "  ---------     -------------     -----------     -----------",
      "   1   0.00100   1.00000    1    1    0ai0       ",
      "   2  30.00000  98.00000   10    3    3cn2       ",
      "   3   0.00005   0.50000   27    2    0esco      ",
      "   4  -1.00000   1.00000   15    2   -2solk      ",
      "   5   0.00000   1.00000    2    1 2500delay     ",
  };
  EXPECT_EQ(report(), expected);
}

// A field that does not convert names the file, the line and the text; a file shorter than the
// count ends the run at its end.
TEST_F(ControlFiles, ReadchangeparRejectsBadFieldsAndShortFiles) {
  dir.write(kChangeparFile, "title\n" + par_line(0, 1, 1, 1, 0) + "   0.1abc   1.00000    1\n");
  open_control_files();
  std::vector<ParDef> par;
  EXPECT_STREQ(test::input_error_of([&] { readchangepar(par, 2); }).what(),
               "changepar.dat: line 3: expected a real number, found \"0.1abc\"");

  dir.write(kChangeparFile, "title\n" + par_line(0, 1, 1, 1, 2) + "    4    x\n");
  units().close(kChangeparUnit);
  units().open(kChangeparUnit, kChangeparFile, FileMode::read);
  EXPECT_STREQ(test::input_error_of([&] { readchangepar(par, 1); }).what(),
               "changepar.dat: line 3: expected an integer, found \"x\"");

  dir.write(kChangeparFile, "title\n" + par_line(0, 1, 1, 1, 0));
  units().close(kChangeparUnit);
  units().open(kChangeparUnit, kChangeparFile, FileMode::read);
  EXPECT_STREQ(test::input_error_of([&] { readchangepar(par, 2); }).what(),
               "changepar.dat: line 3: expected a real number, found end of file");
}

// The objective and response tables, the weights of 0 and below stored as 1, the thresholds as
// they stand, and the echo lines of the three kinds of row.
TEST_F(ControlFiles, ReadmetfilesStoresTheRowsAndEchoesThem) {
  dir.write(kObjmetFile, met_row(5, 2, 1, 3, 0.0) + met_row(1, 1, 0, 1, -2.0) +
                             met_row(11, 8, 0, 2, 0.5) + met_row(14, 4, 1, 1, 2.0));
  dir.write(kResponsmetFile, met_row(2, 1, 0, 1, 0.0) + met_row(22, 3, 1, 2, 0.25));
  open_control_files();
  std::vector<MetDef> obj, resp;
  testing::internal::CaptureStdout();
  readmetfiles(4, obj, resp, 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "  READING RESPONSE CONTROL PARAMETERS\n");

  ASSERT_EQ(obj.size(), 4u);
  EXPECT_EQ(obj[0].var, 5);
  EXPECT_EQ(obj[0].type, 2);
  EXPECT_EQ(obj[0].load, 1);
  EXPECT_EQ(obj[0].loc, 3);
  EXPECT_EQ(obj[0].line, 1);
  EXPECT_EQ(obj[0].value, 1.0);
  EXPECT_EQ(obj[1].value, 1.0);
  EXPECT_EQ(obj[2].value, 0.5);
  ASSERT_EQ(resp.size(), 2u);
  EXPECT_EQ(resp[0].value, 0.0);
  EXPECT_EQ(resp[1].value, 0.25);
  EXPECT_EQ(resp[1].line, 2);

  const std::vector<std::string> expected = {
      " Objective functions are (objmet.dat): ",
      "OBJECTIVE FUNCTION  1 =",
      "SSQ-l for nitrate    load  (T/d  ) at location  3",
      "OBJECTIVE FUNCTION  2 =",
      "SSQ   for flow             (m^3/s) at location  1",
      "OBJECTIVE FUNCTION  3 =",
      "BIAS  for chl-a      conc. (ug/L ) at location  2",
      "OBJECTIVE FUNCTION  4 =",
      "      for perc bact  load  (Gct/d) at location  1",
      " Response functions are (responsmet.dat): ",
      "OUTPUT   1 =",
      "aver. for sediment   conc. (mg/L ) at location  1",
      "OUTPUT   2 =",
      "      for total P    load  (T/d  ) at location  2",
  };
  EXPECT_EQ(report(), expected);
}

// Rows whose variable, location or calibration record does not exist are rejected by both
// readers with the error naming the file, the line and the value.
TEST_F(ControlFiles, RowsOutsideTheRecordsAreRejected) {
  const std::string good = met_row(1, 1, 0, 1, 1.0);
  struct Case {
    const char* what;
    std::string row;
    const char* message;  // after "<file>: line 2: expected "
  } const cases[] = {
      {"variable above 22", met_row(23, 1, 0, 1, 1.0),
       "a calibration-record variable from 1 to 22 (columns 1-3), found \"23\""},
      {"location 0", met_row(1, 1, 0, 0, 1.0),
       "a location (calibration-record number) from 1 to 70 (columns 10-12), found \"0\""},
      {"location above 70", met_row(1, 1, 0, 71, 1.0),
       "a location (calibration-record number) from 1 to 70 (columns 10-12), found \"71\""},
      {"location without a calibration-record command", met_row(1, 1, 0, 5, 1.0),
       "a location (columns 10-12) that a calibration-record command (code 16) of the "
       "watershed configuration writes, found \"5\""},
  };
  for (const Case& c : cases) {
    for (bool objective : {true, false}) {
      const std::string file = objective ? kObjmetFile : kResponsmetFile;
      dir.write(kChangeparFile, "title\n");
      dir.write(kObjmetFile, objective ? good + c.row : good);
      dir.write(kResponsmetFile, objective ? good : good + c.row);
      const std::string expected = file + ": line 2: expected " + c.message;
      for (bool batch : {false, true}) {
        for (int unit : {kChangeparUnit, kObjmetUnit, kResponsmetUnit}) units().close(unit);
        open_control_files();
        std::vector<MetDef> obj, resp;
        CalTables t;
        int32_t npar = 0, nobj = 0, nresp = 0;
        testing::internal::CaptureStdout();
        const InputError e = test::input_error_of([&] {
          if (batch)
            batchin(t, npar, nobj, nresp);
          else
            readmetfiles(2, obj, resp, 2);
        });
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(e.what(), expected) << c.what << (batch ? " (batch reader)" : "");
      }
    }
  }
}

// The batch reader: responses to 100, objectives to 40, parameter lines to 200 with their unit
// lists, and its echo on a report file of its own when the tool has opened none.
TEST_F(ControlFiles, BatchinReadsItsLimitsAndEchoes) {
  units().close(kCalReportUnit);
  std::string changepar = "title\n" + par_line(0, 1, 10, 3, 2) + unit_list(4, 2) +
                          par_line(0, 1, 15, 1, -1) + "ignored\n";
  for (int k = 0; k < 248; ++k) changepar += par_line(0, 1, 1, 1, 0);
  dir.write(kChangeparFile, changepar);
  dir.write(kObjmetFile, met_row(1, 1, 0, 1, 0.0) + repeated(met_row(2, 5, 1, 2, 3.0), 49));
  dir.write(kResponsmetFile, repeated(met_row(1, 1, 0, 3, 0.0), 150));
  open_control_files();
  CalTables t;
  int32_t npar = 7, nobj = 0, nresp = 0;
  testing::internal::CaptureStdout();
  batchin(t, npar, nobj, nresp);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "  ENTER THE BATCH RUN SUBROUTINE --- \n  READING CHANGEPAR.DAT \n");
  EXPECT_EQ(npar, 200);
  EXPECT_EQ(nobj, 40);
  EXPECT_EQ(nresp, 100);
  ASSERT_EQ(t.par.size(), 200u);
  ASSERT_EQ(t.obj.size(), 40u);
  ASSERT_EQ(t.resp.size(), 100u);
  EXPECT_EQ(t.par[0].units, (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(t.par[1].count, -1);
  EXPECT_EQ(t.par[2].line, 6);
  EXPECT_EQ(t.obj[0].value, 1.0);
  EXPECT_EQ(t.obj[1].value, 3.0);
  EXPECT_EQ(t.resp[0].value, 0.0);

  units().close_all();
  const std::vector<std::string> echo = lines_of(dir.read("batchout.dat"));
  ASSERT_EQ(echo.size(), 2u + 1u + 100u + 1u + 40u);
  EXPECT_EQ(echo[0], "          BATCH RUNS ");
  EXPECT_EQ(echo[1], "          " + std::string(46, '='));
  EXPECT_EQ(echo[2], "  output codes are : ");
  EXPECT_EQ(echo[3], "  1  1  0  3   0.000");
  EXPECT_EQ(echo[103], "  objective codes are : ");
  EXPECT_EQ(echo[104], "  1  1  0  1   1.000");
  EXPECT_EQ(echo[105], "  2  5  1  2   3.000");
}

// The batch tool's table of 40 responses: of 41 or more rows it takes the first 40 and says
// so in one warning line; 40 rows are taken without a warning.
TEST_F(ControlFiles, BatchinTakesAtMostTheCallersResponses) {
  struct Case {
    int rows;
    int32_t nresp;
    const char* warning;
  } const cases[] = {
      {41, 40,
       "  WARNING: responsmet.dat holds more than 40 response functions; the batch runs take "
       "the first 40\n"},
      {100, 40,
       "  WARNING: responsmet.dat holds more than 40 response functions; the batch runs take "
       "the first 40\n"},
      {40, 40, ""},
      {3, 3, ""},
  };
  for (const Case& c : cases) {
    dir.write(kChangeparFile, "title\n" + par_line(0, 1, 1, 1, 0));
    dir.write(kResponsmetFile, repeated(met_row(1, 1, 0, 3, 0.0), c.rows));
    open_control_files();
    CalTables t;
    int32_t npar = 1, nobj = 0, nresp = 0;
    testing::internal::CaptureStdout();
    batchin(t, npar, nobj, nresp, kMaxBatchResponses);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("  ENTER THE BATCH RUN SUBROUTINE --- \n  READING CHANGEPAR.DAT \n") +
                  c.warning)
        << c.rows;
    EXPECT_EQ(nresp, c.nresp) << c.rows;
    EXPECT_EQ(t.resp.size(), static_cast<size_t>(c.nresp)) << c.rows;
    EXPECT_EQ(npar, 1) << c.rows;
    for (int u : {kChangeparUnit, kObjmetUnit, kResponsmetUnit}) units().close(u);
  }
  // the echo holds the rows taken
  const std::vector<std::string> r = report();
  EXPECT_EQ(std::count(r.begin(), r.end(), "  1  1  0  3   0.000"), 40 + 40 + 40 + 3);
}

// The batch reader writes on the report unit the calling tool has opened, and a parameter line
// whose unit list the file cuts is not taken.
TEST_F(ControlFiles, BatchinUsesAnOpenReportUnitAndDropsACutLine) {
  dir.write(kChangeparFile,
            "title\n" + par_line(0, 1, 1, 1, 0) + par_line(0, 1, 3, 1, 80) + unit_list(1, 50));
  open_control_files();
  CalTables t;
  int32_t npar = 2, nobj = 5, nresp = 5;
  testing::internal::CaptureStdout();
  batchin(t, npar, nobj, nresp);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(npar, 1);
  EXPECT_EQ(nobj, 0);
  EXPECT_EQ(nresp, 0);
  const std::vector<std::string> r = report();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0], "          BATCH RUNS ");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "batchout.dat"));
}

}  // namespace
}  // namespace kavo
