// The input lines shared by the count pass and the readers: columns, implied decimals, blank
// fields, bad values and the walk through a subbasin file's HRU list.
#include "state/input_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/read.h"
#include "common/units.h"
#include "support/test_support.h"

namespace kavo {
namespace {

// Places `value` right-justified so that it ends at column `last` (1-based) of `line`.
void put(std::string& line, int last, const std::string& value) {
  const size_t first = static_cast<size_t>(last) - value.size();
  if (line.size() < static_cast<size_t>(last)) line.resize(static_cast<size_t>(last), ' ');
  line.replace(first, value.size(), value);
}

TEST(CommandLine, ReadsEveryFieldOfBothLayouts) {
  //          1234567890123456789012345678901234567890123456789012345
  std::string l = "route     ";
  put(l, 16, "2");
  put(l, 22, "4");
  put(l, 28, "1");
  put(l, 34, "3");
  put(l, 40, "7");
  put(l, 46, "125");  // no point: one implied decimal
  put(l, 55, "42");
  CommandLine c = parse_command_line(l, 0, "fig.fig", 3);
  EXPECT_FALSE(c.comment);
  EXPECT_EQ(c.icode, 2);
  EXPECT_EQ(c.ihout, 4);
  EXPECT_EQ(c.inum1, 1);
  EXPECT_EQ(c.inum2, 3);
  EXPECT_EQ(c.inum3, 7);
  EXPECT_FLOAT_EQ(c.rnum1, 12.5f);
  EXPECT_EQ(c.inum4, 42);

  std::string p = "route     ";
  put(p, 16, "2");
  put(p, 22, "4");
  put(p, 39, "7");
  put(p, 47, "125");  // second layout: no implied decimal
  put(p, 55, "42");
  c = parse_command_line(p, 2, "fig.fig", 3);
  EXPECT_EQ(c.inum3, 7);
  EXPECT_FLOAT_EQ(c.rnum1, 125.0f);
  EXPECT_EQ(c.inum4, 42);

  // Written with a point, the real value reads as written in both layouts.
  std::string q(40, ' ');
  put(q, 46, "12.75");
  EXPECT_FLOAT_EQ(parse_command_line(q, 0, "f", 1).rnum1, 12.75f);
  std::string r(40, ' ');
  put(r, 47, "12.75");
  EXPECT_FLOAT_EQ(parse_command_line(r, 2, "f", 1).rnum1, 12.75f);
}

TEST(CommandLine, CommentsEmptyLinesAndListEnd) {
  std::string star = "*         ";
  put(star, 22, "99999");
  put(star, 16, "abc");  // a comment is not read as fields
  EXPECT_TRUE(parse_command_line(star, 0, "f", 1).comment);

  const CommandLine empty = parse_command_line("", 0, "f", 1);
  EXPECT_FALSE(empty.comment);
  EXPECT_EQ(empty.icode, 0);
  EXPECT_TRUE(ends_command_list(empty.icode));
  EXPECT_TRUE(ends_command_list(-3));
  EXPECT_FALSE(ends_command_list(17));

  // Blanks inside a field are ignored: " 1 2" in the slot field reads 12.
  std::string b(10, ' ');
  b += "     5  1 2";
  EXPECT_EQ(parse_command_line(b, 0, "f", 1).ihout, 12);
}

TEST(CommandLine, FileLineByCode) {
  const std::vector<int> with = {1, 2, 3, 6, 7, 8, 9, 10, 11, 14, 16};
  for (int code = -2; code <= 20; ++code) {
    const bool expected = std::find(with.begin(), with.end(), code) != with.end();
    EXPECT_EQ(command_has_file_line(code), expected) << "code " << code;
  }
  const CommandFiles f = parse_command_files("          ROUTE1.RTE   1.swq");
  EXPECT_EQ(f.name1, "ROUTE1.RTE   ");
  EXPECT_EQ(f.name2, "1.swq        ");
  EXPECT_EQ(parse_command_files("").name1, std::string(13, ' '));
}

TEST(CommandLine, BadFieldNamesFileAndLine) {
  std::string l(10, ' ');
  put(l, 16, "1");
  put(l, 22, "x3");
  const InputError e = test::input_error_of([&] { parse_command_line(l, 0, "basin.fig", 7); });
  EXPECT_EQ(e.file(), "basin.fig");
  EXPECT_EQ(e.line(), 7);
  EXPECT_EQ(e.found(), "x3");
  EXPECT_EQ(e.expected(), "an integer");
}

// The slot field is bounded in both readings of a command line, so that one mistyped slot cannot
// size the routing records; a comment line is not read and never rejected.
TEST(CommandLine, SlotAboveTheBoundIsRejected) {
  std::string l(10, ' ');
  put(l, 16, "5");
  put(l, 22, "99999");
  EXPECT_EQ(parse_command_head(l, "basin.fig", 3).ihout, kMaxSlot);
  EXPECT_EQ(parse_command_line(l, 0, "basin.fig", 3).ihout, kMaxSlot);
  put(l, 22, "100000");
  for (const InputError& e :
       {test::input_error_of([&] { parse_command_head(l, "basin.fig", 3); }),
        test::input_error_of([&] { parse_command_line(l, 0, "basin.fig", 3); })}) {
    EXPECT_EQ(e.file(), "basin.fig");
    EXPECT_EQ(e.line(), 3);
    EXPECT_EQ(e.found(), "100000");
    EXPECT_NE(e.expected().find("at most 99999"), std::string::npos) << e.expected();
  }
  l[0] = '*';
  EXPECT_TRUE(parse_command_head(l, "basin.fig", 3).comment);
}

std::string soil_line(const std::vector<std::string>& fields) {
  std::string l = " Depth                [mm]:";  // 27 columns of label
  l.resize(27, ' ');
  for (size_t k = 0; k < fields.size(); ++k) put(l, 27 + 12 * static_cast<int>(k + 1), fields[k]);
  return l;
}

TEST(SoilDepths, LayerCountStopsAtFirstShallowDepth) {
  struct Case {
    std::vector<std::string> fields;
    int nly;
  };
  const std::vector<Case> cases = {
      {{"300.00", "600.00", "0.00", "900.00"}, 2},
      {{"300", "600", "1000"}, 3},  // no point: two implied decimals, 3.00 mm etc.
      {{}, 0},
      {{"0.001", "500"}, 0},
      {{"0.0011"}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_soil_depths(soil_line(c.fields), "s.sol", 8).nly, c.nly);
  }
  const SoilDepths d = parse_soil_depths(soil_line({"300", "1500.5"}), "s.sol", 8);
  EXPECT_FLOAT_EQ(d.depth[0], 3.0f);
  EXPECT_FLOAT_EQ(d.depth[1], 1500.5f);
  EXPECT_FLOAT_EQ(d.depth[2], 0.0f);

  std::vector<std::string> all(25, "100.0");
  const SoilDepths full = parse_soil_depths(soil_line(all) + "   garbage beyond col 327", "s", 8);
  EXPECT_EQ(full.nly, 25);
}

TEST(SoilDepths, LayerValuesAndBadField) {
  const auto v = parse_layer_values(soil_line({"1.40", "1.5", "1.6"}), 2, "s.sol", 9);
  EXPECT_FLOAT_EQ(v[0], 1.40f);
  EXPECT_FLOAT_EQ(v[1], 1.5f);
  EXPECT_FLOAT_EQ(v[2], 0.0f);  // not read

  const InputError e = test::input_error_of([&] {
    parse_soil_depths(soil_line({"300.0", "six"}), "s.sol", 8);
  });
  EXPECT_EQ(e.file(), "s.sol");
  EXPECT_EQ(e.line(), 8);
  EXPECT_EQ(e.found(), "six");
  EXPECT_EQ(e.expected(), "a real number");
}

// A layer line's fields read exactly as the fixed-column reads of the readers take them:
// blanks (tabs too) inside a field, implied decimals, exponents, a vanishing value.
TEST(SoilDepths, LayerFieldsReadAsTheFixedColumnReads) {
  const std::string line = soil_line({"1 500", "-150", "1.5D2", "2\t5.5", "1E-999999", ""});
  const auto v = parse_layer_values(line, 6, "s.sol", 9);
  FixedRead r(line, "(27X,6F12.2)", "s.sol", 9, ReadMode::mandatory);
  for (int l = 0; l < 6; ++l) {
    float expected = -1.0f;
    r >> expected;
    EXPECT_EQ(v[l], expected) << "field " << l + 1;
  }
  EXPECT_FLOAT_EQ(v[0], 15.0f);
  EXPECT_FLOAT_EQ(v[3], 25.5f);
  EXPECT_EQ(v[4], 0.0f);
}

// An operation line with each field right-justified in its columns (ends at 3, 6, 15, 18, 23,
// 27, 30, 43, 50, 62, 67, 74, 80).
std::string operation(const std::vector<std::string>& f) {
  static const int last[] = {3, 6, 15, 18, 23, 27, 30, 43, 50, 62, 67, 74, 80};
  std::string l;
  for (size_t k = 0; k < f.size(); ++k) put(l, last[k], f[k]);
  return l;
}

TEST(OperationLine, ReadsEveryColumn) {
  const std::string l = operation({"4", "15", "0.150", "1", "12", "34", "5", "1500.00000", "0.50",
                                   "3000.00000", "0.45", "2.50", "8.00"});
  const OperationLine op = parse_operation_line(l, "m.mgt", 31);
  EXPECT_EQ(op.month, 4);
  EXPECT_EQ(op.day, 15);
  EXPECT_FLOAT_EQ(op.heat_units, 0.15f);
  EXPECT_EQ(op.code, 1);
  EXPECT_EQ(op.i1, 12);
  EXPECT_EQ(op.i2, 34);
  EXPECT_EQ(op.i3, 5);
  EXPECT_FLOAT_EQ(op.r4, 1500.0f);
  EXPECT_FLOAT_EQ(op.r5, 0.5f);
  EXPECT_FLOAT_EQ(op.r6, 3000.0f);
  EXPECT_FLOAT_EQ(op.r7, 0.45f);
  EXPECT_FLOAT_EQ(op.r8, 2.5f);
  EXPECT_FLOAT_EQ(op.r9, 8.0f);

  // Implied decimals of each width; an empty line ends a rotation year.
  const std::string nopoint =
      operation({"", "", "", "3", "7", "", "", "125", "125", "125", "125", "125", "125"});
  const OperationLine n = parse_operation_line(nopoint, "m.mgt", 32);
  EXPECT_EQ(n.code, 3);
  EXPECT_EQ(n.i1, 7);
  EXPECT_FLOAT_EQ(n.r4, 0.00125f);
  EXPECT_FLOAT_EQ(n.r5, 1.25f);
  EXPECT_FLOAT_EQ(n.r6, 0.00125f);
  EXPECT_FLOAT_EQ(n.r7, 1.25f);
  EXPECT_FLOAT_EQ(n.r8, 1.25f);
  EXPECT_FLOAT_EQ(n.r9, 1.25f);
  const OperationLine e = parse_operation_line("", "m.mgt", 33);
  EXPECT_EQ(e.code, 0);
  EXPECT_TRUE(ends_rotation_year(e.code));
  EXPECT_FALSE(ends_rotation_year(16));

  try {
    parse_operation_line(operation({"", "", "", "4", "ab"}), "m.mgt", 34);
    FAIL() << "no error";
  } catch (const InputError& err) {
    EXPECT_EQ(err.line(), 34);
    EXPECT_EQ(err.found(), "ab");
  }
}

TEST(HruLine, FiveNamesAndBlankSpecials) {
  const HruLine h = parse_hru_line("000010001.hru000010001.mgt000010001.sol000010001.chm0001.gw");
  EXPECT_EQ(h.hrufile, "000010001.hru");
  EXPECT_EQ(h.mgtfile, "000010001.mgt");
  EXPECT_EQ(h.solfile, "000010001.sol");
  EXPECT_EQ(h.chmfile, "000010001.chm");
  EXPECT_EQ(h.gwfile, "0001.gw      ");
  EXPECT_TRUE(h.names_hru());
  const HruLine blank = parse_hru_line("             a.mgt        a.sol");
  EXPECT_FALSE(blank.names_hru());
  EXPECT_EQ(blank.mgtfile, "a.mgt        ");
}

// A subbasin file from line 54 on, opened and read up to line 53.
struct HruListFile {
  test::ScratchDir dir;
  void open(const std::string& specials_and_regulars) {
    std::string text;
    for (int k = 1; k <= 53; ++k) text += "line " + std::to_string(k) + "\n";
    text += specials_and_regulars;
    dir.write("sub.sub", text);
    units().open(2, "sub.sub");
    std::string skip;
    for (int k = 1; k <= 53; ++k) units().read_line(2, skip);
  }
};

std::string hru_list(const std::string& pothole, const std::string& flood,
                     const std::string& riparian, const std::vector<std::string>& regular) {
  std::string t = "HRU list\npothole\n" + pothole + "\nflood\n" + flood + "\nriparian\n" +
                  riparian + "\nregular\n";
  for (const auto& r : regular) t += r + "\n";
  return t;
}

TEST(HruList, TakesNamedSpecialsThenTheRest) {
  HruListFile f;
  f.open(hru_list("pot.hru      pot.mgt", "", "rip.hru", {"r1.hru", "r2.hru", "never.hru"}));
  std::vector<std::pair<HruKind, std::string>> taken;
  read_hru_list(2, 4, [&](HruKind k, const HruLine& h) { taken.emplace_back(k, h.hrufile); });
  ASSERT_EQ(taken.size(), 4u);
  EXPECT_EQ(taken[0].first, HruKind::pothole);
  EXPECT_EQ(taken[1].first, HruKind::riparian);
  EXPECT_EQ(taken[1].second, "rip.hru      ");
  EXPECT_EQ(taken[2].first, HruKind::regular);
  EXPECT_EQ(taken[3].second, "r2.hru       ");
  EXPECT_EQ(units().line_number(2), 63);  // the last HRU line read; the list ends there
}

TEST(HruList, CountsThatCannotHoldTheHrus) {
  {
    HruListFile f;
    f.open(hru_list("pot.hru", "fld.hru", "", {}));
    const InputError e =
        test::input_error_of([&] { read_hru_list(2, 1, [](HruKind, const HruLine&) {}); });
    EXPECT_NE(std::string(e.what()).find("sub.sub: line 58"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("HRU count 1"), std::string::npos) << e.what();
  }
  {
    HruListFile f;
    f.open(hru_list("", "", "", {"r1.hru"}));
    EXPECT_THROW(read_hru_list(2, -1, [](HruKind, const HruLine&) {}), InputError);
  }
  {
    // Fewer regular lines than the count needs: the end of file is named.
    HruListFile f;
    f.open(hru_list("", "", "", {"r1.hru"}));
    const InputError e =
        test::input_error_of([&] { read_hru_list(2, 2, [](HruKind, const HruLine&) {}); });
    EXPECT_EQ(e.file(), "sub.sub");
    EXPECT_EQ(e.line(), 63);
    EXPECT_EQ(e.found(), "end of file");
  }
}

TEST(GaugeTotals, DefaultsOfTheMasterFile) {
  EXPECT_EQ(gauge_total(0, 2, 0), 20);
  EXPECT_EQ(gauge_total(0, 3, 5), 15);
  EXPECT_EQ(gauge_total(-1, 3, 5), 15);
  EXPECT_EQ(gauge_total(7, 3, 5), 7);
  EXPECT_EQ(gauges_per_file(0), 10);
  EXPECT_EQ(gauges_per_file(4), 4);
}

}  // namespace
}  // namespace kavo
