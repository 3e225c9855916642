#include "common/write.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <type_traits>
#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "common/edit_format.h"
#include "common/error.h"
#include "common/units.h"

namespace kavo {

namespace {

using edit::Desc;
using edit::Kind;

// Copies of a few bytes, as most fields are: fixed-size moves that the compiler inlines
// (two overlapping ones cover any length between a size and its double) instead of a call.
inline void copy_short(char* dst, const char* src, size_t n) {
  if (n >= 16) {
    if (n > 32) {
      std::memcpy(dst, src, n);
      return;
    }
    std::memcpy(dst, src, 16);
    std::memcpy(dst + n - 16, src + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(dst, src, 8);
    std::memcpy(dst + n - 8, src + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(dst, src, 4);
    std::memcpy(dst + n - 4, src + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(dst, src, 2);
    std::memcpy(dst + n - 2, src + n - 2, 2);
  } else if (n == 1) {
    *dst = *src;
  }
}

constexpr char kBlanks32[33] = "                                ";

// Blanks over a field of w <= 32 columns that is composed in place, in one or two 16-byte
// stores (fixed sizes, so that no copy loop is made).
inline void blank_field(char* first, int32_t w) {
  std::memcpy(first, kBlanks32, 16);
  if (w > 16) std::memcpy(first + 16, kBlanks32, 16);
}

// n copies of c (a blank or an asterisk).
inline void fill_short(char* dst, char c, int32_t n) {
  static constexpr char kStars[33] = "********************************";
  if (n <= 0) return;
  if (n > 32) {
    std::memset(dst, c, static_cast<size_t>(n));
    return;
  }
  copy_short(dst, c == ' ' ? kBlanks32 : kStars, static_cast<size_t>(n));
}

// One output record being built: characters up to `len` are the record, `pos` is where the
// next field goes (it may lie past `len` after X, T or TR).
struct Record {
  std::string buf;
  size_t len = 0;
  size_t pos = 0;

  void clear() { len = pos = 0; }

  // Room for n characters at pos, with the skipped columns blank.
  [[gnu::always_inline]] char* room(size_t n) {
    const size_t end = pos + n;
    if (end > buf.size()) [[unlikely]]
      grow(end);
    char* p = buf.data() + pos;
    if (pos > len) fill_short(buf.data() + len, ' ', static_cast<int32_t>(pos - len));
    pos = end;
    if (end > len) len = end;
    return p;
  }

  // The buffer grown to hold `end` characters.
  [[gnu::noinline]] void grow(size_t end) { buf.resize(std::max(end + 64, 2 * buf.size())); }

  // Where a number field of w <= kFieldMax columns is composed with whole-word stores that may
  // reach up to kFieldSlack columns past its last one: in place when nothing of the record
  // follows the field, else in `scratch` (then put_scratch copies the w columns in).
  static constexpr int32_t kFieldMax = 32;
  static constexpr int32_t kFieldSlack = 32;
  [[gnu::always_inline]] char* compose_at(int32_t w, char* scratch) {
    if (pos + static_cast<size_t>(w) < len) return scratch;
    return compose_run(static_cast<size_t>(w));
  }
  // Room for n columns at the end of the record (pos >= len), to be composed as compose_at's.
  [[gnu::always_inline]] char* compose_run(size_t n) {
    const size_t end = pos + n;
    if (end + kFieldSlack > buf.size()) [[unlikely]]
      grow(end + kFieldSlack);
    char* const b = buf.data();
    if (pos > len) {
      // the columns skipped (1X, say): one store of blanks when few, as the buffer has room
      // past the field
      if (pos - len <= 16)
        std::memcpy(b + len, kBlanks32, 16);
      else
        fill_short(b + len, ' ', static_cast<int32_t>(pos - len));
    }
    char* const p = b + pos;
    pos = len = end;
    return p;
  }
  void put_scratch(const char* scratch, int32_t w) {
    copy_short(room(static_cast<size_t>(w)), scratch, static_cast<size_t>(w));
  }

  void put(std::string_view s) {
    if (!s.empty()) copy_short(room(s.size()), s.data(), s.size());
  }

  // s right-justified in a field of w columns, or w asterisks when it does not fit.
  void field(const char* s, size_t n, int32_t w) {
    char* p = room(static_cast<size_t>(w));
    if (n > static_cast<size_t>(w)) {
      fill_short(p, '*', w);
      return;
    }
    fill_short(p, ' ', static_cast<int32_t>(w - n));
    copy_short(p + (w - n), s, n);
  }

  void stars(int32_t w) { fill_short(room(static_cast<size_t>(w)), '*', w); }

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

// Gives a write statement's state back to its pool. A statement not closed writes its last
// record here; a failure of the file is kept by the unit table (raised at its next flush or
// close), or dropped while another error unwinds the stack: nothing is thrown from here.
template <class Impl>
void finish(Impl* p) noexcept {
  if (!p->finished) {
    const bool unwinding = std::uncaught_exceptions() > p->exceptions;
    try {
      p->end();
    } catch (const InputError& e) {
      if (!unwinding) units().keep_error(e);
    } catch (...) {
    }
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

// 10^0 to 10^19.
constexpr uint64_t kPow10Long[20] = {1ull,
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

// 10^0 to 10^12, exact in double precision.
constexpr double kPow10Double[13] = {1e0, 1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                     1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

// v rounded to the nearest integer, ties to even, for 0 <= v < 2^63: one conversion in the
// processor's rounding, which the model never changes from round to nearest.
inline uint64_t round_half_even(double v) {
#if defined(__x86_64__)
  return static_cast<uint64_t>(_mm_cvtsd_si64(_mm_set_sd(v)));
#else
  return static_cast<uint64_t>(std::nearbyint(v));
#endif
}

// "00" to "99": the digit pairs of the number writers.
constexpr char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// ".000" to ".999": the point and three decimals of an F field in one store; from the byte
// after the point, the three digits of 0 to 999 with their leading zeros (a 4-byte load there
// reads one byte into the next entry or into the padding).
struct PointDecimals {
  char s[1000][4];
  char pad[4];
};
constexpr PointDecimals make_point_decimals() {
  PointDecimals t{};
  for (int i = 0; i < 1000; ++i) {
    t.s[i][0] = '.';
    t.s[i][1] = static_cast<char>('0' + i / 100);
    t.s[i][2] = static_cast<char>('0' + i / 10 % 10);
    t.s[i][3] = static_cast<char>('0' + i % 10);
  }
  return t;
}
constexpr PointDecimals kPointDecimals = make_point_decimals();

// 0 to 999 right-justified in four columns without leading zeros, "   0" to " 999" (s[0]), and
// the same with the minus sign before the first digit, "  -0" to "-999" (s[1]); from the
// second byte, the same in three columns for 0 to 99 with the sign and 0 to 999 without (a
// 4-byte load there reads one byte into the next entry or into the padding).
struct SignedThree {
  char s[2][1000][4];
  char pad[4];
};
constexpr SignedThree make_signed_three() {
  SignedThree t{};
  for (int neg = 0; neg < 2; ++neg) {
    for (int i = 0; i < 1000; ++i) {
      char* c = t.s[neg][i];
      c[0] = c[1] = c[2] = ' ';
      int k = 3;
      int v = i;
      do {
        c[k--] = static_cast<char>('0' + v % 10);
        v /= 10;
      } while (v > 0);
      if (neg) c[k] = '-';
    }
  }
  return t;
}
constexpr SignedThree kSignedThree = make_signed_three();

// The bytes of the entries from entry k on, for the loads that reach into the next one.
inline const char* signed_three(bool neg, uint32_t k) {
  return reinterpret_cast<const char*>(&kSignedThree) + 4 * (1000 * size_t{neg} + k);
}
inline const char* point_decimals(uint32_t k) {
  return reinterpret_cast<const char*>(&kPointDecimals) + 4 * size_t{k};
}

// The decimal digits of v written backwards ending before `end`, two at a time; returns where
// they start (v = 0 gives "0").
template <class U>
[[gnu::always_inline]] inline char* digits_back(U v, char* end) {
  while (v >= 100) {
    const U q = v / 100;
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (v - q * 100), 2);
    v = q;
  }
  if (v >= 10) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * v, 2);
  } else {
    *--end = static_cast<char>('0' + v);
  }
  return end;
}

// v / 10^j, 0 <= j <= 19: constant divisors for the common j, which the compiler turns into
// multiplications.
inline uint64_t div_pow10(uint64_t v, int32_t j) {
  switch (j) {
    case 0:
      return v;
    case 1:
      return v / 10;
    case 2:
      return v / 100;
    case 3:
      return v / 1000;
    case 4:
      return v / 10000;
    case 5:
      return v / 100000;
    case 6:
      return v / 1000000;
    case 7:
      return v / 10000000;
    case 8:
      return v / 100000000;
    default:
      return v / kPow10Long[j];
  }
}

// Iw and Iw.m written through a side buffer: the fields that put_int does not compose.
[[gnu::noinline]] void put_int_general(Record& r, int64_t v, const Desc& d) {
  if (d.d > 30) {
    r.stars(d.w);
    return;
  }
  char buf[64];
  char* const end = buf + sizeof buf;
  const uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  char* p = d.d == 0 && v == 0 ? end : digits_back(mag, end);  // I w.0 writes zero as blanks
  while (d.d > end - p) *--p = '0';
  if (v < 0) *--p = '-';
  r.field(p, static_cast<size_t>(end - p), d.w);
}

// Iw and Iw.m. A plain Iw of up to Record::kFieldMax columns is composed in place as the F
// fields are: blanks over the field, then the digits from its last column back and the sign.
[[gnu::always_inline]] inline void put_int(Record& r, int64_t v, const Desc& d) {
  const int32_t w = d.w;
  if (d.d >= 0 || w < 1 || w > Record::kFieldMax) [[unlikely]] {
    put_int_general(r, v, d);
    return;
  }
  const bool neg = v < 0;
  const uint64_t mag = neg ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  const int32_t room = w - neg;  // columns for the digits
  if (room < 20 && mag >= kPow10Long[room]) [[unlikely]] {
    r.stars(w);
    return;
  }
  char scratch[Record::kFieldMax + Record::kFieldSlack];
  char* const first = r.compose_at(w, scratch);
  blank_field(first, w);
  char* const p = mag <= UINT32_MAX ? digits_back(static_cast<uint32_t>(mag), first + w)
                                    : digits_back(mag, first + w);
  if (neg) p[-1] = '-';
  if (first == scratch) r.put_scratch(scratch, w);
}

// The last d digits of t and the point before them written backwards ending before `end`, two
// digits at a time; t keeps the digits before them. Returns where the point is.
template <class U>
char* fraction_back(U& t, int32_t d, char* end) {
  for (; d >= 2; d -= 2) {
    const U q = t / 100;
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (t - q * 100), 2);
    t = q;
  }
  if (d == 1) {
    const U q = t / 10;
    *--end = static_cast<char>('0' + (t - q * 10));
    t = q;
  }
  *--end = '.';
  return end;
}

// The width and decimals of an F field: known when the field is written (Fw), or to the
// compiler for F10.3, the columns of every daily table (F10p3).
struct Fw {
  int32_t w, d;
};
struct F10p3 {
  static constexpr int32_t w = 10, d = 3;
};

// t / 1000 by a multiplication (exact for every 32-bit t), where the compiler would divide to
// have the remainder too.
inline uint32_t div1000(uint32_t t) {
  return static_cast<uint32_t>((uint64_t{t} * 0x10624DD3u) >> 38);
}

// Single-precision values that the F writer composes in integer arithmetic: finite, below
// 2^33 in magnitude (larger ones never fit a field of kFieldMax columns with its decimals).
inline bool f_fast(float x) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return ((bits >> 23) & 0xff) <= 150 + 9;
}

// Every value of v[0..n) is f_fast.
inline bool all_f_fast(const float* v, size_t n) {
#if defined(__x86_64__)
  if (n >= 4) {
    // four at a time, the last four overlapping the ones before: a magnitude's bits above those
    // of the largest f_fast magnitude mark a value that is not
    const __m128i magnitude = _mm_set1_epi32(0x7fffffff);
    const __m128i largest = _mm_set1_epi32(((150 + 9) << 23) | 0x7fffff);
    auto beyond = [&](const float* p) {
      const __m128i bits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      return _mm_cmpgt_epi32(_mm_and_si128(bits, magnitude), largest);
    };
    __m128i bad = beyond(v + n - 4);
    for (size_t k = 0; k + 4 < n; k += 4) bad = _mm_or_si128(bad, beyond(v + k));
    return _mm_movemask_epi8(bad) == 0;
  }
#endif
  uint32_t bad = 0;
  for (size_t k = 0; k < n; ++k) {
    uint32_t bits;
    std::memcpy(&bits, v + k, sizeof bits);
    bad |= static_cast<uint32_t>(((bits >> 23) & 0xff) > 150 + 9);
  }
  return bad == 0;
}

// Fw.d of an f_fast single-precision value, d <= 9, 1 <= w <= Record::kFieldMax, composed at
// `first` (whole-word stores may reach Record::kFieldSlack columns past the field): |x| * 10^d
// is exact in double precision (the 24 bits of x times the at most 21 bits of 5^d) and below
// 2^63, so its rounding to the nearest integer (ties to even) is that of the decimal value.
template <class F>
[[gnu::always_inline]] inline void compose_f(char* const first, float x, F f) {
  const int32_t w = f.w, d = f.d;
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  if constexpr (std::is_same_v<F, F10p3>) {
    // most values of a daily table line are 0
    if (bits == 0) {
      std::memcpy(first, "     0.000      ", 16);
      return;
    }
  }
  const bool neg = bits >> 31;
  const uint64_t q = round_half_even(std::fabs(static_cast<double>(x)) * kPow10Double[d]);
  if constexpr (std::is_same_v<F, F10p3>) {
    // as below, with the limits known. The integer part i below 1000, as most are: two blanks
    // and its four columns with the sign from one entry, then the point and the decimals (the
    // columns of the field only: what follows it is composed by the next field or lies past
    // the record's end)
    const uint32_t t = static_cast<uint32_t>(q);
    if (q < 1000000u) [[likely]] {
      const uint32_t i = div1000(t);
      std::memcpy(first, kBlanks32, 4);
      std::memcpy(first + 2, signed_three(neg, i), 4);
      std::memcpy(first + 6, point_decimals(t - i * 1000), 4);
      return;
    }
    // six columns for the sign and the integer part, so q is below 10^9, or 10^8 when
    // negative; then the first three digits of i, with the sign (i < 10^5 when negative), and
    // its last three with their zeros
    if (q >= 100000000u && (neg || q >= 1000000000u)) {
      fill_short(first, '*', w);
      return;
    }
    const uint32_t i = div1000(t);
    const uint32_t a = div1000(i);
    std::memcpy(first, signed_three(neg, a) + 1, 4);
    std::memcpy(first + 3, point_decimals(i - a * 1000) + 1, 4);
    std::memcpy(first + 6, point_decimals(t - i * 1000), 4);
    return;
  }
  // The field is [blanks][-]int.frac, blanks over it first, then the rest written in place from
  // its last column back: the integer part is "0" when q < 10^d; that 0 is left out when the
  // field has no room for it. `room` columns are left for the integer part's digits.
  const int32_t room = w - d - 1 - neg;
  if (room < 0 || (d + room < 20 && q >= kPow10Long[d + room])) {
    fill_short(first, '*', w);
    return;
  }
  blank_field(first, w);
  char* const end = first + w;
  char* p;
  if (q <= UINT32_MAX) {
    uint32_t t = static_cast<uint32_t>(q);
    if (d == 3) {
      const uint32_t i = div1000(t);
      std::memcpy(end - 4, kPointDecimals.s[t - i * 1000], 4);
      p = end - 4;
      t = i;
    } else {
      p = fraction_back(t, d, end);
    }
    if (room > 0 || t != 0) p = digits_back(t, p);
  } else {
    uint64_t t = q;
    p = fraction_back(t, d, end);
    p = digits_back(t, p);
  }
  if (neg) p[-1] = '-';
}

bool is_f10p3(const Desc& d) {
  return d.kind == Kind::F && d.w == F10p3::w && d.d == F10p3::d;
}

// Four F10.3 fields of +0 (the four-value path of x86-64 builds).
[[maybe_unused]] constexpr char kFourZeros[41] = "     0.000     0.000     0.000     0.000";

// The F10.3 fields of the f_fast values v[0..n) side by side from `first`, each as compose_f
// composes it. Four at a time: four zeros (as runs of a daily line often are) in a few stores,
// else the four values times 1000 in double precision (the same exact products) rounded in
// one conversion, which rounds as the scalar one does, to 32-bit integers (beyond their range
// the conversion gives INT32_MIN); when all four lie below 10^6, each field from its entries,
// else the four by compose_f.
inline void compose_f10p3_run(char* const first, const float* v, size_t n) {
  size_t k = 0;
#if defined(__x86_64__)
  const __m128i zero = _mm_setzero_si128();
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  const __m128d scale = _mm_set1_pd(1000.0);
  const __m128i largest = _mm_set1_epi32(999999);
  for (; k + 4 <= n; k += 4) {
    char* const f = first + F10p3::w * k;
    const __m128 x = _mm_loadu_ps(v + k);
    const __m128i bits = _mm_castps_si128(x);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(bits, zero)) == 0xffff) {
      std::memcpy(f, kFourZeros, 40);
      continue;
    }
    const __m128 a = _mm_and_ps(x, magnitude);
    const __m128i lo = _mm_cvtpd_epi32(_mm_mul_pd(_mm_cvtps_pd(a), scale));
    const __m128i hi = _mm_cvtpd_epi32(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(a, a)), scale));
    const __m128i q = _mm_unpacklo_epi64(lo, hi);
    const __m128i outside = _mm_or_si128(_mm_cmpgt_epi32(q, largest), _mm_cmplt_epi32(q, zero));
    if (_mm_movemask_epi8(outside) != 0) [[unlikely]] {
      for (size_t j = 0; j < 4; ++j) compose_f(f + F10p3::w * j, v[k + j], F10p3{});
      continue;
    }
    alignas(16) uint32_t qs[4], b[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(qs), q);
    _mm_store_si128(reinterpret_cast<__m128i*>(b), bits);
#pragma GCC unroll 4
    for (size_t j = 0; j < 4; ++j) {
      char* const c = f + F10p3::w * j;
      if (b[j] == 0) {
        std::memcpy(c, kFourZeros, 16);
        continue;
      }
      const uint32_t t = qs[j];
      const uint32_t i = div1000(t);
      std::memcpy(c, kBlanks32, 4);
      std::memcpy(c + 2, signed_three(b[j] >> 31, i), 4);
      std::memcpy(c + 6, point_decimals(t - i * 1000), 4);
    }
  }
#endif
  for (; k < n; ++k) compose_f(first + F10p3::w * k, v[k], F10p3{});
}

// The digits of a single-precision x (1e-20 <= |x| <= 1e20) rounded to `digits` <= 9
// significant digits, in exact integer arithmetic: x = m * 2^e2, and x * 10^(digits - k) is
// rounded to the nearest integer (ties to even) for the decimal exponent k of x. Returns k as
// in 0.ddd x 10^k with the digits as the integer `out` (10^(digits-1) <= out < 10^digits), or
// INT32_MIN outside that range.
[[gnu::always_inline]] inline int32_t significant_in_range(float x, int32_t digits, uint32_t& out);
inline int32_t significant_float(float x, int32_t digits, uint32_t& out) {
  const float a = std::fabs(x);
  if (digits < 1 || digits > 9 || !(a >= 1e-20f && a <= 1e20f)) return INT32_MIN;
  return significant_in_range(x, digits, out);
}

// The passes of significant_in_range for x = m * 2^e2 from the decimal exponent k picked for
// it: each pass rounds x * 10^(digits - k) and steps k when the result has too many or too few
// digits.
[[gnu::noinline]] int32_t significant_passes(uint64_t m, int32_t e2, int32_t k, int32_t digits,
                                             uint32_t& out) {
  using u128 = unsigned __int128;
  const auto& kPow10 = kPow10Long;
  auto pow10 = [&](int32_t p) {
    return p < 20 ? u128{kPow10[p]} : u128{kPow10[19]} * kPow10[p - 19];
  };
  for (int pass = 0; pass < 3; ++pass) {
    int32_t p = digits - k;
    int32_t sh = e2 < 0 ? -e2 : 0;
    uint64_t q;
    bool up;  // the rest is more than half, or half with q odd
    if (p >= 0 && p <= 12 && e2 <= 0 && sh < 64) {
      // x * 10^p = m * 10^p / 2^sh, below 2^64 (m < 2^24)
      const uint64_t num = m * kPow10[p];
      q = sh == 0 ? num : num >> sh;
      const uint64_t rem = sh == 0 ? 0 : num & ((uint64_t{1} << sh) - 1);
      const uint64_t half = sh == 0 ? 1 : uint64_t{1} << (sh - 1);
      up = (sh != 0) & ((rem > half) | ((rem == half) & (q & 1)));
    } else if (p < 0 && -p < 20 && e2 < 39 && sh < 62 && (kPow10[-p] >> (62 - sh)) == 0) {
      // x / 10^-p = (m * 2^e2) / (10^-p * 2^sh), both below 2^63
      const uint64_t num = e2 > 0 ? m << e2 : m;
      const uint64_t den = kPow10[-p] << sh;
      q = div_pow10(num >> sh, -p);  // floor(floor(num / 2^sh) / 10^-p) = floor(num / den)
      const uint64_t rem = num - q * den;
      up = (2 * rem > den) | ((2 * rem == den) & (q & 1));
    } else {
      u128 num = m, den = 1;
      if (p > 0) num *= pow10(p);
      if (p < 0) den = pow10(-p);
      if (e2 > 0) num <<= e2;
      u128 q128, rem;
      if (den == 1) {
        q128 = num >> sh;
        rem = num - (q128 << sh);
        den = u128{1} << sh;
      } else {
        den <<= sh;
        q128 = num / den;
        rem = num - q128 * den;
      }
      if (q128 >= kPow10[digits]) {
        ++k;
        continue;
      }
      q = static_cast<uint64_t>(q128);
      up = 2 * rem > den || (2 * rem == den && (q & 1));
    }
    if (q >= kPow10[digits]) {
      ++k;
      continue;
    }
    if (q < kPow10[digits - 1]) {
      --k;
      continue;
    }
    q += up;
    if (q == kPow10[digits]) {
      q = kPow10[digits - 1];
      ++k;
    }
    out = static_cast<uint32_t>(q);
    return k;
  }
  return INT32_MIN;
}

// significant_float of an x and `digits` within its range: the decimal exponent picked, then
// the common case (x * 10^p = m * 10^p / 2^sh below 2^64, and the exponent right) in one
// straight pass; every other case by significant_passes, from the start.
[[gnu::always_inline]] inline int32_t significant_in_range(float x, int32_t digits, uint32_t& out) {
  const auto& kPow10 = kPow10Long;
  const float a = std::fabs(x);
  uint32_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const uint64_t m = (bits & 0x7fffff) | 0x800000;  // normal: 1e-20 is far above the subnormals
  const int32_t e2 = static_cast<int32_t>((bits >> 23) & 0xff) - 150;
  const int32_t b = e2 + 24;                  // 2^(b-1) <= |x| < 2^b: the top bit of m is 2^23
  int32_t k = (((b - 1) * 78913) >> 18) + 1;  // 10^(k-1) <= 2^(b-1): k is never too large
  // One step up when |x| reaches 10^k (the powers as doubles, near enough to pick the step;
  // the passes below mend a wrong pick).
  static constexpr double kPow10d[42] = {
      1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10,
      1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,
      1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,
      1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21};
  if (k >= -20 && k <= 21) k += static_cast<double>(a) >= kPow10d[k + 20];
  const int32_t p = digits - k;
  if (p >= 0 && p <= 12 && e2 < 0 && e2 > -64) {
    // |x| * 10^p is exact in double precision (the 24 bits of x times the at most 28 bits of
    // 5^p), so it has `digits` digits before its point when it lies from 10^(digits-1) up to
    // 10^digits, and its rounding is that of the decimal value
    const double v = static_cast<double>(a) * kPow10d[p + 20];
    if (v >= kPow10d[digits - 1 + 20] && v < kPow10d[digits + 20]) {
      uint64_t q = round_half_even(v);
      if (q == kPow10[digits]) {
        q = kPow10[digits - 1];
        ++k;
      }
      out = static_cast<uint32_t>(q);
      return k;
    }
  }
  return significant_passes(m, e2, k, digits, out);
}

// The decimal digits and exponent of x rounded to `digits` significant digits, as in
// 0.ddddd x 10^exp: writes the digits to `out` and returns exp. x is finite and not 0;
// `single` tells that x holds a float.
int32_t significant(double x, int32_t digits, char* out, bool single) {
  if (single) {
    uint32_t q;
    int32_t k = significant_float(static_cast<float>(x), digits, q);
    if (k != INT32_MIN) {
      digits_back(q, out + digits);
      return k;
    }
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

// The n lowest decimal digits of v written ending before `end`, two at a time (leading
// zeros included): the count of digits is the field's, not the value's.
template <class U>
[[gnu::always_inline]] inline void fixed_digits(U v, int32_t n, char* end) {
  for (; n >= 2; n -= 2) {
    const U q = v / 100;
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (v - q * 100), 2);
    v = q;
  }
  if (n == 1) *--end = static_cast<char>('0' + v % 10);
}

// The width, decimals, exponent digits (0: the default two) and letter of an E or D field:
// known when the field is written (Ew), or to the compiler (Efix) for E12.4, the columns of
// the daily reach and reservoir tables (E12p4), and for the E10.4 and E10.5 of the HRU and
// impoundment tables.
struct Ew {
  int32_t w, d, e;
  char letter;
};
template <int32_t W, int32_t D>
struct Efix {
  static constexpr int32_t w = W, d = D, e = 0;
  static constexpr char letter = 'E';
  static constexpr bool fixed = true;
};

// "E-21" to "E+21": the letter, sign and two digits of the exponents of an e_fast value.
struct Exponents {
  static constexpr int32_t kMax = 21;
  char s[2 * kMax + 1][4];
};
constexpr Exponents make_exponents() {
  Exponents t{};
  for (int32_t e = -Exponents::kMax; e <= Exponents::kMax; ++e) {
    char* c = t.s[e + Exponents::kMax];
    const int32_t mag = e < 0 ? -e : e;
    c[0] = 'E';
    c[1] = e < 0 ? '-' : '+';
    c[2] = static_cast<char>('0' + mag / 10);
    c[3] = static_cast<char>('0' + mag % 10);
  }
  return t;
}
constexpr Exponents kExponents = make_exponents();

// The columns of +0 in a fixed E field (E::w <= 16), with blanks after them up to 16 bytes:
// "  0.0000E+00" in E12.4, ".00000E+00" in E10.5.
struct ZeroText {
  char s[16];
};
template <class E>
constexpr ZeroText make_zero_text() {
  ZeroText t{};
  for (char& c : t.s) c = ' ';
  constexpr int32_t before = E::w - E::d - 5;  // columns before the point
  if (before >= 1) t.s[before - 1] = '0';
  t.s[before] = '.';
  for (int32_t k = 1; k <= E::d; ++k) t.s[before + k] = '0';
  t.s[before + E::d + 1] = 'E';
  t.s[before + E::d + 2] = '+';
  t.s[before + E::d + 3] = '0';
  t.s[before + E::d + 4] = '0';
  return t;
}
template <class E>
constexpr ZeroText kZeroText = make_zero_text<E>();
using E12p4 = Efix<12, 4>;

// Single-precision values that the E writer composes in integer arithmetic: 0, or finite
// from 1e-20 to 1e20 in magnitude (the bit patterns of positive floats are in their order).
inline bool e_fast(float x) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const uint32_t a = bits & 0x7fffffffu;
  return a == 0 || (a >= std::bit_cast<uint32_t>(1e-20f) && a <= std::bit_cast<uint32_t>(1e20f));
}

// Every value of v[0..n) is e_fast.
inline bool all_e_fast(const float* v, size_t n) {
  bool ok = true;
  for (size_t k = 0; k < n; ++k) ok &= e_fast(v[k]);
  return ok;
}

// Ew.d[Ee] and Dw.d of an e_fast single-precision value, 1 <= d <= 8, 1 <= w <= kFieldMax,
// composed at `first` as compose_f composes Fw.d.
template <class E>
[[gnu::always_inline]] inline void compose_e(char* const first, float x, E f) {
  const int32_t w = f.w;
  const int32_t nd = f.d;
  if constexpr (requires { E::fixed; }) {
    // +0, as most empty columns of a table are: the field's columns at once
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    if (bits == 0) {
      std::memcpy(first, kZeroText<E>.s, sizeof kZeroText<E>.s);
      return;
    }
  }
  uint32_t q = 0;
  int32_t exp = 0;
  if (x != 0) {
    exp = significant_in_range(x, nd, q);
    if (exp == INT32_MIN) [[unlikely]] {  // not expected: the library's digits then
      char digits[16];
      exp = significant(x, nd, digits, false);
      for (int32_t k = 0; k < nd; ++k) q = 10 * q + static_cast<uint32_t>(digits[k] - '0');
    }
  }
  const bool neg = std::signbit(x);
  if constexpr (requires { E::fixed; }) {
    // the field known: `before` columns before the point for the sign and the 0 (the 0 left
    // out of a single column when negative; no room for a negative value in none), the digits
    // from the pair and decimal tables, the exponent from one entry
    constexpr int32_t before = E::w - E::d - 5;
    static_assert(E::d >= 4 && E::d <= 5 && before >= 0 && E::w <= 16 && E::e == 0);
    if (exp >= -Exponents::kMax && exp <= Exponents::kMax) [[likely]] {
      if (before == 0 && neg) {
        fill_short(first, '*', w);
        return;
      }
      blank_field(first, w);
      char* const point = first + before;
      if constexpr (before >= 2) {
        std::memcpy(point - 2, neg ? "-0" : " 0", 2);
      } else if constexpr (before == 1) {
        point[-1] = neg ? '-' : '0';
      }
      *point = '.';
      if constexpr (E::d == 4) {
        const uint32_t hi = (q * 5243) >> 19;  // q / 100 for q < 10^4
        std::memcpy(point + 1, kDigitPairs + 2 * hi, 2);
        std::memcpy(point + 3, kDigitPairs + 2 * (q - hi * 100), 2);
      } else {
        const uint32_t hi = div1000(q);
        std::memcpy(point + 1, kDigitPairs + 2 * hi, 2);
        std::memcpy(point + 3, point_decimals(q - hi * 1000) + 1, 4);
      }
      std::memcpy(point + 1 + E::d, kExponents.s[exp + Exponents::kMax], 4);
      return;
    }
  }
  const int32_t mag = exp < 0 ? -exp : exp;  // at most 21
  const int32_t ne = mag >= 10 ? 2 : 1;
  const int32_t ew = f.e > 0 ? f.e : 2;
  // [-]0.ddddE+xx, the 0 left out when the field has no room for it
  int32_t len = neg + 2 + nd + 2 + ew;
  const bool drop_zero = len > w;
  if (drop_zero) --len;
  if (ne > ew || len > w) {
    fill_short(first, '*', w);
    return;
  }
  // -- blanks over the field, then the number from its first column: sign, 0, point, digits
  // (q has nd digits, or is 0), letter, exponent sign and ew digits
  blank_field(first, w);
  char* p = first + (w - len);
  *p = '-';
  p += neg;
  *p = '0';
  p += !drop_zero;
  *p++ = '.';
  fixed_digits(q, nd, p + nd);
  p += nd;
  *p++ = f.letter;
  *p++ = exp < 0 ? '-' : '+';
  for (int32_t k = 2; k < ew; ++k) *p++ = '0';
  if (ew >= 2)
    std::memcpy(p, kDigitPairs + 2 * mag, 2);
  else
    *p = static_cast<char>('0' + mag);
}

// An F, E or D field of a single-precision value as compose_f or compose_e writes it. False
// when the field or the value is outside their range (then put_f or put_e writes it).
template <class S>
[[gnu::always_inline]] inline bool put_float(Record& r, float x, S f) {
  constexpr bool e_field = requires {
    f.letter;
  };
  if (f.w < 1 || f.w > Record::kFieldMax ||
      !(e_field ? f.d >= 1 && f.d <= 8 && e_fast(x) : f.d >= 0 && f.d <= 9 && f_fast(x)))
    return false;
  char scratch[Record::kFieldMax + Record::kFieldSlack];
  char* const first = r.compose_at(f.w, scratch);
  if constexpr (e_field)
    compose_e(first, x, f);
  else
    compose_f(first, x, f);
  if (first == scratch) r.put_scratch(scratch, f.w);
  return true;
}

bool is_e12p4(const Desc& d) {
  return d.kind == Kind::E && d.w == E12p4::w && d.d == E12p4::d && d.e == E12p4::e;
}

bool put_f_float(Record& r, float x, int32_t w, int32_t d) {
  return put_float(r, x, Fw{w, d});
}

[[gnu::noinline]] bool put_e_float(Record& r, float x, const Desc& d) {
  if (d.kind == Kind::E && d.w == 10 && d.e == 0) {
    if (d.d == 4) return put_float(r, x, Efix<10, 4>{});
    if (d.d == 5) return put_float(r, x, Efix<10, 5>{});
  }
  return put_float(r, x, Ew{d.w, d.d, d.e, d.kind == Kind::D ? 'D' : 'E'});
}

// Ew.d[Ee], Dw.d and ESw.d[Ee].
void put_e(Record& r, double x, const Desc& d, bool single) {
  if (single && d.kind != Kind::ES && put_e_float(r, static_cast<float>(x), d)) return;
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

// The leading columns of a table line as a write statement composed them for one slot (an HRU):
// the items and the format they were composed from (the text and the integers zero-padded to
// their full size, so that two keys compare in fixed-size steps), where the walk through the
// format stood after them, and the columns (FormatWrite::leading).
struct LeadingKey {
  static constexpr size_t kInts = 4, kText = 4;
  const edit::Format* format = nullptr;
  int32_t v[kInts] = {};
  char s[kText] = {};
  uint8_t nv = 0, ns = 0;
  uint8_t pad[2] = {};  // no padding of the compiler's own: the key compares as bytes
};
static_assert(sizeof(LeadingKey) == 8 + 4 * LeadingKey::kInts + LeadingKey::kText + 4);
struct LeadingColumns {
  static constexpr size_t kLine = 30;
  LeadingKey key;
  edit::Cursor::Mark mark;
  uint8_t len = 0, pos = 0;
  char line[kLine] = {};
};
static_assert(sizeof(LeadingColumns) == 80);  // an HRU's share of the memo of one table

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
  uint32_t emitted = 0;  // records written by the statement so far

  void start(std::string_view fmt) {
    format = &edit::parsed(fmt);
    cursor.rebind(*format);
    rec.clear();
    emitted = 0;
    data_since_revert = false;
    finished = false;
    exceptions = std::uncaught_exceptions();
  }

  void emit() {
    write_record(rec, unit, out);
    ++emitted;
  }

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
  // (The columns skipped by X and TR are taken here; the rarer cases by the calls.)
  [[gnu::noinline]] const Desc& field() {
    if (finished) [[unlikely]]
      after_end();
    if (const Desc* d = cursor.next_data(rec.pos)) [[likely]] {
      data_since_revert = true;
      return *d;
    }
    for (;;) {
      const Desc* d = cursor.next();
      if (!d) [[unlikely]] {
        revert();
        continue;
      }
      if (is_data(d->kind)) {
        data_since_revert = true;
        return *d;
      }
      if (d->kind == Kind::X || d->kind == Kind::TR)
        rec.pos += d->w;
      else if (d->kind != Kind::Colon)
        control_call(*d);
    }
  }

  [[noreturn, gnu::noinline]] void after_end() {
    throw InputError("an item is written after the end of its write statement");
  }
  [[gnu::noinline]] void control_call(const Desc& d) { control(d); }

  // Format reversion for the next item: the record is written and the format taken again.
  [[gnu::noinline]] void revert() {
    if (!data_since_revert)
      throw InputError("the format \"" + format->source + "\" has no field for the items written");
    emit();
    cursor.revert();
    data_since_revert = false;
  }

  [[noreturn]] void mismatch(const char* item) {
    throw InputError("the format \"" + format->source + "\" has no field for " + item +
                     " at this place");
  }

  // The data descriptor for the next item: the last one again within its repeat count, or the
  // next one when it follows at once or after X and TR items (as on a table line), taken
  // here; every other case by field().
  [[gnu::always_inline]] const Desc& next_field() {
    if (!finished) [[likely]] {
      if (const Desc* d = cursor.repeat()) return *d;
      if (const Desc* d = cursor.next_data(rec.pos)) [[likely]] {
        data_since_revert = true;
        return *d;
      }
    }
    return field();
  }

  void real(double x) { put_real(next_field(), x, false); }
  void real(float x) { put_single(next_field(), x); }

  // A run of fixed E fields (E12.4, E10.4, E10.5) of the reals v[0..run) on descriptor d:
  // composed in one pass at the end of the record, else field by field.
  template <class E>
  [[gnu::always_inline]] void e_run(const Desc& d, const float* v, size_t run) {
    if (rec.pos >= rec.len && all_e_fast(v, run)) {
      char* const first = rec.compose_run(E::w * run);
      for (size_t k = 0; k < run; ++k) compose_e(first + E::w * k, v[k], E{});
    } else {
      for (size_t k = 0; k < run; ++k)
        if (!put_float(rec, v[k], E{})) put_e(rec, v[k], d, true);
    }
  }

  // The fields of the reals v[0..n): each run of one repeated descriptor in one pass.
  void reals(const float* v, size_t n) {
    while (n > 0) {
      const Desc& d = next_field();
      const size_t run = 1 + std::min(static_cast<size_t>(cursor.repeats_left()), n - 1);
      cursor.take_repeats(static_cast<int32_t>(run - 1));
      if (is_f10p3(d)) {
        if (rec.pos >= rec.len && all_f_fast(v, run)) {
          // at the end of the record: the run's columns at once
          compose_f10p3_run(rec.compose_run(F10p3::w * run), v, run);
        } else {
          for (size_t k = 0; k < run; ++k)
            if (!put_float(rec, v[k], F10p3{})) put_f(rec, v[k], d.w, d.d);
        }
      } else if (d.kind == Kind::E && d.e == 0 && d.w == 12 && d.d == 4) {
        e_run<E12p4>(d, v, run);
      } else if (d.kind == Kind::E && d.e == 0 && d.w == 10 && d.d == 4) {
        e_run<Efix<10, 4>>(d, v, run);
      } else if (d.kind == Kind::E && d.e == 0 && d.w == 10 && d.d == 5) {
        e_run<Efix<10, 5>>(d, v, run);
      } else if (d.kind == Kind::F) {
        for (size_t k = 0; k < run; ++k)
          if (!put_f_float(rec, v[k], d.w, d.d)) put_f(rec, v[k], d.w, d.d);
      } else {
        for (size_t k = 0; k < run; ++k) put_single(d, v[k]);
      }
      v += run;
      n -= run;
    }
  }

  // A single-precision value: F10.3, E12.4, E10.4 and E10.5 composed here, the other F, E and
  // D fields by their writers of single-precision values.
  void put_single(const Desc& d, float x) {
    switch (d.kind) {
      case Kind::F:
        if (!(is_f10p3(d) ? put_float(rec, x, F10p3{}) : put_f_float(rec, x, d.w, d.d)))
          put_f(rec, x, d.w, d.d);
        break;
      case Kind::E: {
        // E12.4, E10.4 and E10.5, the exponent fields of the tables, composed here
        const bool e10 = d.w == 10 && d.e == 0;
        if (!(is_e12p4(d)       ? put_float(rec, x, E12p4{})
              : e10 && d.d == 4 ? put_float(rec, x, Efix<10, 4>{})
              : e10 && d.d == 5 ? put_float(rec, x, Efix<10, 5>{})
                                : put_e_float(rec, x, d)))
          put_e(rec, x, d, true);
        break;
      }
      default:
        put_real(d, x, true);
    }
  }

  void put_real(const Desc& d, double x, bool single) {
    switch (d.kind) {
      case Kind::F:
        if (!single || !put_f_float(rec, static_cast<float>(x), d.w, d.d)) put_f(rec, x, d.w, d.d);
        break;
      case Kind::E:
      case Kind::D:
        if (!single || !put_e_float(rec, static_cast<float>(x), d)) put_e(rec, x, d, single);
        break;
      case Kind::ES:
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
    const Desc& d = next_field();
    if (d.kind == Kind::I) [[likely]]
      put_int(rec, v, d);
    else
      integer_other(d, v);
  }

  // An integer on a field other than I.
  [[gnu::noinline]] void integer_other(const Desc& d, int64_t v) {
    switch (d.kind) {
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
    const Desc& d = next_field();
    if (d.kind != Kind::A && d.kind != Kind::G) mismatch("a text");
    if (d.w < 0) {
      rec.put(s);
    } else if (s.size() >= size_t(d.w)) {
      rec.put(s.substr(0, d.w));
    } else {
      rec.field(s.data(), s.size(), d.w);
    }
  }

  void leading(int32_t slot, int32_t slots, std::string_view s, const int32_t* v, size_t n) {
    using L = LeadingColumns;
    std::string* memo = nullptr;
    if (!out && !finished && rec.len == 0 && rec.pos == 0 && cursor.at_start() && slot >= 1 &&
        slot <= slots && n <= LeadingKey::kInts && s.size() <= LeadingKey::kText)
      memo = units().writer_memo(unit);
    if (!memo) {
      text(s);
      for (size_t k = 0; k < n; ++k) integer(v[k]);
      return;
    }
    LeadingKey key;
    key.format = format;
    // fixed-size copies for the full key (an HRU line's), which the compiler makes plain moves
    if (n == LeadingKey::kInts)
      std::memcpy(key.v, v, sizeof key.v);
    else
      std::memcpy(key.v, v, n * sizeof(int32_t));
    if (s.size() == LeadingKey::kText)
      std::memcpy(key.s, s.data(), sizeof key.s);
    else
      std::memcpy(key.s, s.data(), s.size());
    key.nv = static_cast<uint8_t>(n);
    key.ns = static_cast<uint8_t>(s.size());
    const size_t need = (static_cast<size_t>(slots) + 1) * sizeof(L);
    if (memo->size() < need) memo->resize(need);
    char* const at = memo->data() + static_cast<size_t>(slot) * sizeof(L);
    // The next slot's columns (the next HRU's line, after that HRU's whole day) are asked of the
    // caches now: in a large basin they would come from memory when that line is written. A
    // hint only; nothing is read.
    if (slot < slots) {
      __builtin_prefetch(at + sizeof(L));
      __builtin_prefetch(at + 2 * sizeof(L) - 1);
    }
    L m;
    std::memcpy(&m, at, sizeof m);
    if (std::memcmp(&m.key, &key, sizeof key) == 0) {
      // the same items in the same format from the record's start: the same columns
      const size_t len = std::min<size_t>(m.len, L::kLine);
      std::memcpy(rec.compose_run(len), m.line, L::kLine);
      rec.pos = m.pos;
      cursor.restore(m.mark);
      data_since_revert = true;
      return;
    }
    const uint32_t before = emitted;
    text(s);
    for (size_t k = 0; k < n; ++k) integer(v[k]);
    if (emitted != before || !cursor.has_mark() || rec.len > L::kLine || rec.pos > UINT8_MAX)
      return;
    m.key = key;
    m.mark = cursor.mark();
    m.len = static_cast<uint8_t>(rec.len);
    m.pos = static_cast<uint8_t>(rec.pos);
    std::memcpy(m.line, rec.buf.data(), rec.len);
    std::memcpy(at, &m, sizeof m);
  }

  void logical(bool v) {
    const Desc& d = next_field();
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
FormatWrite::~FormatWrite() {
  finish(impl_);
}
FormatWrite& FormatWrite::operator<<(float v) {
  impl_->real(v);
  return *this;
}
FormatWrite& FormatWrite::reals(const float* v, size_t n) {
  impl_->reals(v, n);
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
FormatWrite& FormatWrite::leading(int32_t slot, int32_t slots, std::string_view s, const int32_t* v,
                                  size_t n) {
  impl_->leading(slot, slots, s, v, n);
  return *this;
}
void FormatWrite::close() {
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
ListWrite::~ListWrite() {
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
void ListWrite::close() {
  impl_->end();
}

}  // namespace kavo
