// Master control file: derived values, print lists, output files, optional tail and errors.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "climate/climate.h"
#include "common/error.h"
#include "common/units.h"
#include "helpers/helpers.h"
#include "helpers/units.h"
#include "input/cio_text.h"
#include "input/input.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;

// The files the default "file.cio" names, empty (they are read by the readers that follow).
void named_files(const test::ScratchDir& dir) {
  // Files already present are left alone, so a test can write its own fig.fig or crop.dat before
  // calling read_cio and find that content behind the unit.
  for (const char* f :
       {"fig.fig", "basins.bsn", "crop.dat", "till.dat", "pest.dat", "fert.dat", "urban.dat"})
    if (!fs::exists(dir.path() / f)) dir.write(f, "");
}

// Reads a "file.cio" made of the default lines with some replaced.
void read_cio(const test::ScratchDir& dir, const std::map<int, std::string>& lines,
              int last_line = 71, const test::Counts& counts = {}) {
  // The state is set up anew before every read, so one test can call read_cio several times and
  // compare the results of different files.
  test::fresh_parm(counts);
  dir.write("file.cio", test::cio_text(lines, last_line));
  named_files(dir);
  readfile();
}

// The array counts from 1, so entry k lands at v[k - 1]. The copy lets a whole list be compared in
// one EXPECT_EQ.
std::vector<int32_t> list_of(const Array<int32_t, 1>& a, int32_t n) {
  std::vector<int32_t> v;
  for (int32_t k = 1; k <= n; ++k) v.push_back(a(k));
  return v;
}

// Gives 1, 2, ..., n, the print list expected when everything is selected.
std::vector<int32_t> identity(int32_t n) {
  std::vector<int32_t> v;
  for (int32_t k = 1; k <= n; ++k) v.push_back(k);
  return v;
}

TEST(Readfile, SubDailyStepsFromTheTimeStep) {
  test::ScratchDir dir;
  // A day has 1440 minutes: a step of 60 gives 24, a step of 7 gives 205.7 cut down to 205, and a
  // step of 0 has to give 0 instead of a division by zero.
  for (auto [idt, nstep] : {std::pair{0, 0}, {60, 24}, {7, 205}}) {
    read_cio(dir, {{15, std::to_string(idt) + "    | IDT"}});
    EXPECT_EQ(parm.nstep, nstep) << "idt " << idt;
  }
}

TEST(Readfile, RunPeriodAndTitle) {
  test::ScratchDir dir;
  read_cio(dir, {{8, "3"}, {9, "1998"}, {10, "45"}, {11, "300"}, {3, "Little Creek    basin"}});
  EXPECT_EQ(parm.nbyr, 3);
  EXPECT_EQ(parm.iyr, 1998);
  EXPECT_EQ(parm.idaf, 45);
  EXPECT_EQ(parm.idal, 300);
  EXPECT_EQ(parm.title(1), "Litt");
  EXPECT_EQ(parm.title(2), "le C");
  EXPECT_EQ(parm.title(5), "basi");
  EXPECT_EQ(parm.title(6), "n   ");
  EXPECT_EQ(parm.title(20), "    ");
  EXPECT_EQ(parm.title(21), "Titl");
}

TEST(Readfile, GaugeTotalDefaults) {
  test::ScratchDir dir;
  // The per-file default has to be applied before the total is formed: 2 files with 0 per file
  // take 10 each, which gives 20. For the second group 3 files of 5 give 15.
  read_cio(dir, {{18, "2"}, {19, "0"}, {20, "0"}, {22, "3"}, {23, "0"}, {24, "5"}});
  EXPECT_EQ(parm.nrgfil, 10);
  EXPECT_EQ(parm.nrtot, 20);
  EXPECT_EQ(parm.ntgfil, 5);
  EXPECT_EQ(parm.nttot, 15);
  // A total given in the file is kept even where it differs from files times gauges: 7 stays
  // although 2 x 4 is 8, and 3 stays although 1 file takes the default of 10.
  read_cio(dir, {{18, "2"}, {19, "7"}, {20, "4"}, {22, "1"}, {23, "3"}, {24, "0"}});
  EXPECT_EQ(parm.nrtot, 7);
  EXPECT_EQ(parm.nrgfil, 4);
  EXPECT_EQ(parm.nttot, 3);
  EXPECT_EQ(parm.ntgfil, 10);
}

TEST(Readfile, ForecastCorrections) {
  test::ScratchDir dir;
  dir.write("fcst.dat", "forecast\n");
  // No start day: a single cycle, yet the named file is opened.
  read_cio(dir, {{31, "2001"}, {32, "0"}, {33, "4"}, {45, "FCST.DAT"}});
  EXPECT_EQ(parm.fcstcycles, 1);
  EXPECT_EQ(parm.fcstyr, 2001);
  EXPECT_TRUE(units().is_open(kFcstUnit));
  // No file: no start year and day, the cycle count stays.
  read_cio(dir, {{31, "2001"}, {32, "100"}, {33, "4"}});
  EXPECT_EQ(parm.fcstcycles, 4);
  EXPECT_EQ(parm.fcstyr, 0);
  EXPECT_EQ(parm.fcstday, 0);
  // Also shows that the unit opened by the first read does not stay open through the second.
  EXPECT_FALSE(units().is_open(kFcstUnit));
}

TEST(Readfile, PrintLists) {
  test::ScratchDir dir;
  const std::string zeros20 =
      "   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0";
  test::Counts counts;
  // The HRU list is checked against this count, whereas the limits of the three column lists (42,
  // 18 and 68) do not depend on it.
  counts.mhru = 3;

  // All zeros: every column, every HRU.
  read_cio(dir, {}, 71, counts);
  EXPECT_EQ(parm.itotr, 42);
  EXPECT_EQ(list_of(parm.ipdvar, 42), identity(42));
  EXPECT_EQ(parm.itotb, 18);
  EXPECT_EQ(list_of(parm.ipdvab, 18), identity(18));
  EXPECT_EQ(parm.itots, 68);
  EXPECT_EQ(list_of(parm.ipdvas, 68), identity(68));
  EXPECT_EQ(parm.itoth, 3);
  EXPECT_EQ(list_of(parm.ipdhru, 3), identity(3));

  // A 0 inside a list and entries naming no column or HRU are dropped.
  testing::internal::CaptureStderr();
  // The entries that remain close up and keep their order: "3 5 0 7" becomes 3, 5, 7 and "68 69
  // 1," becomes 68, 1. The comma after the 1 is accepted as a separator.
  read_cio(dir,
           {{65, "3 5 0 7 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
            {67, "2 19 4 -1 0 0 0 0 0 0 0 0 0 0 0"},
            {69, "68 69 1, 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
            {71, "2 9 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"}},
           71, counts);
  // The whole error output is compared, so a dropped 0 must stay silent, and the warnings must
  // come in the order of the lines and of the entries within a line.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kavo: warning: file.cio: line 67: the print list names the subbasin output column 19 "
            "that does not exist (1 to 18): left out\n"
            "kavo: warning: file.cio: line 67: the print list names the subbasin output column -1 "
            "that does not exist (1 to 18): left out\n"
            "kavo: warning: file.cio: line 69: the print list names the HRU output column 69 that "
            "does not exist (1 to 68): left out\n"
            "kavo: warning: file.cio: line 71: the print list names the HRU 9 that does not exist "
            "(1 to 3): left out\n");
  EXPECT_EQ(parm.itotr, 3);
  // One entry more than the count is compared: the place after the last kept entry must hold 0,
  // not a leftover of the list as it was read.
  EXPECT_EQ(list_of(parm.ipdvar, 4), (std::vector<int32_t>{3, 5, 7, 0}));
  EXPECT_EQ(parm.itotb, 2);
  EXPECT_EQ(list_of(parm.ipdvab, 3), (std::vector<int32_t>{2, 4, 0}));
  EXPECT_EQ(parm.itots, 2);
  EXPECT_EQ(list_of(parm.ipdvas, 3), (std::vector<int32_t>{68, 1, 0}));
  EXPECT_EQ(parm.itoth, 2);
  EXPECT_EQ(list_of(parm.ipdhru, 3), (std::vector<int32_t>{2, 3, 0}));

  // A first entry of 0 selects all; so does a list that names no column.
  testing::internal::CaptureStderr();
  // The 4 after the leading 0 is ignored, unlike the 7 after the inner 0 above. The 99 is dropped
  // with its warning first, and the list left empty then counts as all 18 columns.
  read_cio(
      dir,
      {{65, "0 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"}, {67, "99 0 0 0 0 0 0 0 0 0 0 0 0 0 0"}}, 71,
      counts);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kavo: warning: file.cio: line 67: the print list names the subbasin output column 99 "
            "that does not exist (1 to 18): left out\n");
  EXPECT_EQ(parm.itotr, 42);
  EXPECT_EQ(list_of(parm.ipdvar, 42), identity(42));
  EXPECT_EQ(parm.itotb, 18);
}

TEST(Readfile, OutputFilesAndWaterQualityHeading) {
  test::ScratchDir dir;
  read_cio(dir, {});
  // Closing the units first makes sure that buffered output has reached the files before they are
  // read back.
  units().close_all();
  for (const char* f :
       {"input.std", "output.std", "output.hru", "output.wtr", "output.pst", "output.sub",
        "output.rch", "output.rsv", "watqual.out", "rch.dat", "hru.dat", "sub.dat", "rsv.dat",
        "hyd.out", "chan.deg", "kavo.qst", "tempvel"})
    EXPECT_TRUE(fs::exists(dir.path() / f)) << f;
  for (const char* f : {"output2.std", "output2.rch", "output2.hru", "output2.rsv"})
    EXPECT_FALSE(fs::exists(dir.path() / f)) << f;
  std::string heading = dir.read("watqual.out");
  // This has to stop the test, because pop_back on an empty string is undefined.
  ASSERT_FALSE(heading.empty());
  heading.pop_back();  // end of line
  // The heading has a fixed width: 18 blanks and the 8 characters of the first name fill the first
  // 26 columns, and the last name takes the 11 from offset 244 to 255.
  EXPECT_EQ(heading.size(), 255u);
  EXPECT_EQ(heading.substr(0, 26), std::string(18, ' ') + "WTEMP(C)");
  EXPECT_EQ(heading.substr(244), "TRVL_TIMEhr");

  read_cio(dir, {{55, "1"}});
  units().close_all();
  for (const char* f : {"output2.std", "output2.rch", "output2.hru", "output2.rsv"}) {
    EXPECT_TRUE(fs::exists(dir.path() / f)) << f;
    // The files are created when they are opened, but readfile itself writes nothing into them.
    EXPECT_EQ(dir.read(f), "") << f;
  }
}

TEST(Readfile, InputUnitsOfTheNextReaders) {
  test::ScratchDir dir;
  // Each file gets a different text, so the line read back from a unit proves which file is
  // attached to it.
  dir.write("fig.fig", "fig\n");
  dir.write("basins.bsn", "bsn\n");
  dir.write("crop.dat", "crop\n");
  // Leading blanks and capitals in the name have to be removed before the file is opened.
  read_cio(dir, {{7, "  FIG.fig"}});
  std::string line;
  // The first line is still there to be read: readfile opens these files without consuming
  // anything. Its own file.cio it closes, as the last check shows.
  ASSERT_TRUE(units().read_line(kFigUnit, line));
  EXPECT_EQ(line, "fig");
  ASSERT_TRUE(units().read_line(kBsnUnit, line));
  EXPECT_EQ(line, "bsn");
  ASSERT_TRUE(units().read_line(kPlantUnit, line));
  EXPECT_EQ(line, "crop");
  for (int unit : {105, 106, 107, 108}) EXPECT_TRUE(units().is_open(unit)) << unit;
  EXPECT_FALSE(units().is_open(kCioUnit));
}

TEST(Readfile, OptionalDepositionTail) {
  test::ScratchDir dir;
  read_cio(dir, {});
  EXPECT_EQ(parm.atmofile, std::string(13, ' '));
  read_cio(dir, {{72, "Atmospheric deposition:"}}, 73);  // empty line 73
  EXPECT_EQ(parm.atmofile, std::string(13, ' '));
  // A deposition file that is named must exist when file.cio is read, otherwise the read ends in
  // the error tested below.
  dir.write("atmo.atm", "");
  read_cio(dir, {{72, "Atmospheric deposition:"}, {73, "atmo.atm     | deposition file"}}, 73);
  // The name field is 13 characters wide: 8 for the name and 5 blanks, with the remark from the
  // bar on cut off.
  EXPECT_EQ(parm.atmofile, "atmo.atm     ");
  units().close_all();

  // named but missing: the line that names it, at once (not through its first heading line)
  std::filesystem::remove(dir.path() / "atmo.atm");
  const InputError e = test::input_error_of([&] {
    read_cio(dir, {{72, "Atmospheric deposition:"}, {73, "ATMO.ATM     | deposition file"}}, 73);
  });
  EXPECT_EQ(e.file(), "file.cio");
  EXPECT_EQ(e.line(), 73);
  EXPECT_EQ(e.found(), "atmo.atm");
  EXPECT_NE(std::string(e.what()).find("atmospheric deposition file (no such file)"),
            std::string::npos)
      << e.what();
}

TEST(Readfile, TruncatedFileNamesFileAndLine) {
  test::ScratchDir dir;
  test::fresh_parm();
  named_files(dir);
  dir.write("file.cio", test::cio_text({}, 40));
  const InputError e = test::input_error_of([&] { readfile(); });
  EXPECT_EQ(e.file(), "file.cio");
  EXPECT_GE(e.line(), 40);
  EXPECT_LE(e.line(), 41);
}

TEST(Readfile, TooManyGaugeFilesIsRejected) {
  test::ScratchDir dir;
  test::fresh_parm();
  named_files(dir);
  dir.write("file.cio", test::cio_text({{18, "19"}}));
  const InputError e = test::input_error_of([&] { readfile(); });
  EXPECT_EQ(e.file(), "file.cio");
  // The error belongs to the line that holds the count, before any gauge file is named.
  EXPECT_EQ(e.line(), 18);
}

// The year count and the random-number cycling code are bounded with a message naming the line
// and the value; the bounds themselves are accepted.
TEST(Readfile, YearCountAndCyclingCodeAreBounded) {
  test::ScratchDir dir;
  struct Case {
    int line;
    const char* value;
    const char* expected;  // "" when the value is accepted
  } const cases[] = {
      {8, "1000", ""},
      {8, "1001", "a number of simulated years (NBYR) from 1 to 1000"},
      {13, "9999", ""},
      {13, "-9999", ""},
      {13, "10000", "a random-number cycling code (IGEN) from -9999 to 9999"},
      {13, "100000000", "a random-number cycling code (IGEN) from -9999 to 9999"},
      {13, "-100000000", "a random-number cycling code (IGEN) from -9999 to 9999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ": " + c.value);
    test::fresh_parm();
    named_files(dir);
    dir.write("file.cio", test::cio_text({{c.line, std::string(c.value) + "    | value"}}));
    // For an accepted value it is enough that readfile returns, since an exception would fail the
    // test.
    if (*c.expected == '\0') {
      readfile();
      continue;
    }
    const InputError e = test::input_error_of([&] { readfile(); });
    EXPECT_EQ(e.file(), "file.cio");
    EXPECT_EQ(e.line(), c.line);
    // The message quotes the number alone, without the remark after it, and with all its digits.
    EXPECT_EQ(e.found(), c.value);
    EXPECT_EQ(e.expected(), c.expected);
  }
}

// The rainfall correction of the mixed exponential distribution draws from a copy of the
// seed; the stored seed does not move.
TEST(Readfile, MixedExponentialCorrection) {
  test::ScratchDir dir;
  test::fresh_parm();
  gcycl();
  // idg(3) is used below as an index that counts from 1, so a smaller value could not address a
  // seed.
  if (parm.idg(3) < 1) GTEST_SKIP() << "random streams not set up yet";
  read_cio(dir, {{16, "1"}, {17, "0.0"}});
  EXPECT_FLOAT_EQ(parm.rexp, 1.3f);
  // Starting from the stored seed after the read reproduces the reader's draws only if the reader
  // left that seed where it was; otherwise the sum below would come from other numbers.
  int32_t seed = parm.rndseed(parm.idg(3), 1);
  const int32_t stored = seed;
  float s = 0.0f;
  for (int k = 0; k < 10000; ++k) s += std::pow(-std::log(aunif(seed)), 1.3f);
  // The correction is 1.01 divided by the mean of the 10000 draws, hence 10100 / s. The sum is
  // kept in single precision to match the reader's result.
  EXPECT_FLOAT_EQ(parm.rcor, 10100.0f / s);
  EXPECT_EQ(parm.rndseed(parm.idg(3), 1), stored);

  read_cio(dir, {{16, "0"}, {17, "0.0"}});
  EXPECT_EQ(parm.rcor, 0.0f);
  EXPECT_EQ(parm.rexp, 0.0f);
}

}  // namespace
}  // namespace kavo
