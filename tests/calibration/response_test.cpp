// Response functions: the mean and the share below a threshold of a simulated series, in load
// form, on monthly series and on a series without records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calibration/run_records.h"
#include "calibration/series_support.h"
#include "calibration/tables.h"
#include "common/units.h"
#include "helpers/units.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::Rec;
using test::sim_text;

MetDef resp_row(int32_t var, int32_t type, int32_t load, double threshold) {
  return test::met_row(var, type, load, 1, threshold);
}

// The response values of one run on the simulated series, read back from the response file.
std::vector<double> responses(const std::string& sim, std::vector<MetDef>& resp) {
  test::ScratchDir dir;
  test::calibration_point(dir, 1, sim, "");
  units().open(kCalRespUnit, "respons.out", FileMode::write);
  response(resp, 4);
  units().rewind(kCalRespUnit);
  std::vector<int32_t> run(1);
  std::vector<double> v(resp.size());
  EXPECT_TRUE(read_record(kCalRespUnit, kRunResponses, run, v));
  EXPECT_EQ(run[0], 4);
  return v;
}

TEST(Response, TypesThresholdsAndLoadForm) {
  // 365 days, flow 10 m3/s; the nitrate 2 mg/L, but 0.5 on every fifth day (73 days)
  std::vector<Rec> year;
  for (int32_t d = 1; d <= 365; ++d)
    year.push_back({2001, d, 0, {10, 0, 0, 0, d % 5 == 0 ? 0.5f : 2.0f}});
  const std::string sim = sim_text(year);
  struct Case {
    const char* name;
    MetDef m;
    double expected;
  } const cases[] = {
      {"mean nitrate", resp_row(5, 1, 0, 0.0), (292 * 2.0 + 73 * 0.5) / 365.0},
      {"mean nitrate load [t/day]", resp_row(5, 1, 1, 0.0),
       (292 * (2.0f * 10.0f * 0.0864f) + 73 * (0.5f * 10.0f * 0.0864f)) / 365.0},
      {"a load on the flow is the mean flow", resp_row(1, 1, 1, 0.0), 10.0},
      {"73 of 365 days below 1 mg/L", resp_row(5, 2, 0, 1.0), 20.0},
      {"below threshold 0", resp_row(5, 2, 0, 0.0), 0.0},
      {"a threshold of -5 is 0", resp_row(5, 2, 0, -5.0), 0.0},
      {"below 0.5 (strictly)", resp_row(5, 2, 0, 0.5), 0.0},
      {"type 3", resp_row(5, 3, 0, 1.0), 0.0},
  };
  std::vector<MetDef> resp;
  for (const Case& c : cases) resp.push_back(c.m);
  const std::vector<double> v = responses(sim, resp);
  for (size_t k = 0; k < resp.size(); ++k)
    EXPECT_NEAR(v[k], cases[k].expected, 1e-4 * std::max(1.0, cases[k].expected)) << cases[k].name;
  EXPECT_EQ(resp[5].value, 0.0);  // corrected in the caller's table
  EXPECT_EQ(resp[3].value, 1.0);
}

// One record of 1.728 t/day exactly: 2 mg/L x 10 m3/s x 0.0864.
TEST(Response, LoadOfTwoMilligramsAtTenCubicMetres) {
  std::vector<MetDef> resp = {resp_row(5, 1, 1, 0.0)};
  EXPECT_NEAR(responses(sim_text({{2001, 1, 0, {10, 0, 0, 0, 2}}}), resp)[0], 1.728, 1e-6);
}

// A series without records gives 0; a monthly series is taken as written (its values are loads
// already), with Kjeldahl N, total N and total P in its columns 14 to 16 and no variables 14 to
// 19.
TEST(Response, EmptyAndMonthlySeries) {
  std::vector<MetDef> resp = {resp_row(5, 1, 1, 0.0), resp_row(1, 2, 0, 1.0)};
  EXPECT_EQ(responses("", resp), (std::vector<double>{0.0, 0.0}));

  std::vector<float> v(16, 0.0f);
  v[0] = 3.0f;
  v[4] = 40.0f;
  v[13] = 6.0f;
  std::vector<float> w = v;
  w[4] = 20.0f;
  w[13] = 2.0f;
  const std::string monthly = sim_text({{2001, 1, 0, v}, {2001, 2, 0, w}}, true);
  std::vector<MetDef> rows = {resp_row(5, 1, 1, 0.0), resp_row(20, 1, 0, 0.0),
                              resp_row(14, 1, 0, 0.0), resp_row(20, 2, 0, 3.0)};
  EXPECT_EQ(responses(monthly, rows), (std::vector<double>{30.0, 4.0, 0.0, 50.0}));
}

}  // namespace
}  // namespace kavo
