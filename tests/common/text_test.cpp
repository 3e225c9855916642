#include "common/text.h"

#include <gtest/gtest.h>

namespace kavo {
namespace {

TEST(Caps, LowersCapitalsAndLeftJustifiesKeepingTheLength) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"  BASINS1.SUB", "basins1.sub  "},         {"000010001.hru", "000010001.hru"},
      {"             ", "             "},         {"", ""},
      {" Ab-Z_9\xc3\x89.t", "ab-z_9\xc3\x89.t "},  // only A-Z change; other bytes stay
      {"MixedCase.Dat", "mixedcase.dat"},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    caps(s);
    EXPECT_EQ(s, c.out) << "input \"" << c.in << "\"";
    EXPECT_EQ(s.size(), c.in.size());
  }
}

TEST(FixedWidth, CutsOrPads) {
  EXPECT_EQ(fixed_width("abc", 5), "abc  ");
  EXPECT_EQ(fixed_width("abcdefg", 3), "abc");
  EXPECT_EQ(fixed_width("", 2), "  ");
}

// A name field becomes the name the unit table opens: capitals lowered, blanks on both sides
// dropped, inner blanks kept; a blank field names nothing.
TEST(OpenedName, LowerCaseWithoutSurroundingBlanks) {
  EXPECT_EQ(opened_name("  BASINS1.SUB"), "basins1.sub");
  EXPECT_EQ(opened_name("000010001.Hru"), "000010001.hru");
  EXPECT_EQ(opened_name(" a b.sol     "), "a b.sol");
  EXPECT_EQ(opened_name("             "), "");
  EXPECT_EQ(opened_name(""), "");
}

// Blanks by default; the record readers also pass over tabs, which are text elsewhere.
TEST(Trim, DropsLeadingAndTrailingBlanksOnly) {
  struct Case {
    const char *in, *blanks, *out;
  } cases[] = {
      {"  12x  ", " ", "12x"}, {"a  b", " ", "a  b"},         {"   ", " ", ""},
      {"", " ", ""},           {"\t1.5 \t", " ", "\t1.5 \t"}, {"\t1.5 \t", " \t", "1.5"},
      {" \t \t", " \t", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(trim(c.in, c.blanks), c.out) << "\"" << c.in << "\" less \"" << c.blanks << "\"";
  EXPECT_EQ(trim("  x "), "x");
}

TEST(Blank, OnlyBlanksOrNothing) {
  EXPECT_TRUE(blank(""));
  EXPECT_TRUE(blank("             "));
  EXPECT_FALSE(blank("      x      "));
  EXPECT_FALSE(blank("\t"));  // a tab is not a blank of a character field
  EXPECT_FALSE(blank(std::string(1, '\0')));
}

// Values in messages: six significant digits, no trailing zeros, exponent form for very large
// and very small values.
TEST(Show, ShortestSixDigitForm) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {
      {0.0f, "0"},         {-0.0f, "-0"},       {1.0f, "1"},
      {0.1f, "0.1"},       {-2.5f, "-2.5"},     {1234567.0f, "1.23457e+06"},
      {0.0001f, "0.0001"}, {0.00001f, "1e-05"}, {330.0f, "330"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.v), c.text) << c.text;
}

}  // namespace
}  // namespace kavo
