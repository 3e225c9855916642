// The batch tool without stored sets: its files, and the merge of the envelope files an earlier
// tool left into "minval.out" and "maxval.out".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calibration/calibration.h"
#include "calibration/calibration_state.h"
#include "calibration/control_files.h"
#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::lines_of;

// One envelope record: year, day, hour, value.
std::string envelope(int32_t year, int32_t day, int32_t hour, double v) {
  return format_fmt("(1X,I4,2X,I3,1X,I2,22E11.3)", year, day, hour, v) + "\n";
}

// A model state whose watershed configuration writes calibration records 1 and 2, with the
// control files of one parameter and `nobj` objectives (at locations 1, 2, 1, ...).
class Batchmain : public ::testing::Test {
 protected:
  void SetUp() override { test::state_with_calibration_records(2); }

  void run(int nobj) {
    dir.write(kChangeparFile, "title\n   0.00100   1.00000   10    1    0tfact\n");
    std::string obj;
    for (int i = 0; i < nobj; ++i) obj += format_fmt("(4I3,F8.3)", 1, 1, 0, 1 + i % 2, 1.0) + "\n";
    dir.write(kObjmetFile, obj);
    dir.write(kResponsmetFile, "");
    units().open(kChangeparUnit, kChangeparFile, FileMode::read);
    units().open(kObjmetUnit, kObjmetFile, FileMode::read);
    units().open(kResponsmetUnit, kResponsmetFile, FileMode::read);
    int32_t npar = 1;
    testing::internal::CaptureStdout();
    batchmain(npar);
    testing::internal::GetCapturedStdout();
    for (int u : {kChangeparUnit, kObjmetUnit, kResponsmetUnit, kMinvalUnit, kMaxvalUnit}) {
      EXPECT_FALSE(units().is_open(u)) << u;
    }
    units().close_all();
  }

  test::ScratchDir dir;
};

// Without "goodpar.out" no run is made; line k of the band holds the k-th record of every
// objective's envelope, dated by the last objective's maximum file, up to the shortest file.
TEST_F(Batchmain, MergesTheEnvelopesAnEarlierToolLeft) {
  dir.write("mn01",
            envelope(2001, 1, 0, 1.5) + envelope(2001, 2, 0, 2.5) + envelope(2001, 3, 0, 3.5));
  dir.write("mx01",
            envelope(2001, 1, 0, 4.5) + envelope(2001, 2, 0, 5.5) + envelope(2001, 3, 0, 6.5));
  dir.write("mn02", envelope(2002, 10, 0, 0.25) + envelope(2002, 11, 0, 0.5));
  dir.write("mx02",
            envelope(2002, 10, 3, 7.0) + envelope(2002, 11, 4, 8.0) + envelope(2002, 12, 5, 9.0));
  run(2);
  const char* band = "(1X,I4,2X,I3,1X,I2,40E11.3)";
  EXPECT_EQ(lines_of(dir.read("minval.out")),
            (std::vector<std::string>{format_fmt(band, 2002, 10, 3, 1.5, 0.25),
                                      format_fmt(band, 2002, 11, 4, 2.5, 0.5)}));
  EXPECT_EQ(lines_of(dir.read("maxval.out")),
            (std::vector<std::string>{format_fmt(band, 2002, 10, 3, 4.5, 7.0),
                                      format_fmt(band, 2002, 11, 4, 5.5, 8.0)}));
  EXPECT_EQ(dir.read("batchobjf.out"), "");
  EXPECT_EQ(dir.read("batchrespons.out"), "");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "batchpar.out"));
  EXPECT_EQ(dir.read("batchpar.out"), "");
}

// With no objective, or with no envelope file left, the band files stay empty.
TEST_F(Batchmain, NoObjectiveOrNoEnvelopeLeavesTheBandEmpty) {
  dir.write("mn01", envelope(2001, 1, 0, 1.5));
  dir.write("mx01", envelope(2001, 1, 0, 4.5));
  run(0);
  EXPECT_EQ(dir.read("minval.out"), "");
  EXPECT_EQ(dir.read("maxval.out"), "");

  std::filesystem::remove(dir.path() / "mn01");
  std::filesystem::remove(dir.path() / "mx01");
  run(1);
  EXPECT_EQ(dir.read("minval.out"), "");
  EXPECT_EQ(dir.read("maxval.out"), "");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "minval.out"));
}

}  // namespace
}  // namespace kavo
