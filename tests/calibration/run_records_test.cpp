// The one writer and reader of the calibration tools' run records: exact columns, continuation
// lines, three-digit exponents and non-finite values read back as what they stand for, and the
// errors of records that do not hold what the reader takes.
#include "calibration/run_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/units.h"
#include "helpers/units.h"
#include "support/test_support.h"

namespace kavo {
namespace {

using test::ScratchDir;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// n values with 3 significant digits (so that every layout holds them exactly), of both signs
// and magnitudes from 1e-6 to 1e5, with the extremes and non-finite values at fixed places:
// -1e-120, 1e-120, 1e120, -1e120, a NaN, an infinity of each sign, and a zero.
std::vector<double> sample(size_t n) {
  static const char* const kMantissa[] = {"1.25", "-3.75", "9.99", "-1.00", "2.50", "-8.88"};
  std::vector<double> v(n);
  for (size_t k = 0; k < n; ++k) {
    const std::string text =
        std::string(kMantissa[k % 6]) + "e" + std::to_string(static_cast<int>(k % 11) - 6);
    v[k] = std::stod(text);
  }
  const double special[] = {-1e-120, 1e-120, 1e120, -1e120, kNaN, kInf, -kInf, 0.0};
  for (size_t s = 0; s < 8; ++s)
    if (3 + 5 * s < n) v[3 + 5 * s] = special[s];
  if (n > 0) v[n - 1] = -1e120;  // the last value of a record, on its own last line
  return v;
}

// Equal as run records compare: a NaN equals a NaN.
bool same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || a == b;
}

void expect_same(const std::vector<double>& got, const std::vector<double>& want,
                 const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t k = 0; k < want.size(); ++k)
    EXPECT_TRUE(same(got[k], want[k]))
        << what << ": value " << k + 1 << " is " << got[k] << ", written " << want[k];
}

std::vector<int32_t> leading_ints(const RecordLayout& layout, int32_t run) {
  std::vector<int32_t> ints;
  for (int32_t i = 0; i < layout.ints; ++i) ints.push_back(run * 10 + i - 1);
  return ints;
}

// Every exponent layout at 1, 40, 41, 100, 101 and 250 values: two records written, read back
// value for value, and the end of the file after them. Each record takes ceil(n / per_line)
// lines; a continuation line is blank up to the column of the first value and holds its values
// in the first line's columns.
TEST(RunRecords, RoundTripsAtEveryCountAndLayout) {
  struct Case {
    RecordLayout layout;
    size_t first_column;  // columns before the first value
    size_t width;         // width of a value field
  };
  const Case cases[] = {{kRunValues, 5, 12},    {kRunParObj, 10, 12}, {kRunCriterion, 5, 12},
                        {kRunResponses, 5, 12}, {kEnvelope, 13, 11},  {kOatPoint, 8, 12}};
  for (const Case& c : cases) {
    const RecordLayout& layout = c.layout;
    const size_t per_line = static_cast<size_t>(layout.per_line);
    for (size_t n : {size_t{1}, size_t{40}, size_t{41}, size_t{100}, size_t{101}, size_t{250}}) {
      const std::string what = std::string(layout.format) + " with " + std::to_string(n);
      ScratchDir dir;
      const std::vector<double> values = sample(n);
      const std::vector<double> second(values.rbegin(), values.rend());
      units().open(kCalObjUnit, "records.out", FileMode::write);
      write_record(kCalObjUnit, layout, leading_ints(layout, 7), values);
      write_record(kCalObjUnit, layout, leading_ints(layout, 8), second);
      units().close(kCalObjUnit);

      const std::vector<std::string> lines = test::lines_of(dir.read("records.out"));
      const size_t per_record = (n + per_line - 1) / per_line;
      ASSERT_EQ(lines.size(), 2 * per_record) << what;
      for (size_t l = 0; l < lines.size(); ++l) {
        const size_t part = l % per_record;
        const size_t on_line = part + 1 < per_record ? per_line : n - part * per_line;
        EXPECT_EQ(lines[l].size(), c.first_column + on_line * c.width) << what << " line " << l;
        const std::string lead = lines[l].substr(0, c.first_column);
        EXPECT_EQ(lead.find_first_not_of(' ') == std::string::npos, part > 0)
            << what << " line " << l << ": \"" << lead << "\"";
      }

      units().open(kCalObjUnit, "records.out");
      std::vector<int32_t> ints;
      std::vector<double> got(n);
      ASSERT_TRUE(read_record(kCalObjUnit, layout, ints, got)) << what;
      EXPECT_EQ(ints, leading_ints(layout, 7)) << what;
      expect_same(got, values, what);
      ASSERT_TRUE(read_record(kCalObjUnit, layout, ints, got)) << what;
      EXPECT_EQ(ints, leading_ints(layout, 8)) << what;
      expect_same(got, second, what);
      EXPECT_FALSE(read_record(kCalObjUnit, layout, ints, got)) << what;
    }
  }
}

// The exact columns: a negative value fills its whole E12.5 field, exponents beyond 99 drop
// their letter, non-finite values are written as words; the envelope record carries the date.
TEST(RunRecords, WritesTheColumnsOfTheLayout) {
  ScratchDir dir;
  units().open(kCalParUnit, "par.out", FileMode::write);
  write_record(kCalParUnit, kRunValues, {7},
               {1.5, -2.25, 1e-120, -1e120, kNaN, kInf, -kInf, 0.0, 123456.0});
  write_record(kCalParUnit, kRunParObj, {12, 0}, {-0.5});
  write_record(kCalParUnit, kRunValues, {3}, {});
  write_record(kCalParUnit, kEnvelope, {2001, 32, 0}, {static_cast<double>(0.1234f)});
  write_record(kCalParUnit, kLatinPoint, {4}, {0.25, 0.999999});
  units().close(kCalParUnit);
  EXPECT_EQ(test::lines_of(dir.read("par.out")),
            (std::vector<std::string>{
                "    7 0.15000E+01-0.22500E+01 0.10000-119-0.10000+121         NaN    Infinity"
                "   -Infinity 0.00000E+00 0.12346E+06",
                "   12    0-0.50000E+00",
                "    3",
                " 2001   32  0  0.123E+00",
                "   4     0.25000     1.00000",
            }));

  // Read back in the same order, each with its own layout.
  units().open(kCalParUnit, "par.out");
  std::vector<int32_t> ints;
  std::vector<double> nine(9), one(1), none, two(2);
  ASSERT_TRUE(read_record(kCalParUnit, kRunValues, ints, nine));
  expect_same(nine, {1.5, -2.25, 1e-120, -1e120, kNaN, kInf, -kInf, 0.0, 123460.0}, "first");
  ASSERT_TRUE(read_record(kCalParUnit, kRunParObj, ints, one));
  EXPECT_EQ(ints, (std::vector<int32_t>{12, 0}));
  EXPECT_EQ(one[0], -0.5);
  ASSERT_TRUE(read_record(kCalParUnit, kRunValues, ints, none));
  EXPECT_EQ(ints, std::vector<int32_t>{3});
  ASSERT_TRUE(read_record(kCalParUnit, kEnvelope, ints, one));
  EXPECT_EQ(ints, (std::vector<int32_t>{2001, 32, 0}));
  EXPECT_EQ(one[0], 0.123);
  ASSERT_TRUE(read_record(kCalParUnit, kLatinPoint, ints, two));
  EXPECT_EQ(ints, std::vector<int32_t>{4});
  expect_same(two, {0.25, 1.0}, "design point");
}

// 45 responses: 40 on the first line, 5 on the continuation line, each back as itself.
TEST(RunRecords, FortyFiveResponsesComeBackAsThemselves) {
  ScratchDir dir;
  std::vector<double> resp(45);
  for (size_t k = 0; k < resp.size(); ++k)
    resp[k] = std::stod((k % 2 ? "-" : "") + std::to_string(10000 + 37 * k) + "e" +
                        std::to_string(static_cast<int>(k) - 24));
  resp[44] = kNaN;
  units().open(kCalRespUnit, "respons.out", FileMode::write);
  write_record(kCalRespUnit, kRunResponses, {1}, resp);
  write_record(kCalRespUnit, kRunResponses, {2}, resp);
  units().close(kCalRespUnit);
  const std::vector<std::string> lines = test::lines_of(dir.read("respons.out"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].size(), 5u + 40 * 12);
  EXPECT_EQ(lines[1].size(), 5u + 5 * 12);
  EXPECT_EQ(lines[1].substr(0, 5), "     ");

  units().open(kCalRespUnit, "respons.out");
  std::vector<int32_t> ints;
  std::vector<double> got(45);
  for (int32_t run : {1, 2}) {
    ASSERT_TRUE(read_record(kCalRespUnit, kRunResponses, ints, got));
    EXPECT_EQ(ints, std::vector<int32_t>{run});
    expect_same(got, resp, "run " + std::to_string(run));
  }
  EXPECT_FALSE(read_record(kCalRespUnit, kRunResponses, ints, got));
}

// A reader that takes fewer values than a record holds passes over the rest of the record, its
// continuation lines included; the next read starts on the next record.
TEST(RunRecords, ReadingFewerValuesPassesOverTheRestOfTheRecord) {
  ScratchDir dir;
  units().open(kCalObjUnit, "obj.out", FileMode::write);
  for (int32_t run = 0; run < 3; ++run) write_record(kCalObjUnit, kRunValues, {run}, sample(230));
  units().close(kCalObjUnit);
  units().open(kCalObjUnit, "obj.out");
  std::vector<int32_t> ints;
  const std::vector<double> all = sample(230);
  for (size_t take : {size_t{2}, size_t{150}, size_t{0}}) {
    std::vector<double> got(take);
    ASSERT_TRUE(read_record(kCalObjUnit, kRunValues, ints, got)) << take;
    const std::vector<double> want(all.begin(), all.begin() + take);
    expect_same(got, want, "taking " + std::to_string(take));
  }
  EXPECT_EQ(units().line_number(kCalObjUnit), 9);
  std::vector<double> none;
  EXPECT_FALSE(read_record(kCalObjUnit, kRunValues, ints, none));
}

// Records that do not hold what the reader takes: the one error naming the file, the line and
// what was found.
TEST(RunRecords, RecordsThatDoNotFitAreErrorsNamingFileAndLine) {
  struct Case {
    const char* what;
    std::string text;
    size_t values;
    int line;
    std::string found;
  };
  const std::string v = " 0.10000E+01";
  std::string hundred = "    1";
  for (int k = 0; k < 100; ++k) hundred += v;
  const Case cases[] = {
      {"fewer values on the line than taken", "    1" + v + v + "\n", 3, 1, "end of line"},
      {"a line cut inside a field", "    1" + v + " 0.1000\n", 2, 1, "end of line"},
      {"a field that is no number", "    1" + v + "   abc      \n", 2, 1, "abc"},
      {"a run number too large for its field", "*****" + v + "\n", 1, 1, "*****"},
      {"the next record where the continuation should be", hundred + "\n    2" + v + "\n", 101, 2,
       "2"},
      {"the end of the file where the continuation should be", hundred + "\n", 101, 2,
       "end of file"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.write("sceobjf.out", c.text);
    units().open(kCalObjUnit, "sceobjf.out");
    std::vector<int32_t> ints;
    std::vector<double> got(c.values);
    const InputError e =
        test::input_error_of([&] { read_record(kCalObjUnit, kRunValues, ints, got); });
    EXPECT_EQ(e.file(), "sceobjf.out") << c.what;
    EXPECT_EQ(e.line(), c.line) << c.what;
    EXPECT_EQ(e.found(), c.found) << c.what << ": " << e.what();
  }
}

// A layout whose fields are not its integers followed by its reals is a fault of the caller.
TEST(RunRecords, LayoutThatDoesNotDeclareItsFieldsIsRefused) {
  ScratchDir dir;
  const RecordLayout wrong_count{"(I5,10E12.5)", 1, 11};
  const RecordLayout real_first{"(E12.5,I5)", 1, 1};
  for (const RecordLayout& l : {wrong_count, real_first}) {
    EXPECT_THROW(write_record(kCalObjUnit, l, {1}, {1.0}), InputError) << l.format;
    std::vector<int32_t> ints;
    std::vector<double> got(1);
    EXPECT_THROW(read_record(kCalObjUnit, l, ints, got), InputError) << l.format;
  }
  EXPECT_THROW(write_record(kCalObjUnit, kRunParObj, {1}, {1.0}), InputError);
}

}  // namespace
}  // namespace kavo
