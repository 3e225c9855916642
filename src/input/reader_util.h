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

}  // namespace kavo::reader
