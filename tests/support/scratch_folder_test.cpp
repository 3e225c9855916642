// Every test of the program runs in an empty scratch folder of its own, so that nothing a test
// writes lands in the folder the program was started from.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"
#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;

// A unit written without a file name ("tempvel" is one when the run's files are not opened)
// writes "fort.141" into the test's own folder.
TEST(ScratchFolderPerTest, EveryTestStartsInAnEmptyFolderOfItsOwn) {
  const fs::path here = fs::current_path();
  EXPECT_NE(here, test::start_folder());
  EXPECT_TRUE(fs::is_empty(here));
  write_fmt(kTempvelUnit, "(I4)", int32_t{1});
  units().close_all();
  std::ifstream in(here / "fort.141");
  std::string line;
  EXPECT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "   1");
}

}  // namespace
}  // namespace kavo
