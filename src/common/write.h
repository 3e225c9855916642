// Edit-descriptor and list-directed writing of output records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavo {

// One formatted write statement driven by a format string of the model, e.g.
// "(1X,I4,2X,I3,3X,22E11.3)": I, F, E, ES, G, A, L, X, T, TL, TR, "/", quoted text, repeat
// counts, nested groups, reversion, and stopping at the first data descriptor that has no
// item left. A value that does not fit its field prints as asterisks. The statement ends (the
// last record is written) at close(), which raises the failure of an output file.
// Items: reals on F, E, ES, D, G; integers on I (also F, E, G); text on A (also G); bool on L.
// An item that the format has no fitting field for raises InputError (a fault of the caller).
//   FormatWrite w(26, "(1X,I4,2X,I3,3X,22E11.3)");
//   w << parm.iyr << parm.i; for (...) w << v(k);
//   w.close();
class FormatWrite {
 public:
  // Records go to the unit.
  FormatWrite(int unit, std::string_view format);
  // Records are appended to `out`, each followed by '\n'.
  FormatWrite(std::string& out, std::string_view format);
  // A statement left without close() (an error unwinding the stack, say) still writes its last
  // record; a failure of the file is never thrown from here: while no other error unwinds, the
  // unit table keeps it and raises it at the next flush_all() or close_all().
  ~FormatWrite();
  FormatWrite(const FormatWrite&) = delete;
  FormatWrite& operator=(const FormatWrite&) = delete;

  FormatWrite& operator<<(float v);
  FormatWrite& operator<<(double v);
  FormatWrite& operator<<(int32_t v);
  FormatWrite& operator<<(int64_t v);
  FormatWrite& operator<<(bool v);
  FormatWrite& operator<<(std::string_view v);
  FormatWrite& operator<<(const char* v) { return *this << std::string_view(v); }
  FormatWrite& operator<<(const std::string& v) { return *this << std::string_view(v); }

  // The n reals v[0], ..., v[n - 1] in order, as `for (k...) w << v[k]` writes them, with the
  // fields of a repeated descriptor written in one pass.
  FormatWrite& reals(const float* v, size_t n);

  // The first items of a table line that repeat from one line of `slot` to the next (an HRU's
  // land cover, numbers and management schedule): the text s, then the integers v[0], ...,
  // v[n - 1], written exactly as `*this << s << v[0] << ...` writes them. A statement to a unit
  // keeps the columns it composed for each slot 1..slots with the unit, and copies them in
  // again while the format and the items are the same (at most 5 integers and 8 characters of
  // text; the first call of the statement).
  FormatWrite& leading(int32_t slot, int32_t slots, std::string_view s, const int32_t* v, size_t n);

  // Ends the statement: on to the next data descriptor or the end of the format, then the last
  // record is written (a second close does nothing). A unit's file that cannot be created or
  // written raises InputError.
  void close();

 private:
  struct Impl;
  Impl* impl_;
};

template <class... T>
void write_fmt(int unit, std::string_view format, const T&... items) {
  FormatWrite w(unit, format);
  ((w << items), ...);
  w.close();
}

// The records of one formatted write joined by '\n' (no trailing newline): for tests and for
// building a line before it is written.
template <class... T>
std::string format_fmt(std::string_view format, const T&... items) {
  std::string out;
  {
    FormatWrite w(out, format);
    ((w << items), ...);
    w.close();
  }
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// List-directed (free-format) output: one leading blank, items separated by blanks; numbers in
// their shortest form that reads back to the same value ("0.1", "1500", "1e+20"). The record
// is written at close(), as FormatWrite's.
class ListWrite {
 public:
  explicit ListWrite(int unit);
  explicit ListWrite(std::string& out);
  ~ListWrite();
  ListWrite(const ListWrite&) = delete;
  ListWrite& operator=(const ListWrite&) = delete;

  ListWrite& operator<<(float v);
  ListWrite& operator<<(double v);
  ListWrite& operator<<(int32_t v);
  ListWrite& operator<<(std::string_view v);
  ListWrite& operator<<(const char* v) { return *this << std::string_view(v); }
  ListWrite& operator<<(const std::string& v) { return *this << std::string_view(v); }

  void close();

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace kavo
