#include "common/edit_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavo::edit {
namespace {

// What a writer asks of a walk, item after item: the next data descriptor (from next_data()
// when it has one, else from next() with the columns of X and TR added and the other controls
// noted), a few more repeats of it, and reversion at the final ")". Each entry: the descriptor's
// index in the format, the column reached and the controls passed on the way.
std::vector<std::string> walk(const Format& f, bool steps, int items) {
  Cursor c(f);
  std::vector<std::string> trace;
  size_t pos = 0;
  int reverts = 0;
  for (int k = 0; k < items && reverts < 4; ++k) {
    std::string passed;
    const Desc* d = steps ? c.next_data(pos) : nullptr;
    while (!d) {
      const Desc* n = c.next();
      if (!n) {
        c.revert();
        ++reverts;
        passed += "R";
        continue;
      }
      if (is_data(n->kind))
        d = n;
      else if (n->kind == Kind::X || n->kind == Kind::TR)
        pos += static_cast<size_t>(n->w);
      else
        passed += std::to_string(n - f.items.data()) + ",";
    }
    trace.push_back(std::to_string(d - f.items.data()) + "@" + std::to_string(pos) + " " + passed);
    // then up to k % 3 more repeats of it, one at a time or taken at once
    for (int r = 0; r < k % 3; ++r) {
      if (k % 2 == 0) {
        const Desc* again = c.repeat();
        if (!again) break;
        trace.push_back("again " + std::to_string(again - f.items.data()));
      } else if (c.repeats_left() > 0) {
        trace.push_back("took " + std::to_string(c.repeats_left()));
        c.take_repeats(c.repeats_left());
      }
    }
  }
  return trace;
}

// The walk through a format's first pass as laid out at parsing (with the columns of X and TR
// runs taken together before a data descriptor) hands out what the walk through its groups
// hands out, across repeats, controls and reversion.
TEST(FormatWalk, FirstPassAsLaidOutIsTheWalkThroughTheGroups) {
  const char* formats[] = {
      "(A4,I4,1X,I8,1X,I4,1X,I4,1X,I4,E10.5,69F10.3)",
      "(A4,I4,1X,I8,1X,I4,1X,I4,1X,I4,8F10.3,E10.4,13F10.3,E10.4,13F10.3,E10.4,5F10.3)",
      "(3(1X,I2),2X,TR3,F5.1)",
      "(2(I3,2(1X,F4.1)),2/,:,' end',T5,I2,TL2,I1)",
      "(I2,2X,3X,/,5X,F6.2,4X)",
      "('x',4(2X,2(I1,1X)),A)",
      "(1X,I4,2X,I3,3X,22E11.3)",
      "(2X,3/,1X,I3,:)",
      "(I3,3(2X,F5.1),/,2(1X,2I2))",
      "(200(1X,I2,1X,F4.1))",  // longer than the first pass kept: walked through its groups
  };
  for (const char* src : formats) {
    const Format& f = parsed(src);
    Format groups = f;
    groups.first_pass_known = false;
    const std::vector<std::string> want = walk(groups, false, 300);
    EXPECT_EQ(walk(f, false, 300), want) << src;
    EXPECT_EQ(walk(f, true, 300), want) << src;
  }
  EXPECT_TRUE(parsed("(3(1X,I2),2X,TR3,F5.1)").first_pass_known);
  EXPECT_FALSE(parsed("(200(1X,I2,1X,F4.1))").first_pass_known);
}

}  // namespace
}  // namespace kavo::edit
