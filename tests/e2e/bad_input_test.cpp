// Bad input across the readers, end to end: for each input file kind of the example basin, a
// copy cut short and a copy with a letter in a number. Where the layout makes the lines
// mandatory the run ends with status 1 and one line on standard error naming the file and
// the line; where the layout lets the file end early (or keeps the previous value of an
// unreadable one) the run completes as the untouched example does. Either way nothing
// crashes and no sanitizer reports (a report would add lines to standard error).
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "e2e/e2e_util.h"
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
  dir.copy_from(e2e::kDemo);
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
    {"ReachBeforeItsOptionalTail", "000010000.rte", 5, 6},
    {"ReachOptionalTailEndsQuietly", "000010000.rte", 9, 0},
    {"StreamWaterQualityEndsQuietly", "000010000.swq", 10, 0},
    {"PrecipitationBeforeItsElevationLine", "pcp1.pcp", 3, 4},
    {"PrecipitationRecordsEndBeforeTheRunDoes", "pcp1.pcp", 500, 501},
};

INSTANTIATE_TEST_SUITE_P(Readers, TruncatedInput, testing::ValuesIn(kTruncations),
                         [](const testing::TestParamInfo<Truncation>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------
// A letter in a number: the first digit of line `line` (or the character at `column`, from 1)
// becomes "x". `error` is false where the layout keeps the previous value of an unreadable
// one and reads on.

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
  dir.copy_from(e2e::kDemo);
  std::vector<std::string> lines = lines_of(dir.read(c.file));
  ASSERT_GE(static_cast<int>(lines.size()), c.line) << c.file;
  std::string& text = lines[c.line - 1];
  size_t at = c.column > 0 ? static_cast<size_t>(c.column - 1) : text.find_first_of("0123456789");
  ASSERT_LT(at, text.size()) << c.file << " line " << c.line << ": " << text;
  ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(text[at]))) << text;
  text[at] = 'x';
  dir.write(c.file, e2e::joined(lines));
  if (c.error)
    expect_input_error(dir, c.file, c.line);
  else
    expect_complete_run(dir);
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
    {"ReachDepth", "000010000.rte", 3, 0, true},
    {"ReachOptionalTailKeepsThePreviousValue", "000010000.rte", 10, 0, false},
    {"StreamWaterQualityKeepsThePreviousValue", "000010000.swq", 5, 0, false},
    {"PrecipitationGaugeElevation", "pcp1.pcp", 4, 0, true},
    {"PrecipitationDailyRecordOfTheFirstYear", "pcp1.pcp", 40, 12, true},
    {"PrecipitationDailyRecordOfTheLastYear", "pcp1.pcp", 1000, 17, true},
};

INSTANTIATE_TEST_SUITE_P(Readers, LetterInNumber, testing::ValuesIn(kLetters),
                         [](const testing::TestParamInfo<Letter>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kavo
