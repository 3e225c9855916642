// Input-error sampling: the sample of mode 0 is 0, so a run of the uncertainty switch (iclb 9)
// reads and simulates the same inputs as a plain run, but for the clamps of its hooks.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "calibration/rerun_support.h"
#include "common/units.h"
#include "e2e/e2e_util.h"
#include "helpers/helpers.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;

TEST(Pinuesamp, ModeZeroSamplesZero) {
  double psamp = 0.7;
  int32_t mode = 0;
  pinuesamp(psamp, mode);
  EXPECT_EQ(psamp, 0.0);
}

// Every output file of the storm basin (hourly rainfall, fertiliser and pesticide operations)
// over its first 120 days is the same under iclb 9 as under iclb 0: its generated and measured
// inputs need no clamp.
TEST(Pinuesamp, UncertaintyRunSimulatesThePlainInputs) {
  std::map<std::string, std::string> outputs[2];
  for (int k = 0; k < 2; ++k) {
    test::ScratchDir dir;
    dir.copy_from(fs::path(KAVO_EXAMPLES) / "storm");
    e2e::replace_line(dir, "file.cio", 8, "               1    | NBYR");
    e2e::replace_line(dir, "file.cio", 11, "             120    | IDAL");
    e2e::replace_line(dir, "file.cio", 56,
                      k == 0 ? "               0    | ICLB" : "               9    | ICLB");
    units().close_all();
    parm = Parm();
    test::start_up();
    EXPECT_EQ(parm.stprain.size() > 0, k == 1);
    test::plain_run();
    units().close_all();
    for (const auto& e : fs::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (name != "file.cio") outputs[k][name] = dir.read(name);
    }
  }
  ASSERT_EQ(outputs[0].size(), outputs[1].size());
  for (const auto& [name, text] : outputs[0]) EXPECT_EQ(outputs[1][name], text) << name;
}

}  // namespace
}  // namespace kavo
