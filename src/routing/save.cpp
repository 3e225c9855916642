// Save command: the day's content of slot ihout written as amounts to save file inum1, in the
// layout of a daily point-source record file (or as bare comma-separated values).
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "common/units.h"
#include "common/write.h"
#include "helpers/units.h"
#include "routing/records.h"
#include "routing/routing.h"
#include "state/parm.h"

namespace kavo {

namespace {

// The 18 loads of one routing-record column in their record order, then its water
// temperature (row 1); `row(r)` gives the column's value of row r.
template <class Row>
std::array<float, kRecordLoads + 1> saved_values(Row row) {
  std::array<float, kRecordLoads + 1> v;
  for (size_t k = 0; k < kLoadRows.size(); ++k) v[k] = row(kLoadRows[k]);
  v[kRecordLoads] = row(1);
  return v;
}

// The two table layouts of a line, the loads as 1X,E11.5 pairs or as one run of E12.5. A load
// without a minus sign (0 or more, NaN, infinity) takes the same columns, a number its leading
// 0 kept, in either width, so the wider field writes exactly the blank and the text of the
// pair, and the writer takes a run of one repeated descriptor in one pass; a load with a minus
// sign (its 0 left out in 11 columns) keeps the pairs.
struct TableLayout {
  const char* pairs;
  const char* run;
};
constexpr TableLayout kDayTable = {"(1X,I3,1X,I4,4X,18(E11.5,1X),F11.1)",
                                   "(1X,I3,1X,I4,3X,18E12.5,1X,F11.1)"};
constexpr TableLayout kHourTable = {"(1X,I3,1X,I4,1X,I2,1X,18(E11.5,1X),F11.1)",
                                    "(1X,I3,1X,I4,1X,I2,18E12.5,1X,F11.1)"};
constexpr const char* kCommaLine = "(18(E11.5,','),F11.1)";

const char* table_format(const TableLayout& layout, const std::array<float, kRecordLoads + 1>& v) {
  for (size_t k = 0; k < kRecordLoads; ++k)
    if (std::signbit(v[k])) return layout.pairs;
  return layout.run;
}

// The 24 hourly lines of a save file under hourly routing: in the table layout each with the
// day, the year and the hour 0 to 23, in the comma layout without a date. In the table layout
// an hour whose 19 values are bit for bit those of the hour before (a steady outflow, say)
// gives the same characters but for the hour field, columns 11-12 (I2 of 0 to 23): the line
// before is written again with the hour put in.
void save_hours(int unit, int32_t slot, bool table) {
  std::string& line = parm.savline;
  std::array<float, kRecordLoads + 1> before{};
  for (int32_t h = 1; h <= 24; ++h) {
    const auto v = saved_values([slot, h](int32_t r) { return parm.hhvaroute(r, slot, h); });
    if (!table) {
      FormatWrite w(unit, kCommaLine);
      w.reals(v.data(), v.size());
      w.close();
      continue;
    }
    if (h > 1 && std::memcmp(v.data(), before.data(), sizeof v) == 0) {
      const int32_t hour = h - 1;
      line[10] = hour < 10 ? ' ' : static_cast<char>('0' + hour / 10);
      line[11] = static_cast<char>('0' + hour % 10);
      units().write_line(unit, line);
      continue;
    }
    line.clear();
    FormatWrite w(line, table_format(kHourTable, v));
    w << parm.iida << parm.iyr << h - 1;
    w.reals(v.data(), v.size());
    w.close();
    line.pop_back();  // the end of the record
    units().write_line(unit, line);
    before = v;
  }
}

}  // namespace

// The 19 values as they stand in the slot, no conversion: the 18 loads in their record order
// and the water temperature last. Written on every simulated day, skipped years included.
void save() {
  const int32_t n = parm.inum1;
  if (n < 1 || n > kMaxSaveFile) return;
  const int32_t slot = parm.ihout;
  const int unit = save_unit(n);
  const bool table = parm.inum3 == 0;

  if (parm.ievent > 2 && parm.inum2 == 1) {
    save_hours(unit, slot, table);
    return;
  }
  const auto v = saved_values([slot](int32_t r) { return parm.varoute(r, slot); });
  FormatWrite w(unit, table ? table_format(kDayTable, v) : kCommaLine);
  if (table) w << parm.iida << parm.iyr;
  w.reals(v.data(), v.size());
  w.close();
}

}  // namespace kavo
