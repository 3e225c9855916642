// Forecast statistics file: regions and their derived wet-day statistics.
#include <gtest/gtest.h>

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

const std::filesystem::path kForecast = std::filesystem::path(KAVO_FIXTURES) / "wgn_forecast";

void setup() {
  test::Counts c;
  c.msub = 3;  // regions 1..3
  test::fresh_parm(c);
  test::leap_year_months();
}

TEST(Readfcst, RegionsAndDerivedStatistics) {
  test::ScratchDir dir;
  dir.copy_from(kForecast);
  setup();
  units().open(kFcstUnit, "forecast.fcst");
  testing::internal::CaptureStderr();
  readfcst();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kavo: warning: forecast.fcst: line 28: forecast region 1 is given a second time: "
            "its statistics replace those of line 4\n");
  EXPECT_FALSE(units().is_open(kFcstUnit));
  EXPECT_EQ(parm.i, 1);  // the last region read was numbered 0

  // region 1 holds the third region of the file (numbered 0), which overwrote the first
  EXPECT_FLOAT_EQ(parm.ftmpmx(1, 1), 2.0f);
  EXPECT_FLOAT_EQ(parm.ftmpmn(12, 1), 3.0f);
  const float w1 = 31.0f * 0.2f / (1.0f - 0.5f + 0.2f);
  EXPECT_NEAR(parm.fpr_w(3, 1, 1), w1 / 31.0f, 1e-6f);
  EXPECT_NEAR(parm.fpcp_stat(1, 1, 1), 62.0f / w1, 1e-4f);
  EXPECT_FLOAT_EQ(parm.fpcp_stat(1, 3, 1), 2.0f);

  // region 2: probabilities out of order are rebuilt from 9 wet days; skew -0.5 becomes 0.2
  EXPECT_FLOAT_EQ(parm.ftmpmx(3, 2), 10.0f);
  EXPECT_FLOAT_EQ(parm.ftmpstdmx(3, 2), 4.0f);
  EXPECT_FLOAT_EQ(parm.ftmpstdmn(3, 2), 3.5f);
  EXPECT_FLOAT_EQ(parm.fpcp_stat(3, 2, 2), 7.5f);
  EXPECT_NEAR(parm.fpr_w(1, 4, 2), 0.75f * 9.0f / 30.0f, 1e-6f);
  EXPECT_NEAR(parm.fpr_w(2, 4, 2), 0.75f * 9.0f / 30.0f + 0.25f, 1e-6f);
  EXPECT_NEAR(parm.fpr_w(3, 4, 2), 9.0f / 30.0f, 1e-6f);
  EXPECT_NEAR(parm.fpcp_stat(4, 1, 2), 62.0f / 9.0f, 1e-4f);
  EXPECT_EQ(parm.fpcp_stat(4, 3, 2), 0.2f);
  EXPECT_NEAR(parm.fpr_w(3, 2, 2), 9.0f / 29.0f, 1e-6f);  // February has 29 days here

  // region 3 is not in the file
  EXPECT_EQ(parm.ftmpmx(1, 3), 0.0f);
}

// The fixture's first lines with the region count replaced and the first `regions` regions kept.
std::string fixture_head(int count, int regions) {
  test::ScratchDir dir;
  dir.copy_from(kForecast);
  const std::string all = dir.read("forecast.fcst");
  std::string out;
  size_t pos = 0;
  for (int n = 0; n < 2 + 12 * regions; ++n) {
    const size_t end = all.find('\n', pos);
    std::string line = all.substr(pos, end - pos);
    if (n == 1) line = std::string(5, ' ') + std::to_string(count);
    out += line + "\n";
    pos = end + 1;
  }
  return out;
}

TEST(Readfcst, FirstRegionInJanuary) {
  const std::string text = fixture_head(2, 2);
  test::ScratchDir dir;
  dir.write("two.fcst", text);
  setup();
  units().open(kFcstUnit, "two.fcst");
  readfcst();
  EXPECT_EQ(parm.i, 2);
  const float w = 31.0f * 0.25f / 0.65f;  // about 11.9 wet days
  EXPECT_NEAR(parm.fpr_w(3, 1, 1), w / 31.0f, 1e-6f);
  EXPECT_NEAR(parm.fpr_w(3, 1, 1), 0.3846f, 1e-4f);
  EXPECT_FLOAT_EQ(parm.fpr_w(1, 1, 1), 0.25f);
  EXPECT_FLOAT_EQ(parm.fpr_w(2, 1, 1), 0.6f);
  EXPECT_NEAR(parm.fpcp_stat(1, 1, 1), 62.0f / w, 1e-4f);
  EXPECT_FLOAT_EQ(parm.fpcp_stat(1, 3, 1), 1.5f);
  EXPECT_FLOAT_EQ(parm.ftmpmx(1, 1), 5.0f);
}

TEST(Readfcst, NoRegions) {
  test::ScratchDir dir;
  dir.write("none.fcst", fixture_head(0, 1));
  setup();
  parm.i = 7;
  units().open(kFcstUnit, "none.fcst");
  readfcst();
  EXPECT_EQ(parm.i, 7);
  EXPECT_EQ(parm.ftmpmx(1, 1), 0.0f);
  EXPECT_FALSE(units().is_open(kFcstUnit));
}

TEST(Readfcst, BadFilesStopTheRun) {
  // more regions announced than the file holds
  {
    test::ScratchDir dir;
    dir.write("short.fcst", fixture_head(3, 2));
    setup();
    units().open(kFcstUnit, "short.fcst");
    EXPECT_THROW(readfcst(), InputError);
  }
  // a region number beyond the region arrays
  {
    std::string text = fixture_head(2, 2);
    const size_t at = text.find("\n     2\n", text.find("Forecast region 2"));
    text.replace(at, 9, "\n     9\n");
    test::ScratchDir dir;
    dir.write("big.fcst", text);
    setup();
    units().open(kFcstUnit, "big.fcst");
    const InputError e = test::input_error_of([&] { readfcst(); });
    EXPECT_EQ(e.file(), "big.fcst");
    EXPECT_EQ(e.line(), 16);
    EXPECT_EQ(e.found(), "9");
  }
}

}  // namespace
}  // namespace kavo
