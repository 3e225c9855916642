// Reading rules that several input readers share: the optional tail of a file, database record
// numbers, the monthly statistics lines of the weather files and the wet-day chain built from
// them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/error.h"
#include "common/read.h"
#include "common/text.h"
#include "common/units.h"

namespace kavo::reader {

// The optional tail of a file, read one record or one free-format read at a time: the first
// end of file stops every later read and leaves the values not read as they stand; a bad value
// still stops the run (ReadMode::optional) or keeps the value it was read into as it stands,
// reading going on with the next read (ReadMode::tolerant).
class OptionalTail {
 public:
  explicit OptionalTail(int unit, ReadMode mode = ReadMode::optional) : unit_(unit), mode_(mode) {}
  // Reads the values free-format from the next record; false from the first end of file on.
  template <class... T>
  bool values(T&... v) {
    if (more_) more_ = read_free(unit_, mode_, v...);
    return more_;
  }
  // Passes over n heading lines.
  bool heading(int n = 1) {
    if (more_) more_ = skip_records(unit_, n, mode_);
    return more_;
  }
  // Reads one fixed-column record (a file name "(A13)").
  template <class... T>
  bool fixed(std::string_view format, T&... v) {
    if (more_) more_ = read_fixed(unit_, format, mode_, v...);
    return more_;
  }
  // True until the first end of file.
  bool more() const { return more_; }
  // Runs a read of the reader's own (a callable that returns false at the end of the file).
  template <class Read>
  bool read(Read&& r) {
    if (more_) more_ = r();
    return more_;
  }

 private:
  int unit_;
  ReadMode mode_;
  bool more_ = true;
};

// A database record number read on `line` of the file open on `unit` must lie within 1 .. top,
// the records the arrays hold; `kind` names the database ("a fertiliser", "an urban").
inline void check_record_number(int unit, int line, int32_t number, int32_t top, const char* kind) {
  if (number >= 1 && number <= top) return;
  throw InputError(units().file_name(unit), line, std::to_string(number),
                   std::string(kind) + " record number between 1 and " + std::to_string(top));
}

// Reads one monthly statistics line of a weather file: twelve values, "(12F6.2)" (2 implied
// decimals); every line is mandatory.
inline void read_months(int unit, float (&v)[12]) {
  FixedRead r(unit, "(12F6.2)", ReadMode::mandatory);
  for (float& x : v) r >> x;
}

// The ten monthly lines that the weather-generator and forecast statistics files share, in
// their order: mean maximum and minimum temperature [deg C] and their standard deviations, mean
// precipitation of the month [mm], standard deviation [mm] and skew coefficient of daily
// precipitation, the probabilities of a wet day after a dry and after a wet day, and the mean
// number of wet days.
struct ClimateMonths {
  float tmpmx[12], tmpmn[12], tmpstdmx[12], tmpstdmn[12];
  float pmo[12], pcpstd[12], skew[12];
  float pr_wd[12], pr_ww[12], pcpd[12];
};

// Reads the ten lines (all mandatory) from the file open on `unit`, each checked against its
// meaning: a minimum above the maximum, a negative standard deviation or precipitation, a
// probability above 1 or more than 31 wet days end the run naming the file, the line and the
// value; a negative probability or wet-day count, which has the month's chain rebuilt from its
// wet days, is warned; any skew is kept (the model raises it to 0.2 at least).
void read_climate_months(int unit, ClimateMonths& c);

// Wet-day chain of one month of `fdays` days: the probabilities of a wet day after a dry day
// (pr_wd) and after a wet day (pr_ww) as read, or, when they are missing or out of order,
// rebuilt from the mean number of wet days pcpd; otherwise pcpd becomes the chain's stationary
// wet-day count. Returns the wet-day fraction of the month; pcpd is at least 0.001 after.
inline float wet_day_chain(float& pr_wd, float& pr_ww, float& pcpd, float fdays) {
  if (pr_ww <= pr_wd || pr_wd <= 0.0f) {
    pcpd = std::max(0.1f, pcpd);
    pr_wd = 0.75f * pcpd / fdays;
    pr_ww = pr_wd + 0.25f;
  } else {
    pcpd = fdays * pr_wd / (1.0f - pr_ww + pr_wd);
  }
  if (pcpd <= 0.0f) pcpd = 0.001f;
  return pcpd / fdays;
}

// The reach, reservoir or record-set number n of a configuration command indexes arrays of
// `top` entries: a number outside 1 .. top ends the run with a message naming the file open on
// `unit` (the file the command names). `what` names the number ("reservoir"), `counted` the
// commands that gave the extent ("the reservoir commands").
inline void check_command_number(int unit, int32_t n, int32_t top, const char* what,
                                 const char* counted) {
  if (n >= 1 && n <= top) return;
  throw InputError(units().file_name(unit) + ": " + what + " number " + std::to_string(n) +
                   " of its command is outside 1 to " + std::to_string(top) + ", " + counted +
                   " counted at start-up");
}

// ---- Values against their meaning
// Three rules: a value the model gives a meaning to (a default for 0 or below, a clamp, a
// repair) keeps that meaning, and is warned where the value that gets it cannot be what the
// user meant (a negative amount, a fraction above 1); a value outside what it can mean, with
// no meaning given, is rejected naming the file, the line, the value and what it may be.

inline std::string shown(float v) {
  return show(v);
}
inline std::string shown(int32_t v) {
  return std::to_string(v);
}

// The value read on the last record of `unit` lies outside what it can mean: the run ends
// naming the file, that line, the value and `expected` (what it may be).
template <class T>
[[noreturn]] void reject(int unit, T v, const std::string& expected) {
  throw InputError(units().file_name(unit), units().line_number(unit), shown(v), expected);
}

// A value of the last record of `unit` that must lie within lo .. hi (NaN never does).
template <class T>
void check_range(int unit, T v, T lo, T hi, const std::string& what) {
  if (v >= lo && v <= hi) return;
  reject(unit, v, what + " from " + shown(lo) + " to " + shown(hi));
}
// A value of the last record of `unit` that must not be negative (NaN is rejected too).
template <class T>
void check_not_negative(int unit, T v, const std::string& what) {
  if (v >= T(0)) return;
  reject(unit, v, what + " of 0 or more");
}

// One warning naming the file open on `unit`, its last record read, the value and what the
// model makes of it.
template <class T>
void warn_value(int unit, T v, const std::string& what, const std::string& becomes) {
  warn(units().file_name(unit), units().line_number(unit), what + " " + shown(v) + " " + becomes);
}
// A value the model replaces by a default when it is 0 or below: 0 is the usual way to ask for
// the default, a negative value cannot be meant and is warned. `becomes` names the default.
template <class T>
void warn_negative(int unit, T v, const std::string& what, const std::string& becomes) {
  if (v < T(0)) warn_value(unit, v, what, "is negative: taken as " + becomes);
}

// A file the model reads as its defaults when it is absent (`unit` just opened on it): a
// non-blank name of a file that does not exist is warned, naming the file and line that name
// it (`naming_unit`'s last record) and what the run takes instead.
inline void warn_missing(int unit, int naming_unit, const std::string& what,
                         const std::string& instead) {
  if (!units().missing(unit)) return;
  warn(units().file_name(naming_unit), units().line_number(naming_unit),
       "the " + what + " file \"" + units().file_name(unit) + "\" does not exist: " + instead);
}

// The twelve monthly values of the line just read on `unit` must lie within lo .. hi (a lo of
// -1e30 or below: at most hi; a hi of 1e30 or above: at least lo).
inline void check_months(int unit, const float (&v)[12], float lo, float hi,
                         const std::string& what) {
  const std::string range = lo <= -1.0e30f  ? " of at most " + shown(hi)
                            : hi >= 1.0e30f ? " of " + shown(lo) + " or more"
                                            : " from " + shown(lo) + " to " + shown(hi);
  for (int m = 1; m <= 12; ++m)
    if (!(v[m - 1] >= lo && v[m - 1] <= hi))
      reject(unit, v[m - 1], what + range + " (month " + std::to_string(m) + ")");
}

// The first negative of the twelve monthly values of the line just read on `unit` is warned
// (one line for the file line): `becomes` says what the model makes of it.
inline void warn_negative_months(int unit, const float (&v)[12], const std::string& what,
                                 const std::string& becomes) {
  for (int m = 1; m <= 12; ++m)
    if (v[m - 1] < 0.0f) {
      warn_value(unit, v[m - 1], what + " of month " + std::to_string(m),
                 "is negative: " + becomes);
      return;
    }
}

}  // namespace kavo::reader
