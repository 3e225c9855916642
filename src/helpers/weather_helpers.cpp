// Small weather functions shared by the generator and the land phase.
#include <algorithm>
#include <array>
#include <cmath>

#include "helpers/helpers.h"
#include "state/parm.h"

namespace kavo {

// Saturation vapour pressure of air [kPa] at temperature tk [deg C].
float ee(float& tk) {
  if (tk + 237.3f == 0.0f) return 0.0f;
  return std::exp((16.78f * tk - 116.9f) / (tk + 237.3f));
}

// Exponential with its argument clamped to -20..20 so that it neither overflows nor underflows;
// the clamped argument is written back to the caller's variable.
float expo(float& xx) {
  xx = std::min(20.0f, std::max(-20.0f, xx));
  return std::exp(xx);
}

namespace {

// The cosine of the hourly air-temperature curve at hour hr.
float hour_cosine(int32_t hr) {
  return std::cos(0.2618f * static_cast<float>(hr - 15));
}

// The cosines of hours 1 to 24, worked out once when the program starts (by the same cosine
// as a call would take): every HRU takes them each hour of a sub-daily run.
const std::array<float, 24> kHourCosines = [] {
  std::array<float, 24> c{};
  for (int32_t h = 1; h <= 24; ++h) c[h - 1] = hour_cosine(h);
  return c;
}();

}  // namespace

// Air temperature [deg C] of HRU jj at hour hr: a cosine between the day's minimum at hour 3
// and its maximum at hour 15. Hours before 3 (and before 15) still use the values kept from the
// previous day.
float tair(int32_t& hr, int32_t& jj) {
  if (hr == 3) parm.tmp_lo(jj) = parm.tmn(jj);
  if (hr == 15) parm.tmp_hi(jj) = parm.tmx(jj);
  const float hi = parm.tmp_hi(jj);
  const float lo = parm.tmp_lo(jj);
  const float c = hr >= 1 && hr <= 24 ? kHourCosines[hr - 1] : hour_cosine(hr);
  return ((hi + lo) + (hi - lo) * c) / 2.0f;
}

// The air temperatures [deg C] of HRU jj for hours 1 to 24 of the day into t[0..23], the values
// tair gives called hour after hour (and the same extremes kept for the next day): the extremes
// are read once for each stretch of hours that shares them.
void tair_day(int32_t jj, float* t) {
  const auto curve = [&](int32_t first, int32_t last, float hi, float lo) {
    for (int32_t h = first; h <= last; ++h)
      t[h - 1] = ((hi + lo) + (hi - lo) * kHourCosines[h - 1]) / 2.0f;
  };
  curve(1, 2, parm.tmp_hi(jj), parm.tmp_lo(jj));
  const float lo = parm.tmn(jj);
  parm.tmp_lo(jj) = lo;
  curve(3, 14, parm.tmp_hi(jj), lo);
  const float hi = parm.tmx(jj);
  parm.tmp_hi(jj) = hi;
  curve(15, 24, hi, lo);
}

}  // namespace kavo
