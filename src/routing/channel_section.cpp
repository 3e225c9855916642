// Depth search of the daily channel routers (variable storage and Muskingum): the flow depth,
// area and wetted perimeter that carry the day's flow in a trapezoidal main channel and, above
// bankfull, a wide trapezoidal floodplain.
#include "routing/channel_section.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "common/error.h"
#include "common/text.h"
#include "helpers/helpers.h"
#include "state/parm.h"

namespace kavo {

namespace {

// Depth steps of 0.01 m that no real flow needs (1000 m of depth): the depth searches stop
// there with an error instead of running on for a section that never carries the flow.
constexpr int32_t kMaxDepthSteps = 100000;

[[noreturn]] void no_depth(int32_t j, float q) {
  throw InputError(reach_file_of(j) + ": no flow depth up to " +
                   std::to_string(kMaxDepthSteps / 100) + " m carries the day's flow of " +
                   show(q) + " m3/s in its main channel of width " + show(parm.ch_w(2, j)) +
                   " m (line 2), depth " + show(parm.ch_d(j)) + " m (line 3), slope " +
                   show(parm.ch_s(2, j)) + " (line 4) and roughness " + show(parm.ch_n(2, j)) +
                   " (line 6); check them and the areas of the subbasins that drain to it "
                   "(line 2 of their subbasin files)");
}

// Centimetre steps whose depths are tabulated: 40.96 m, deeper than any day's flow in a bank or
// on a floodplain needs; a search past them steps on from the last.
constexpr int32_t kTabulatedSteps = 4096;

// The depth after k steps of 0.01 m from 0, each step added and rounded as the search adds it.
constexpr std::array<float, kTabulatedSteps + 1> step_depths() {
  std::array<float, kTabulatedSteps + 1> d{};
  for (int32_t k = 1; k <= kTabulatedSteps; ++k) d[k] = d[k - 1] + 0.01f;
  return d;
}
constexpr std::array<float, kTabulatedSteps + 1> kStepDepth = step_depths();

// A cross-section of a step: flow area [m2], wetted perimeter [m] and Manning flow [m3/s].
struct Section {
  float area = 0.0f;
  float p = 0.0f;
  float flow = 0.0f;
};

// Keeps the channel of reach j's memo (rows 1 to N of column j), bit for bit: a channel other
// than the one its known steps belong to takes the memo and starts with no known step.
template <size_t N>
void keep_channel(Array<float, 2>& memo, Array<int32_t, 1>& steps, int32_t j,
                  const std::array<float, N>& channel) {
  bool same = true;
  for (size_t i = 0; i < N; ++i)
    same = same && std::bit_cast<uint32_t>(memo(static_cast<int32_t>(i) + 1, j)) ==
                       std::bit_cast<uint32_t>(channel[i]);
  if (same) return;
  for (size_t i = 0; i < N; ++i) memo(static_cast<int32_t>(i) + 1, j) = channel[i];
  steps(j) = 0;
}

// The first step k of a depth search, the one whose section's flow `stops` the stepping (step
// 0 being the section s and depth d passed in, with flow start), as stepping up from the bottom
// finds it: leaves its section in s and depth in d and returns k. `known` of the channel's first
// steps give flows in order, each at least the one before and the first at least `least`, the
// last being `top`; on such steps the stop test, once true, stays true, so that a stop they
// reach is found among them by halving; else the search steps on from the last known step,
// adding to the known steps while the flows stay in order.
template <class SectionAt, class Stops>
int32_t step_search(int32_t j, float q, float least, float& top, int32_t& known,
                    const SectionAt& section_at, const Stops& stops, Section& s, float& d) {
  if (stops(s.flow)) return 0;
  if (known > 0 && stops(top)) {
    int32_t lo = 1;
    int32_t hi = known;
    while (lo < hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      if (stops(section_at(kStepDepth[mid]).flow))
        hi = mid;
      else
        lo = mid + 1;
    }
    d = kStepDepth[lo];
    s = section_at(d);
    return lo;
  }
  int32_t k = known;
  d = kStepDepth[known];
  float before = known > 0 ? top : least;
  bool in_order = true;
  do {
    if (++k > kMaxDepthSteps) no_depth(j, q);
    d += 0.01f;
    s = section_at(d);
    in_order = in_order && k <= kTabulatedSteps && before <= s.flow;
    if (in_order) {
      known = k;
      top = s.flow;
    }
    before = s.flow;
  } while (!stops(s.flow));
  return k;
}

}  // namespace

std::string reach_file_of(int32_t j) {
  const std::string reach = "reach " + std::to_string(j);
  if (j < 1 || j > parm.rtefile.extent(1) || blank(parm.rtefile(j))) return reach;
  return std::string(trim(parm.rtefile(j))) + ": " + reach;
}

float channel_section(int32_t j, float vol, float q) {
  const float b = parm.phi(6, j);  // bottom width [m]
  const float z = parm.chside(j);  // side slope
  const float n = parm.ch_n(2, j);
  const float slope = parm.ch_s(2, j);

  // -- bankfull wetted perimeter [m] and capacity [m3/s]
  const float pb = b + 2.0f * parm.ch_d(j) * std::sqrt(1.0f + z * z);
  const float qb = qman(parm.phi(1, j), parm.phi(1, j) / pb, n, slope);

  if (q >= qb) {
    // -- bankfull or flood: a floodplain 5 bankfull widths wide with sides of 4 to 1 fills
    // until it carries the day's volume within 24 hours
    const float a1 = parm.phi(1, j);
    const float w = parm.ch_w(2, j);
    keep_channel(parm.flood_memo, parm.flood_steps, j, std::array{a1, w, pb, n, slope});
    const auto floodplain = [&](float d) {
      Section f;
      f.area = a1 + (5.0f * w + 4.0f * d) * d;
      f.p = pb + 4.0f * w + 2.0f * d * 4.1231055f;
      f.flow = qman(f.area, f.area / f.p, n, slope);
      return f;
    };
    const auto leaves = [vol](float qf) { return !(vol / (3600.0f * qf) > 24.0f); };
    Section f{a1, pb, qb};
    float d = 0.0f;
    step_search(j, q, std::numeric_limits<float>::denorm_min(), parm.flood_memo(6, j),
                parm.flood_steps(j), floodplain, leaves, f, d);
    parm.rcharea = f.area;
    parm.rchdep = parm.ch_d(j) + d;
    return f.p;
  }

  // -- within the banks: the first centimetre step whose Manning flow reaches the day's flow
  keep_channel(parm.bank_memo, parm.bank_steps, j, std::array{b, z, n, slope});
  const auto in_banks = [&](float d) {
    Section c;
    c.area = (z * d + b) * d;
    c.p = b + 2.0f * d * std::sqrt(1.0f + z * z);
    c.flow = qman(c.area, c.area / c.p, n, slope);
    return c;
  };
  const auto carries = [q](float flow) { return !(flow < q); };
  Section c{0.0f, 0.0f, 0.0f};
  float d = 0.0f;
  const int32_t k = step_search(j, q, -std::numeric_limits<float>::infinity(), parm.bank_memo(5, j),
                                parm.bank_steps(j), in_banks, carries, c, d);
  parm.rchdep = d;
  if (k > 0) parm.rcharea = c.area;
  return c.p;
}

void channel_losses(int32_t j, float p, float& out, float& left) {
  parm.rttlc = 0.0f;
  parm.rtevp = 0.0f;
  if (out <= 0.0f) return;
  // transmission loss [m3] (mm/h x 24 h x m x km)
  const float tl = parm.ch_k(2, j) * 24.0f * p * parm.ch_l2(j);
  const float ts = std::min(left * tl / (left + out), left);
  left -= ts;
  const float to = std::min(tl - ts, out);
  out -= to;
  parm.rttlc = ts + to;
  if (out <= 0.0f) return;
  // evaporation [m3] (mm x km x m) from the water surface of the day's depth
  float top = 0.0f;  // top width [m]
  if (parm.rchdep <= parm.ch_d(j))
    top = parm.phi(6, j) + 2.0f * parm.rchdep * parm.chside(j);
  else
    top = 5.0f * parm.ch_w(2, j) + 8.0f * (parm.rchdep - parm.ch_d(j));
  const float e = parm.evrch * parm.pet_day * parm.ch_l2(j) * top;
  const float es = std::min(left * e / (left + out), left);
  left -= es;
  const float eo = std::min(e - es, out);
  out -= eo;
  parm.rtevp = es + eo;
}

}  // namespace kavo
