// The day's line of "tempvel": every reach's velocity on one line, also beyond 500 reaches,
// and the line's width following the reach count of the run that writes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/units.h"
#include "helpers/units.h"
#include "output/output.h"
#include "output/output_setup.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// The "tempvel" line of one day with nrch reaches whose velocities are 0.001 x the reach
// number [m/s].
std::string velocity_line(int32_t nrch) {
  test::ScratchDir dir;
  test::Counts c;
  c.mch = 601;
  test::fresh_parm(c);
  parm.nrch = nrch;
  parm.iprint = 0;
  parm.da_ha = 1000.0f;
  parm.iida = 7;
  parm.iyr = 2001;
  for (int32_t j = 1; j <= nrch; ++j) parm.vel_chan(j) = 0.001f * static_cast<float>(j);
  units().open(kTempvelUnit, "tempvel", FileMode::write);
  writed();
  units().close_all();
  const std::vector<std::string> lines = test::file_lines(dir, "tempvel");
  EXPECT_EQ(lines.size(), 1u) << nrch << " reaches";
  return lines.empty() ? std::string() : lines[0];
}

// 600 reaches, then 3, 500 and 501 in the same process: each day's line holds exactly the
// reaches of its run, the last one's velocity in the last field.
TEST(Tempvel, EveryReachOnTheDaysLine) {
  const struct {
    int32_t nrch;
    const char* last;
  } cases[] = {
      {600, "      0.6000"}, {3, "      0.0030"}, {500, "      0.5000"}, {501, "      0.5010"}};
  for (const auto& c : cases) {
    const std::string line = velocity_line(c.nrch);
    ASSERT_EQ(line.size(), 10u + 12u * static_cast<size_t>(c.nrch)) << c.nrch << " reaches";
    EXPECT_EQ(line.substr(0, 22), "    7 2001      0.0010") << c.nrch;
    EXPECT_EQ(line.substr(line.size() - 12), c.last) << c.nrch;
  }
}

}  // namespace
}  // namespace kavo
