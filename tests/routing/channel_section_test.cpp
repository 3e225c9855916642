// The depth search of the daily channel routers against the plain centimetre stepping it must
// reproduce bit for bit: channels of every shape, flows in rising, falling and mixed order (so
// that the search's memo of known steps is used, extended and outrun), a channel that changes
// between days, depths past 40 m and the flow no depth carries.
#include "routing/channel_section.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "common/error.h"
#include "helpers/helpers.h"
#include "state/parm.h"
#include "support/test_support.h"

namespace kavo {
namespace {

struct Depth {
  float dep = 0.0f;
  float area = 0.0f;
  float p = 0.0f;
  float flow = 0.0f;  // Manning flow of the step found within the banks [m3/s]
};

// The section of the day as stepping up from the bottom by 0.01 m finds it, every step worked
// out; `area` is the flow area before the search (a day whose flow needs no depth keeps it).
Depth stepped(int32_t j, float vol, float q, float area) {
  const float b = parm.phi(6, j);
  const float z = parm.chside(j);
  const float n = parm.ch_n(2, j);
  const float slope = parm.ch_s(2, j);
  const float pb = b + 2.0f * parm.ch_d(j) * std::sqrt(1.0f + z * z);
  const float qb = qman(parm.phi(1, j), parm.phi(1, j) / pb, n, slope);
  if (q >= qb) {
    float qf = qb;
    float d = 0.0f;
    float af = parm.phi(1, j);
    float pf = pb;
    while (vol / (3600.0f * qf) > 24.0f) {
      d += 0.01f;
      af = parm.phi(1, j) + (5.0f * parm.ch_w(2, j) + 4.0f * d) * d;
      pf = pb + 4.0f * parm.ch_w(2, j) + 2.0f * d * 4.1231055f;
      qf = qman(af, af / pf, n, slope);
    }
    return {parm.ch_d(j) + d, af, pf, 0.0f};
  }
  Depth s{0.0f, area, 0.0f, 0.0f};
  while (s.flow < q) {
    s.dep += 0.01f;
    s.area = (z * s.dep + b) * s.dep;
    s.p = b + 2.0f * s.dep * std::sqrt(1.0f + z * z);
    s.flow = qman(s.area, s.area / s.p, n, slope);
  }
  return s;
}

struct Channel {
  const char* what;
  float bottom, side, depth, width, n, slope;
};

void set_channel(int32_t j, const Channel& c) {
  parm.phi(6, j) = c.bottom;
  parm.chside(j) = c.side;
  parm.ch_d(j) = c.depth;
  parm.phi(1, j) = (c.side * c.depth + c.bottom) * c.depth;
  parm.ch_w(2, j) = c.width;
  parm.ch_n(2, j) = c.n;
  parm.ch_s(2, j) = c.slope;
}

float bankfull_flow(int32_t j) {
  const float z = parm.chside(j);
  const float pb = parm.phi(6, j) + 2.0f * parm.ch_d(j) * std::sqrt(1.0f + z * z);
  return qman(parm.phi(1, j), parm.phi(1, j) / pb, parm.ch_n(2, j), parm.ch_s(2, j));
}

// One day of reach j: the search gives the stepping's depth, area and wetted perimeter; returns
// the stepping's section.
Depth expect_stepped(int32_t j, float vol, float q, const std::string& what) {
  constexpr float kAreaBefore = 123.25f;
  const Depth want = stepped(j, vol, q, kAreaBefore);
  parm.rcharea = kAreaBefore;
  parm.rchdep = -1.0f;
  const float p = channel_section(j, vol, q);
  const auto bits = [](float x) { return std::bit_cast<uint32_t>(x); };
  EXPECT_EQ(bits(parm.rchdep), bits(want.dep))
      << what << ": depth " << parm.rchdep << " for " << want.dep << ", q " << q << ", vol " << vol;
  EXPECT_EQ(bits(parm.rcharea), bits(want.area)) << what << ": area, q " << q << ", vol " << vol;
  EXPECT_EQ(bits(p), bits(want.p)) << what << ": wetted perimeter, q " << q << ", vol " << vol;
  return want;
}

// Days of flow q [m3/s] with volumes vol [m3]: the flows of a channel below, at and above its
// bankfull capacity, rising, falling and in a mixed order.
std::vector<std::pair<float, float>> days_of(float qb, int32_t mixed) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> shares = {1e-6f, 1e-3f, 0.01f, 0.1f, 0.3f, 0.5f,
                               0.9f,  0.99f, 1.0f,  1.5f, 4.0f};
  std::vector<std::pair<float, float>> days = {{0.0f, 0.0f}, {-1.0f, -1.0f}, {nan, nan}};
  const auto add = [&](float q, float vol_share) { days.push_back({q * 86400.0f * vol_share, q}); };
  for (float s : shares) add(s * qb, 1.0f);
  for (auto it = shares.rbegin(); it != shares.rend(); ++it) add(*it * qb, 3.0f);
  add(std::nextafter(qb, 0.0f), 1.0f);
  add(qb, 1.0f);
  add(qb, 0.5f);
  add(qb, 0.0f);
  add(qb, -1.0f);
  add(qb * 2.0f, 20.0f);
  uint32_t seed = 12345u;
  for (int32_t i = 0; i < mixed; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float share = static_cast<float>(seed >> 8) / 16777216.0f * 1.3f;
    seed = seed * 1664525u + 1013904223u;
    add(share * qb, 0.5f + static_cast<float>(seed >> 8) / 16777216.0f * 5.0f);
  }
  return days;
}

// The days of days_of for reach j; returns the flow of the deepest step found within the banks,
// the last step the search knows of the channel.
float expect_days(int32_t j, int32_t mixed, const std::string& what) {
  Depth deepest;
  for (const auto& [vol, q] : days_of(bankfull_flow(j), mixed)) {
    const Depth d = expect_stepped(j, vol, q, what);
    if (q < bankfull_flow(j) && d.dep > deepest.dep) deepest = d;
  }
  return deepest.flow;
}

TEST(ChannelSection, FindsTheStepTheSteppingFinds) {
  const Channel channels[] = {
      {"worked trapezoid", 6.0f, 2.0f, 1.0f, 10.0f, 0.04f, 0.001f},
      {"small headwater", 2.5f, 1.5f, 0.5f, 4.02f, 0.035f, 0.0031f},
      {"large river", 18.0f, 1.0f, 3.0f, 24.0f, 0.035f, 0.0034f},
      {"rectangle", 3.0f, 0.0f, 2.0f, 3.0f, 0.05f, 0.0005f},
      {"triangle", 0.0f, 3.0f, 1.5f, 9.0f, 0.03f, 0.002f},
      {"deep and rough: past 40 m of steps", 1.0f, 0.0f, 60.0f, 1.0f, 0.5f, 1e-5f},
      // a floodplain whose flows first fall with depth: the steps are not known to be in order
      {"negative floodplain width", 7.02f, 3.84f, 4.91f, -4.19f, 0.19f, 0.009f},
  };
  test::Counts counts;
  const int32_t n = static_cast<int32_t>(std::size(channels));
  counts.mch = n;
  counts.msub = n;
  test::fresh_parm(counts);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t j = i + 1;
    const Channel& c = channels[i];
    set_channel(j, c);
    const bool deep = c.depth > 50.0f;
    const float known = expect_days(j, deep ? 20 : 200, c.what);
    // the channel deepens and flattens (channel degradation): a little less flow at every
    // depth, so that the flow of the deepest step known of the channel before needs one more
    // step, within the deeper banks; then it comes back
    Channel degraded_channel = c;
    degraded_channel.depth *= 1.01f;
    degraded_channel.slope *= 0.999f;
    set_channel(j, degraded_channel);
    expect_stepped(j, known * 86400.0f, known, std::string(c.what) + ", degraded, known flow");
    const float degraded = expect_days(j, 20, std::string(c.what) + ", degraded");
    set_channel(j, c);
    expect_stepped(j, degraded * 86400.0f, degraded, std::string(c.what) + ", again, known flow");
    expect_days(j, 20, std::string(c.what) + ", again");
  }
}

// A flood volume that no floodplain depth up to 1000 m lets out in a day stops the run naming
// the reach, whatever the search knew of the channel before.
TEST(ChannelSection, AFloodNoDepthCarriesStops) {
  test::Counts counts;
  counts.mch = 1;
  test::fresh_parm(counts);
  set_channel(1, {"worked trapezoid", 6.0f, 2.0f, 1.0f, 10.0f, 0.04f, 0.001f});
  const float qb = bankfull_flow(1);
  expect_stepped(1, qb * 86400.0f * 10.0f, qb, "a flood before");
  const InputError e =
      test::input_error_of([&] { channel_section(1, std::numeric_limits<float>::infinity(), qb); });
  EXPECT_NE(std::string(e.what()).find("reach 1"), std::string::npos) << e.what();
  EXPECT_NE(std::string(e.what()).find("no flow depth up to 1000 m"), std::string::npos)
      << e.what();
}

}  // namespace
}  // namespace kavo
