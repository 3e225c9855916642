#include "calibration/run_records.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/edit_format.h"
#include "common/error.h"
#include "common/read.h"
#include "common/text.h"
#include "common/units.h"
#include "common/write.h"

namespace kavo {

namespace {

// One field of a record line: its first column (counted from 0), its width and, for a real,
// the decimals that a field written without a point takes.
struct Field {
  size_t pos = 0;
  size_t w = 0;
  int32_t d = 0;
};

// The columns of one line of a layout: its leading integer fields, then its real fields.
struct Columns {
  std::vector<Field> ints;
  std::vector<Field> reals;
};

[[noreturn]] void bad_layout(const RecordLayout& layout, const char* why) {
  throw InputError("the run-record layout \"" + std::string(layout.format) + "\" " + why);
}

// Walks the layout's format once: blanks and tabs move the column, and the data fields must be
// `ints` integers followed by `per_line` reals on one line.
Columns columns_of(const RecordLayout& layout) {
  Columns c;
  edit::Cursor cur(edit::parsed(layout.format));
  size_t pos = 0;
  while (const edit::Desc* d = cur.next()) {
    switch (d->kind) {
      case edit::Kind::X:
      case edit::Kind::TR:
        pos += static_cast<size_t>(d->w);
        break;
      case edit::Kind::T:
        pos = d->w > 0 ? static_cast<size_t>(d->w - 1) : 0;
        break;
      case edit::Kind::TL:
        pos = pos > static_cast<size_t>(d->w) ? pos - d->w : 0;
        break;
      case edit::Kind::I:
        if (!c.reals.empty() || c.ints.size() >= static_cast<size_t>(layout.ints))
          bad_layout(layout, "has an integer field after its leading integers");
        c.ints.push_back({pos, static_cast<size_t>(d->w), 0});
        pos += static_cast<size_t>(d->w);
        break;
      default:
        if (!edit::is_real(d->kind) || d->w <= 0)
          bad_layout(layout, "holds a field that is neither an integer nor a real");
        if (c.ints.size() != static_cast<size_t>(layout.ints))
          bad_layout(layout, "does not start with its integer fields");
        c.reals.push_back({pos, static_cast<size_t>(d->w), d->d});
        pos += static_cast<size_t>(d->w);
        break;
    }
  }
  if (c.ints.size() != static_cast<size_t>(layout.ints) || layout.per_line < 1 ||
      c.reals.size() != static_cast<size_t>(layout.per_line))
    bad_layout(layout, "does not hold the integer and real fields it declares");
  return c;
}

// A continuation line: its integer columns blank and at least one value after them.
bool continues(std::string_view rec, const Columns& c) {
  if (c.ints.empty() || rec.size() <= c.reals.front().pos) return false;
  for (const Field& f : c.ints)
    if (!blank(rec.substr(f.pos, f.w))) return false;
  return true;
}

// The w columns of a field; a line that ends before the field's last column was written with
// fewer values than the reader takes.
std::string_view field_of(int unit, std::string_view rec, const Field& f, const char* expected) {
  if (f.pos + f.w > rec.size())
    throw InputError(file_of(unit), units().line_number(unit), "end of line", expected);
  return rec.substr(f.pos, f.w);
}

int32_t int_field(int unit, std::string_view rec, const Field& f) {
  constexpr const char* kExpected = "an integer";
  const std::string_view s = field_of(unit, rec, f, kExpected);
  int32_t v = 0;
  if (!read_number_field(s, v))
    throw InputError(file_of(unit), units().line_number(unit), std::string(trim(s, " \t")),
                     kExpected);
  return v;
}

// A real field, the not-a-number and infinity fields of the writer included.
double real_field(int unit, std::string_view rec, const Field& f) {
  constexpr const char* kExpected = "a real number";
  const std::string_view s = field_of(unit, rec, f, kExpected);
  const std::string_view t = trim(s, " \t");
  if (t == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (t == "Infinity" || t == "Inf") return std::numeric_limits<double>::infinity();
  if (t == "-Infinity" || t == "-Inf") return -std::numeric_limits<double>::infinity();
  double v = 0.0;
  if (!read_number_field(s, f.d, v))
    throw InputError(file_of(unit), units().line_number(unit), std::string(t), kExpected);
  return v;
}

}  // namespace

// One record: the integers and the first per_line values on the first line, the further values
// per_line to a line on continuation lines whose integer columns are blank.
void write_record(int unit, const RecordLayout& layout, const std::vector<int32_t>& ints,
                  const std::vector<double>& values) {
  if (ints.size() != static_cast<size_t>(layout.ints))
    bad_layout(layout, "takes another number of integers than the record gives");
  const Columns c = columns_of(layout);
  const size_t n = values.size();
  const size_t per_line = static_cast<size_t>(layout.per_line);
  std::string line;
  size_t k = 0;
  bool first = true;
  do {
    line.clear();
    {
      FormatWrite w(line, layout.format);
      for (int32_t i : ints) w << (first ? i : int32_t{0});
      for (const size_t end = std::min(n, k + per_line); k < end; ++k) w << values[k];
      w.close();
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!first)
      for (const Field& f : c.ints)
        if (f.pos < line.size()) line.replace(f.pos, std::min(f.w, line.size() - f.pos), f.w, ' ');
    units().write_line(unit, line);
    first = false;
  } while (k < n);
}

// Reads the record by column; a record that holds more values than the reader takes has its
// remaining continuation lines passed over, so that the next read starts on the next record.
bool read_record(int unit, const RecordLayout& layout, std::vector<int32_t>& ints,
                 std::vector<double>& values) {
  const Columns c = columns_of(layout);
  std::string_view rec;
  if (!units().read_view(unit, rec)) return false;
  const int first_line = units().line_number(unit);
  ints.resize(c.ints.size());
  for (size_t i = 0; i < c.ints.size(); ++i) ints[i] = int_field(unit, rec, c.ints[i]);
  const size_t n = values.size();
  size_t k = 0;
  for (;;) {
    for (size_t j = 0; j < c.reals.size() && k < n; ++j, ++k)
      values[k] = real_field(unit, rec, c.reals[j]);
    if (k >= n) break;
    const std::string expected = "the continuation of the record of line " +
                                 std::to_string(first_line) + " (" + std::to_string(n) +
                                 " values, blank integer columns)";
    if (!units().read_view(unit, rec))
      throw InputError(file_of(unit), units().line_number(unit) + 1, "end of file", expected);
    if (!continues(rec, c))
      throw InputError(file_of(unit), units().line_number(unit),
                       std::string(trim(rec.substr(0, c.reals.front().pos), " \t")), expected);
  }
  while (units().read_view(unit, rec)) {
    if (!continues(rec, c)) {
      units().backspace(unit);
      break;
    }
  }
  return true;
}

}  // namespace kavo
