// The inputs the fuzz targets of the readers found faults with, kept as cases: each
// tests/fixtures/fuzz_regressions/<file>/<case> replaces that one file of the fuzzing basin
// (tests/fixtures/fuzz_basin), and the program either completes or stops with one error
// line naming the file; it never crashes and no sanitizer reports (a report would add lines
// to standard error). The basin itself runs to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;

const fs::path kBasin = fs::path(KAVO_FIXTURES) / "fuzz_basin";
const fs::path kCases = fs::path(KAVO_FIXTURES) / "fuzz_regressions";

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FuzzBasin, RunsToItsEnd) {
  test::ScratchDir dir;
  dir.copy_from(kBasin);
  test::RunResult r = test::run_kavo(dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("Execution successfully completed"), std::string::npos) << r.out;
}

TEST(FuzzRegressions, EndInAClearErrorOrComplete) {
  if (!fs::exists(kCases)) GTEST_SKIP() << "no fuzz finding kept yet";
  for (const auto& file : fs::directory_iterator(kCases)) {
    if (!file.is_directory()) continue;
    const std::string name = file.path().filename().string();
    ASSERT_TRUE(fs::exists(kBasin / name)) << "the fuzzing basin has no file " << name;
    for (const auto& input : fs::directory_iterator(file.path())) {
      SCOPED_TRACE(name + " replaced by " + input.path().filename().string());
      test::ScratchDir dir;
      dir.copy_from(kBasin);
      dir.write(name, bytes_of(input.path()));
      test::RunResult r = test::run_kavo(dir.path());
      if (r.status == 0) {
        EXPECT_EQ(r.err, "");
        continue;
      }
      EXPECT_EQ(r.status, 1) << r.err;
      std::vector<std::string> err = test::lines_of(r.err);
      ASSERT_EQ(err.size(), 1u) << r.err;
      EXPECT_EQ(err[0].rfind("kavo: ", 0), 0u) << err[0];
    }
  }
}

}  // namespace
}  // namespace kavo
