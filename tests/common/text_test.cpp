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

}  // namespace
}  // namespace kavo
