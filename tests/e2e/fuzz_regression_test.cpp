// The inputs the fuzz targets of the readers found faults with, kept as cases: each
// tests/fixtures/fuzz_regressions/<file>/<case> replaces that one file of the fuzzing basin
// (tests/fixtures/fuzz_basin), each fuzz_regressions/subdaily/<file>/<case> that file of its
// sub-daily variant (the basin with the files of tests/fixtures/fuzz_basin_subdaily), and the
// program either completes or stops with one error line; it never crashes and no sanitizer
// reports (a report would add lines to standard error). Both basins run to their end.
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
const fs::path kSubdaily = fs::path(KAVO_FIXTURES) / "fuzz_basin_subdaily";
const fs::path kCases = fs::path(KAVO_FIXTURES) / "fuzz_regressions";

// The fuzzing basin, or its sub-daily variant, in `dir`.
void lay_basin(const test::ScratchDir& dir, bool subdaily) {
  dir.copy_from(kBasin);
  if (subdaily) dir.copy_from(kSubdaily);
}

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FuzzBasin, RunsToItsEnd) {
  for (bool subdaily : {false, true}) {
    SCOPED_TRACE(subdaily ? "sub-daily basin" : "daily basin");
    test::ScratchDir dir;
    lay_basin(dir, subdaily);
    test::RunResult r = test::run_kavo(dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("Execution successfully completed"), std::string::npos) << r.out;
  }
}

// The cases of one folder of fuzz_regressions, counted into `cases`.
void run_cases(const fs::path& folder, bool subdaily, int& cases) {
  for (const auto& file : fs::directory_iterator(folder)) {
    if (!file.is_directory()) continue;
    const std::string name = file.path().filename().string();
    if (!subdaily && name == "subdaily") continue;
    EXPECT_TRUE(fs::exists(kBasin / name) || (subdaily && fs::exists(kSubdaily / name)))
        << "the fuzzing basin has no file " << name;
    for (const auto& input : fs::directory_iterator(file.path())) {
      SCOPED_TRACE((subdaily ? "sub-daily basin: " : "") + name + " replaced by " +
                   input.path().filename().string());
      ++cases;
      test::ScratchDir dir;
      lay_basin(dir, subdaily);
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

TEST(FuzzRegressions, EndInAClearErrorOrComplete) {
  ASSERT_TRUE(fs::exists(kCases)) << "no fuzz finding kept";
  int cases = 0;
  run_cases(kCases, false, cases);
  if (fs::exists(kCases / "subdaily")) run_cases(kCases / "subdaily", true, cases);
  EXPECT_GT(cases, 0);
}

}  // namespace
}  // namespace kavo
