// The tool dispatch, run as the program in a copy of the driver fixture basin (two years, no
// subbasins): the console lines of every calibration switch, the search tools and their re-runs
// ending the run at their missing control file, the sensitivity and batch tools starting, and
// the start-up check of the parameter file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;

const fs::path kBasic = fs::path(KAVO_FIXTURES) / "driver_basic";
constexpr int kIclbLine = 56;
constexpr int kYears = 2;

using test::expected_run;
using test::lines_of;

const std::string kOneParameter = "parameters\n   0.00100   1.00000   10    1    0tfact\n";

// Copies the fixture basin, sets the calibration switch and writes "changepar.dat" (none when
// `changepar` is null).
void prepare(const test::ScratchDir& dir, int iclb, const char* changepar) {
  dir.copy_from(kBasic);
  std::vector<std::string> lines = lines_of(dir.read("file.cio"));
  lines.at(kIclbLine - 1) = "               " + std::to_string(iclb) + "    | ICLB";
  dir.write("file.cio", test::joined(lines));
  if (changepar) dir.write("changepar.dat", changepar);
}

// Every switch that selects a tool: the plain run, the
// completion line, the tool's console line, then, for a tool whose control file is missing, its
// error and status 1; 7 and values outside 1 to 9 select no tool.
TEST(Automet, EverySwitchRunsItsToolOrNone) {
  struct Case {
    int iclb;
    const char* before;  // console line before the tool ("" for none)
    const char* tool;    // the tool's error ("" for no tool)
  } const cases[] = {
      {2, "  starting MELQUOR method...", "melquorin.dat"},
      {3, "  starting MELQUOR method...", "melquorin.dat"},
      {6, " rerun uncertainty analysis", "melquorin.dat"},
      {7, "", ""},
      {8, " start dorventila method", "dorventila.in"},
      {9, " rerun uncertainty analysis", "dorventila.in"},
      {10, "", ""},
  };
  for (const Case& c : cases) {
    test::ScratchDir dir;
    prepare(dir, c.iclb, kOneParameter.c_str());
    const test::RunResult r = test::run_kavo(dir.path());
    std::vector<std::string> expected = expected_run(kYears, 1);
    if (*c.tool) {
      // the tools read their tables and then their control file, which is missing here
      for (const char* line :
           {c.before, "  READING RESPONSE CONTROL PARAMETERS", "  ENTER THE SCEIN SUBROUTINE --- "})
        expected.push_back(line);
      EXPECT_EQ(r.status, 1) << c.iclb;
      EXPECT_EQ(r.err, "kavo: " + std::string(c.tool) +
                           ": line 1: expected an integer, found no such file\n");
    } else {
      EXPECT_EQ(r.status, 0) << c.iclb;
      // a switch outside 0 to 9 is warned: it selects no tool
      EXPECT_EQ(r.err, c.iclb == 7 ? ""
                                   : "kavo: warning: file.cio: line " + std::to_string(kIclbLine) +
                                         ": the calibration switch (ICLB) 10 is not one of 0 to "
                                         "9: no calibration tool runs\n");
    }
    EXPECT_EQ(lines_of(r.out), expected) << c.iclb;
    // a tool's objective and response files that do not exist are created empty
    for (const char* file : {"objmet.dat", "responsmet.dat"}) {
      EXPECT_EQ(fs::exists(dir.path() / file), *c.tool != 0) << c.iclb << " " << file;
      if (*c.tool) {
        EXPECT_EQ(fs::file_size(dir.path() / file), 0u) << c.iclb << " " << file;
      }
    }
  }

  // the sensitivity analysis starts and needs its control file "sensin.dat"
  {
    test::ScratchDir dir;
    prepare(dir, 1, kOneParameter.c_str());
    const test::RunResult r = test::run_kavo(dir.path());
    std::vector<std::string> expected = expected_run(kYears, 1);
    expected.push_back(" starting sensitivity analysis...");
    expected.push_back("  ENTER THE SENSITIVITY ANALYSIS SUBROUTINE --- ");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "kavo: sensin.dat: line 1: expected an integer, found no such file\n");
    EXPECT_EQ(lines_of(r.out), expected);
  }
  // the best-set re-runs without "bestpar.out" read their control files, make no run and
  // complete (there is no plain run before them)
  {
    test::ScratchDir dir;
    prepare(dir, 4, kOneParameter.c_str());
    const test::RunResult r = test::run_kavo(dir.path());
    std::vector<std::string> expected = expected_run(0, 0);
    for (const char* line : {" RERUN best parameter file...",
                             "  ENTER THE BATCH RUN SUBROUTINE --- ", "  READING CHANGEPAR.DAT "}) {
      expected.push_back(line);
    }
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines_of(r.out), expected);
  }
  // the batch re-runs without "goodpar.out" make no run and complete
  {
    test::ScratchDir dir;
    prepare(dir, 5, kOneParameter.c_str());
    const test::RunResult r = test::run_kavo(dir.path());
    std::vector<std::string> expected = expected_run(kYears, 1);
    for (const char* line :
         {" rerun good parameter sets...", "  ENTER THE BATCH RUN SUBROUTINE --- ",
          "  READING CHANGEPAR.DAT ", " Batchruns completed!"}) {
      expected.push_back(line);
    }
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines_of(r.out), expected);
  }
}

// A tool's parameter file is checked at start-up, before the plain run: missing, empty, or (for
// a search or a sensitivity analysis) without a parameter line, the run ends with the error
// naming the file and never reports success. A title alone is accepted by the re-run tools.
TEST(Automet, ParameterFileCheckedBeforeThePlainRun) {
  const char* missing =
      "kavo: changepar.dat: line 1: expected a title line, found no such file (an empty one is "
      "created)\n";
  struct Case {
    int iclb;
    const char* changepar;
    std::string err;  // "" when the run reaches the tool
  } const cases[] = {
      {1, nullptr, missing},
      {4, nullptr, missing},
      {9, nullptr, missing},
      {5, "", "kavo: changepar.dat: line 1: expected a title line, found end of file\n"},
      {7, nullptr, ""},
  };
  for (const Case& c : cases) {
    test::ScratchDir dir;
    prepare(dir, c.iclb, c.changepar);
    const test::RunResult r = test::run_kavo(dir.path());
    if (c.err.empty()) {
      EXPECT_EQ(r.status, 0) << c.iclb;
      continue;
    }
    EXPECT_EQ(r.status, 1) << c.iclb;
    EXPECT_EQ(r.err, c.err) << c.iclb;
    EXPECT_EQ(lines_of(r.out), test::banner_lines()) << c.iclb;
    // a missing parameter file is created empty, as every control file
    EXPECT_TRUE(fs::exists(dir.path() / "changepar.dat")) << c.iclb;
    EXPECT_EQ(fs::file_size(dir.path() / "changepar.dat"),
              c.changepar ? std::strlen(c.changepar) : 0u)
        << c.iclb;
  }

  for (int iclb : {1, 2, 3, 4, 5, 6, 8, 9}) {
    test::ScratchDir dir;
    prepare(dir, iclb, "title of a file without parameters\n");
    const test::RunResult r = test::run_kavo(dir.path());
    EXPECT_EQ(r.status, iclb == 4 || iclb == 5 ? 0 : 1) << iclb;
    const bool needs_parameters = iclb == 1 || iclb == 2 || iclb == 3 || iclb == 8;
    if (needs_parameters) {
      EXPECT_EQ(r.err,
                "kavo: changepar.dat: line 2: expected a parameter line (calibration "
                "switch ICLB " +
                    std::to_string(iclb) +
                    " searches or samples the parameters of this file), found end of "
                    "file\n");
      EXPECT_EQ(lines_of(r.out), test::banner_lines()) << iclb;
    } else {
      if (iclb != 4 && iclb != 5) {
        EXPECT_NE(r.err.find(iclb == 6 ? "melquorin.dat" : "dorventila.in"), std::string::npos)
            << iclb << r.err;
      }
      EXPECT_NE(r.out.find("Execution successfully completed"), std::string::npos) << iclb;
    }
  }
}

}  // namespace
}  // namespace kavo
