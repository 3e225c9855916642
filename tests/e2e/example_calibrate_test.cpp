// The calibration example (examples/calibrate/): its observed series is the basin's own run with
// the known parameter set, so that set fits it exactly, and the basin's own values do not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/e2e_util.h"
#include "support/test_support.h"

namespace kavo {
namespace {

namespace fs = std::filesystem;

constexpr int kIclbLine = 56;

// The objective values of each line of "objf.out" (fields of 12 columns after the run number).
std::vector<std::vector<double>> objective_lines(const std::string& text) {
  std::vector<std::vector<double>> out;
  for (const std::string& line : e2e::lines_of(text)) {
    std::vector<double> v;
    for (size_t p = 5; p + 12 <= line.size(); p += 12) v.push_back(std::stod(line.substr(p, 12)));
    out.push_back(v);
  }
  return out;
}

// The best-set re-runs (ICLB 4) of the known set and of a set of the basin's own curve numbers
// and soil evaporation factor: the known set's flow and nitrate objectives are 0 (its outlet
// record is the observed series, column for column), the other set's are not. When the model's
// flows change, "obs1.dat" is written again by scripts/calibrate_observed.sh.
TEST(CalibrateExample, KnownSetReproducesTheObservedSeries) {
  test::ScratchDir dir;
  dir.copy_from(fs::path(KAVO_EXAMPLES) / "calibrate");
  e2e::replace_line(dir, "file.cio", kIclbLine, "               4    | ICLB");
  const std::string known = dir.read("known.par");
  ASSERT_EQ(e2e::lines_of(known).size(), 1u);
  dir.write("bestpar.out", known + "    2 0.00000E+00 0.95000E+00 0.25000E+00 0.50000E+00\n");
  const test::RunResult r = test::run_kavo(dir.path());
  ASSERT_EQ(r.status, 0) << r.err;

  const std::vector<std::vector<double>> of = objective_lines(dir.read("objf.out"));
  ASSERT_EQ(of.size(), 2u);
  EXPECT_EQ(of[0], (std::vector<double>{0.0, 0.0}))
      << "the example's observed series is stale: run bash scripts/calibrate_observed.sh";
  ASSERT_EQ(of[1].size(), 2u);
  EXPECT_GT(of[1][0], 1.0);
  EXPECT_GT(of[1][1], 1.0);
}

}  // namespace
}  // namespace kavo
