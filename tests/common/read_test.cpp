/*
 * Checks how list-directed and fixed-column reads turn text records into numbers and words, and
 * what they do when the text is bad or runs out. Most tests write a small file, open it on unit 1,
 * read through it and compare the values, then the record the unit stands at or the error message.
 * Others hand a record straight to a reader, or a single field to the number parser, with no file
 * involved. Position on the unit carries over from one read to the next inside a test, so the
 * order of the reads is part of what is tested. Targets often start at a marker such as -1 or -99,
 * which shows whether a read stored anything.
 */
#include "common/read.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "common/error.h"
#include "common/units.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::ScratchDir;

// Opens `text` as file "in.txt" on unit 1.
struct Input {
  // A member rather than a local of the constructor, so that the folder lasts as long as the test
  // reads from unit 1.
  ScratchDir dir;
  explicit Input(std::string_view text) {
    dir.write("in.txt", text);
    units().open(1, "in.txt");
  }
  // Takes the next record directly from the unit table, which shows where the preceding formatted
  // read left the unit. The end of the file gets a text of its own because an empty string is also
  // a valid record.
  std::string next() {
    std::string s;
    if (!units().read_line(1, s)) return "<eof>";
    return s;
  }
};

// Runs f and returns the message of the InputError it raises. A call that raises nothing gives a
// text that matches no expected message, so the comparison fails; an exception of another type
// passes through to the test framework.
std::string error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const InputError& e) {
    return e.what();
  }
  return "<no error>";
}

// ---------------------------------------------------------------------------------------------
// Free format

TEST(FreeRead, GoesOnToFollowingRecordsAndIgnoresTheRestOfTheLast) {
  // The first record supplies two values, so the read moves to the second for c. The word "label"
  // is dropped with the record it stands on, and the unit is left at "next".
  Input in("1, 2\n3 label\nnext\n");
  float a = 0, b = 0, c = 0;
  EXPECT_TRUE(read_free(1, ReadMode::mandatory, a, b, c));
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 2.0f);
  EXPECT_EQ(c, 3.0f);
  EXPECT_EQ(in.next(), "next");
}

TEST(FreeRead, EachReadStartsOnANewRecordAndEmptyRecordsArePassedOver) {
  // The first read takes 10 and gives up 20 and 30 with their record. The second then passes over
  // the empty, blank and tab-only records before it finds 5.5.
  Input in("10 20 30\n\n   \n\t\n5.5 | label\n7\n");
  int32_t k = 0;
  float x = 0;
  read_free(1, ReadMode::mandatory, k);
  read_free(1, ReadMode::mandatory, x);
  EXPECT_EQ(k, 10);
  EXPECT_EQ(x, 5.5f);
  read_free(1, ReadMode::mandatory, k);
  EXPECT_EQ(k, 7);
}

TEST(FreeRead, SlashEndsTheReadAndLeavesTheRestUnchanged) {
  Input in("4 / 5 6\n8\n");
  float a = -1, b = -1, c = -1;
  // A slash counts as a normal end, so the result is true although b and c got nothing, and no
  // further record is fetched for them.
  EXPECT_TRUE(read_free(1, ReadMode::mandatory, a, b, c));
  EXPECT_EQ(a, 4.0f);
  EXPECT_EQ(b, -1.0f);
  EXPECT_EQ(c, -1.0f);
  EXPECT_EQ(in.next(), "8");
}

TEST(FreeRead, RepeatCountsAndNullValues) {
  // Each read below uses up one record of this text, except the last, which runs over two. Adding
  // or removing a read shifts all those after it.
  Input in("3*0.5 2\n1,,3\n,2\n2*,9\n1 2,\n,4\n");
  float v[4] = {-1, -1, -1, -1};
  read_free(1, ReadMode::mandatory, v[0], v[1], v[2], v[3]);
  EXPECT_EQ(v[0], 0.5f);
  EXPECT_EQ(v[1], 0.5f);
  EXPECT_EQ(v[2], 0.5f);
  EXPECT_EQ(v[3], 2.0f);
  // The marker -1 occurs nowhere in the input, so finding it after a read means the value was null
  // and the variable was left alone.
  int32_t a = -1, b = -1, c = -1;
  read_free(1, ReadMode::mandatory, a, b, c);  // "1,,3": the middle one is null
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(c, 3);
  a = b = c = -1;
  read_free(1, ReadMode::mandatory, a, b);  // ",2": a leading comma gives a null first value
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, 2);
  a = b = c = -1;
  read_free(1, ReadMode::mandatory, a, b, c);  // "2*,9": two nulls
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(c, 9);
  // A comma ending a record separates the value before it from the next record's value.
  a = b = c = -1;
  read_free(1, ReadMode::mandatory, a, b, c);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, -1);  // the ",4" record: its leading comma follows "2," -> null, then 4 unread
}

TEST(FreeRead, NumberForms) {
  // Among the less obvious forms, "1.5+3" has an exponent without a letter and means 1.5E3, and
  // "1.0e-400" is too small for a double yet reads as 0 instead of being refused.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12", 12},        {"-3.25", -3.25},   {"+.5", 0.5}, {"7.", 7},          {"1.5E3", 1500},
      {"2.5d-2", 0.025}, {"1e+2", 100},      {"0.000", 0}, {"-0.5E-1", -0.05}, {"1.5+3", 1500},
      {"1.0e-400", 0},   {"00012.50", 12.5}, {"0.", 0},    {"-00.", 0},        {"000.E3", 0},
  };
  for (const Case& c : cases) {
    FreeRead r(c.text, "t.dat", 1, ReadMode::mandatory);
    double d = -99;
    r >> d;
    EXPECT_DOUBLE_EQ(d, c.value) << c.text;
    FreeRead rf(c.text, "t.dat", 1, ReadMode::mandatory);
    float f = -99;
    rf >> f;
    EXPECT_FLOAT_EQ(f, static_cast<float>(c.value)) << c.text;
  }
  // Correct rounding straight to single precision.
  float f = 0;
  FreeRead("0.1", "t", 1, ReadMode::mandatory) >> f;
  EXPECT_EQ(f, 0.1f);
  // 16777217 is 2^24 + 1, halfway between the neighbouring floats 16777216 and 16777218; the tie
  // goes to the even one, 16777216.
  FreeRead("16777217", "t", 1, ReadMode::mandatory) >> f;
  EXPECT_EQ(f, 16777216.0f);
}

TEST(FreeRead, BadValuesNameTheFileLineAndText) {
  struct Case {
    const char* text;
    // Selects an int32_t target instead of a float. The range limits follow from the target:
    // 99999999999 does not fit 32 bits, and 1e99 would fit a double but not a float.
    bool integer;
    const char* message;
  } cases[] = {
      {"\n\nabc", true, "in.txt: line 3: expected an integer, found \"abc\""},
      {"2.5", true, "in.txt: line 1: expected an integer, found \"2.5\""},
      {"1e3", true, "in.txt: line 1: expected an integer, found \"1e3\""},
      {"99999999999", true, "in.txt: line 1: expected an integer, found \"99999999999\""},
      {"1.2.3", false, "in.txt: line 1: expected a real number, found \"1.2.3\""},
      {"nan", false, "in.txt: line 1: expected a real number, found \"nan\""},
      {"inf", false, "in.txt: line 1: expected a real number, found \"inf\""},
      {"1e99", false, "in.txt: line 1: expected a real number, found \"1e99\""},
      {"e5", false, "in.txt: line 1: expected a real number, found \"e5\""},
      {"1.5e", false, "in.txt: line 1: expected a real number, found \"1.5e\""},
      {"0*4", false, "in.txt: line 1: expected a repeat count, found \"0*4\""},
      {"", false, "in.txt: line 1: expected a real number, found end of file"},
      {"1\n2\n", false, "in.txt: line 3: expected a real number, found end of file"},
  };
  for (const Case& c : cases) {
    Input in(c.text);
    std::string msg = error_of([&] {
      int32_t k = 0;
      float x = 0, y = 0;
      if (c.integer) {
        read_free(1, ReadMode::mandatory, k);
      } else if (std::string_view(c.text) == "1\n2\n") {
        read_free(1, ReadMode::mandatory, x);
        read_free(1, ReadMode::mandatory, x, y);
      } else {
        read_free(1, ReadMode::mandatory, x);
      }
    });
    EXPECT_EQ(msg, c.message) << c.text;
  }
}

TEST(FreeRead, OptionalAndTolerantEndsOfFile) {
  Input in("1 2\n");
  float a = -1, b = -1, c = -1, d = -1;
  FreeRead r(1, ReadMode::optional);
  // The file ends while c is wanted. The values already stored stay, the reader turns not ok, and
  // the later >> for d does nothing instead of raising.
  r >> a >> b >> c >> d;
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 2.0f);
  EXPECT_EQ(c, -1.0f);
  EXPECT_EQ(d, -1.0f);
  // The next optional read at end of file changes nothing.
  EXPECT_FALSE(read_free(1, ReadMode::tolerant, a));
  EXPECT_EQ(a, 1.0f);
}

TEST(FreeRead, OptionalRaisesOnABadValueTolerantKeepsThePreviousValue) {
  Input in("x\nbad 7\n");
  float a = 3;
  EXPECT_THROW(read_free(1, ReadMode::optional, a), InputError);
  int32_t k = 3, m = 0;
  // The warning goes to stderr, so capturing has to begin before the read and is ended by
  // GetCapturedStderr after it.
  testing::internal::CaptureStderr();
  // A bad value does not make a tolerant read fail: the word "bad" is passed over as a whole and m
  // still gets the 7 behind it.
  EXPECT_TRUE(read_free(1, ReadMode::tolerant, k, m));
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "kavo: warning: in.txt: line 2: \"bad\" is not an integer: the value is left as it was\n");
  EXPECT_EQ(k, 3);
  EXPECT_EQ(m, 7);
}

TEST(FreeRead, TextIsOneBlankDelimitedWord) {
  // A slash inside a word belongs to it, while a comma ends it, so the second record gives
  // "out/put" and 12. A slash where a value should begin ends the read, so the third record leaves
  // name as it was.
  Input in("  basins.bsn   | basin file\nout/put,12\n/ x\n");
  std::string name = "old";
  read_free(1, ReadMode::mandatory, name);
  EXPECT_EQ(name, "basins.bsn");
  int32_t k = 0;
  read_free(1, ReadMode::mandatory, name, k);
  EXPECT_EQ(name, "out/put");
  EXPECT_EQ(k, 12);
  read_free(1, ReadMode::mandatory, name);
  EXPECT_EQ(name, "out/put");
}

TEST(FreeRead, GivenRecordEndsAtItsEnd) {
  float a = 0, b = -1;
  // A reader built on a given text has no following record to go on to, so b finds nothing. The
  // file name and line number passed in serve the messages.
  FreeRead r("  5.0", "file.cio", 8, ReadMode::optional);
  r >> a >> b;
  EXPECT_EQ(a, 5.0f);
  EXPECT_EQ(b, -1.0f);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(error_of([] {
              int32_t k;
              FreeRead("abc", "file.cio", 8, ReadMode::mandatory) >> k;
            }),
            "file.cio: line 8: expected an integer, found \"abc\"");
  EXPECT_EQ(error_of([] {
              int32_t k;
              // The same shortage as above, but mandatory: the second >> raises, and the message
              // says "end of line" where a read from a unit says "end of file".
              FreeRead("1", "file.cio", 8, ReadMode::mandatory) >> k >> k;
            }),
            "file.cio: line 8: expected an integer, found end of line");
}

// ---------------------------------------------------------------------------------------------
// Fixed columns

TEST(FixedRead, FieldWidthsImpliedDecimalsBlanksAndShortRecords) {
  // Without a written point the last d digits of the field are decimals, even before an exponent:
  // "15E1" under F8.2 is 0.15E1 = 1.5. A written point overrides d. Blanks are ignored, so " 1 2
  // 5" under F6.3 is 125 / 1000 = 0.125, and a record shorter than its field counts as filled up
  // with blanks.
  struct Case {
    const char* format;
    const char* record;
    double value;
  } cases[] = {
      {"(F6.1)", "   125", 12.5},       {"(F6.1)", "  12.5", 12.5},
      {"(F6.1)", "      ", 0},          {"(F6.1)", "", 0},
      {"(F6.3)", " 1 2 5", 0.125},      {"(F6.2)", "-125", -1.25},
      {"(F8.2)", "  1.5E2", 150},       {"(F8.2)", "   15E1", 1.5},
      {"(E10.3)", "  1234E-1", 0.1234}, {"(D10.1)", "   2.5D+01", 25},
      {"(3X,F5.1)", "abc 12.3", 12.3},  {"(T4,F3.0)", "xxx123", 123},
      {"(2X,TL1,F3.0)", " 45", 45},     {"(F5.1)", "12", 1.2},
      {"(F3.0)", "12345", 123},         {"(F4.1)", "  0.", 0},
  };
  for (const Case& c : cases) {
    double v = -99;
    FixedRead r(c.record, c.format, "t", 1, ReadMode::mandatory);
    r >> v;
    EXPECT_DOUBLE_EQ(v, c.value) << c.format << " \"" << c.record << "\"";
  }
  int32_t k = -1;
  // I5 covers the columns "  1 2", which read as 12 with the inner blank ignored; the x lies
  // outside the field and is never looked at.
  FixedRead("  1 2 x", "(I5)", "t", 1, ReadMode::mandatory) >> k;
  EXPECT_EQ(k, 12);
  FixedRead("    ", "(I4)", "t", 1, ReadMode::mandatory) >> k;
  EXPECT_EQ(k, 0);
  FixedRead("  -7", "(I4)", "t", 1, ReadMode::mandatory) >> k;
  EXPECT_EQ(k, -7);
}

// A real field reads as the correctly rounded value of its decimal text, in single and double
// precision: 1 to 20 digits, with and without a point and a sign, 0 to 5 implied decimals.
TEST(FixedRead, RealsAreTheCorrectlyRoundedDecimalValue) {
  // The fixed seed gives the same fields on every run, so a failure can be repeated.
  std::mt19937 g(7);
  for (int i = 0; i < 20000; ++i) {
    // Up to 20 digits, which can exceed both a 64-bit integer and the digits a double can hold, so
    // rounding is really put to work.
    std::string digits(1 + g() % 20, '0');
    for (char& c : digits) c = static_cast<char>('0' + g() % 10);
    const int n = static_cast<int>(digits.size());
    // About a third of the fields get no point (-1). The others get one at 0 to n inclusive, so
    // forms like ".123" and "123." occur too.
    const int point = g() % 3 == 0 ? -1 : static_cast<int>(g() % (digits.size() + 1));
    const int implied = static_cast<int>(g() % 6);
    const std::string sign = g() % 2 ? "-" : "";
    const std::string field =
        sign + (point < 0 ? digits : digits.substr(0, point) + "." + digits.substr(point));
    // the same value in exponent form, converted by the C library
    const int decimals = point < 0 ? implied : n - point;
    const std::string plain = sign + digits + "e" + std::to_string(-decimals);
    float f = -99;
    ASSERT_TRUE(read_number_field(field, implied, f)) << field;
    // Compared exactly, not within a tolerance, because a result one unit off in the last place is
    // already wrongly rounded.
    EXPECT_EQ(f, std::strtof(plain.c_str(), nullptr)) << field << " " << implied;
    double d = -99;
    ASSERT_TRUE(read_number_field(field, implied, d)) << field;
    EXPECT_EQ(d, std::strtod(plain.c_str(), nullptr)) << field << " " << implied;
  }
}

// Fields as measured files write them, right-aligned with leading blanks ("  0.0", " 12.5",
// "  125"), and the same digits with blanks or a sign elsewhere: the correctly rounded value
// of the digits, blanks anywhere ignored.
TEST(FixedRead, RightAlignedFieldsAreTheCorrectlyRoundedValue) {
  std::mt19937 g(11);
  for (int i = 0; i < 20000; ++i) {
    std::string digits(1 + g() % 11, '0');
    for (char& c : digits) c = static_cast<char>('0' + g() % 10);
    const int n = static_cast<int>(digits.size());
    const int point = g() % 3 == 0 ? -1 : static_cast<int>(g() % (digits.size() + 1));
    const int implied = static_cast<int>(g() % 4);
    const std::string number =
        point < 0 ? digits : digits.substr(0, point) + "." + digits.substr(point);
    const int decimals = point < 0 ? implied : n - point;
    const std::string plain = digits + "e" + std::to_string(-decimals);
    const float want_f = std::strtof(plain.c_str(), nullptr);
    const double want_d = std::strtod(plain.c_str(), nullptr);
    const std::string lead(g() % 5, ' ');
    // The cut can fall at either end of the number as well as inside it, so the extra blank may
    // come before, within or after the digits and the point.
    const size_t cut = g() % (number.size() + 1);
    const std::string fields[] = {lead + number, lead + number + " ",
                                  lead + number.substr(0, cut) + " " + number.substr(cut)};
    for (const std::string& field : fields) {
      float f = -99;
      ASSERT_TRUE(read_number_field(field, implied, f)) << "[" << field << "]";
      EXPECT_EQ(f, want_f) << "[" << field << "] " << implied;
      double d = -99;
      ASSERT_TRUE(read_number_field(field, implied, d)) << "[" << field << "]";
      EXPECT_EQ(d, want_d) << "[" << field << "] " << implied;
      float neg = 99;
      ASSERT_TRUE(read_number_field(lead + "-" + number, implied, neg)) << field;
      EXPECT_EQ(neg, -want_f) << "[" << field << "]";
    }
  }
  // not numbers, with and without leading blanks
  for (const char* bad : {"  1.2.3", "   .", "  1a", " 12-", "  +", "  1.5x"}) {
    float f = -99;
    EXPECT_FALSE(read_number_field(bad, 1, f)) << bad;
    // A refused field must leave the target untouched; tolerant reads promise that the value is
    // left as it was.
    EXPECT_EQ(f, -99.0f) << bad;
  }
  float z = -99;
  ASSERT_TRUE(read_number_field("  0.0", 1, z));
  // The sign bit is checked because -0.0 == 0.0 holds, so an equality test would let a negative
  // zero through.
  EXPECT_FALSE(std::signbit(z));
  ASSERT_TRUE(read_number_field("     ", 1, z));
  EXPECT_EQ(z, 0.0f);
}

TEST(FixedRead, WeatherRecordWithRepeatCount) {
  Input in("1990  1 12.5 -3.0  0.0\n1990  2  125\n");
  int32_t yr = 0, day = 0;
  float v[3] = {-1, -1, -1};
  {
    // The repeat count 300 is an upper limit: fields are used as values are asked for, so three
    // are enough, and the next reader begins on the following record.
    FixedRead r(1, "(I4,I3,300F5.1)", ReadMode::mandatory);
    r >> yr >> day >> v[0] >> v[1] >> v[2];
  }
  EXPECT_EQ(yr, 1990);
  EXPECT_EQ(day, 1);
  EXPECT_FLOAT_EQ(v[0], 12.5f);
  EXPECT_FLOAT_EQ(v[1], -3.0f);
  EXPECT_FLOAT_EQ(v[2], 0.0f);
  {
    FixedRead r(1, "(I4,I3,300F5.1)", ReadMode::mandatory);
    // Columns 8 to 12 hold "  125", which has no point, so F5.1 makes it 12.5.
    r >> yr >> day >> v[0] >> v[1];
  }
  EXPECT_EQ(day, 2);
  EXPECT_FLOAT_EQ(v[0], 12.5f);
  EXPECT_FLOAT_EQ(v[1], 0.0f);  // past the end of the record: blank
}

TEST(FixedRead, FewerFieldsThanValuesGoOnToTheNextRecords) {
  Input in("   1   2\n   3   4\n   5\nrest\n");
  int32_t v[5] = {};
  {
    // The format has two fields for five values. Each time it runs out, it starts over on a new
    // record, so the values come from three records as 1 2, 3 4 and 5.
    FixedRead r(1, "(2I4)", ReadMode::mandatory);
    for (int32_t& x : v) r >> x;
  }
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[4], 5);
  EXPECT_EQ(in.next(), "rest");
}

TEST(FixedRead, ReversionGoesBackToTheLastGroup) {
  Input in("hd  1.0  2.0\n  3.0  4.0\n  5.0\n");
  std::string head;
  float v[5] = {};
  {
    // When the format runs out after 2.0, it resumes at the group 2(F5.1) and not at A2. The
    // second record is therefore read as numbers from its first column, giving 3.0 and 4.0.
    FixedRead r(1, "(A2,2(F5.1))", ReadMode::mandatory);
    r >> head;
    for (float& x : v) r >> x;
  }
  EXPECT_EQ(head, "hd");
  EXPECT_FLOAT_EQ(v[2], 3.0f);
  EXPECT_FLOAT_EQ(v[4], 5.0f);
}

TEST(FixedRead, SlashTextAndGroups) {
  Input in("title line\n   1   2 name1   3\nafter\n");
  std::string t, name;
  int32_t a = 0, b = 0, c = 0;
  {
    // A5 takes "title", and the slash drops the rest of that record and goes to the next. There
    // the fields are columns 1 to 4, 5 to 8, 10 to 14 and 15 to 18, column 9 being skipped by 1X.
    FixedRead r(1, "(A5,/,2(I4),1X,A5,I4)", ReadMode::mandatory);
    r >> t >> a >> b >> name >> c;
  }
  EXPECT_EQ(t, "title");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(name, "name1");
  EXPECT_EQ(c, 3);
  // A plain A takes the string's width, or the rest of the record for an empty string;
  // a text field past the record's end is blank.
  std::string w4(4, ' '), rest;
  {
    FixedRead r(1, "(A,1X,A,A3)", ReadMode::mandatory);
    r >> w4 >> rest >> t;
  }
  EXPECT_EQ(w4, "afte");
  // "after" has five characters: four go to w4 and 1X passes over the "r", so nothing remains for
  // the plain A or for the A3 behind it.
  EXPECT_EQ(rest, "");
  EXPECT_EQ(t, "   ");
}

TEST(FixedRead, ErrorsAndEndOfFile) {
  {
    Input in("1990  x\n");
    EXPECT_EQ(error_of([] {
                int32_t a, b;
                read_fixed(1, "(I4,I3)", ReadMode::mandatory, a, b);
              }),
              "in.txt: line 1: expected an integer, found \"x\"");
  }
  {
    Input in("  1.2.3\n");
    EXPECT_EQ(error_of([] {
                float a;
                read_fixed(1, "(F7.2)", ReadMode::mandatory, a);
              }),
              "in.txt: line 1: expected a real number, found \"1.2.3\"");
  }
  {
    Input in("   1\n");
    EXPECT_EQ(error_of([] {
                int32_t a, b;
                read_fixed(1, "(I4)", ReadMode::mandatory, a);
                read_fixed(1, "(I4)", ReadMode::mandatory, b);
              }),
              "in.txt: line 2: expected an integer, found end of file");
  }
  {
    Input in("   1\n");
    int32_t a = -1, b = -1;
    // The format has one field, so b needs a second record, which does not exist. The read returns
    // false, but a keeps the value it already got.
    EXPECT_FALSE(read_fixed(1, "(I4)", ReadMode::optional, a, b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -1);
  }
  {
    Input in("  xx   5\n");
    int32_t a = 9, b = 0;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(read_fixed(1, "(2I4)", ReadMode::tolerant, a, b));
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "kavo: warning: in.txt: line 1: \"xx\" is not an integer: the value is left as it was\n");
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 5);
  }
  // These three formats are malformed: an unclosed quote, no parentheses and an unknown letter.
  // The constructor itself raises, before any value is asked for.
  EXPECT_THROW(FixedRead("1", "(I4,'x)", "t", 1, ReadMode::mandatory), InputError);
  EXPECT_THROW(FixedRead("1", "I4", "t", 1, ReadMode::mandatory), InputError);
  EXPECT_THROW(FixedRead("1", "(Q4)", "t", 1, ReadMode::mandatory), InputError);
  // A format without a field for the items does not loop.
  EXPECT_THROW(
      {
        int32_t a;
        FixedRead("1", "(5X)", "t", 1, ReadMode::mandatory) >> a;
      },
      InputError);
}

TEST(ReadText, HeadingsAndSkips) {
  Input in("heading one\nheading two\n3\n");
  std::string h;
  EXPECT_TRUE(read_text(1, h));
  EXPECT_EQ(h, "heading one");
  EXPECT_TRUE(skip_records(1, 1));
  EXPECT_TRUE(skip_records(1, 1));
  // The heading and two skips have used up all three records, so this one finds the end of the
  // file and, being optional, returns false.
  EXPECT_FALSE(skip_records(1, 1, ReadMode::optional));
  EXPECT_FALSE(read_text(1, h, ReadMode::optional));
  EXPECT_EQ(error_of([] {
              std::string s;
              read_text(1, s);
            }),
            "in.txt: line 4: expected a line of text, found end of file");
}

}  // namespace
}  // namespace kavo
