// Small model helpers shared across subsystems: random numbers and weather functions, calendar
// helpers, the Manning and temperature-correction functions, input-error sampling.
#pragma once
#include <bit>
#include <cmath>
#include <cstdint>

#include "common/array.h"

namespace kavo {

// ---- Random numbers and weather functions
// Uniform deviate of the minimal-standard generator; the seed x1 is advanced in place.
float aunif(int32_t& x1);
// Standard normal deviate from two uniforms.
float dstn1(float& rn1, float& rn2);
// Standard normal deviates of the skewed-normal rainfall correction (pcp_dev), drawn from a copy
// of `seed`; pcp_dev_seed is set to `seed`.
void pcp_correction_deviates(int32_t seed);
// Triangular deviate between at1 and at3 with mode at2; the seed at4i is advanced.
float atri(float& at1, float& at2, float& at3, int32_t& at4i);
// Seeds of the random streams and the stream order idg.
void gcycl();
// Saturation vapour pressure [kPa] at temperature tk [deg C].
float ee(float& tk);
// Exponential of x with x clamped to -20..20; the clamped value is written back.
float expo(float& xx);
// Air temperature [deg C] of HRU jj at hour hr.
float tair(int32_t& hr, int32_t& jj);
// The air temperatures [deg C] of HRU jj for hours 1 to 24 into t[0..23], as tair gives them
// called hour after hour.
void tair_day(int32_t jj, float* t);

// ---- Calendar
// Month i_mo of day iida.
void xmon();
// Day of the year of day `day` of month `mon` from the cumulative day table numdays(1..13).
int32_t jdt(const Array<int32_t, 1>& numdays, int32_t day, int32_t mon);
// A dated record of a daily file read on a day after the first, or of an hourly file after its
// first record (`per_day` records a day; the record just read on `unit`), must carry the
// simulated day (iyr, i): a line missing or added would shift every later day. Ends the run
// naming the file, the line, the date found and the date expected. A record whose date fields
// are blank or 0 (a file started by a blank or 0/0 record) carries no date and is not checked.
void check_daily_date(int unit, int32_t year, int32_t day, int32_t per_day = 1);

// ---- Channels and rates
// Manning flow [m3/s] of a section of area x1 [m2], hydraulic radius x2 [m], roughness x3, slope
// x4.
float qman(float x1, float x2, float x3, float x4);
// Rate r20 at 20 deg C corrected to temperature tmp [deg C] with coefficient thk.
float theta(float r20, float thk, float tmp);
// The correction factor of theta: thk^(tmp - 20); theta(r20, thk, tmp) is r20 times it, so
// rates sharing one coefficient and temperature may take the factor once.
float theta_factor(float thk, float tmp);

// ---- Ponds, wetlands and reservoirs
// Secchi depth [m] of pond, wetland or reservoir water of chlorophyll-a concentration chl
// [mg/m3], with the water clarity coefficient `clarity`; 0 for water of at most 1e-4 mg/m3.
float secchi_depth(float clarity, float chl);

// ---- Larger and smaller of two reals
// std::fmax and std::fmin as the C library of this build gives them, worked out in line: of two
// ordered values fmax takes x when x > y and fmin when x < y, else y (so an equal pair, +0 and
// -0 among them, gives y); a NaN goes to the library itself.
inline float fmax_inline(float x, float y) {
  if (std::isnan(x) || std::isnan(y)) return std::fmax(x, y);
  return x > y ? x : y;
}
inline float fmin_inline(float x, float y) {
  if (std::isnan(x) || std::isnan(y)) return std::fmin(x, y);
  return x < y ? x : y;
}

// ---- One-entry memos of pure functions
// A memo is the argument of its last evaluation and the value it gave, kept in parm by its
// caller where the same argument recurs (an HRU's layer on the next day, the next HRU of a
// subbasin under the same weather). A memo gives its value only for the same argument bit for
// bit, so the result is always the function's own; a value of 0 is never given, so a zero-filled
// (or never used) memo gives nothing and a function whose value is 0 is simply evaluated.

// True when a and b have the same bits.
inline bool same_bits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
// f(arg) through the memo (key, value): the kept value for the same argument, else f(arg),
// which is kept.
template <class F>
float memo_value(float arg, float& key, float& value, F f) {
  if (same_bits(arg, key) && value != 0.0f) return value;
  key = arg;
  value = f(arg);
  return value;
}
// exp(arg) [-] through the memo (key, value).
inline float memo_exp(float arg, float& key, float& value) {
  return memo_value(arg, key, value, [](float x) { return std::exp(x); });
}

// ---- Random deviates of the calibration tools (one state in parm for the whole process)
// Uniform deviate in [0, 1); a negative seed restarts the sequence and is set to 1. A seed
// that restarts it must lie within -2147428874 .. 54773 (else InputError).
double ran1(int32_t& idum);
// Standard normal deviate (polar method; every second call returns the deviate kept from the
// pair drawn by the call before).
double gasdev(int32_t& idum);

// ---- Input-error sampling
// Input-error sample psamp of the given sample type.
void pinuesamp(double& psamp, int32_t& type);

}  // namespace kavo
