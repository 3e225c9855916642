#include "common/write.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <vector>

#include "common/error.h"
#include "common/units.h"
#include "support/test_support.h"

namespace kavo {
namespace {

template <class T>
std::string one(std::string_view format, T v) {
  return format_fmt(format, v);
}

TEST(FormatWrite, RealFields) {
  struct Case {
    const char* format;
    double value;
    const char* text;
  } cases[] = {
      {"(E10.5)", 2.5, ".25000E+01"},  // no room for the 0 before the point
      {"(E12.5)", 2.5, " 0.25000E+01"},
      {"(E11.5)", -2.5, "-.25000E+01"},
      {"(E10.5)", -2.5, "**********"},
      {"(E11.3)", 0.0, "  0.000E+00"},
      {"(E12.4)", 1234.5678, "  0.1235E+04"},
      {"(E12.4)", 0.00099996, "  0.1000E-02"},  // rounding carries into the exponent
      {"(E12.4)", 1e-100, "  0.1000E-99"},
      {"(E12.4)", 1e-101, "  0.1000-100"},  // three-digit exponent drops the letter
      {"(E12.4E3)", 1.5, " 0.1500E+001"},
      {"(D12.4)", 1.5, "  0.1500D+01"},
      {"(ES11.3)", 1234.5, "  1.234E+03"},  // ties of the stored value go to even
      {"(ES11.3)", 0.0, "  0.000E+00"},
      {"(ES10.2)", -0.000125, " -1.25E-04"},
      {"(F4.0)", 2.28, "  2."},
      {"(F8.3)", 1234567.0, "********"},
      {"(F5.2)", 2.675, " 2.67"},   // the stored value 2.67499.. rounds down
      {"(F6.2)", 0.125, "  0.12"},  // exact tie: to even
      {"(F6.2)", 0.375, "  0.38"},
      {"(F4.3)", 0.5, ".500"},
      {"(F4.2)", -0.5, "-.50"},
      {"(F3.2)", -0.5, "***"},
      {"(F5.2)", -0.001, "-0.00"},
      {"(F7.1)", -12.34, "  -12.3"},
      {"(F10.3)", 1e30, "**********"},
      {"(F8.2)", std::numeric_limits<double>::quiet_NaN(), "     NaN"},
      {"(F10.2)", -std::numeric_limits<double>::infinity(), " -Infinity"},
      {"(F4.1)", std::numeric_limits<double>::infinity(), " Inf"},
      {"(G10.3)", 0.5, " 0.500    "},
      {"(G10.3)", 12.345, "  12.3    "},
      {"(G10.3)", 99.96, "  100.    "},
      {"(G10.3)", 0.0, "  0.00    "},
      {"(G10.3)", 1234.5, " 0.123E+04"},
      {"(G10.3)", 0.01234, " 0.123E-01"},
      {"(G12.3E3)", 5.0, "   5.00     "},
  };
  for (const Case& c : cases) EXPECT_EQ(one(c.format, c.value), c.text) << c.format;
  // Single precision: the stored float is what gets rounded.
  EXPECT_EQ(one("(F10.3)", 0.1f), "     0.100");
  EXPECT_EQ(one("(F12.9)", 0.1f), " 0.100000001");
  EXPECT_EQ(one("(E12.4)", 3.0e38f), "  0.3000E+39");
}

TEST(FormatWrite, IntegerTextAndLogicalFields) {
  struct Case {
    const char* format;
    int32_t value;
    const char* text;
  } cases[] = {
      {"(I4)", 42, "  42"},     {"(I4)", -42, " -42"},   {"(I3)", 1234, "***"},
      {"(I2)", -5, "-5"},       {"(I1)", -5, "*"},       {"(I5.3)", 7, "  007"},
      {"(I5.3)", -7, " -007"},  {"(I4.0)", 0, "    "},   {"(I2)", 0, " 0"},
      {"(G6.2)", 12, "    12"}, {"(F6.1)", 3, "   3.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(one(c.format, c.value), c.text) << c.format;
  EXPECT_EQ(one("(I12)", int64_t{-9000000000}), " -9000000000");
  EXPECT_EQ(one("(I20)", std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(one("(I19)", std::numeric_limits<int64_t>::min()), std::string(19, '*'));
  EXPECT_EQ(one("(I34)", -42), std::string(31, ' ') + "-42");  // wider than a composed field
  EXPECT_EQ(format_fmt("(T6,I3,T1,I4,I2)", 5, -123, 77), "-12377 5");
  EXPECT_EQ(one("(A3)", "abcdef"), "abc");
  EXPECT_EQ(one("(A6)", "ab"), "    ab");
  EXPECT_EQ(one("(A)", "as it is "), "as it is ");
  EXPECT_EQ(one("(L3)", true), "  T");
  EXPECT_EQ(one("(L1)", false), "F");
}

TEST(FormatWrite, PositionsTextGroupsAndRecords) {
  EXPECT_EQ(format_fmt("(A5,TL2,A1)", "abcde", "X"), "abcXe");
  EXPECT_EQ(format_fmt("(T10,A1,T3,A1)", "x", "y"), "  y      x");
  EXPECT_EQ(format_fmt("(I2,5X)", 1), " 1");  // positioning alone does not lengthen a record
  EXPECT_EQ(format_fmt("(I2,TR3,I2,2X,'|')", 1, 2), " 1    2  |");
  EXPECT_EQ(format_fmt("('it''s',1X,\"a \"\"q\"\"\")"), "it's a \"q\"");
  EXPECT_EQ(format_fmt("(2(I1,2(A1)))", 1, "a", "b", 2, "c", "d"), "1ab2cd");
  EXPECT_EQ(format_fmt("(I1,2/,I1)", 1, 2), "1\n\n2");
  EXPECT_EQ(format_fmt("(I2,:,' more')", 1), " 1");
  EXPECT_EQ(format_fmt("(T5,'FINAL VALUES',/)"), "    FINAL VALUES\n");
  EXPECT_EQ(format_fmt("(1X,'a',3HBcD)"), " aBcD");
  EXPECT_EQ(format_fmt("(I4)"), "");
  // Stops at the first data descriptor without an item; the text before it is written.
  EXPECT_EQ(format_fmt("(I4,' a=',I4,' b=',I4,' c=')", 1, 2), "   1 a=   2 b=");
  // Reversion: back to the last top-level group, on a new record.
  EXPECT_EQ(format_fmt("('>',2(I2,1X),'|')", 1, 2, 3, 4, 5), "> 1  2 |\n 3  4 |\n 5");
  EXPECT_EQ(format_fmt("(3I3)", 1, 2, 3, 4), "  1  2  3\n  4");
  // The banner: a line holding "1", then the title from column 5 and the date from column 105.
  std::string banner = format_fmt("('1',/,T5,A80,T105,2(I2,'/'),I4,5X,2(I2,':'),I2)",
                                  std::string(80, 'x'), 12, 31, 2024, 23, 5, 9);
  EXPECT_EQ(banner,
            "1\n    " + std::string(80, 'x') + std::string(20, ' ') + "12/31/2024     23: 5: 9");
}

TEST(FormatWrite, SlashThenRepeatedGroupOfTextItems) {
  std::vector<std::string> items;
  for (int k = 0; k < 60; ++k) items.push_back(std::string(1, char('A' + k % 26)) + "abc");
  std::string out;
  {
    FormatWrite w(out, "(/,1(T5,20A4))");
    for (const std::string& s : items) w << s;
    w.close();
  }
  std::vector<std::string> lines;
  size_t b = 0;
  for (size_t e; (e = out.find('\n', b)) != std::string::npos; b = e + 1)
    lines.push_back(out.substr(b, e - b));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "");
  for (int l = 1; l <= 3; ++l) {
    ASSERT_EQ(lines[l].size(), 84u);
    EXPECT_EQ(lines[l].substr(0, 4), "    ");
    for (int k = 0; k < 20; ++k) EXPECT_EQ(lines[l].substr(4 + 4 * k, 4), items[(l - 1) * 20 + k]);
  }
}

// Fw.d and Ew.d of single and double values against glibc's correctly rounded printf.
TEST(FormatWrite, AgreesWithCorrectlyRoundedPrintfOnRandomValues) {
  std::mt19937 gen(12345);
  std::uniform_real_distribution<double> mant(-1.0, 1.0);
  std::uniform_int_distribution<int> ex(-45, 45);
  std::uniform_int_distribution<int> dec(1, 9);
  char buf[128], fmt[32];
  for (int k = 0; k < 40000; ++k) {
    bool single = k % 2 == 0;
    double v = mant(gen) * std::pow(10.0, ex(gen) % 10);
    if (single) v = static_cast<float>(v);
    int d = dec(gen) - 1;
    std::snprintf(buf, sizeof buf, "%#12.*f", d, v);
    std::string f = buf;
    if (f.size() > 12) f = std::string(12, '*');
    std::snprintf(fmt, sizeof fmt, "(F12.%d)", d);
    ASSERT_EQ(single ? one(fmt, static_cast<float>(v)) : one(fmt, v), f) << v << " " << fmt;

    double y = mant(gen) * std::pow(10.0, ex(gen) % (single ? 39 : 46));
    if (single) y = static_cast<float>(y);
    if (y == 0 || (single && std::fabs(y) < 1.2e-38)) continue;
    d = dec(gen);
    std::snprintf(buf, sizeof buf, "%.*e", d - 1, std::fabs(y));
    // D.DDDe+XX -> 0.DDDD E+(XX+1)
    std::string digits(1, buf[0]);
    const char* p = buf + 1;
    if (*p == '.') digits.append(p + 1, d - 1), p += d;
    int e = std::atoi(p + 1) + 1;
    char want[64];
    std::snprintf(want, sizeof want, "%s0.%sE%c%02d", y < 0 ? "-" : "", digits.c_str(),
                  e < 0 ? '-' : '+', std::abs(e));
    std::string w = want;
    int width = d + 8;
    w = std::string(width - w.size(), ' ') + w;
    std::snprintf(fmt, sizeof fmt, "(E%d.%d)", width, d);
    ASSERT_EQ(single ? one(fmt, static_cast<float>(y)) : one(fmt, y), w) << y << " " << fmt;
  }
}

// Exact ties and rounding carries of single-precision values (the paths that round the exact
// product of the value and a power of ten).
TEST(FormatWrite, SinglePrecisionTiesAndCarries) {
  struct Case {
    const char* format;
    float value;
    const char* text;
  } cases[] = {
      {"(F6.2)", 0.125f, "  0.12"},
      {"(F6.2)", 0.375f, "  0.38"},
      {"(F6.1)", 0.25f, "   0.2"},
      {"(F6.0)", 2.5f, "    2."},
      {"(F6.0)", 3.5f, "    4."},
      {"(F6.3)", 9.9995f, "10.000"},  // 9.99950027..
      {"(F4.1)", -0.04f, "-0.0"},
      {"(F12.9)", 1e-10f, " 0.000000000"},
      {"(F4.3)", 0.5f, ".500"},  // no room for the 0 before the point
      {"(F4.2)", -0.5f, "-.50"},
      {"(F3.2)", -0.5f, "***"},
      {"(F1.0)", 0.4f, "."},
      {"(F2.0)", 0.0f, "0."},
      {"(F10.3)", -0.0f, "    -0.000"},
      {"(F10.3)", 0.0f, "     0.000"},
      {"(F10.3)", 1e-45f, "     0.000"},  // the least subnormal
      {"(F10.3)", -99999.9995f, "**********"},
      {"(F10.3)", 8589934592.0f, "**********"},  // 2^33
      {"(F9.4)", -0.00004f, "  -0.0000"},
      {"(F10.3)", -1234.5678f, " -1234.568"},
      {"(F10.3)", 999999.9999f, "**********"},  // rounds to 1000000.000
      {"(F10.3)", 0.0625f, "     0.062"},
      {"(F10.3)", -0.1875f, "    -0.188"},
      {"(F10.3)", 524287.0625f, "524287.062"},  // the largest ties of the field
      {"(F10.3)", 524287.9375f, "524287.938"},
      {"(E10.2)", 0.125f, "  0.12E+00"},
      {"(E10.4)", 1.5625f, "0.1562E+01"},
      {"(E10.4)", -1.6875f, "-.1688E+01"},
      {"(E12.4)", 0.0000152587890625f, "  0.1526E-04"},  // 2^-16 = 0.152587890625E-04
      {"(E10.5)", 2.0078125f, ".20078E+01"},
      {"(E10.2)", 0.375f, "  0.38E+00"},
      {"(E10.2)", 99.5f, "  0.10E+03"},
      {"(E10.1)", 9.5f, "   0.1E+02"},
      {"(E10.3)", 1e20f, " 0.100E+21"},
      {"(E10.3)", 1e-20f, " 0.100E-19"},
      {"(E10.3)", 1e21f, " 0.100E+22"},
      {"(E10.3)", 1.5e-38f, " 0.150E-37"},
      {"(E10.3)", 16777216.0f, " 0.168E+08"},
      {"(G10.3)", 999.5f, " 0.100E+04"},
      {"(G10.3)", 0.09995f, " 0.100    "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(one(c.format, c.value), c.text) << c.format << " " << c.value;
}

TEST(FormatWrite, WritesRecordsToUnits) {
  test::ScratchDir dir;
  units().open(26, "output.tst", FileMode::write);
  write_fmt(26, "(1X,I4,2X,I3,3X,3E11.3)", 1990, 5, 1.0f, 2.0f, -3.0f);
  {
    FormatWrite w(26, "(A,I2)");
    w << "n=" << 7;
    w.close();
    w.close();  // a second close writes nothing more
  }
  units().close(26);
  EXPECT_EQ(dir.read("output.tst"), " 1990    5     0.100E+01  0.200E+01 -0.300E+01\nn= 7\n");
}

// A statement's close raises the failure of its file; a statement left without its close
// (ended by its destructor) throws nothing: the failure is kept and raised by the next
// flush_all (and close_all), once, so that the run still ends with the one error.
TEST(FormatWrite, FailureOfTheFileIsRaisedByCloseOrKeptForTheFlush) {
  test::ScratchDir dir;
  std::filesystem::create_symlink("/dev/full", dir.path() / "full.out");
  const std::string why = "cannot write the file \"full.out\": No space left on device";
  const std::string block(70000, 'x');  // one record past a block: it reaches the file at once
  units().open(27, "full.out", FileMode::write);
  {
    FormatWrite w(27, "(A)");
    w << block;
    EXPECT_EQ(std::string(test::input_error_of([&] { w.close(); }).what()), why);
  }
  for (bool list : {false, true}) {
    units().open(27, "full.out", FileMode::write);
    EXPECT_NO_THROW({
      if (list) {
        ListWrite w(27);
        w << block;
      } else {
        FormatWrite w(27, "(A)");
        w << block;
      }
    });
    EXPECT_EQ(std::string(test::input_error_of([] { units().flush_all(); }).what()), why);
    EXPECT_NO_THROW(units().flush_all());  // raised once
    units().close(27);
  }
  units().open(27, "full.out", FileMode::write);
  {
    FormatWrite w(27, "(A)");
    w << block;
  }
  EXPECT_EQ(std::string(test::input_error_of([] { units().close_all(); }).what()), why);
  EXPECT_NO_THROW(units().close_all());
}

// Fixed-point fields of every width from 1 to 20 columns and 0 to 9 decimals (the narrow
// fields without room for the 0 before the point, for the sign, or for the number) against
// glibc's correctly rounded printf.
TEST(FormatWrite, FixedPointOfEveryWidthAgreesWithPrintf) {
  std::mt19937 gen(2024);
  std::uniform_real_distribution<double> mant(-1.0, 1.0);
  std::uniform_int_distribution<int> ex(-4, 9);
  char buf[128], fmt[32];
  for (int k = 0; k < 60000; ++k) {
    const float v = static_cast<float>(mant(gen) * std::pow(10.0, ex(gen)));
    const int w = 1 + k % 20, d = (k / 20) % 10;
    std::snprintf(buf, sizeof buf, "%#.*f", d, static_cast<double>(v));
    std::string f = buf;
    if (f.size() > static_cast<size_t>(w) && (f.rfind("0.", 0) == 0 || f.rfind("-0.", 0) == 0))
      f.erase(f[0] == '-' ? 1 : 0, 1);  // no room for the 0 before the point
    if (f.size() > static_cast<size_t>(w)) f = std::string(w, '*');
    f = std::string(w - f.size(), ' ') + f;
    std::snprintf(fmt, sizeof fmt, "(F%d.%d)", w, d);
    ASSERT_EQ(one(fmt, v), f) << v << " " << fmt;
  }
}

// The fields of the daily tables (F10.3, E12.4, E10.4, E10.5), item by item and as rows,
// against glibc's correctly rounded printf (asterisks where a value does not fit): the signed
// zeros, subnormals, every exact tie of the third decimal (odd sixteenths) near 0 and near the
// F field's limits, the floats around each power of ten and around each limit of the F field
// (999999.9995 and 99999.9995 with the sign), NaN, the infinities and an even spread over all
// bit patterns.
TEST(FormatWrite, TableFieldsAgreeWithPrintfOnADenseSample) {
  std::vector<float> values = {0.0f,
                               -0.0f,
                               std::numeric_limits<float>::denorm_min(),
                               -std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::min(),
                               -std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::max(),
                               -std::numeric_limits<float>::max(),
                               8589934592.0f,
                               -8589934592.0f};
  auto around = [&](float x, int n) {
    float up = x, down = x;
    for (int k = 0; k < n; ++k) {
      values.push_back(up);
      values.push_back(-up);
      values.push_back(down);
      values.push_back(-down);
      up = std::nextafter(up, std::numeric_limits<float>::infinity());
      down = std::nextafter(down, 0.0f);
    }
  };
  for (float p = 1e-5f; p < 2e9f; p *= 10.0f) around(p, 12);
  for (float limit :
       {0.0005f, 0.9995f, 999.9995f, 1000.0f, 9999.9995f, 99999.9995f, 999999.9995f, 1000000.0f})
    around(limit, 40);
  for (float base : {0.0f, 1000.0f, 99990.0f, 524000.0f, 999990.0f})
    for (int m = 0; m < 6000; ++m) {
      const float tie = base + static_cast<float>(2 * m + 1) / 16.0f;
      values.push_back(tie);
      values.push_back(-tie);
    }
  for (uint64_t b = 0; b < (uint64_t{1} << 32); b += 65521) {
    const uint32_t bits = static_cast<uint32_t>(b);
    float x;
    std::memcpy(&x, &bits, sizeof x);
    values.push_back(x);
  }
  values.push_back(std::numeric_limits<float>::quiet_NaN());
  values.push_back(std::numeric_limits<float>::infinity());
  values.push_back(-std::numeric_limits<float>::infinity());

  // Fw.3 and Ew.d as printf writes them: [-]0.ddddE+xx with the 0 left out when the field has
  // no room for it
  auto expected = [](float v, char kind, int w, int d) {
    std::string f;
    if (std::isnan(v)) {
      f = "NaN";
    } else if (std::isinf(v)) {
      f = v < 0 ? "-Infinity" : "Infinity";
    } else if (kind == 'F') {
      char buf[128];
      std::snprintf(buf, sizeof buf, "%.*f", d, static_cast<double>(v));
      f = buf;
    } else {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.*e", d - 1, std::fabs(static_cast<double>(v)));
      std::string digits(1, buf[0]);
      digits.append(buf + 2, d - 1);
      const int e = v == 0 ? 0 : std::atoi(std::strchr(buf, 'e') + 1) + 1;
      char exp[16];
      std::snprintf(exp, sizeof exp, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
      f = std::string(std::signbit(v) ? "-" : "") + "0." + digits + exp;
      if (static_cast<int>(f.size()) > w) f.erase(std::signbit(v) ? 1 : 0, 1);
    }
    if (static_cast<int>(f.size()) > w) return std::string(w, '*');
    return std::string(w - f.size(), ' ') + f;
  };
  struct Field {
    char kind;
    int w, d;
  } fields[] = {{'F', 10, 3}, {'E', 12, 4}, {'E', 10, 4}, {'E', 10, 5}};
  for (const Field& f : fields) {
    char one_field[16], row[16];
    std::snprintf(one_field, sizeof one_field, "(%c%d.%d)", f.kind, f.w, f.d);
    std::snprintf(row, sizeof row, "(68%c%d.%d)", f.kind, f.w, f.d);
    std::string want;
    for (float v : values) {
      const std::string text = expected(v, f.kind, f.w, f.d);
      ASSERT_EQ(one(one_field, v), text) << v << " " << one_field;
      want += text;
    }
    // the rows of a table line: 68 values to a record, the last record short
    std::string rows;
    {
      FormatWrite w(rows, row);
      w.reals(values.data(), values.size());
      w.close();
    }
    std::string lines;
    for (size_t k = 0; k < values.size(); k += 68)
      lines += want.substr(f.w * k, f.w * std::min<size_t>(68, values.size() - k)) + "\n";
    EXPECT_EQ(rows, lines) << row;
  }
}

// Fields written over the middle of a record (after T or TL) leave the columns after them as
// they were; fields at the end of a record leave nothing past their last column.
TEST(FormatWrite, FieldsOverTheMiddleOfARecord) {
  EXPECT_EQ(format_fmt("(T15,F6.2,T1,F6.2,E10.3)", 1.5f, -2.25f, 3.0f), " -2.25 0.300E+011.50");
  EXPECT_EQ(format_fmt("(T30,F10.3,T1,3F10.3,T5,E10.4)", 7.0f, 1.0f, -22.5f, 0.0005f, 12345.0f),
            "    0.1234E+0522.500     0.001    7.000");
  EXPECT_EQ(format_fmt("(F10.3,TL4,I1,F4.1)", 1.0f, 7, 2.5f), "     17 2.5");
  EXPECT_EQ(format_fmt("(F10.3,2X)", 1.0f), "     1.000");
}

// A row of reals handed over at once is written exactly as item after item: runs of one
// descriptor, a run cut by the end of the row or by another descriptor, reversion onto new
// records, ":" and values that print as asterisks, NaN or a signed zero.
TEST(FormatWrite, RealsWriteWhatItemAfterItemWrites) {
  const std::vector<float> values = {
      1.5f,     -0.0f,     0.0005f, 1e30f, -22.75f,
      0.125f,   99999.9f,  1e-7f,   -1e6f, std::numeric_limits<float>::quiet_NaN(),
      123.456f, 0.0f,      -0.5f,   7e5f,  3.25f,
      -1e-30f,  4096.125f, 2.5f};
  const char* formats[] = {"(20F10.3,20E12.4)",
                           "(3F10.3,E10.4,2(F8.2,G10.3))",
                           "(5F10.3,:,' end')",
                           "(2F6.1)",
                           "(1X,'v',4F9.4,/,E11.3)",
                           "(F10.3,3E10.4,F4.1)",
                           "(T31,3F10.3,T3,2E12.4,TL5,4F10.3,5X,3E12.4)"};
  for (const char* format : formats) {
    for (size_t n : {size_t{1}, size_t{5}, values.size()}) {
      std::string one_by_one, at_once, in_pieces;
      {
        FormatWrite w(one_by_one, format);
        for (size_t k = 0; k < n; ++k) w << values[k];
        w.close();
      }
      {
        FormatWrite w(at_once, format);
        w.reals(values.data(), n);
        w.close();
      }
      {
        FormatWrite w(in_pieces, format);
        for (size_t k = 0; k < n; k += 2) w.reals(values.data() + k, std::min<size_t>(2, n - k));
        w.close();
      }
      EXPECT_EQ(at_once, one_by_one) << format << " " << n;
      EXPECT_EQ(in_pieces, one_by_one) << format << " " << n;
    }
  }
  // one value the fixed-point composer does not take (too large, infinite or NaN) at each
  // place of runs of 1 to 13 values
  for (float odd : {8589934592.0f, -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
    for (size_t n = 1; n <= 13; ++n) {
      for (size_t at = 0; at < n; ++at) {
        std::vector<float> row(n, 2.5f);
        row[at] = odd;
        std::string one_by_one, at_once;
        {
          FormatWrite w(one_by_one, "(13F10.3)");
          for (float x : row) w << x;
          w.close();
        }
        {
          FormatWrite w(at_once, "(13F10.3)");
          w.reals(row.data(), n);
          w.close();
        }
        EXPECT_EQ(at_once, one_by_one) << odd << " at " << at << " of " << n;
        EXPECT_NE(at_once.find(odd > 1e9f        ? "**********"
                               : std::isnan(odd) ? "NaN"
                                                 : "-Infinity"),
                  std::string::npos);
      }
    }
  }
  const float one = 1.0f;
  EXPECT_THROW(
      {
        std::string out;
        FormatWrite w(out, "(I4)");
        w.reals(&one, 1);
      },
      InputError);
}

// Runs of F10.3 fields at the end of a record are composed four at a time; each value must
// come out as the same value written alone does and as printf writes it. Every value of
// interest at each place of the groups of four, among zeros and among other values: the
// signed zeros, subnormals, ties of the third decimal, the limits of the integer part composed
// from one entry (999.9995), the largest values that fit (999999.9995, and 99999.9995 when
// negative) and the first that do not, the 32-bit limit of the rounded value (2^31 / 1000),
// the largest value composed in integer arithmetic (below 2^33) and the first beyond it, NaN
// and the infinities; also runs broken by the E10.4 and E10.5 fields of the daily tables.
TEST(FormatWrite, RunsOfFixedPointFieldsAgreeWithFieldByField) {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> odd = {0.0f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            0.0625f,
                            -0.0625f,
                            1.0625f,
                            2.5f,
                            -7.3125f,
                            123.456f,
                            2147483.5f,
                            -2147483.5f,
                            std::numeric_limits<float>::quiet_NaN(),
                            inf,
                            -inf};
  for (float limit : {0.0005f, 999.9995f, 1000.0f, 99999.9995f, 999999.9995f, 1000000.0f,
                      2147483.647f, 8589934592.0f}) {
    float up = limit, down = limit;
    for (int k = 0; k < 3; ++k) {
      odd.insert(odd.end(), {up, -up, down, -down});
      up = std::nextafter(up, inf);
      down = std::nextafter(down, 0.0f);
    }
  }
  auto printf_f10p3 = [](float v) {
    if (std::isnan(v)) return std::string("       NaN");
    if (std::isinf(v)) return std::string(v < 0 ? " -Infinity" : "  Infinity");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%10.3f", static_cast<double>(v));
    return std::strlen(buf) > 10 ? std::string(10, '*') : std::string(buf);
  };
  const char* formats[] = {"(68F10.3)", "(I4,(13F10.3))", "(8F10.3,E10.4,13F10.3,E10.5,5F10.3)"};
  for (const char* format : formats) {
    for (float fill : {0.0f, 31.25f}) {
      for (size_t n :
           {size_t{1}, size_t{3}, size_t{4}, size_t{5}, size_t{8}, size_t{9}, size_t{27}}) {
        for (size_t at = 0; at < std::min<size_t>(n, 9); ++at) {
          for (float x : odd) {
            std::vector<float> row(n, fill);
            row[at] = x;
            std::string one_by_one, at_once;
            {
              FormatWrite w(one_by_one, format);
              if (format[1] == 'I') w << 7;
              for (float y : row) w << y;
              w.close();
            }
            {
              FormatWrite w(at_once, format);
              if (format[1] == 'I') w << 7;
              w.reals(row.data(), row.size());
              w.close();
            }
            ASSERT_EQ(at_once, one_by_one) << format << " " << x << " at " << at << " of " << n;
            if (format[1] == '6') {
              std::string want;
              for (float y : row) want += printf_f10p3(y);
              ASSERT_EQ(at_once, want + "\n") << x << " at " << at << " of " << n;
            }
          }
        }
      }
    }
  }
}

// The leading columns of a line kept per slot with the unit give, line after line, what the
// items written one by one give: the first line of a slot, the same items again (from what the
// unit keeps), changed items, two formats taking turns on one slot, and the cases that are
// never kept (a record written within the items, a reversion, a text too long, a slot outside
// 1..slots, a call after other items).
TEST(FormatWrite, LeadingColumnsKeptPerSlotWriteWhatTheItemsWrite) {
  struct Line {
    const char* format;
    std::string_view text;
    std::vector<int32_t> ints;
    int32_t slot;
    std::vector<int32_t> after = {};  // integers written after the leading items
  };
  const char* hru = "(A4,I4,1X,I8,1X,I4,1X,I4,1X,I4,E10.5,4F10.3)";
  const char* hru_aa = "(A4,I4,1X,I8,1X,I4,1X,I4,1X,F4.1,E10.5,4F10.3)";
  const std::vector<Line> lines = {
      {hru, "PAST", {1, 0, 1, 1}, 1},
      {hru, "PAST", {1, 0, 1, 1}, 1},  // the same again
      {hru, "CORN", {1, 0, 1, 1}, 1},  // another crop
      {hru, "CORN", {1, 0, 1, 2}, 1},  // another schedule
      {hru, "CORN", {1, 0, 1, 2}, 1},
      {hru_aa, "CORN", {1, 0, 1, 2}, 1},  // another format on the same slot
      {hru, "CORN", {1, 0, 1, 2}, 1},
      {hru, "WATR", {2, 123456789, 12, 3}, 2},
      {hru, "WATR", {2, 123456789, 12, 3}, 2},
      {hru, "PAS", {10000, -5, 99999, -1}, 3},  // a short text, asterisks, a sign
      {hru, "PAS", {10000, -5, 99999, -1}, 3},
      {hru, "", {0, 0, 0, 0}, 3},
      {hru, "", {0, 0, 0, 0}, 3},
      {"(A6,T12,I3,TL6,I2,I4)", "AB", {7, 8, 9}, 4},  // back over columns written
      {"(A6,T12,I3,TL6,I2,I4)", "AB", {7, 8, 9}, 4},
      {"(A6,T12,I3,TL6,I2,I4)", "AB", {7, 8}, 4, {9}},  // ending before the record's end
      {"(A6,T12,I3,TL6,I2,I4)", "AB", {7, 8}, 4, {9}},
      {"(A,1X,I3)", "pln", {5}, 4},
      {"(A,1X,I3)", "pln", {5}, 4},
      {"(A4,5I3)", "AB", {1, 2, 3, 4, 5}, 8},  // more items than are kept
      {"(A4,5I3)", "AB", {1, 2, 3, 4, 5}, 8},
      {"(A4,2I3,I5)", "AB", {1, 2}, 7, {3}},  // the same items in two layouts on one slot
      {"(A4,I3,I4,I5)", "AB", {1, 2}, 7, {3}},
      {"(A4,2I3,I5)", "AB", {1, 2}, 7, {3}},
      {"(A4/I4,I3)", "ABCD", {1, 2}, 5},  // a record within the items
      {"(A4/I4,I3)", "ABCD", {1, 2}, 5},
      {"(A2,I3,(I4))", "AB", {1, 2, 3}, 5},  // reversion within the items
      {"(A2,I3,(I4))", "AB", {1, 2, 3}, 5},
      {hru, "TOO LONG TEXT", {1, 2, 3, 4}, 6},
      {hru, "TOO LONG TEXT", {1, 2, 3, 4}, 6},
      {hru, "PAST", {1, 2, 3, 4}, 0},  // outside 1..slots
      {hru, "PAST", {1, 2, 3, 4}, 9},
      {hru, "PAST", {1, 2, 3, 4}, 9},
  };
  const float area = 1.48734f;
  const float values[4] = {0.0f, 0.572f, -3.5f, 1e9f};
  test::ScratchDir dir;
  units().open(26, "output.tst", FileMode::write);
  std::string expected;
  for (const Line& l : lines) {
    // the items after the leading ones: the day (or the years), the area, the values
    auto rest = [&](FormatWrite& w) {
      for (int32_t v : l.after) w << v;
      if (l.format == hru_aa) w << 2.5f;
      if (l.format == hru) w << 183;
      if (l.format == hru || l.format == hru_aa) {
        w << area;
        w.reals(values, 4);
      }
      w.close();
    };
    {
      FormatWrite w(expected, l.format);
      w << l.text;
      for (int32_t v : l.ints) w << v;
      rest(w);
    }
    {
      FormatWrite w(26, l.format);
      w.leading(l.slot, 8, l.text, l.ints.data(), l.ints.size());
      rest(w);
    }
  }
  {
    // after other items: written as they stand
    const int32_t v[1] = {42};
    FormatWrite w(26, "(I3,A4,I3)");
    w << 7;
    w.leading(1, 8, "XY", v, 1);
    w.close();
    FormatWrite e(expected, "(I3,A4,I3)");
    e << 7 << "XY" << 42;
    e.close();
  }
  units().close(26);
  EXPECT_EQ(dir.read("output.tst"), expected);
}

// A format held in a buffer that is reused for another format is read again.
TEST(FormatWrite, FormatTextReusedInOneBuffer) {
  std::string format = "(I3)";
  EXPECT_EQ(format_fmt(format, 1), "  1");
  format[2] = '5';
  EXPECT_EQ(format_fmt(format, 1), "    1");
}

TEST(FormatWrite, FaultsOfTheCallerAreReported) {
  EXPECT_THROW(format_fmt("(I4)", 1.5f), InputError);
  EXPECT_THROW(format_fmt("(F4.1)", "text"), InputError);
  EXPECT_THROW(format_fmt("(A4)", 2), InputError);
  EXPECT_THROW(format_fmt("('no field')", 2), InputError);  // would loop for ever
  EXPECT_THROW(format_fmt("(I4,Z4)", 2), InputError);
  EXPECT_THROW(format_fmt("I4", 2), InputError);
  EXPECT_THROW(format_fmt("(I4,(I2)", 2), InputError);
}

TEST(ListWrite, OneLeadingBlankAndItemsSeparatedByBlanks) {
  std::string out;
  {
    ListWrite w(out);
    w << "Executing year" << 1990 << 0.1f << 1500.0f << 2.5 << 1e20f;
    w.close();
  }
  {
    ListWrite w(out);
    w.close();
  }
  EXPECT_EQ(out, " Executing year 1990 0.1 1500 2.5 1e+20\n\n");
  test::ScratchDir dir;
  units().open(6, "msg.txt", FileMode::write);
  {
    ListWrite w(6);
    w << -3;
    w.close();
  }
  units().close(6);
  EXPECT_EQ(dir.read("msg.txt"), " -3\n");
}

}  // namespace
}  // namespace kavo
