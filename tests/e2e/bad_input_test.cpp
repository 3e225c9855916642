// Bad input across the readers, end to end: for each input file kind of the example basin, a
// copy cut short and a copy with a letter in a number. Where the layout makes the lines
// mandatory the run ends with status 1 and one line on standard error naming the file and
// the line; where the layout lets the file end early (or keeps the previous value of an
// unreadable one) the run completes as the untouched example does. Either way nothing
// crashes and no sanitizer reports (a report would add lines to standard error).
// The reservoir, lake, outflow and point-source record files, which the example does not have,
// are added to its copy for their own cases (see copy_basin).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/units.h"
#include "driver/driver.h"
#include "e2e/e2e_util.h"
#include "helpers/units.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using e2e::lines_of;

// A run ended by bad input: status 1, one error line naming the file and the line, and no
// completion message.
void expect_input_error(const test::ScratchDir& dir, const std::string& file, int line) {
  test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 1) << r.out;
  std::vector<std::string> err = lines_of(r.err);
  ASSERT_EQ(err.size(), 1u) << r.err;
  const std::string head = "kavo: " + file + ": line " + std::to_string(line) + ": ";
  EXPECT_EQ(err[0].rfind(head, 0), 0u) << err[0] << "\nexpected it to start with: " << head;
  // standard output: the banner, then at most the years begun before the error
  std::vector<std::string> out = lines_of(r.out);
  const std::vector<std::string> complete = e2e::expected_run(e2e::kDemoYears);
  ASSERT_GE(out.size(), 5u) << r.out;
  EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + 5),
            std::vector<std::string>(complete.begin(), complete.begin() + 5));
  for (size_t n = 5; n < out.size(); ++n)
    EXPECT_EQ(out[n].rfind("  Executing year", 0), 0u) << out[n];
}

void expect_complete_run(const test::ScratchDir& dir) {
  test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(lines_of(r.out), e2e::expected_run(e2e::kDemoYears));
}

// ---------------------------------------------------------------------------------------
// The example with two reservoirs below reach 3 (the first with measured monthly outflow and a
// lake water-quality file, the second with measured daily outflow) and a monthly, a yearly and
// a constant point source. Their files hold what the routing phase needs for the whole run.

std::string command(const char* name, int code, int slot, int n1, int n2) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%-10s%6d%6d%6d%6d%6d\n", name, code, slot, n1, n2, 0);
  return buf;
}
std::string name_line(const char* a, const char* b = "") {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%10s%-13s%-13s\n", "", a, b);
  return buf;
}

// A reservoir file of outflow method `iresco` naming its outflow file on line 24 or 32.
std::string reservoir_file(int iresco, const char* monthly, const char* daily) {
  auto value = [](const char* v, const char* label) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%12s    | %s\n", v, label);
    return std::string(buf);
  };
  auto name = [](const char* v, const char* label) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%-13s   | %s\n", v, label);
    return std::string(buf);
  };
  const std::string six = "   10.0   10.0   10.0   10.0   10.0   10.0\n";
  const std::string low = "    0.1    0.1    0.1    0.1    0.1    0.1\n";
  const std::string zero = "    0.0    0.0    0.0    0.0    0.0    0.0\n";
  return " .res file Reservoir below reach 3\n" + value("3", "RES_SUB") + value("1", "MORES") +
         value("2000", "IYRES") + value("30.000", "RES_ESA [ha]") +
         value("150.000", "RES_EVOL [10^4 m3]") + value("20.000", "RES_PSA [ha]") +
         value("100.000", "RES_PVOL [10^4 m3]") + value("80.000", "RES_VOL [10^4 m3]") +
         value("400.000", "RES_SED [mg/L]") + value("100.000", "RES_NSED [mg/L]") +
         value("10.000", "D50 [um]") + value("0.500", "RES_K [mm/h]") +
         value(std::to_string(iresco).c_str(), "IRESCO") + " Maximum outflow, Jan-Jun\n" + six +
         " Maximum outflow, Jul-Dec\n" + six + " Minimum outflow, Jan-Jun\n" + low +
         " Minimum outflow, Jul-Dec\n" + low + value("2.000", "RES_RR [m3/s]") +
         name(monthly, "RESMONO") + value("4", "IFLOD1R") + value("9", "IFLOD2R") +
         value("15", "NDTARGR") + " Target storage, Jan-Jun\n" + zero +
         " Target storage, Jul-Dec\n" + zero + name(daily, "RESDAYO") + " Withdrawal, Jan-Jun\n" +
         zero + " Withdrawal, Jul-Dec\n" + zero + value("0.000", "WURTNF") +
         value("0.600", "EVRSV");
}

const char* const kAddedFiles[] = {"lake1.res", "lake1.lwq", "lake1.mou", "lake2.res",
                                   "lake2.dou", "point.mon", "point.yr",  "point.cns"};

void add_reservoirs_and_records(const test::ScratchDir& dir) {
  std::vector<std::string> fig = lines_of(dir.read("basin.fig"));
  const auto finish = std::find_if(fig.begin(), fig.end(),
                                   [](const std::string& l) { return l.rfind(" finish", 0) == 0; });
  const std::string added = "* reservoirs below reach 3, point sources\n" +
                            command("reservoir", 3, 9, 1, 8) + name_line("lake1.res", "lake1.lwq") +
                            command("reservoir", 3, 10, 2, 9) + name_line("lake2.res") +
                            command("recmon", 7, 11, 1, 0) + name_line("point.mon") +
                            command("recyear", 8, 12, 1, 0) + name_line("point.yr") +
                            command("reccnst", 11, 13, 1, 0) + name_line("point.cns");
  const std::vector<std::string> lines = lines_of(added);
  fig.insert(finish, lines.begin(), lines.end());
  dir.write("basin.fig", e2e::joined(fig));

  dir.write("lake1.res", reservoir_file(1, "LAKE1.MOU", ""));
  dir.write("lake2.res", reservoir_file(3, "", "lake2.dou"));
  std::string mou = " Monthly outflow [m3/s], 2001 to 2005\n";
  for (int y = 0; y < 5; ++y)
    mou += "  1.5  1.8  2.5  3.0  2.2  1.4  0.9  0.7  0.8  1.0  1.2  1.4\n";
  dir.write("lake1.mou", mou);
  std::string dou = " Daily outflow [m3/s]\n";
  for (int d = 0; d < 366 * e2e::kDemoYears; ++d) dou += "    1.50\n";
  dir.write("lake2.dou", dou);
  dir.write("lake1.lwq",
            " .lwq file Reservoir 1\n Nutrients\n           5    | IRES1\n          10    | IRES2\n"
            "      10.000    | PSETLR1 [m/year]\n      10.000    | PSETLR2\n"
            "       5.500    | NSETLR1\n       5.500    | NSETLR2\n       1.000    | CHLAR\n"
            "       1.000    | SECCIR\n       0.050    | RES_ORGPI [mg/L]\n"
            "       0.050    | RES_SOLPI\n       0.500    | RES_ORGNI\n"
            "       1.000    | RES_NO3I\n       0.100    | RES_NH3I\n"
            "       0.010    | RES_NO2I\n Pesticide\n       0.000    | LKPST_CONC\n"
            "       0.007    | LKPST_REA\n       0.010    | LKPST_VOL\n"
            "       0.000    | LKPST_KOC\n       1.000    | LKPST_STL\n"
            "       0.002    | LKPST_RSP\n       0.001    | LKPST_MIX\n"
            "       0.000    | LKSPST_CONC\n       0.050    | LKSPST_REA\n"
            "       0.002    | LKSPST_BRY\n       0.030    | LKSPST_ACT\n");
  const std::string headings =
      " Point source\n Demo basin\n\n\n\n MO YEAR  FLOW  SED  ORGN  ORGP  NO3  NH3  NO2  MINP "
      "...\n";
  const std::string loads =
      " 1200.0 0.50 2.00 0.40 5.00 0.30 0.05 0.20 3.00 8.00 0.01 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n";
  std::string mon = headings;
  for (int y = 2000; y <= 2005; ++y)
    for (int m = 1; m <= 12; ++m) mon += "  " + std::to_string(m) + " " + std::to_string(y) + loads;
  dir.write("point.mon", mon);
  std::string yr = headings;
  for (int y = 2001; y <= 2005; ++y) yr += "  " + std::to_string(y) + loads;
  dir.write("point.yr", yr);
  dir.write("point.cns", headings + loads);
}

// Subbasin 2 of the example with ponds and wetlands: the pond and wetland file with every
// line given, in place of the example's empty one.
const char* const kPondFile = "000020000.pnd";

void add_ponds(const test::ScratchDir& dir) {
  const char* const values[] = {
      "0.300",   "5.000",  "10.000", "8.000",  "15.000", "6.000",  "200.000", "50.000",
      "0.500",   "4",      "9",      "10",     "10.000", "10.000", "5.500",   "5.500",
      "1.000",   "1.000",  "0.500",  "0.050",  "0.500",  "0.050",  nullptr,   "5",
      "10",      nullptr,  "0.200",  "10.000", "20.000", "15.000", "30.000",  "15.000",
      "100.000", "20.000", "0.300",  "10.000", "10.000", "5.500",  "5.500",   "1.000",
      "1.000",   "0.500",  "0.050",  "0.500",  "0.050",  "0.600",  "0.600"};
  std::string text = " .pnd file Subbasin: 2: ponds and wetlands\n Pond inputs\n";
  for (const char* v : values) {
    if (v == nullptr) {
      text += " Heading\n";
      continue;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%16s    | value\n", v);
    text += buf;
  }
  dir.write(kPondFile, text);
}

// A forecast from day 100 of 2002 (one run), the statistics of the single region 1 of its
// file, which every subbasin of the example names.
const char* const kForecastFile = "forecast.fcs";

void add_forecast(const test::ScratchDir& dir) {
  auto months = [](const char* v) {
    std::string line;
    for (int m = 0; m < 12; ++m) line += v;
    return line + "\n";
  };
  dir.write(kForecastFile, std::string(" Forecast statistics of the example basin\n     1\n") +
                               " Region 1: a wet spring\n     1\n" + months("  9.00") +
                               months(" -1.00") + months("  4.00") + months("  3.50") +
                               months(" 62.00") + months("  7.50") + months("  1.50") +
                               months("  0.25") + months("  0.60") + months("  9.00"));
  std::vector<std::string> cio = lines_of(dir.read("file.cio"));
  cio[30] = "            2002    | FCSTYR";
  cio[31] = "             100    | FCSTDAY";
  cio[44] = std::string(kForecastFile) + "     | FCSTFILE";
  dir.write("file.cio", e2e::joined(cio));
}

// The rain's ammonium and nitrate of the three subbasins, named on "file.cio" line 73.
const char* const kDepositionFile = "atmo.atm";

void add_deposition(const test::ScratchDir& dir) {
  dir.write("file.cio", dir.read("file.cio") + "Atmospheric deposition file:\natmo.atm\n");
  dir.write(kDepositionFile,
            " Atmospheric deposition\n Demo basin\n\n\n SUB     NH4 [mg/L] NO3 [mg/L]\n"
            "   1         0.100     0.800\n   2         0.120     0.900\n"
            "   3         0.110     0.000\n");
}

// A copy of the example, with the reservoirs and point sources when `file` is one of theirs,
// with the ponds of subbasin 2, the forecast or the deposition file when it is their file.
void copy_basin(const test::ScratchDir& dir, const std::string& file) {
  dir.copy_from(e2e::kDemo);
  if (std::find(std::begin(kAddedFiles), std::end(kAddedFiles), file) != std::end(kAddedFiles))
    add_reservoirs_and_records(dir);
  if (file == kPondFile) add_ponds(dir);
  if (file == kForecastFile) add_forecast(dir);
  if (file == kDepositionFile) add_deposition(dir);
}

// The added pond file is read for the four HRUs of subbasin 2, each keeping its share of the
// subbasin's ponds and wetlands, and the example with them runs as the example does.
TEST(AddedPonds, ReadAndRunAsTheExample) {
  test::ScratchDir dir;
  copy_basin(dir, kPondFile);
  ASSERT_EQ(lines_of(dir.read(kPondFile)).size(), 49u);
  units().close_all();
  parm = Parm();
  read_basin();
  float pvol = 0.0f, wvol = 0.0f, no3 = 0.0f;
  for (int32_t j = parm.hru1(2); j < parm.hru1(2) + parm.hrutot(2); ++j) {
    EXPECT_FLOAT_EQ(parm.pnd_fr(j), 0.3f) << j;
    EXPECT_FLOAT_EQ(parm.wet_fr(j), 0.2f) << j;
    EXPECT_FLOAT_EQ(parm.pnd_pvol(j), 100000.0f * parm.hru_fr(j)) << j;
    EXPECT_EQ(parm.ndtarg(j), 10) << j;
    pvol += parm.pnd_vol(j);
    wvol += parm.wet_vol(j);
    no3 += parm.pnd_no3(j);
  }
  EXPECT_NEAR(pvol, 60000.0f, 1.0f);
  EXPECT_NEAR(wvol, 150000.0f, 2.0f);
  EXPECT_NEAR(no3, 30.0f, 1e-3f);  // 0.5 mg/L in 6 x 10^4 m3, once for the subbasin
  EXPECT_NEAR(parm.wshd_pndv, pvol, 1.0f);
  EXPECT_EQ(parm.pnd_fr(parm.hru1(1)), 0.0f);
  units().close_all();
  expect_complete_run(dir);
}

// The added files are read through the configuration as written, and the example with them
// runs as the example does.
TEST(AddedReservoirsAndRecords, ReadAndRunAsTheExample) {
  test::ScratchDir dir;
  copy_basin(dir, "lake1.res");
  units().close_all();
  parm = Parm();
  read_basin();
  EXPECT_EQ(parm.nres, 2);
  EXPECT_FLOAT_EQ(parm.wshd_resfr, 2.0f);
  EXPECT_EQ(parm.res_sub(1), 3);
  EXPECT_EQ(parm.iresco(1), 1);
  EXPECT_FLOAT_EQ(parm.res_vol(1), 80.0e4f);
  EXPECT_FLOAT_EQ(parm.res_out(1, 1, 1), 1.5f * 86400.0f);
  EXPECT_FLOAT_EQ(parm.res_out(1, 12, 5), 1.4f * 86400.0f);
  EXPECT_FLOAT_EQ(parm.psetlr(1, 1), 10.0f / 365.0f);
  EXPECT_FLOAT_EQ(parm.res_no3(1), 800.0f);  // 1 mg/L in 80 x 10^4 m3
  EXPECT_EQ(parm.iresco(2), 3);
  EXPECT_TRUE(units().is_open(resout_unit(2)));
  EXPECT_EQ(parm.res_no3(2), 0.0f);
  EXPECT_FLOAT_EQ(parm.chlar(2), 1.0f);  // lake defaults without a lake file
  EXPECT_FLOAT_EQ(parm.flomon(1, 1, 1), 1200.0f);
  EXPECT_FLOAT_EQ(parm.flomon(1, 3, 12), 1200.0f);
  EXPECT_FLOAT_EQ(parm.floyr(1, 3), 1200.0f);
  EXPECT_FLOAT_EQ(parm.flocnst(1), 1200.0f);
  EXPECT_FLOAT_EQ(parm.sedcnst(1), 0.5f);
  units().close_all();
  expect_complete_run(dir);
}

// ---------------------------------------------------------------------------------------
// Truncated copies: the file keeps its first `keep` lines. `error_line` is the line the
// message names (the first line the reader could not find), 0 when the layout lets the file
// end there quietly.

struct Truncation {
  const char* name;
  const char* file;
  int keep;
  int error_line;
};

class TruncatedInput : public testing::TestWithParam<Truncation> {};

TEST_P(TruncatedInput, EndsTheRunOrIsReadToItsEnd) {
  const Truncation& c = GetParam();
  test::ScratchDir dir;
  copy_basin(dir, c.file);
  std::vector<std::string> lines = lines_of(dir.read(c.file));
  ASSERT_GT(static_cast<int>(lines.size()), c.keep) << c.file;
  lines.resize(c.keep);
  dir.write(c.file, e2e::joined(lines));
  if (c.error_line > 0)
    expect_input_error(dir, c.file, c.error_line);
  else
    expect_complete_run(dir);
}

const Truncation kTruncations[] = {
    {"MasterControlInsideTheWeatherFileNames", "file.cio", 40, 41},
    {"ConfigurationWithoutTheFileNameLineOfACommand", "basin.fig", 4, 5},
    {"BasinFileBeforeItsOptionalTail", "basin.bsn", 30, 31},
    {"BasinWaterQualityEndsQuietly", "basin.wwq", 5, 0},
    {"PlantDatabaseInsideItsLastRecord", "crop.dat", 22, 0},
    {"TillageDatabase", "till.dat", 3, 0},
    {"PesticideDatabase", "pest.dat", 1, 0},
    {"FertiliserDatabase", "fert.dat", 4, 0},
    {"UrbanDatabaseInsideATwoLineRecord", "urban.dat", 3, 0},
    {"SubbasinInsideItsClimateChangeLines", "000010000.sub", 40, 41},
    {"SubbasinWithoutItsLastHruLine", "000010000.sub", 64, 65},
    {"HruBeforeItsOptionalTail", "000010001.hru", 5, 6},
    {"HruOptionalTailEndsQuietly", "000010001.hru", 12, 0},
    {"ManagementHeader", "cornsoy_b.mgt", 20, 21},
    {"ManagementScheduleBeforeTheLastYearEnd", "cornsoy_b.mgt", 40, 41},
    {"SoilLayerLines", "siltloam.sol", 12, 13},
    {"SoilWithoutItsSalinityLine", "siltloam.sol", 18, 0},
    {"SoilChemistryEndsQuietly", "siltloam.chm", 5, 0},
    {"GroundwaterBeforeItsOptionalTail", "000010001.gw", 5, 6},
    {"GroundwaterOptionalTailEndsQuietly", "000010001.gw", 11, 0},
    {"WeatherGenerator", "000010000.wgn", 10, 11},
    {"WaterUseEndsQuietly", "000030000.wus", 6, 0},
    {"PondFileEmpty", "000010000.pnd", 0, 0},
    {"PondFileEndsQuietlyAfterItsPondValues", "000020000.pnd", 12, 0},
    {"PondFileEndsQuietlyInsideItsWetlandValues", "000020000.pnd", 33, 0},
    {"ReachBeforeItsOptionalTail", "000010000.rte", 5, 6},
    {"ReachOptionalTailEndsQuietly", "000010000.rte", 9, 0},
    {"StreamWaterQualityEndsQuietly", "000010000.swq", 10, 0},
    {"StreamWaterQualityEmpty", "000020000.swq", 0, 0},
    {"StreamWaterQualityInsideItsPesticideLines", "000030000.swq", 24, 0},
    {"ReservoirEndsQuietly", "lake1.res", 10, 0},
    {"ReservoirEmpty", "lake2.res", 0, 0},
    {"ReservoirMonthlyOutflowAfterItsHeading", "lake1.mou", 1, 0},
    {"ReservoirMonthlyOutflowEmpty", "lake1.mou", 0, 1},
    {"ReservoirDailyOutflowEmpty", "lake2.dou", 0, 1},
    {"LakeWaterQualityEndsQuietly", "lake1.lwq", 10, 0},
    {"MonthlyRecordInsideItsHeadings", "point.mon", 4, 5},
    {"MonthlyRecordWithoutTheFirstYear", "point.mon", 18, 19},
    {"MonthlyRecordEndsAfterTheFirstMonths", "point.mon", 21, 0},
    {"YearlyRecordWithoutTheFirstYear", "point.yr", 6, 7},
    {"YearlyRecordEndsAfterTheFirstYear", "point.yr", 7, 0},
    {"ConstantRecordWithoutItsLoadLine", "point.cns", 6, 7},
    {"PrecipitationBeforeItsElevationLine", "pcp1.pcp", 3, 4},
    {"PrecipitationRecordsEndBeforeTheRunDoes", "pcp1.pcp", 500, 501},
    {"ForecastInsideItsMonthLines", "forecast.fcs", 9, 10},
};

INSTANTIATE_TEST_SUITE_P(Readers, TruncatedInput, testing::ValuesIn(kTruncations),
                         [](const testing::TestParamInfo<Truncation>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------
// A letter in a number: the first digit of line `line` (or the character at `column`, from 1)
// becomes "x". `error` is false where the layout keeps the previous value of an unreadable
// one and reads on: the run then goes on with one warning naming the file, the line and the
// text found.

struct Letter {
  const char* name;
  const char* file;
  int line;
  int column;  // 0: the first digit of the line
  bool error;
};

class LetterInNumber : public testing::TestWithParam<Letter> {};

TEST_P(LetterInNumber, EndsTheRunNamingFileAndLine) {
  const Letter& c = GetParam();
  test::ScratchDir dir;
  copy_basin(dir, c.file);
  std::vector<std::string> lines = lines_of(dir.read(c.file));
  ASSERT_GE(static_cast<int>(lines.size()), c.line) << c.file;
  std::string& text = lines[c.line - 1];
  size_t at = c.column > 0 ? static_cast<size_t>(c.column - 1) : text.find_first_of("0123456789");
  ASSERT_LT(at, text.size()) << c.file << " line " << c.line << ": " << text;
  ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(text[at]))) << text;
  const std::string found = text.substr(at, text.find_first_of(" |", at) - at);
  text[at] = 'x';
  dir.write(c.file, e2e::joined(lines));
  if (c.error) {
    expect_input_error(dir, c.file, c.line);
    return;
  }
  // the run goes on with the value as it was, and one warning names the file, line and text
  const test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines_of(r.out), e2e::expected_run(e2e::kDemoYears));
  const std::string head = std::string("kavo: warning: ") + c.file + ": line " +
                           std::to_string(c.line) + ": \"x" + found.substr(1) + "\" is not ";
  const std::vector<std::string> err = lines_of(r.err);
  ASSERT_EQ(err.size(), 1u) << r.err;
  EXPECT_EQ(err[0].rfind(head, 0), 0u) << err[0] << "\nexpected it to start with: " << head;
  EXPECT_NE(err[0].find("the value is left as it was"), std::string::npos) << err[0];
}

const Letter kLetters[] = {
    {"MasterControlYears", "file.cio", 8, 0, true},
    {"MasterControlPrintList", "file.cio", 65, 0, true},
    {"ConfigurationCommandCode", "basin.fig", 7, 0, true},
    {"ConfigurationRouteInflowSlot", "basin.fig", 13, 34, true},
    {"BasinSurfaceRunoffLag", "basin.bsn", 20, 0, true},
    {"BasinFixedColumnSedimentMethod", "basin.bsn", 56, 4, true},
    {"BasinOptionalTail", "basin.bsn", 81, 0, true},
    {"BasinWaterQuality", "basin.wwq", 4, 0, true},
    {"PlantDatabaseRadiationUseEfficiency", "crop.dat", 2, 0, true},
    {"PlantDatabaseFixedColumnLine", "crop.dat", 10, 0, true},
    {"TillageMixingEfficiency", "till.dat", 2, 28, true},
    {"PesticideHalfLife", "pest.dat", 1, 41, true},
    {"FertiliserMineralNitrogen", "fert.dat", 2, 17, true},
    {"UrbanCurbLength", "urban.dat", 2, 0, true},
    {"SubbasinArea", "000010000.sub", 2, 0, true},
    {"SubbasinFixedColumnBandElevations", "000010000.sub", 16, 0, true},
    {"SubbasinHruCount", "000010000.sub", 53, 0, true},
    {"HruSlope", "000010001.hru", 4, 0, true},
    {"HruOptionalTail", "000010001.hru", 10, 0, true},
    {"ManagementCurveNumber", "cornsoy_b.mgt", 11, 0, true},
    {"ManagementOperationMonth", "cornsoy_b.mgt", 31, 0, true},
    {"ManagementFertiliserAmount", "cornsoy_b.mgt", 32, 37, true},
    {"SoilRootingDepth", "siltloam.sol", 4, 0, true},
    {"SoilBulkDensity", "siltloam.sol", 9, 0, true},
    {"SoilChemistryNitrate", "siltloam.chm", 4, 36, true},
    {"GroundwaterRecession", "000010001.gw", 5, 0, true},
    {"GroundwaterOptionalTail", "000010001.gw", 12, 0, true},
    {"WeatherGeneratorLatitude", "000010000.wgn", 2, 0, true},
    {"WeatherGeneratorMonthlyPrecipitation", "000010000.wgn", 9, 0, true},
    {"WaterUseReach", "000010000.wus", 6, 0, true},
    {"PondVolumeKeepsZero", "000020000.pnd", 5, 0, false},
    {"PondFloodMonthKeepsZero", "000020000.pnd", 12, 0, false},
    {"WetlandVolumeKeepsZero", "000020000.pnd", 31, 0, false},
    {"ReachDepth", "000010000.rte", 3, 0, true},
    {"ReachOptionalTailKeepsThePreviousValue", "000010000.rte", 10, 0, false},
    {"StreamWaterQualityKeepsThePreviousValue", "000010000.swq", 5, 0, false},
    {"StreamWaterQualityPesticideKeepsThePreviousValue", "000020000.swq", 22, 0, false},
    {"ReservoirSubbasinKeepsThePreviousValue", "lake1.res", 2, 0, false},
    {"ReservoirOutflowMethodKeepsThePreviousValue", "lake1.res", 14, 0, false},
    {"ReservoirMonthGroupKeepsThePreviousValue", "lake2.res", 16, 0, false},
    {"ReservoirMonthlyOutflow", "lake1.mou", 3, 0, true},
    {"LakeWaterQualityKeepsThePreviousValue", "lake1.lwq", 13, 0, false},
    {"MonthlyRecordYearWhileSearching", "point.mon", 7, 5, true},
    {"MonthlyRecordLoadOfALaterMonth", "point.mon", 40, 11, true},
    {"YearlyRecordLoad", "point.yr", 9, 0, true},
    {"ConstantRecordLoad", "point.cns", 7, 0, true},
    {"PrecipitationGaugeElevation", "pcp1.pcp", 4, 0, true},
    {"PrecipitationDailyRecordOfTheFirstYear", "pcp1.pcp", 40, 12, true},
    {"PrecipitationDailyRecordOfTheLastYear", "pcp1.pcp", 1000, 17, true},
    {"ForecastRegionCount", "forecast.fcs", 2, 0, true},
    {"ForecastWetDays", "forecast.fcs", 14, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Readers, LetterInNumber, testing::ValuesIn(kLetters),
                         [](const testing::TestParamInfo<Letter>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------
// Values against their meaning: lines of one file of the example replaced. An error ends the
// run with status 1 and one line naming the file, the line, the value and what it may be; a
// warning names the same and the run completes (no NaN in its tables); "none" is a value the
// model gives a meaning to without doubt (a 0 asking for a default, a missing-value flag),
// which runs with nothing on standard error.

enum class Outcome { error, warning, none };

struct BadValue {
  const char* name;
  const char* file;
  std::vector<std::pair<int, std::string>> lines;  // line number, new text (or one added)
  Outcome outcome;
  const char* file_named;  // the file the message names
  int line_named;          // and its line
  const char* says;        // part of the message
};

std::string fig_command(const char* name, int code, int slot, int n1, int n2, int n3 = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%-10s%6d%6d%6d%6d%6d", name, code, slot, n1, n2, n3);
  return buf;
}

const std::string kRow10(const char* first3) {
  return std::string(first3) + "   0.000   0.000   0.000   0.000   0.000   0.000   0.000";
}

class ValueAgainstItsMeaning : public testing::TestWithParam<BadValue> {};

TEST_P(ValueAgainstItsMeaning, EndsWarnsOrRunsAsTheModelSays) {
  const BadValue& c = GetParam();
  test::ScratchDir dir;
  copy_basin(dir, c.file);
  std::vector<std::string> lines = lines_of(dir.read(c.file));
  for (const auto& [n, text] : c.lines) {
    // a line number one past the end adds a line
    ASSERT_LE(n, static_cast<int>(lines.size()) + 1) << c.file;
    if (n == static_cast<int>(lines.size()) + 1) lines.emplace_back();
    lines[n - 1] = text;
  }
  dir.write(c.file, e2e::joined(lines));
  const test::RunResult r = test::run_kavo(dir.path());
  const std::vector<std::string> err = lines_of(r.err);
  const std::string head = std::string("kavo: ") +
                           (c.outcome == Outcome::warning ? "warning: " : "") + c.file_named +
                           ": line " + std::to_string(c.line_named) + ": ";
  switch (c.outcome) {
    case Outcome::error:
      EXPECT_EQ(r.status, 1) << r.out;
      break;
    case Outcome::warning:
    case Outcome::none:
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(lines_of(r.out), e2e::expected_run(e2e::kDemoYears));
      for (const char* table : {"output.sub", "output.rch", "output.hru"}) {
        const std::string t = dir.read(table);
        EXPECT_EQ(t.find("nan"), std::string::npos) << table;
        EXPECT_EQ(t.find("NaN"), std::string::npos) << table;
      }
      break;
  }
  if (c.outcome == Outcome::none) {
    EXPECT_EQ(r.err, "");
    return;
  }
  ASSERT_EQ(err.size(), 1u) << r.err;
  EXPECT_EQ(err[0].rfind(head, 0), 0u) << err[0] << "\nexpected it to start with: " << head;
  EXPECT_NE(err[0].find(c.says), std::string::npos) << err[0];
}

const std::string kZeros20 =
    "   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0";

const BadValue kBadValues[] = {
    // -- master control file: run period, codes, gauges, databases
    {"NoYearToSimulate",
     "file.cio",
     {{8, "               0    | NBYR"}},
     Outcome::error,
     "file.cio",
     8,
     "a number of simulated years (NBYR) from 1 to 1000, found \"0\""},
    {"FirstDayBeyondTheYear",
     "file.cio",
     {{10, "             367    | IDAF"}},
     Outcome::error,
     "file.cio",
     10,
     "a first day of the year (IDAF) of at most 366"},
    {"LastDayBeforeTheFirstInOneYear",
     "file.cio",
     {{8, "               1    | NBYR"},
      {10, "             200    | IDAF"},
      {11, "             100    | IDAL"}},
     Outcome::error,
     "file.cio",
     11,
     "not before the first day 200 in a one-year run"},
    {"TimeStepAboveADay",
     "file.cio",
     {{15, "            1500    | IDT"}},
     Outcome::error,
     "file.cio",
     15,
     "a time step (IDT) of 0 (daily) or 1 to 1440 minutes"},
    {"NegativeTimeStepOfADailyRunIsWarned",
     "file.cio",
     {{15, "              -5    | IDT"}},
     Outcome::warning,
     "file.cio",
     15,
     "the time step (IDT) -5 is negative: taken as 0 (no sub-daily steps)"},
    {"PrintCodeOutsideItsList",
     "file.cio",
     {{59, "               3    | IPRINT"}},
     Outcome::error,
     "file.cio",
     59,
     "a print code (IPRINT) of 0 (monthly), 1 (daily) or 2"},
    {"MeasuredPrecipitationWithoutAFile",
     "file.cio",
     {{18, "               0    | NRGAGE"}},
     Outcome::error,
     "file.cio",
     14,
     "measured precipitation with at least one file"},
    {"DatabaseNamedButMissing",
     "file.cio",
     {{52, "nofert.dat       | FERTDB"}},
     Outcome::error,
     "file.cio",
     52,
     "the name of an existing fertiliser database (no such file), found \"nofert.dat\""},
    {"NegativeFirstDayIsWarned",
     "file.cio",
     {{10, "              -1    | IDAF"}},
     Outcome::warning,
     "file.cio",
     10,
     "the first day (IDAF) -1 is negative: taken as day 1"},
    {"PrintListNamesAColumnThatDoesNotExist",
     "file.cio",
     {{65, "   2  99   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0"}},
     Outcome::warning,
     "file.cio",
     65,
     "the print list names the reach output column 99 that does not exist (1 to 42)"},
    {"WeatherSourceOutsideItsList",
     "file.cio",
     {{29, "               3    | WNDSIM"}},
     Outcome::warning,
     "file.cio",
     29,
     "wind speed source 3 is neither 1 (measured) nor 2"},
    {"GaugeTotalZeroTakesTheFilesGauges",
     "file.cio",
     {{19, "               0    | NRTOT"}},
     Outcome::none,
     "",
     0,
     ""},
    // -- basin file: method codes against their lists
    {"PetMethodOutsideItsList",
     "basin.bsn",
     {{11, "               4    | IPET"}},
     Outcome::error,
     "basin.bsn",
     11,
     "a potential-evapotranspiration method IPET from 0 to 3, found \"4\""},
    {"InStreamQualityMethodOutsideItsList",
     "basin.bsn",
     {{63, "               3    | IWQ"}},
     Outcome::error,
     "basin.bsn",
     63,
     "an in-stream water-quality method IWQ from 0 to 2, found \"3\""},
    {"RoutedPesticideBeyondTheDatabase",
     "basin.bsn",
     {{67, "              99    | IRTPEST"}},
     Outcome::error,
     "basin.bsn",
     67,
     "a record number of the pesticide database (1 to "},
    {"SubdailyStepsWithoutATimeStep",
     "basin.bsn",
     {{18, "               1    | IEVENT"}},
     Outcome::error,
     "file.cio",
     15,
     "a time step (IDT) of 1 to 1440 minutes: the rainfall/runoff/routing code IEVENT 1 of "
     "basin.bsn (line 18) divides the day into time steps, found \"0\""},
    {"CrackFlowSwitchOtherThanItsTwo",
     "basin.bsn",
     {{19, "               2    | ICRK"}},
     Outcome::warning,
     "basin.bsn",
     19,
     "the crack-flow switch ICRK 2 is neither 0 nor 1: taken as no crack flow"},
    {"PeakRainfallMethodOtherThanItsTwo",
     "basin.bsn",
     {{56, "   5    | ISED_DET"}},
     Outcome::warning,
     "basin.bsn",
     56,
     "ISED_DET 5 is neither 0 nor 1: the monthly mean fraction is used"},
    {"RoutingMethodOtherThanItsTwoRoutesNothing",
     "basin.bsn",
     {{58, "               2    | IRTE"}},
     Outcome::warning,
     "basin.bsn",
     58,
     "the channel routing method IRTE 2 is neither 0 nor 1: the reaches route no water"},
    {"NegativeCurveNumberMethod",
     "basin.bsn",
     {{68, "              -1    | ICN"}},
     Outcome::warning,
     "basin.bsn",
     68,
     "the curve-number method ICN -1 is negative: taken as 0"},
    {"NegativeSurfaceRunoffLagTakesTheDefault",
     "basin.bsn",
     {{20, "          -4.000    | SURLAG"}},
     Outcome::warning,
     "basin.bsn",
     20,
     "the surface-runoff lag coefficient SURLAG -4 is negative: taken as 4"},
    {"CurveNumberMethodAboveZeroTakesThePlantEtIndex",
     "basin.bsn",
     {{68, "               1    | ICN"}},
     Outcome::none,
     "",
     0,
     ""},
    // -- subbasin file: area, latitude, bands, channel, HRU count
    {"NegativeSubbasinAreaRunsAsOneSquareKilometre",
     "000010000.sub",
     {{2, "         -22.406    | SUB_KM"}},
     Outcome::warning,
     "000010000.sub",
     2,
     "the subbasin area -22.406 is negative: taken as 1 km2"},
    {"SubbasinAreaZeroTakesTheDefault",
     "000010000.sub",
     {{2, "           0.000    | SUB_KM"}},
     Outcome::none,
     "",
     0,
     ""},
    {"LatitudeBeyondThePole",
     "000010000.sub",
     {{5, "          95.000    | LATITUDE"}},
     Outcome::error,
     "000010000.sub",
     5,
     "a latitude [degrees] from -90 to 90, found \"95\""},
    {"BandFractionsAboveTheWholeArea",
     "000010000.sub",
     {{18, kRow10("   0.300   0.400   0.500")}},
     Outcome::error,
     "000010000.sub",
     18,
     "elevation-band area fractions summing to at most 1"},
    {"BandFractionsShortOfTheWholeArea",
     "000010000.sub",
     {{18, kRow10("   0.300   0.400   0.200")}},
     Outcome::warning,
     "000010000.sub",
     18,
     "the elevation-band area fractions sum to 0.9"},
    {"NegativeTributaryWidth",
     "000010000.sub",
     {{27, "          -3.490    | CH_W1"}},
     Outcome::error,
     "000010000.sub",
     27,
     "a tributary channel width [m] of 0 or more"},
    {"TributaryRoughnessBeyondItsClamp",
     "000010000.sub",
     {{29, "           1.500    | CH_N1"}},
     Outcome::warning,
     "000010000.sub",
     29,
     "the tributary Manning roughness 1.5 is outside"},
    {"SubbasinWithoutHrus",
     "000010000.sub",
     {{53, "               0    | HRUTOT"}},
     Outcome::warning,
     "000010000.sub",
     53,
     "the subbasin has no HRUs"},
    // -- HRU file
    {"HruFractionAboveOne",
     "000010001.hru",
     {{2, "       1.5000000    | HRU_FR"}},
     Outcome::error,
     "000010001.hru",
     2,
     "an HRU fraction of at most 1"},
    {"HruFractionsShortOfTheSubbasin",
     "000010001.hru",
     {{2, "       0.1383460    | HRU_FR"}},
     Outcome::warning,
     "000010000.sub",
     53,
     "HRUs (line 2 of their HRU files) sum to 0.9"},
    {"PotholeFractionAboveOne",
     "000010001.hru",
     {{15, "           1.200    | POT_FR"}},
     Outcome::error,
     "000010001.hru",
     15,
     "a pothole fraction from 0 to 1"},
    {"NegativeSlopeIsWarned",
     "000010001.hru",
     {{4, "          -0.030    | HRU_SLP"}},
     Outcome::warning,
     "000010001.hru",
     4,
     "the slope -0.03 is outside 0.0001 to 1 m/m"},
    {"SlopeZeroTakesTheSmallestSlope",
     "000010001.hru",
     {{4, "           0.000    | HRU_SLP"}},
     Outcome::none,
     "",
     0,
     ""},
    {"NegativeEnrichmentRatioTakesTheComputedRatio",
     "000010001.hru",
     {{13, "          -1.000    | ERORGN"}},
     Outcome::warning,
     "000010001.hru",
     13,
     "the organic N enrichment ratio -1 is negative: taken as 0 (the ratio computed each day)"},
    // -- configuration as a whole
    {"RouteReadsASlotWrittenOnlyLater",
     "basin.fig",
     {{13, fig_command("route", 2, 4, 1, 5)}},
     Outcome::error,
     "basin.fig",
     13,
     "slot 5 is written only later, on line 16"},
    {"RouteReadsASlotNoCommandWrites",
     "basin.fig",
     {{16, fig_command("structure", 12, 9, 4, 0)}},
     Outcome::error,
     "basin.fig",
     18,
     "no command writes slot 5"},
    {"TwoCommandsForOneSubbasin",
     "basin.fig",
     {{7, fig_command("subbasin", 1, 2, 1, 0)}},
     Outcome::error,
     "basin.fig",
     7,
     "one subbasin command per subbasin"},
    {"TransferFromAReachNoCommandRoutes",
     "basin.fig",
     {{21, fig_command("transfer", 4, 1, 9, 1, 2)}, {23, fig_command("route", 2, 8, 3, 6)}},
     Outcome::error,
     "basin.fig",
     21,
     "a transfer source that a route command names"},
    {"SaveFileNumberOutsideItsRangeSavesNothing",
     "basin.fig",
     {{25, fig_command("save", 9, 8, 11, 0)}, {26, "          flow.sav"}, {27, " finish        0"}},
     Outcome::warning,
     "basin.fig",
     25,
     "the save file number 11 is outside 1 to 10: no file is opened and the command writes "
     "nothing"},
    // -- soil, weather generator, groundwater
    {"SoilCompositionAboveTheWhole",
     "siltloam.sol",
     {{15,
       " Sand           [weight %]:       57.00       16.00       13.00       14.00       14.00"}},
     Outcome::error,
     "siltloam.sol",
     15,
     "a top-layer clay, silt and sand content of at most 100 % together"},
    {"CrackVolumeAboveTheWhole",
     "siltloam.sol",
     {{6, " Crack volume potential of soil: 1.500"}},
     Outcome::error,
     "siltloam.sol",
     6,
     "a crack volume potential from 0 to 1, found \"1.5\""},
    {"NegativeRootingDepthTakesTheProfileDepth",
     "siltloam.sol",
     {{4, " Maximum rooting depth [mm]:    -1600.00"}},
     Outcome::warning,
     "siltloam.sol",
     4,
     "the maximum rooting depth [mm] -1600 is negative: taken as 0 (the profile depth)"},
    {"GeneratorMinimumAboveTheMaximum",
     "000010000.wgn",
     {{6, "  5.00 -7.54 -2.04  3.96  9.46 14.46 16.96 15.96 11.46  4.96 -0.54 -6.54  tmpmn"}},
     Outcome::error,
     "000010000.wgn",
     6,
     "a mean minimum temperature not above the mean maximum -0.54 (month 1), found \"5\""},
    {"RevapCoefficientAboveOne",
     "000010001.gw",
     {{7, "          1.5000    | GW_REVAP"}},
     Outcome::error,
     "000010001.gw",
     7,
     "a revap coefficient from 0 to 1"},
    // -- soil chemistry: a concentration of 0 or below takes its default, a pesticide number of
    //    0 or below stores nothing, an enrichment ratio of 0 is the day's ratio
    {"NegativeNitrateTakesTheDefault",
     "siltloam.chm",
     {{4,
       " Soil NO3 [mg/kg]         :        6.07       -4.84        3.08        2.10        1.24"}},
     Outcome::warning,
     "siltloam.chm",
     4,
     "the nitrate N of layer 2 [mg/kg] -4.84 is negative: taken as 0, the default 7 x "
     "exp(-depth [mm] / 1000) mg/kg"},
    {"NegativeOrganicPhosphorusTakesTheDefault",
     "siltloam.chm",
     {{7,
       " Soil organic P [mg/kg]   :     -150.08      137.70       73.88       65.52      -28.57"}},
     Outcome::warning,
     "siltloam.chm",
     7,
     "the organic P of layer 1 [mg/kg] -150.08 is negative: taken as 0, the default 0.125 of "
     "the layer's organic N"},
    {"ZeroAndBlankConcentrationsTakeTheDefaults",
     "siltloam.chm",
     {{4, " Soil NO3 [mg/kg]         :        0.00        0.00"},
      {5,
       " Soil organic N [mg/kg]   :        0.00        0.00        0.00        0.00        0.00"},
      {6, " Soil labile P [mg/kg]    :"}},
     Outcome::none,
     "",
     0,
     ""},
    {"NegativePesticideOnThePlants",
     "siltloam.chm",
     {{12, "   1   -0.500   0.000   0.000"}},
     Outcome::error,
     "siltloam.chm",
     12,
     "a pesticide amount on the plants [kg/ha] of 0 or more, found \"-0.5\""},
    {"NegativePesticideInTheSoil",
     "siltloam.chm",
     {{12, "   1    0.500  -2.000   0.000"}},
     Outcome::error,
     "siltloam.chm",
     12,
     "an initial pesticide amount in the soil of 0 or more, found \"-2\""},
    {"NegativePesticideNumberStoresNothing",
     "siltloam.chm",
     {{12, "  -1    0.500   0.000   0.000"}},
     Outcome::warning,
     "siltloam.chm",
     12,
     "the pesticide number -1 is negative: taken as 0: the line stores nothing"},
    {"NegativePesticideEnrichmentTakesTheDaysRatio",
     "siltloam.chm",
     {{12, "   1    0.500   1.000  -1.000"}},
     Outcome::warning,
     "siltloam.chm",
     12,
     "the pesticide enrichment ratio -1 is negative: taken as 0 (the day's sediment enrichment "
     "ratio)"},
    {"PesticideGivenOnThePlantsAndInTheSoil",
     "siltloam.chm",
     {{12, "   1    0.500   1.000   0.000"}},
     Outcome::none,
     "",
     0,
     ""},
    // -- forecast statistics: impossible statistics end the run, those the wet-day chain
    //    rebuilds are warned
    {"ForecastMinimumAboveTheMaximum",
     "forecast.fcs",
     {{6, " 10.00 -1.00 -1.00 -1.00 -1.00 -1.00 -1.00 -1.00 -1.00 -1.00 -1.00 -1.00"}},
     Outcome::error,
     "forecast.fcs",
     6,
     "a mean minimum temperature not above the mean maximum 9 (month 1), found \"10\""},
    {"ForecastNegativeTemperatureDeviation",
     "forecast.fcs",
     {{8, "  3.50  3.50 -3.50  3.50  3.50  3.50  3.50  3.50  3.50  3.50  3.50  3.50"}},
     Outcome::error,
     "forecast.fcs",
     8,
     "a standard deviation of the minimum temperature of 0 or more (month 3), found \"-3.5\""},
    {"ForecastNegativeMonthlyPrecipitation",
     "forecast.fcs",
     {{9, " 62.00 62.00 62.00 62.00 62.00 62.00 62.00 62.00 62.00 62.00 62.00-62.00"}},
     Outcome::error,
     "forecast.fcs",
     9,
     "a mean monthly precipitation [mm] of 0 or more (month 12)"},
    {"ForecastNegativePrecipitationDeviation",
     "forecast.fcs",
     {{10, " -7.50  7.50  7.50  7.50  7.50  7.50  7.50  7.50  7.50  7.50  7.50  7.50"}},
     Outcome::error,
     "forecast.fcs",
     10,
     "a standard deviation of daily precipitation of 0 or more (month 1)"},
    {"ForecastWetAfterWetAboveOne",
     "forecast.fcs",
     {{13, "  0.60  0.60  0.60  0.60  1.20  0.60  0.60  0.60  0.60  0.60  0.60  0.60"}},
     Outcome::error,
     "forecast.fcs",
     13,
     "a probability of a wet day after a wet day of at most 1 (month 5), found \"1.2\""},
    {"ForecastMoreWetDaysThanAMonthHas",
     "forecast.fcs",
     {{14, "  9.00  9.00 40.00  9.00  9.00  9.00  9.00  9.00  9.00  9.00  9.00  9.00"}},
     Outcome::error,
     "forecast.fcs",
     14,
     "a mean number of wet days of at most 31 (month 3)"},
    {"ForecastNegativeWetAfterDryRebuildsTheChain",
     "forecast.fcs",
     {{12, "  0.25 -0.25  0.25  0.25  0.25  0.25  0.25  0.25  0.25  0.25  0.25  0.25"}},
     Outcome::warning,
     "forecast.fcs",
     12,
     "the probability of a wet day after a dry day of month 2 -0.25 is negative: the month's "
     "wet-day chain is rebuilt from its wet days"},
    {"ForecastNegativeRegionIsRegionOne",
     "forecast.fcs",
     {{4, "    -1"}},
     Outcome::warning,
     "forecast.fcs",
     4,
     "the forecast region number -1 is negative: taken as region 1"},
    {"ForecastRegionZeroAndLowSkewsTakeTheirMeanings",
     "forecast.fcs",
     {{4, "     0"},
      {11, " -0.50 -0.50 -0.50 -0.50 -0.50 -0.50 -0.50 -0.50 -0.50 -0.50  0.00  0.10"}},
     Outcome::none,
     "",
     0,
     ""},
    {"ForecastRegionOfTheSubbasinsNotInTheFile",
     "forecast.fcs",
     {{4, "     2"}},
     Outcome::error,
     "000010000.sub",
     13,
     "a forecast region that the forecast statistics file holds (it has no region 1), found "
     "\"1\""},
    // -- databases
    {"FertiliserFractionsAboveTheWhole",
     "fert.dat",
     {{1, "   3 18-46-00   0.580   0.601   0.000   0.000   0.000   0.000        0.0        0.0"}},
     Outcome::error,
     "fert.dat",
     1,
     "mineral and organic N and P fractions summing to at most 1"},
    {"UrbanImperviousFractionAboveOneIsClamped",
     "urban.dat",
     {{3, "  2 UCOMCommercial                                                 1.670   0.620"}},
     Outcome::warning,
     "urban.dat",
     3,
     "the total impervious fraction FIMP 1.67 is above 1: taken as 0.99"},
    {"UrbanNegativeWashOffCoefficient",
     "urban.dat",
     {{4, "       0.200  -0.180 225.000   0.750 550.000 223.000   7.200  98.0"}},
     Outcome::error,
     "urban.dat",
     4,
     "a wash-off coefficient URBCOEF [1/mm] of 0 or more, found \"-0.18\""},
    {"UrbanCurveNumberAboveAHundred",
     "urban.dat",
     {{2, "       0.240   0.180 225.000   0.750 550.000 223.000   7.200 980.0"}},
     Outcome::error,
     "urban.dat",
     2,
     "a curve number URBCN2 of the impervious area of at most 100"},
    {"MixingEfficiencyAboveOne",
     "till.dat",
     {{1, "   3    CHISPLOW           1.500         150.000    chisel plough"}},
     Outcome::error,
     "till.dat",
     1,
     "a mixing efficiency from 0 to 1"},
    // -- management schedule
    {"ManagementDayBeyondItsMonth",
     "cornsoy_b.mgt",
     {{31,
       "  4 31           6    3                                                            chisel "
       "plough"}},
     Outcome::warning,
     "cornsoy_b.mgt",
     31,
     "day 31 of month 4 is beyond the month: taken as day 121 of the year"},
    {"OperationCodeOutsideItsList",
     "cornsoy_b.mgt",
     {{31,
       "  4 26          17    3                                                            chisel "
       "plough"}},
     Outcome::warning,
     "cornsoy_b.mgt",
     31,
     "the operation code 17 in columns 17-18 is not one of 0 to 15: the line is passed over"},
    {"LandCoverCodeOtherThanItsTwo",
     "cornsoy_b.mgt",
     {{4, "               2    | IGRO"}},
     Outcome::warning,
     "cornsoy_b.mgt",
     4,
     "the land-cover code IGRO 2 is neither 0 nor 1: no plant is growing at the start"},
    {"UrbanCodeOutsideItsList",
     "cornsoy_b.mgt",
     {{16, "               3    | IURBAN"}},
     Outcome::error,
     "cornsoy_b.mgt",
     16,
     "an urban simulation code IURBAN (0 none, 1 regression loads, 2 build-up and wash-off) "
     "from 0 to 2, found \"3\""},
    {"IrrigationSourceOutsideItsList",
     "cornsoy_b.mgt",
     {{19, "               6    | IRRSC"}},
     Outcome::error,
     "cornsoy_b.mgt",
     19,
     "an irrigation source code IRRSC of 1 (reach) to 5 (outside the watershed), or 0 for 5"},
    {"NegativeIrrigationSourceIsWarned",
     "cornsoy_b.mgt",
     {{19, "              -1    | IRRSC"}},
     Outcome::warning,
     "cornsoy_b.mgt",
     19,
     "the irrigation source code IRRSC -1 is negative: taken as 5"},
    {"NegativeInitialLeafArea",
     "cornsoy_b.mgt",
     {{6, "           -1.00    | LAI_INIT"}},
     Outcome::error,
     "cornsoy_b.mgt",
     6,
     "a leaf area index at the start [m2/m2] of 0 or more, found \"-1\""},
    {"MixingEfficiencyAboveOneInTheManagementFile",
     "cornsoy_b.mgt",
     {{10, "            1.50    | BIOMIX"}},
     Outcome::error,
     "cornsoy_b.mgt",
     10,
     "a biological mixing efficiency BIOMIX of at most 1 (0 or less for 0.2), found \"1.5\""},
    {"NegativeMixingEfficiencyTakesTheDefault",
     "cornsoy_b.mgt",
     {{10, "           -0.20    | BIOMIX"}},
     Outcome::warning,
     "cornsoy_b.mgt",
     10,
     "the biological mixing efficiency BIOMIX -0.2 is negative: taken as 0.2"},
    {"CurveNumberAboveAHundredIsClamped",
     "cornsoy_b.mgt",
     {{11, "          761.00    | CN2"}},
     Outcome::warning,
     "cornsoy_b.mgt",
     11,
     "the curve number CN2 761 is outside 0 to 100: taken as 98"},
    {"CurveNumbersWithinAHundredTakeTheClampWithoutAWord",
     "cornsoy_b.mgt",
     {{11, "           30.00    | CN2"}},
     Outcome::none,
     "",
     0,
     ""},
    {"SupportPracticeFactorAboveOneIsClamped",
     "cornsoy_b.mgt",
     {{12, "           10.00    | USLE_P"}},
     Outcome::warning,
     "cornsoy_b.mgt",
     12,
     "the USLE support practice factor USLE_P 10 is outside 0 to 1: taken as 1"},
    {"NegativeFilterStripWidthIsNoStrip",
     "cornsoy_b.mgt",
     {{14, "          -5.000    | FILTERW"}},
     Outcome::warning,
     "cornsoy_b.mgt",
     14,
     "the filter strip width FILTERW [m] -5 is negative: taken as 0 (no filter strip)"},
    {"DivertedFractionAboveOneDivertsTheWhole",
     "cornsoy_b.mgt",
     {{23, "           1.500    | FLOWFR"}},
     Outcome::warning,
     "cornsoy_b.mgt",
     23,
     "the fraction FLOWFR of the flow above the minimum 1.5 is above 1: at most the whole of it "
     "is diverted"},
    {"NegativeDrainTimeOfADrainTakesTheDefault",
     "cornsoy_b.mgt",
     {{25, "        1200.000    | DDRAIN"}, {26, "         -48.000    | TDRAIN"}},
     Outcome::warning,
     "cornsoy_b.mgt",
     26,
     "the drain time TDRAIN [h] -48 is negative: taken as 24 h"},
    {"FertiliserSurfaceFractionAboveOne",
     "cornsoy_b.mgt",
     {{32, "  5  7           3    3           150.00000   1.20"}},
     Outcome::error,
     "cornsoy_b.mgt",
     32,
     "the fraction in the top 10 mm of at most 1 (0 or less for 0.2) in columns 45-50, found "
     "\"1.2\""},
    {"NegativeFertiliserSurfaceFractionTakesTheDefault",
     "cornsoy_b.mgt",
     {{32, "  5  7           3    3           150.00000  -0.20"}},
     Outcome::warning,
     "cornsoy_b.mgt",
     32,
     "the fraction in the top 10 mm -0.2 in columns 45-50 is negative: taken as 0.2"},
    {"HarvestEfficiencyAboveOne",
     "pasture_c.mgt",
     {{35, "  8 22           7                  1.90000   0.65"}},
     Outcome::error,
     "pasture_c.mgt",
     35,
     "the harvest efficiency of at most 1 (0 or less for 1) in columns 32-43"},
    {"NegativeBiomassEatenByGrazing",
     "pasture_c.mgt",
     {{33, "  5 17           9   60   5       -30.00000  10.00"}},
     Outcome::error,
     "pasture_c.mgt",
     33,
     "a biomass eaten [kg/ha/day] of 0 or more in columns 32-43, found \"-30\""},
    {"NegativeFertiliserAmount",
     "cornsoy_b.mgt",
     {{32, "  5  7           3    3          -150.00000   0.20"}},
     Outcome::error,
     "cornsoy_b.mgt",
     32,
     "a fertiliser amount [kg/ha] of 0 or more"},
    // -- ponds and reservoirs
    {"PondFractionAboveOne",
     "000020000.pnd",
     {{3, "           1.200    | PND_FR"}},
     Outcome::error,
     "000020000.pnd",
     3,
     "a fraction of the area draining into ponds from 0 to 1"},
    {"ReachNegativeBedConductivity",
     "000010000.rte",
     {{7, "          -2.000    | CH_K2"}},
     Outcome::error,
     "000010000.rte",
     7,
     "a channel bed conductivity CH_K2 [mm/h] of 0 or more, found \"-2\""},
    {"ReachRoughnessBeyondItsClamp",
     "000010000.rte",
     {{6, "           0.950    | CH_N2"}},
     Outcome::warning,
     "000010000.rte",
     6,
     "the channel Manning roughness CH_N2 0.95 is outside 0.01 to 0.7: taken as the nearest of "
     "the two"},
    {"NegativeInitialPondVolume",
     "000020000.pnd",
     {{8, "          -6.000    | PND_VOL"}},
     Outcome::error,
     "000020000.pnd",
     8,
     "an initial pond volume PND_VOL [10^4 m3] of 0 or more, found \"-6\""},
    {"NegativeEmergencyVolumeTakesItsDefault",
     "000020000.pnd",
     {{7, "         -15.000    | PND_EVOL"}},
     Outcome::warning,
     "000020000.pnd",
     7,
     "the pond volume at the emergency spillway PND_EVOL [10^4 m3] -15 is negative: taken as 0 "
     "(1.11 times the principal volume)"},
    {"NegativeWetlandSettlingRate",
     "000020000.pnd",
     {{40, "          -5.500    | NSETLW1"}},
     Outcome::error,
     "000020000.pnd",
     40,
     "a wetland nitrogen settling rate NSETLW1 [m/year] of 0 or more"},
    {"ReservoirSpillwaysInTheWrongOrder",
     "lake1.res",
     {{6, "      50.000    | RES_EVOL"}},
     Outcome::warning,
     "lake1.res",
     6,
     "is not above the principal spillway"},
    {"ReservoirNegativeBottomConductivity",
     "lake1.res",
     {{13, "      -0.500    | RES_K [mm/h]"}},
     Outcome::error,
     "lake1.res",
     13,
     "a bottom conductivity RES_K [mm/h] of 0 or more, found \"-0.5\""},
    {"ReservoirNegativeLargestOutflow",
     "lake1.res",
     {{16, "   10.0  -10.0   10.0   10.0   10.0   10.0"}},
     Outcome::error,
     "lake1.res",
     16,
     "a largest daily outflow [m3/s] of month 2 of 0 or more"},
    {"ReservoirReturnedFractionAboveOne",
     "lake1.res",
     {{37, "       1.500    | WURTNF"}},
     Outcome::error,
     "lake1.res",
     37,
     "a fraction WURTNF of the withdrawal returned from 0 to 1"},
    {"ReservoirNegativeEvaporationCoefficientTakesTheDefault",
     "lake1.res",
     {{38, "      -0.600    | EVRSV"}},
     Outcome::warning,
     "lake1.res",
     38,
     "the evaporation coefficient EVRSV -0.6 is negative: taken as 0.6"},
    {"ReservoirNegativeMeasuredOutflow",
     "lake1.mou",
     {{3, "  1.5 -1.8  2.5  3.0  2.2  1.4  0.9  0.7  0.8  1.0  1.2  1.4"}},
     Outcome::error,
     "lake1.mou",
     3,
     "a measured outflow [m3/s] of 0 or more, found \"-1.8\""},
    // -- blank names where a file is needed: the file and line that should hold it
    {"BlankReachFileName",
     "basin.fig",
     {{14, "                       000010000.swq"}},
     Outcome::error,
     "basin.fig",
     14,
     "expected the name of the reach file in columns 11-23, found \"a blank name\""},
    {"BlankWeatherGeneratorFileName",
     "000010000.sub",
     {{12, "                 | WGNFILE"}},
     Outcome::error,
     "000010000.sub",
     12,
     "the name of the weather-generator file"},
    {"BlankHruFileName",
     "000010000.sub",
     {{62, "             cornsoy_b.mgtsiltloam.sol siltloam.chm 000010001.gw     cornsoy"}},
     Outcome::error,
     "000010000.sub",
     62,
     "the name of the HRU's HRU file"},
    {"BlankGroundwaterFileName",
     "000010000.sub",
     {{62, "000010001.hrucornsoy_b.mgtsiltloam.sol siltloam.chm                  cornsoy"}},
     Outcome::error,
     "000010000.sub",
     62,
     "the name of the HRU's groundwater file"},
    // -- stream water-quality, lake water-quality and basin water-quality files
    {"NegativeStreamRateTakesItsDefault",
     "000010000.swq",
     {{6, "          -0.050    | RS4"}},
     Outcome::warning,
     "000010000.swq",
     6,
     "the organic N settling rate RS4 [1/day] -0.05 is negative: taken as 0.05"},
    {"StreamRateZeroTakesItsDefault",
     "000010000.swq",
     {{6, "           0.000    | RS4"}},
     Outcome::none,
     "",
     0,
     ""},
    {"NegativeStreamPesticideConstantTakesItsDefault",
     "000010000.swq",
     {{24, "          -1.000    | CHPST_STL"}},
     Outcome::warning,
     "000010000.swq",
     24,
     "CHPST_STL [m/day] -1 is negative: taken as 1"},
    {"NegativeCbodSettlingLoss",
     "000010000.swq",
     {{12, "          -0.360    | RK3"}},
     Outcome::error,
     "000010000.swq",
     12,
     "a CBOD settling loss rate RK3 [1/day] of 0 or more, found \"-0.36\""},
    {"SettlingMonthBeyondTheYear",
     "lake1.lwq",
     {{4, "          13    | IRES2"}},
     Outcome::error,
     "lake1.lwq",
     4,
     "a last month of the mid-year settling season IRES2 from 0 to 12, found \"13\""},
    {"SettlingSeasonEndingBeforeItStarts",
     "lake1.lwq",
     {{3, "          10    | IRES1"}, {4, "           3    | IRES2"}},
     Outcome::warning,
     "lake1.lwq",
     4,
     "the last settling month IRES2 3 is before the first, 10: no month belongs to the mid-year "
     "season"},
    {"SettlingSeasonNotGiven",
     "lake1.lwq",
     {{3, "           0    | IRES1"}, {4, "           0    | IRES2"}},
     Outcome::none,
     "",
     0,
     ""},
    {"NegativeLakeSettlingRate",
     "lake1.lwq",
     {{7, "      -5.500    | NSETLR1"}},
     Outcome::error,
     "lake1.lwq",
     7,
     "a mid-year nitrogen settling rate NSETLR1 [m/year] of 0 or more"},
    {"NegativeInitialLakeNitrate",
     "lake1.lwq",
     {{14, "      -1.000    | RES_NO3I"}},
     Outcome::error,
     "lake1.lwq",
     14,
     "an initial nitrate N concentration [mg/L] of 0 or more, found \"-1\""},
    {"NegativeLakePesticideConcentrationTakesZero",
     "lake1.lwq",
     {{18, "      -2.000    | LKPST_CONC"}},
     Outcome::warning,
     "lake1.lwq",
     18,
     "the initial lake pesticide concentration LKPST_CONC [mg/m3] -2 is negative: taken as 0"},
    {"NegativeBasinRespirationRateTakesItsDefault",
     "basin.wwq",
     {{12, "          -0.300    | RHOQ"}},
     Outcome::warning,
     "basin.wwq",
     12,
     "the algal respiration rate RHOQ [1/day] -0.3 is negative: taken as 0.3"},
    {"AlgalNitrogenFractionAboveTheWhole",
     "basin.wwq",
     {{5, "           1.080    | AI1"}},
     Outcome::error,
     "basin.wwq",
     5,
     "the fraction of algal biomass that is nitrogen AI1 of at most 1, found \"1.08\""},
    {"AlgalGrowthOptionOutsideItsListGrowsNoAlgae",
     "basin.wwq",
     {{3, "               4    | IGROPT"}},
     Outcome::warning,
     "basin.wwq",
     3,
     "the algal growth rate option IGROPT 4 is not one of 1 to 3: the algae do not grow"},
    {"AlgalGrowthOptionZeroTakesTheLimitingNutrient",
     "basin.wwq",
     {{3, "               0    | IGROPT"}},
     Outcome::none,
     "",
     0,
     ""},
    // -- water use and deposition
    {"NegativeReachWithdrawal",
     "000010000.wus",
     {{7,
       "       0.0       0.0      -2.5       0.0       0.0       0.0    reach, July - December"}},
     Outcome::error,
     "000010000.wus",
     7,
     "a withdrawal from the reach [10^4 m3/day] (month 9) of 0 or more, found \"-2.5\""},
    {"NegativeAmmoniumInRain",
     "atmo.atm",
     {{7, "   2        -0.120     0.900"}},
     Outcome::error,
     "atmo.atm",
     7,
     "an ammonium-N concentration in rain [mg/L] of 0 or more, found \"-0.12\""},
    {"NegativeNitrateInRainTakesTheBasinValue",
     "atmo.atm",
     {{6, "   1         0.100    -0.800"}},
     Outcome::warning,
     "atmo.atm",
     6,
     "the nitrate-N concentration in rain -0.8 is negative: taken as the basin's"},
    {"DepositionNitrateZeroTakesTheBasinValue",
     "atmo.atm",
     {{6, "   1         0.100     0.000"}},
     Outcome::none,
     "",
     0,
     ""},
    {"DepositionFileNamedButMissing",
     "file.cio",
     {{72, "Atmospheric deposition file:"}, {73, "noatmo.atm"}},
     Outcome::error,
     "file.cio",
     73,
     "the name of an existing atmospheric deposition file (no such file), found \"noatmo.atm\""},
    // -- monthly and yearly records one after the other
    {"MonthlyRecordLineMissing",
     "point.mon",
     {{21, "  4 2001 1200.0 0.50 2.00 0.40 5.00 0.30 0.05 0.20 3.00 8.00 0.01 0 0 0 0 0 0 0"}},
     Outcome::error,
     "point.mon",
     21,
     "the record of month 3 of 2001 (one record a month after the first: a line is missing or "
     "added before it), found \"month 4 of 2001\""},
    {"YearlyRecordLineMissing",
     "point.yr",
     {{8, "  2003 1200.0 0.50 2.00 0.40 5.00 0.30 0.05 0.20 3.00 8.00 0.01 0 0 0 0 0 0 0"}},
     Outcome::error,
     "point.yr",
     8,
     "the record of year 2002 (one record a year after the first"},
    // -- measured precipitation against the calendar
    {"PrecipitationLineMissing",
     "pcp1.pcp",
     {{40, "2001 37  0.0  0.0  0.0"}},
     Outcome::error,
     "pcp1.pcp",
     40,
     "the record of year 2001 day 36 (one record per simulated day"},
    {"NegativePrecipitationAboveTheFlag",
     "pcp1.pcp",
     {{40, "2001 36 -5.0  0.0  0.0"}},
     Outcome::error,
     "pcp1.pcp",
     40,
     "a precipitation of 0 mm or more, or below -97"},
    {"MissingPrecipitationFlagIsGenerated",
     "pcp1.pcp",
     {{40, "2001 36-99.0  0.0  0.0"}},
     Outcome::none,
     "",
     0,
     ""},
};

INSTANTIATE_TEST_SUITE_P(Readers, ValueAgainstItsMeaning, testing::ValuesIn(kBadValues),
                         [](const testing::TestParamInfo<BadValue>& info) {
                           return std::string(info.param.name);
                         });

// The values a default gives a meaning to are read as the model says, with no warning: a 0
// asks for the default, as it always did.
TEST(DefaultsKeepTheirMeaning, ZeroTakesTheDefaultWithoutAWord) {
  test::ScratchDir dir;
  copy_basin(dir, "000010000.sub");
  std::vector<std::string> sub = lines_of(dir.read("000010000.sub"));
  sub[1] = "           0.000    | SUB_KM";
  sub[28] = "           0.000    | CH_N1";
  sub[34] = "           0.000    | CO2";
  dir.write("000010000.sub", e2e::joined(sub));
  std::vector<std::string> hru = lines_of(dir.read("000010001.hru"));
  hru[2] = "           0.000    | SLSUBBSN";
  hru[3] = "           0.000    | HRU_SLP";
  dir.write("000010001.hru", e2e::joined(hru));
  units().close_all();
  parm = Parm();
  testing::internal::CaptureStderr();
  read_basin();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "");
  EXPECT_FLOAT_EQ(parm.sub_km(1), 1.0f);
  EXPECT_FLOAT_EQ(parm.ch_n(1, 1), 0.005f);
  EXPECT_FLOAT_EQ(parm.co2(1), 330.0f);
  const int32_t j = parm.hru1(1);
  EXPECT_FLOAT_EQ(parm.slsubbsn(j), 50.0f);
  EXPECT_FLOAT_EQ(parm.hru_slp(j), 1.0e-4f);
  // the HRU areas are the shares of the defaulted subbasin area
  EXPECT_FLOAT_EQ(parm.hru_km(j), parm.hru_fr(j) * 1.0f);
  units().close_all();
}

// A negative subbasin area once made every HRU area negative (the HRU areas were taken from the
// area as read, before its default) and the subbasin tables NaN: now the default is taken
// first, so the HRUs share 1 km2 like a subbasin whose area was left 0.
TEST(DefaultsKeepTheirMeaning, NegativeAreaGivesTheHrusTheDefaultedArea) {
  test::ScratchDir dir;
  copy_basin(dir, "000010000.sub");
  std::vector<std::string> sub = lines_of(dir.read("000010000.sub"));
  sub[1] = "         -22.406    | SUB_KM";
  dir.write("000010000.sub", e2e::joined(sub));
  units().close_all();
  parm = Parm();
  testing::internal::CaptureStderr();
  read_basin();
  testing::internal::GetCapturedStderr();
  for (int32_t j = parm.hru1(1); j < parm.hru1(1) + parm.hrutot(1); ++j) {
    EXPECT_GT(parm.hru_km(j), 0.0f) << j;
    EXPECT_FLOAT_EQ(parm.hru_km(j), parm.hru_fr(j)) << j;
  }
  units().close_all();
}

// ---------------------------------------------------------------------------------------
// File faults: a named input that is not a readable regular file ends the run with the
// system's reason, never read as empty and never waited on; a missing file that the model
// reads as its defaults is warned, naming the file and the line that names it.

struct FileFault {
  const char* name;
  void (*make)(const test::ScratchDir&);  // turns "000010000.wgn" (or another) into the fault
  const char* says;                       // the stderr line, or its start
};

void replace_by(const test::ScratchDir& dir, const char* file,
                void (*make)(const std::filesystem::path&)) {
  const std::filesystem::path p = dir.path() / file;
  std::filesystem::remove(p);
  make(p);
}

const FileFault kFileFaults[] = {
    {"Folder",
     [](const test::ScratchDir& d) {
       replace_by(d, "000010000.wgn",
                  [](const std::filesystem::path& p) { std::filesystem::create_directory(p); });
     },
     "kavo: cannot read the file \"000010000.wgn\": Is a directory"},
    {"NamedPipe",
     [](const test::ScratchDir& d) {
       replace_by(d, "000010000.wgn",
                  [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); });
     },
     "kavo: cannot read the file \"000010000.wgn\": it is a named pipe, not a regular file"},
    {"Device",
     [](const test::ScratchDir& d) {
       replace_by(d, "000010000.wgn", [](const std::filesystem::path& p) {
         std::filesystem::create_symlink("/dev/zero", p);
       });
     },
     "kavo: cannot read the file \"000010000.wgn\": it is a device, not a regular file"},
    {"LinkLoop",
     [](const test::ScratchDir& d) {
       replace_by(d, "000010000.wgn", [](const std::filesystem::path& p) {
         std::filesystem::create_symlink(p.filename(), p);
       });
     },
     "kavo: cannot read the file \"000010000.wgn\": Too many levels of symbolic links"},
    {"LargerThanAnyInput",
     [](const test::ScratchDir& d) {
       replace_by(d, "000010000.wgn", [](const std::filesystem::path& p) {
         {
           std::FILE* f = std::fopen(p.c_str(), "wb");
           ASSERT_NE(f, nullptr);
           std::fclose(f);
         }
         std::filesystem::resize_file(p, (1ull << 30) + 1);  // sparse: no disk space taken
       });
     },
     "kavo: cannot read the file \"000010000.wgn\": it is larger than 1024 MiB, the most an "
     "input file may hold"},
};

class FileFaults : public testing::TestWithParam<FileFault> {};

TEST_P(FileFaults, EndTheRunWithTheReason) {
  const FileFault& c = GetParam();
  test::ScratchDir dir;
  copy_basin(dir, "");
  c.make(dir);
  if (HasFatalFailure()) return;
  const test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 1);
  const std::vector<std::string> err = lines_of(r.err);
  ASSERT_EQ(err.size(), 1u) << r.err;
  EXPECT_EQ(err[0], c.says);
}

INSTANTIATE_TEST_SUITE_P(Files, FileFaults, testing::ValuesIn(kFileFaults),
                         [](const testing::TestParamInfo<FileFault>& info) {
                           return std::string(info.param.name);
                         });

// Runs the program in `folder` as test::run_kavo does, but unable to pass over file
// permissions: run as root, the child gives up the capabilities that read and search any file
// (from its bounding, inheritable and ambient sets, so the program cannot regain them when it
// starts). Status 125 with the reason on `err` when the machine cannot take them away.
test::RunResult run_kavo_bound_by_permissions(const std::filesystem::path& folder) {
  const std::filesystem::path out = folder / ".kavo-stdout", err = folder / ".kavo-stderr";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || o < 0 || e < 0 || ::dup2(in, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 ||
        ::chdir(folder.c_str()) != 0)
      ::_exit(126);
    if (::geteuid() == 0) {
      for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        if (::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0) {
          ::dprintf(2, "cannot drop capability %d from the bounding set: %s\n", cap,
                    std::strerror(errno));
          ::_exit(125);
        }
      ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);  // absent on old kernels
      __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
      __user_cap_data_struct data[2] = {};
      if (::syscall(SYS_capget, &head, data) != 0) {
        ::dprintf(2, "cannot read the capabilities: %s\n", std::strerror(errno));
        ::_exit(125);
      }
      for (__user_cap_data_struct& d : data) d.inheritable = 0;
      const unsigned dac = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
      data[0].effective &= ~dac;
      data[0].permitted &= ~dac;
      if (::syscall(SYS_capset, &head, data) != 0) {
        ::dprintf(2, "cannot drop the capabilities: %s\n", std::strerror(errno));
        ::_exit(125);
      }
    }
    ::execl(KAVO_EXE, KAVO_EXE, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  test::RunResult r;
  int raw = 0;
  if (pid < 0 || ::waitpid(pid, &raw, 0) != pid) raw = -1;
  r.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  auto text_of = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  r.out = text_of(out);
  r.err = text_of(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return r;
}

// Without read permission: the run ends with the system's reason, as root too (who would read
// the file anyway, so the program runs without the capability that lets it).
TEST(FileFaults, NoPermissionEndsTheRunWithTheReason) {
  test::ScratchDir dir;
  copy_basin(dir, "");
  ASSERT_EQ(::chmod((dir.path() / "000010000.wgn").c_str(), 0), 0);
  const test::RunResult r = run_kavo_bound_by_permissions(dir.path());
  if (r.status == 125) GTEST_SKIP() << "the file permissions cannot be imposed here: " << r.err;
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "kavo: cannot read the file \"000010000.wgn\": Permission denied\n");
}

// A soil-chemistry or stream water-quality file named but missing leaves the readers'
// defaults, with one warning naming the file and the line that names it; a missing
// weather-generator file (every line mandatory) ends the run naming it.
TEST(MissingFiles, WarnedWhereTheModelGivesAbsenceAMeaning) {
  {
    test::ScratchDir dir;
    copy_basin(dir, "");
    std::filesystem::remove(dir.path() / "000030000.swq");
    const test::RunResult r = test::run_kavo(dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "kavo: warning: basin.fig: line 24: the stream water-quality file "
              "\"000030000.swq\" does not exist: the reach keeps the default water-quality "
              "values\n");
  }
  {
    test::ScratchDir dir;
    copy_basin(dir, "");
    std::filesystem::remove(dir.path() / "000010000.wgn");
    const test::RunResult r = test::run_kavo(dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("000010000.wgn: line 1:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("found no such file"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace kavo
