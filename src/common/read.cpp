#include "common/read.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "common/edit_format.h"
#include "common/error.h"
#include "common/text.h"
#include "common/units.h"

namespace kavo {

namespace {

constexpr const char* kReal = "a real number";
constexpr const char* kInteger = "an integer";

// A value a tolerant read could not convert keeps what it held: one warning names the file,
// the line and the text found.
void warn_unreadable(const std::string& file, int line, std::string_view found,
                     const char* expected) {
  warn(file, line,
       "\"" + std::string(found) + "\" is not " + expected + ": the value is left as it was");
}
constexpr const char* kText = "a text value";
constexpr const char* kLine = "a line of text";

// The characters a record reader passes over as blanks.
constexpr std::string_view kBlanks = " \t";

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

[[noreturn]] void end_of_file(int unit, const char* expected) {
  throw InputError(file_of(unit), units().line_number(unit) + 1, "end of file", expected);
}

// An optionally signed run of digits.
bool parse_int(std::string_view s, int32_t& v) {
  bool neg = false;
  size_t k = 0;
  if (k < s.size() && (s[k] == '+' || s[k] == '-')) neg = s[k++] == '-';
  if (k == s.size()) return false;
  int64_t n = 0;
  for (; k < s.size(); ++k) {
    if (!is_digit(s[k])) return false;
    n = n * 10 + (s[k] - '0');
    if (n > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  if (neg) n = -n;
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
    return false;
  v = static_cast<int32_t>(n);
  return true;
}

// Above this a further digit could overflow the integer of the digits.
constexpr uint64_t kMantissaLimit = 100000000000000000ULL;  // 1e17

// The integers and the powers of ten that type T holds exactly: below 2^24 and up to 1e10 for
// float, below 2^53 and up to 1e22 for double.
template <class T>
struct ExactReal;
template <>
struct ExactReal<float> {
  static constexpr uint64_t kMantissa = uint64_t{1} << 24;
  static constexpr int kPowers = 10;
  static float power(int e) {
    constexpr float p[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    return p[e];
  }
};
template <>
struct ExactReal<double> {
  static constexpr uint64_t kMantissa = uint64_t{1} << 53;
  static constexpr int kPowers = 22;
  static double power(int e) {
    constexpr double p[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return p[e];
  }
};

// A real number: an optional sign, digits with an optional point, an optional exponent (E or D
// with an optionally signed integer, or a sign directly followed by digits). Without a point,
// `implied` decimals are taken (fixed-column F, E and D fields). Converted with correct
// rounding straight into T.
template <class T>
bool parse_real(std::string_view s, int implied, T& v) {
  char buf[128];
  size_t n = 0, k = 0;
  bool neg = false;
  if (k < s.size() && (s[k] == '+' || s[k] == '-')) neg = s[k++] == '-';
  bool point = false;
  int digits = 0;
  // the digits as one integer and the count of them after the point, while they fit
  uint64_t mantissa = 0;
  int decimals = 0;
  bool fits = true;
  for (; k < s.size(); ++k) {
    char c = s[k];
    if (is_digit(c)) {
      ++digits;
      if (point) ++decimals;
      if (mantissa < kMantissaLimit)
        mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      else
        fits = false;
      // Leading zeros carry nothing; dropping them keeps long fields inside the buffer.
      if (c == '0' && !point && (n == 0)) continue;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    if (n >= sizeof buf - 24) return false;
    buf[n++] = c;
  }
  if (digits == 0) return false;
  // only zeros before the point and none after it ("0.", "-00."): the value is 0
  if (n == 1 && buf[0] == '.') n = 0;
  // -- a field without an exponent whose digits and power of ten are both exact in T: one
  //    division or multiplication of the two is the correctly rounded value itself
  if (k == s.size() && fits && mantissa <= ExactReal<T>::kMantissa) {
    const int e = point ? -decimals : -implied;
    if (e >= -ExactReal<T>::kPowers && e <= ExactReal<T>::kPowers) {
      const T m = static_cast<T>(mantissa);
      const T x = e < 0 ? m / ExactReal<T>::power(-e) : m * ExactReal<T>::power(e);
      v = neg ? -x : x;
      return true;
    }
  }
  if (n == 0) buf[n++] = '0';
  int64_t exp = 0;
  if (k < s.size()) {
    char c = s[k];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd')
      ++k;
    else if (c != '+' && c != '-')
      return false;
    bool eneg = false;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) eneg = s[k++] == '-';
    if (k == s.size()) return false;
    for (; k < s.size(); ++k) {
      if (!is_digit(s[k])) return false;
      if (exp < 100000) exp = exp * 10 + (s[k] - '0');
    }
    if (eneg) exp = -exp;
  }
  if (!point) exp -= implied;
  if (exp != 0) {
    buf[n++] = 'e';
    auto r = std::to_chars(buf + n, buf + sizeof buf, exp);
    n = static_cast<size_t>(r.ptr - buf);
  }
  T x{};
  auto r = std::from_chars(buf, buf + n, x);
  if (r.ec == std::errc::result_out_of_range) {
    // Below the smallest number of the type: 0 (or the subnormal strtod gives); above it: bad.
    double dx = std::strtod(std::string(buf, n).c_str(), nullptr);
    if (!(std::fabs(dx) < 1.0)) return false;
    x = static_cast<T>(dx);
  } else if (r.ec != std::errc() || r.ptr != buf + n) {
    return false;
  }
  v = neg ? -x : x;
  return true;
}

// The most common real field, right-aligned digits with at most one point and nothing else
// ("  0.0", " 12.5", "  125"): the value parse_real gives the squeezed field, the digits and
// the power of ten exact in T and divided once; false for any other field.
template <class T>
bool plain_real_field(std::string_view field, int implied, T& v) {
  size_t k = 0;
  while (k < field.size() && field[k] == ' ') ++k;
  uint64_t mantissa = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; k < field.size(); ++k) {
    const char c = field[k];
    if (is_digit(c)) {
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      ++digits;
      decimals += point;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (digits == 0 || digits > 9 || mantissa > ExactReal<T>::kMantissa) return false;
  const int e = point ? decimals : implied;
  if (e < 0 || e > ExactReal<T>::kPowers) return false;
  v = static_cast<T>(mantissa) / ExactReal<T>::power(e);
  return true;
}

// A fixed-column numeric field: its blanks squeezed out, then parsed; all blank reads 0.
template <class T>
bool number_field(std::string_view field, int implied, T& v) {
  if constexpr (!std::is_integral_v<T>) {
    if (plain_real_field(field, implied, v)) return true;
  }
  char buf[256];
  size_t n = 0;
  for (char c : field) {
    if (is_blank(c)) continue;
    if (n == sizeof buf) return false;
    buf[n++] = c;
  }
  if (n == 0) {
    v = T(0);
    return true;
  }
  const std::string_view s(buf, n);
  if constexpr (std::is_integral_v<T>) {
    return parse_int(s, v);
  } else {
    return parse_real(s, implied, v);
  }
}

// Where a read takes its records from: the next records of a unit, or one record given as
// text (with the file name and line number for messages).
struct Source {
  int unit = 0;
  bool single = false;
  bool given = false;  // the single record has been handed out
  std::string file;
  std::string_view text;
  int text_line = 0;
  bool at_end = false;
  int line = 0;  // number of the record last handed out

  void from_unit(int u) {
    unit = u;
    single = false;
    at_end = false;
    line = 0;
  }
  void from_text(std::string_view record, std::string_view name, int number) {
    single = true;
    given = false;
    file.assign(name);
    text = record;
    text_line = number;
    at_end = false;
    line = 0;
  }

  bool fetch(std::string_view& rec) {
    rec = {};
    if (at_end) return false;
    if (single) {
      if (given) {
        at_end = true;
        return false;
      }
      given = true;
      rec = text;
      line = text_line;
      return true;
    }
    if (!units().read_view(unit, rec)) {
      at_end = true;
      return false;
    }
    line = units().line_number(unit);
    return true;
  }

  std::string name() const { return single ? file : file_of(unit); }

  [[noreturn]] void end_of_file(const char* expected) const {
    if (single) throw InputError(file, text_line, "end of line", expected);
    kavo::end_of_file(unit, expected);
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Free format

struct FreeRead::Impl {
  enum class Got { value, null, none };

  edit::Pool<Impl>* pool = nullptr;
  Source src;
  ReadMode mode = ReadMode::mandatory;
  std::string_view rec;
  size_t pos = 0;
  bool done = false;
  bool ok = true;
  bool sep_pending = false;  // a value was read and its separator is not yet passed
  int64_t repeat_left = 0;   // further values of a repeat count r*c still to hand out
  bool repeat_null = false;
  std::string_view repeat_value;
  int repeat_line = 0;

  // Each read starts on a new record.
  void start(ReadMode m) {
    mode = m;
    pos = 0;
    done = false;
    ok = true;
    sep_pending = false;
    repeat_left = 0;
    src.fetch(rec);
  }

  // Hands out the next value token, a null value, or none ("/" met or the read ended).
  Got next(std::string_view& tok, int& tok_line, const char* expected, bool text) {
    if (done) return Got::none;
    if (repeat_left > 0) {
      --repeat_left;
      tok = repeat_value;
      tok_line = repeat_line;
      return repeat_null ? Got::null : Got::value;
    }
    for (;;) {
      while (pos < rec.size() && is_blank(rec[pos])) ++pos;
      if (pos >= rec.size()) {
        // The end of a record separates like a blank; empty records are passed over.
        pos = 0;
        if (!src.fetch(rec)) {
          if (mode == ReadMode::mandatory) src.end_of_file(expected);
          ok = false;
          done = true;
          return Got::none;
        }
        continue;
      }
      char c = rec[pos];
      if (c == ',') {
        ++pos;
        if (sep_pending) {
          sep_pending = false;
          continue;
        }
        return Got::null;
      }
      if (c == '/') {
        done = true;
        return Got::none;
      }
      break;
    }
    size_t b = pos;
    while (pos < rec.size() && !is_blank(rec[pos]) && rec[pos] != ',' && (text || rec[pos] != '/'))
      ++pos;
    tok = rec.substr(b, pos - b);
    tok_line = src.line;
    sep_pending = true;
    // A repeat count: r*c gives r values c, r* gives r null values.
    size_t k = 0;
    while (k < tok.size() && is_digit(tok[k])) ++k;
    if (k > 0 && k < tok.size() && tok[k] == '*') {
      int32_t r = 0;
      if (!parse_int(tok.substr(0, k), r) || r < 1) {
        bad(tok, tok_line, "a repeat count");
        return Got::null;
      }
      repeat_value = tok.substr(k + 1);
      repeat_null = repeat_value.empty();
      repeat_line = tok_line;
      repeat_left = r - 1;
      tok = repeat_value;
      return repeat_null ? Got::null : Got::value;
    }
    return Got::value;
  }

  // A value that cannot be read: fatal unless the read is tolerant, which leaves the value as
  // it was and says so.
  void bad(std::string_view tok, int tok_line, const char* expected) {
    if (mode != ReadMode::tolerant)
      throw InputError(src.name(), tok_line, std::string(tok), expected);
    warn_unreadable(src.name(), tok_line, tok, expected);
  }

  template <class T>
  void number(T& v) {
    constexpr bool integer = std::is_integral_v<T>;
    const char* expected = integer ? kInteger : kReal;
    std::string_view tok;
    int tok_line = 0;
    if (next(tok, tok_line, expected, false) != Got::value) return;
    T x{};
    bool good;
    if constexpr (integer) {
      good = parse_int(tok, x);
    } else {
      good = parse_real(tok, 0, x);
    }
    if (good) {
      v = x;
    } else {
      bad(tok, tok_line, expected);
    }
  }
};

FreeRead::FreeRead(int unit, ReadMode mode) : impl_(edit::pooled<Impl>()) {
  impl_->src.from_unit(unit);
  impl_->start(mode);
}
FreeRead::FreeRead(std::string_view record, std::string_view file, int line, ReadMode mode)
    : impl_(edit::pooled<Impl>()) {
  impl_->src.from_text(record, file, line);
  impl_->start(mode);
}
FreeRead::~FreeRead() {
  impl_->pool->put(impl_);
}
FreeRead& FreeRead::operator>>(float& v) {
  impl_->number(v);
  return *this;
}
FreeRead& FreeRead::operator>>(double& v) {
  impl_->number(v);
  return *this;
}
FreeRead& FreeRead::operator>>(int32_t& v) {
  impl_->number(v);
  return *this;
}
FreeRead& FreeRead::operator>>(std::string& v) {
  std::string_view tok;
  int tok_line = 0;
  if (impl_->next(tok, tok_line, kText, true) == Impl::Got::value) v.assign(tok);
  return *this;
}
bool FreeRead::ok() const {
  return impl_->ok;
}

// ---------------------------------------------------------------------------------------------
// Fixed columns

struct FixedRead::Impl {
  edit::Pool<Impl>* pool = nullptr;
  Source src;
  ReadMode mode = ReadMode::mandatory;
  const edit::Format* format = nullptr;
  edit::Cursor cursor{edit::parsed("()")};
  std::string_view rec;
  size_t pos = 0;
  bool done = false;
  bool ok = true;
  bool data_since_revert = false;

  // Each read starts on a new record.
  void start(std::string_view fmt, ReadMode m) {
    mode = m;
    format = &edit::parsed(fmt);
    cursor = edit::Cursor(*format);
    done = false;
    ok = true;
    data_since_revert = false;
    fetch();
  }

  bool fetch() {
    pos = 0;
    return src.fetch(rec);
  }

  void ended(const char* expected) {
    if (mode == ReadMode::mandatory) src.end_of_file(expected);
    ok = false;
    done = true;
  }

  // Moves through the format to the next data descriptor, acting on the positioning ones;
  // nullptr once the read has ended. With `closing` set (after the last item), stops at the
  // next data descriptor or the end of the format, and an end of file is quiet.
  const edit::Desc* advance(const char* expected, bool closing) {
    for (;;) {
      const edit::Desc* d = cursor.next();
      if (!d) {
        if (closing) return nullptr;
        // Reversion: the items left come from the next record.
        if (!data_since_revert)
          throw InputError("the format \"" + format->source + "\" has no field for the items read");
        data_since_revert = false;
        cursor.revert();
        if (!fetch()) {
          ended(expected);
          return nullptr;
        }
        continue;
      }
      switch (d->kind) {
        case edit::Kind::X:
        case edit::Kind::TR:
          pos += d->w;
          break;
        case edit::Kind::T:
          pos = d->w - 1;
          break;
        case edit::Kind::TL:
          pos = pos > size_t(d->w) ? pos - d->w : 0;
          break;
        case edit::Kind::Slash:
          if (!fetch() && !closing) {
            ended(expected);
            return nullptr;
          }
          break;
        case edit::Kind::Colon:
          if (closing) return nullptr;
          break;
        case edit::Kind::Text:
          break;
        default:
          if (closing) return nullptr;
          if (src.at_end) {
            ended(expected);
            return nullptr;
          }
          data_since_revert = true;
          return d;
      }
    }
  }

  // The next w columns of the record (fewer where the record is short).
  std::string_view take(size_t w) {
    std::string_view f;
    if (pos < rec.size()) f = rec.substr(pos, w);
    pos += w;
    return f;
  }

  [[noreturn]] void mismatch() {
    throw InputError("the format \"" + format->source + "\" does not fit the items read");
  }

  template <class T>
  void number(T& v) {
    constexpr bool integer = std::is_integral_v<T>;
    const char* expected = integer ? kInteger : kReal;
    if (done) return;
    const edit::Desc* d = advance(expected, false);
    if (!d) return;
    if (d->kind == edit::Kind::A || d->kind == edit::Kind::L) mismatch();
    std::string_view field = take(d->w);
    // Blanks inside a numeric field are ignored; an all-blank field reads 0.
    if (!number_field(field, edit::is_real(d->kind) ? d->d : 0, v)) {
      if (mode != ReadMode::tolerant)
        throw InputError(src.name(), src.line, std::string(trim(field, kBlanks)), expected);
      warn_unreadable(src.name(), src.line, trim(field, kBlanks), expected);
    }
  }

  void text(std::string& v) {
    if (done) return;
    const edit::Desc* d = advance(kText, false);
    if (!d) return;
    if (d->kind != edit::Kind::A) mismatch();
    size_t w;
    if (d->w > 0) {
      w = static_cast<size_t>(d->w);
    } else if (!v.empty()) {
      w = v.size();
    } else {
      w = pos < rec.size() ? rec.size() - pos : 0;
    }
    std::string_view f = take(w);
    v.assign(f);
    v.resize(w, ' ');
  }
};

FixedRead::FixedRead(int unit, std::string_view format, ReadMode mode)
    : impl_(edit::pooled<Impl>()) {
  try {
    impl_->src.from_unit(unit);
    impl_->start(format, mode);
  } catch (...) {
    impl_->pool->put(impl_);
    throw;
  }
}
FixedRead::FixedRead(std::string_view record, std::string_view format, std::string_view file,
                     int line, ReadMode mode)
    : impl_(edit::pooled<Impl>()) {
  try {
    impl_->src.from_text(record, file, line);
    impl_->start(format, mode);
  } catch (...) {
    impl_->pool->put(impl_);
    throw;
  }
}
FixedRead::~FixedRead() {
  // Records skipped by a "/" after the last item are passed over as well.
  if (!impl_->done) impl_->advance(kText, true);
  impl_->pool->put(impl_);
}
FixedRead& FixedRead::operator>>(float& v) {
  impl_->number(v);
  return *this;
}
FixedRead& FixedRead::operator>>(double& v) {
  impl_->number(v);
  return *this;
}
FixedRead& FixedRead::operator>>(int32_t& v) {
  impl_->number(v);
  return *this;
}
FixedRead& FixedRead::operator>>(std::string& v) {
  impl_->text(v);
  return *this;
}
bool FixedRead::ok() const {
  return impl_->ok;
}

bool read_number_field(std::string_view field, int32_t& v) {
  return number_field(field, 0, v);
}
bool read_number_field(std::string_view field, int implied, float& v) {
  return number_field(field, implied, v);
}
bool read_number_field(std::string_view field, int implied, double& v) {
  return number_field(field, implied, v);
}

// ---------------------------------------------------------------------------------------------
// Whole records

bool read_text(int unit, std::string& line, ReadMode mode) {
  if (units().read_line(unit, line)) return true;
  if (mode == ReadMode::mandatory) end_of_file(unit, kLine);
  return false;
}

bool skip_records(int unit, int n, ReadMode mode) {
  std::string_view rec;
  for (int k = 0; k < n; ++k) {
    if (!units().read_view(unit, rec)) {
      if (mode == ReadMode::mandatory) end_of_file(unit, kLine);
      return false;
    }
  }
  return true;
}

}  // namespace kavo
