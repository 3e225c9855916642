// The calibration example (examples/calibrate/): its observed series is the basin's own run with
// the known parameter set and a measurement error, so that set fits it, and other values do not.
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

// The best-set re-runs (ICLB 4) of a set of the basin's own soil evaporation factor and of the
// known set: the observed series is the known set's outlet record times a measurement error of
// 0.9 to 1.1, day by day (the flow on every day, the nitrate on days 1, 8, 15, ... of each year,
// every other column not observed), and its flow and nitrate objectives are far below the other
// set's. When the model's flows change, scripts/calibrate_observed.sh writes "obs1.dat" again.
TEST(CalibrateExample, KnownSetWroteTheObservedSeries) {
  test::ScratchDir dir;
  dir.copy_from(fs::path(KAVO_EXAMPLES) / "calibrate");
  e2e::replace_line(dir, "file.cio", kIclbLine, "               4    | ICLB");
  const std::string known = dir.read("known.par");
  ASSERT_EQ(e2e::lines_of(known).size(), 1u);
  dir.write("bestpar.out", "    1 0.00000E+00 0.95000E+00 0.25000E+00 0.50000E+00\n" + known);
  const test::RunResult r = test::run_kavo(dir.path());
  ASSERT_EQ(r.status, 0) << r.err;

  const std::vector<std::string> sim = e2e::lines_of(dir.read("autocal1.out"));
  const std::vector<std::string> obs = e2e::lines_of(dir.read("obs1.dat"));
  ASSERT_EQ(sim.size(), 1095u);
  ASSERT_EQ(obs.size(), sim.size());
  const std::string stale =
      "the example's observed series is stale: run scripts/calibrate_observed.sh";
  size_t nitrate_days = 0;
  for (size_t d = 0; d < sim.size(); ++d) {
    ASSERT_EQ(obs[d].substr(0, 13), sim[d].substr(0, 13)) << d;
    const int day = std::stoi(sim[d].substr(7, 3));
    for (size_t k = 0; k < 22; ++k) {
      const double o = std::stod(obs[d].substr(13 + 11 * k, 11));
      const double s = std::stod(sim[d].substr(13 + 11 * k, 11));
      const bool observed = k == 0 || (k == 4 && day % 7 == 1);
      if (!observed) {
        EXPECT_EQ(o, -1.0) << d << " " << k;
        continue;
      }
      nitrate_days += k == 4 ? 1 : 0;
      // the factor, and the 3 digits of both values
      EXPECT_GE(o, 0.895 * s) << stale << ": day " << d + 1 << ", column " << k + 1;
      EXPECT_LE(o, 1.105 * s) << stale << ": day " << d + 1 << ", column " << k + 1;
    }
  }
  EXPECT_EQ(nitrate_days, 3u * 53u);

  const std::vector<std::vector<double>> of = objective_lines(dir.read("objf.out"));
  ASSERT_EQ(of.size(), 2u);
  ASSERT_EQ(of[0].size(), 2u);
  ASSERT_EQ(of[1].size(), 2u);
  EXPECT_LT(of[1][0], 0.01 * of[0][0]);
  EXPECT_LT(of[1][1], 0.1 * of[0][1]);
}

}  // namespace
}  // namespace kavo
