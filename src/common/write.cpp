#include "common/write.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>

#include "common/edit_format.h"
#include "common/error.h"
#include "common/units.h"

namespace kavo {

namespace {

using edit::Desc;
using edit::Kind;

// One output record being built: characters up to `len` are the record, `pos` is where the
// next field goes (it may lie past `len` after X, T or TR).
struct Record {
  std::string buf;
  size_t len = 0;
  size_t pos = 0;

  void clear() { len = pos = 0; }

  // Room for n characters at pos, with the skipped columns blank.
  char* room(size_t n) {
    size_t end = pos + n;
    if (buf.size() < end) buf.resize(std::max(end + 64, 2 * buf.size()));
    if (pos > len) std::memset(buf.data() + len, ' ', pos - len);
    char* p = buf.data() + pos;
    pos = end;
    if (end > len) len = end;
    return p;
  }

  void put(std::string_view s) {
    if (!s.empty()) std::memcpy(room(s.size()), s.data(), s.size());
  }

  // s right-justified in a field of w columns, or w asterisks when it does not fit.
  void field(const char* s, size_t n, int32_t w) {
    char* p = room(static_cast<size_t>(w));
    if (n > static_cast<size_t>(w)) {
      std::memset(p, '*', w);
      return;
    }
    std::memset(p, ' ', w - n);
    std::memcpy(p + (w - n), s, n);
  }

  void stars(int32_t w) { std::memset(room(static_cast<size_t>(w)), '*', w); }

  std::string_view view() const { return std::string_view(buf.data(), len); }
};

// Writes the record to the statement's unit, or appends it as one line to its string, and
// clears it.
void write_record(Record& rec, int unit, std::string* out) {
  if (out) {
    out->append(rec.view());
    out->push_back('\n');
  } else {
    units().write_line(unit, rec.view());
  }
  rec.clear();
}

// Ends a write statement and gives its state back to its pool. While another error unwinds
// the stack, the last record is still written when it can be, and an error of its own is
// dropped.
template <class Impl>
void finish(Impl* p) {
  const bool unwinding = std::uncaught_exceptions() > p->exceptions;
  try {
    p->end();
  } catch (...) {
    p->pool->put(p);
    if (!unwinding) throw;
    return;
  }
  p->pool->put(p);
}

// Not-a-number and infinities as the Fortran run time writes them.
bool special(Record& r, double x, int32_t w) {
  if (std::isnan(x)) {
    r.field("NaN", 3, w);
    return true;
  }
  if (std::isinf(x)) {
    bool neg = x < 0;
    if (w >= 8 + neg)
      r.field(neg ? "-Infinity" : "Infinity", 8 + neg, w);
    else
      r.field(neg ? "-Inf" : "Inf", 3 + neg, w);
    return true;
  }
  return false;
}

// Iw and Iw.m.
void put_int(Record& r, int64_t v, const Desc& d) {
  char buf[48];
  char* p = buf;
  uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  char digits[24];
  auto res = std::to_chars(digits, digits + sizeof digits, mag);
  size_t nd = static_cast<size_t>(res.ptr - digits);
  if (d.d == 0 && v == 0) nd = 0;  // I w.0 writes zero as blanks
  if (v < 0) *p++ = '-';
  if (d.d > 0 && static_cast<size_t>(d.d) > nd) {
    if (d.d > 30) {
      r.stars(d.w);
      return;
    }
    size_t z = d.d - nd;
    std::memset(p, '0', z);
    p += z;
  }
  std::memcpy(p, digits, nd);
  p += nd;
  r.field(buf, static_cast<size_t>(p - buf), d.w);
}

// Fw.d: correct rounding of the stored value to d decimals; the 0 before the point is left
// out when the field has no room for it; F w.0 keeps its point ("2.").
void put_f(Record& r, double x, int32_t w, int32_t d) {
  if (special(r, x, w)) return;
  char buf[400];
  if (d > 60) {
    r.stars(w);
    return;
  }
  auto res = std::to_chars(buf, buf + sizeof buf - 2, x, std::chars_format::fixed, d);
  if (res.ec != std::errc()) {
    r.stars(w);
    return;
  }
  size_t n = static_cast<size_t>(res.ptr - buf);
  if (d == 0) buf[n++] = '.';
  char* s = buf;
  if (n > static_cast<size_t>(w)) {
    // "0.5" -> ".5" and "-0.5" -> "-.5"
    bool neg = buf[0] == '-';
    if (buf[neg] == '0' && buf[neg + 1] == '.') {
      if (neg) buf[1] = '-';
      ++s;
      --n;
    }
  }
  r.field(s, n, w);
}

// Fw.d of a single-precision value, d <= 9: x = m * 2^e2 exactly, so x * 10^d is rounded to
// the nearest integer (ties to even) in integer arithmetic. False when x is outside the fast
// range (then the general path writes it).
bool put_f_float(Record& r, float x, int32_t w, int32_t d) {
  static constexpr uint64_t kPow10[10] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};
  if (d < 0 || d > 9 || !std::isfinite(x)) return false;
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  bool neg = bits >> 31;
  int32_t be = static_cast<int32_t>((bits >> 23) & 0xff);
  uint64_t m = bits & 0x7fffff;
  int32_t e2;
  if (be == 0) {
    e2 = -149;
  } else {
    m |= 0x800000;
    e2 = be - 150;
  }
  if (e2 > 9) return false;
  uint64_t n = m * kPow10[d];  // below 2^54
  uint64_t q;
  if (e2 >= 0) {
    q = n << e2;
  } else if (-e2 >= 64) {
    q = 0;
  } else {
    int32_t sh = -e2;
    q = n >> sh;
    uint64_t rem = n & ((uint64_t{1} << sh) - 1);
    uint64_t half = uint64_t{1} << (sh - 1);
    if (rem > half || (rem == half && (q & 1))) ++q;
  }
  // The field is written in place, from its last column to its first: the d decimals of q
  // (zeros once q runs out), the point, the integer part, the sign, then blanks. The integer
  // part is "0" when q < 10^d; that 0 is left out when the field has no room for it.
  const bool int_zero = q < kPow10[d];
  int32_t int_digits = 1;
  if (!int_zero)
    for (uint64_t t = q / kPow10[d]; t >= 10; t /= 10) ++int_digits;
  int32_t len = neg + int_digits + 1 + d;
  const bool drop_zero = int_zero && len > w;
  if (drop_zero) --len;
  if (len > w) {
    r.stars(w);
    return true;
  }
  char* const first = r.room(static_cast<size_t>(w));
  char* p = first + w;
  uint64_t t = q;
  for (int32_t k = 0; k < d; ++k) {
    *--p = static_cast<char>('0' + t % 10);
    t /= 10;
  }
  *--p = '.';
  if (!drop_zero) {
    do {
      *--p = static_cast<char>('0' + t % 10);
      t /= 10;
    } while (t != 0);
  }
  if (neg) *--p = '-';
  while (p > first) *--p = ' ';
  return true;
}

// The digits of a single-precision x (1e-20 <= |x| <= 1e20) rounded to `digits` <= 9
// significant digits, in exact integer arithmetic: x = m * 2^e2, and x * 10^(digits - k) is
// rounded to the nearest integer (ties to even) for the decimal exponent k of x. Returns k as
// in 0.ddd x 10^k, or INT32_MIN outside that range.
int32_t significant_float(float x, int32_t digits, char* out) {
  using u128 = unsigned __int128;
  static constexpr uint64_t kPow10[20] = {1ull,
                                          10ull,
                                          100ull,
                                          1000ull,
                                          10000ull,
                                          100000ull,
                                          1000000ull,
                                          10000000ull,
                                          100000000ull,
                                          1000000000ull,
                                          10000000000ull,
                                          100000000000ull,
                                          1000000000000ull,
                                          10000000000000ull,
                                          100000000000000ull,
                                          1000000000000000ull,
                                          10000000000000000ull,
                                          100000000000000000ull,
                                          1000000000000000000ull,
                                          10000000000000000000ull};
  float a = std::fabs(x);
  if (digits < 1 || digits > 9 || !(a >= 1e-20f && a <= 1e20f)) return INT32_MIN;
  uint32_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  uint64_t m = (bits & 0x7fffff) | 0x800000;  // normal: 1e-20 is far above the subnormals
  int32_t e2 = static_cast<int32_t>((bits >> 23) & 0xff) - 150;
  int32_t b = e2 + 64 - __builtin_clzll(m);   // 2^(b-1) <= |x| < 2^b
  int32_t k = (((b - 1) * 78913) >> 18) + 1;  // 10^(k-1) <= 2^(b-1): k is never too large
  auto pow10 = [&](int32_t p) {
    return p < 20 ? u128{kPow10[p]} : u128{kPow10[19]} * kPow10[p - 19];
  };
  for (int pass = 0; pass < 3; ++pass) {
    int32_t p = digits - k;
    u128 num = m, den = 1;
    if (p > 0) num *= pow10(p);
    if (p < 0) den = pow10(-p);
    if (e2 > 0) num <<= e2;
    int32_t sh = e2 < 0 ? -e2 : 0;
    u128 q, rem;
    if (den == 1) {
      q = num >> sh;
      rem = num - (q << sh);
      den = u128{1} << sh;
    } else {
      den <<= sh;
      q = num / den;
      rem = num - q * den;
    }
    if (q >= kPow10[digits]) {
      ++k;
      continue;
    }
    if (2 * rem > den || (2 * rem == den && (q & 1))) ++q;
    if (q == kPow10[digits]) {
      q = kPow10[digits - 1];
      ++k;
    }
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(q));
    std::memcpy(out, buf, static_cast<size_t>(res.ptr - buf));
    return k;
  }
  return INT32_MIN;
}

// The decimal digits and exponent of x rounded to `digits` significant digits, as in
// 0.ddddd x 10^exp: writes the digits to `out` and returns exp. x is finite and not 0;
// `single` tells that x holds a float.
int32_t significant(double x, int32_t digits, char* out, bool single) {
  if (single) {
    int32_t k = significant_float(static_cast<float>(x), digits, out);
    if (k != INT32_MIN) return k;
  }
  char buf[64];
  auto res =
      std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, digits - 1);
  // buf: D[.DDD]e[+-]XX
  const char* p = buf;
  char* o = out;
  while (*p != 'e') {
    if (*p != '.') *o++ = *p;
    ++p;
  }
  ++p;
  int32_t e = 0;
  std::from_chars(p + (*p == '+' ? 1 : 0), res.ptr, e);
  return e + 1;
}

// Ew.d[Ee], Dw.d and ESw.d[Ee].
void put_e(Record& r, double x, const Desc& d, bool single) {
  int32_t w = d.w;
  if (special(r, x, w)) return;
  bool es = d.kind == Kind::ES;
  if (d.d < 1 - es || d.d > 40) {
    r.stars(w);
    return;
  }
  char digits[64];
  int32_t exp = 0;
  int32_t nd = es ? d.d + 1 : d.d;
  if (x == 0) {
    std::memset(digits, '0', nd);
    exp = 0;
  } else {
    exp = significant(x, nd, digits, single);
    if (es) exp -= 1;
  }
  char buf[128];
  char* p = buf;
  if (std::signbit(x)) *p++ = '-';
  char* zero = nullptr;
  if (es) {
    *p++ = digits[0];
    *p++ = '.';
    std::memcpy(p, digits + 1, d.d);
    p += d.d;
  } else {
    zero = p;
    *p++ = '0';
    *p++ = '.';
    std::memcpy(p, digits, d.d);
    p += d.d;
  }
  // The exponent: E+dd, or +ddd beyond 99 (letter left out); Ee gives e digits.
  int32_t mag = exp < 0 ? -exp : exp;
  int32_t ew = d.e > 0 ? d.e : 2;
  char edig[16];
  auto res = std::to_chars(edig, edig + sizeof edig, mag);
  int32_t ne = static_cast<int32_t>(res.ptr - edig);
  if (d.e > 0 || ne <= 2) {
    if (ne > ew) {
      r.stars(w);
      return;
    }
    *p++ = d.kind == Kind::D ? 'D' : 'E';
    *p++ = exp < 0 ? '-' : '+';
    for (int32_t k = ne; k < ew; ++k) *p++ = '0';
  } else {
    if (ne > 3) {
      r.stars(w);
      return;
    }
    *p++ = exp < 0 ? '-' : '+';
  }
  std::memcpy(p, edig, ne);
  p += ne;
  size_t n = static_cast<size_t>(p - buf);
  const char* s = buf;
  if (n > static_cast<size_t>(w) && zero) {
    // No room for the 0 before the point: 2.5 in E10.5 is .25000E+01.
    std::memmove(zero, zero + 1, static_cast<size_t>(p - zero - 1));
    --n;
  }
  r.field(s, n, w);
}

// Gw.d[Ee]: fixed-point with d significant digits in w - n columns and n blanks (n = 4, or
// e + 2) when the rounded magnitude lies from 0.1 up to 10^d; otherwise Ew.d[Ee].
void put_g(Record& r, double x, const Desc& d, bool single) {
  if (special(r, x, d.w)) return;
  int32_t n = d.e > 0 ? d.e + 2 : 4;
  int32_t s = 1;  // a zero is written as F(w-n).(d-1)
  if (x != 0 && d.d > 0) {
    char digits[64];
    s = significant(x, std::min(d.d, 40), digits, single);
  }
  if (d.d > 0 && s >= 0 && s <= d.d && d.w > n) {
    if (!single || !put_f_float(r, static_cast<float>(x), d.w - n, d.d - s))
      put_f(r, x, d.w - n, d.d - s);
    std::memset(r.room(n), ' ', n);
    return;
  }
  Desc e = d;
  e.kind = Kind::E;
  put_e(r, x, e, single);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Edit descriptors

struct FormatWrite::Impl {
  edit::Pool<Impl>* pool = nullptr;
  int unit = 0;
  std::string* out = nullptr;
  const edit::Format* format = nullptr;
  edit::Cursor cursor{edit::parsed("()")};
  Record rec;
  bool data_since_revert = false;
  bool finished = false;
  int exceptions = 0;

  void start(std::string_view fmt) {
    format = &edit::parsed(fmt);
    cursor = edit::Cursor(*format);
    rec.clear();
    data_since_revert = false;
    finished = false;
    exceptions = std::uncaught_exceptions();
  }

  void emit() { write_record(rec, unit, out); }

  // Acts on a positioning or text descriptor; false for a data descriptor or ":".
  bool control(const Desc& d) {
    switch (d.kind) {
      case Kind::X:
      case Kind::TR:
        rec.pos += d.w;
        return true;
      case Kind::T:
        rec.pos = d.w - 1;
        return true;
      case Kind::TL:
        rec.pos = rec.pos > size_t(d.w) ? rec.pos - d.w : 0;
        return true;
      case Kind::Slash:
        emit();
        return true;
      case Kind::Text:
        rec.put(d.text);
        return true;
      default:
        return false;
    }
  }

  // The data descriptor for the next item; the format reverts when it runs out of them.
  const Desc& field() {
    if (finished) throw InputError("an item is written after the end of its write statement");
    for (;;) {
      const Desc* d = cursor.next();
      if (!d) {
        if (!data_since_revert)
          throw InputError("the format \"" + format->source +
                           "\" has no field for the items written");
        emit();
        cursor.revert();
        data_since_revert = false;
        continue;
      }
      if (control(*d) || d->kind == Kind::Colon) continue;
      data_since_revert = true;
      return *d;
    }
  }

  [[noreturn]] void mismatch(const char* item) {
    throw InputError("the format \"" + format->source + "\" has no field for " + item +
                     " at this place");
  }

  void real(double x, bool single = false) {
    const Desc& d = field();
    switch (d.kind) {
      case Kind::F:
        if (!single || !put_f_float(rec, static_cast<float>(x), d.w, d.d)) put_f(rec, x, d.w, d.d);
        break;
      case Kind::E:
      case Kind::ES:
      case Kind::D:
        put_e(rec, x, d, single);
        break;
      case Kind::G:
        put_g(rec, x, d, single);
        break;
      default:
        mismatch("a real number");
    }
  }

  void integer(int64_t v) {
    const Desc& d = field();
    switch (d.kind) {
      case Kind::I:
        put_int(rec, v, d);
        break;
      case Kind::G: {
        Desc i = d;
        i.d = -1;
        put_int(rec, v, i);
        break;
      }
      case Kind::F:
        put_f(rec, static_cast<double>(v), d.w, d.d);
        break;
      case Kind::E:
      case Kind::ES:
      case Kind::D:
        put_e(rec, static_cast<double>(v), d, false);
        break;
      default:
        mismatch("an integer");
    }
  }

  void text(std::string_view s) {
    const Desc& d = field();
    if (d.kind != Kind::A && d.kind != Kind::G) mismatch("a text");
    if (d.w < 0) {
      rec.put(s);
    } else if (s.size() >= size_t(d.w)) {
      rec.put(s.substr(0, d.w));
    } else {
      rec.field(s.data(), s.size(), d.w);
    }
  }

  void logical(bool v) {
    const Desc& d = field();
    if (d.kind != Kind::L && d.kind != Kind::G) mismatch("a logical");
    rec.field(v ? "T" : "F", 1, d.w);
  }

  // After the last item: on to the next data descriptor, ":" or the end of the format, then
  // the last record is written.
  void end() {
    if (finished) return;
    finished = true;
    for (;;) {
      const Desc* d = cursor.next();
      if (!d || !control(*d)) break;
    }
    emit();
  }
};

FormatWrite::FormatWrite(int unit, std::string_view format) : impl_(edit::pooled<Impl>()) {
  impl_->unit = unit;
  impl_->out = nullptr;
  try {
    impl_->start(format);
  } catch (...) {
    impl_->pool->put(impl_);
    throw;
  }
}
FormatWrite::FormatWrite(std::string& out, std::string_view format) : impl_(edit::pooled<Impl>()) {
  impl_->out = &out;
  try {
    impl_->start(format);
  } catch (...) {
    impl_->pool->put(impl_);
    throw;
  }
}
FormatWrite::~FormatWrite() noexcept(false) {
  finish(impl_);
}
FormatWrite& FormatWrite::operator<<(float v) {
  impl_->real(static_cast<double>(v), true);
  return *this;
}
FormatWrite& FormatWrite::operator<<(double v) {
  impl_->real(v);
  return *this;
}
FormatWrite& FormatWrite::operator<<(int32_t v) {
  impl_->integer(v);
  return *this;
}
FormatWrite& FormatWrite::operator<<(int64_t v) {
  impl_->integer(v);
  return *this;
}
FormatWrite& FormatWrite::operator<<(bool v) {
  impl_->logical(v);
  return *this;
}
FormatWrite& FormatWrite::operator<<(std::string_view v) {
  impl_->text(v);
  return *this;
}
void FormatWrite::end() {
  impl_->end();
}

// ---------------------------------------------------------------------------------------------
// List-directed

struct ListWrite::Impl {
  edit::Pool<Impl>* pool = nullptr;
  int unit = 0;
  std::string* out = nullptr;
  Record rec;
  bool finished = false;
  int exceptions = 0;

  void start() {
    rec.clear();
    finished = false;
    exceptions = std::uncaught_exceptions();
  }

  void item(const char* s, size_t n) {
    if (finished) throw InputError("an item is written after the end of its write statement");
    rec.put(" ");
    rec.put(std::string_view(s, n));
  }

  // Numbers in their shortest form that reads back to the same value.
  template <class T>
  void number(T v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    item(buf, static_cast<size_t>(res.ptr - buf));
  }

  void end() {
    if (finished) return;
    finished = true;
    write_record(rec, unit, out);
  }
};

ListWrite::ListWrite(int unit) : impl_(edit::pooled<Impl>()) {
  impl_->unit = unit;
  impl_->out = nullptr;
  impl_->start();
}
ListWrite::ListWrite(std::string& out) : impl_(edit::pooled<Impl>()) {
  impl_->out = &out;
  impl_->start();
}
ListWrite::~ListWrite() noexcept(false) {
  finish(impl_);
}
ListWrite& ListWrite::operator<<(float v) {
  impl_->number(v);
  return *this;
}
ListWrite& ListWrite::operator<<(double v) {
  impl_->number(v);
  return *this;
}
ListWrite& ListWrite::operator<<(int32_t v) {
  impl_->number(v);
  return *this;
}
ListWrite& ListWrite::operator<<(std::string_view v) {
  impl_->item(v.data(), v.size());
  return *this;
}
void ListWrite::end() {
  impl_->end();
}

}  // namespace kavo
