// Internal to the routing folder: the routing-record rows of the 18 loads that the record
// commands bring in and that the save and calibration-record commands write out.
#pragma once

#include <array>
#include <cstdint>

#include "common/read.h"

namespace kavo {

// The 18 loads of a point-source record, in their file order, and the routing-record row
// each fills: water [m3], sediment [t], organic N, organic P, nitrate N, ammonium N, nitrite
// N, mineral P, CBOD, dissolved oxygen, chlorophyll-a [kg], soluble and sorbed pesticide
// [mg], persistent and less-persistent bacteria, conservative metals 1 to 3 [kg].
inline constexpr int kRecordLoads = 18;
inline constexpr std::array<int32_t, kRecordLoads> kLoadRows = {2,  3,  4,  5,  6,  14, 15, 7,  16,
                                                                17, 13, 11, 12, 18, 19, 20, 21, 22};
using RecordLoads = std::array<float, kRecordLoads>;

// Every row of every hour of the hourly record of `slot` set to 0: one block, the slot being the
// record's slowest dimension.
void clear_hourly_record(int32_t slot);

// Common start of the record commands: every row of the daily record of `slot` set to 0, and
// of its hourly record too under hourly routing.
void clear_record_slot(int32_t slot);

// The 18 loads stored in their rows of the daily record of `slot`.
void store_record_loads(int32_t slot, const RecordLoads& loads);

// Under hourly routing, the daily loads of `slot` spread over its 24 hours.
void spread_record_hours(int32_t slot);

// The volume-weighted mean over the 24 hours of `slot` of a row that holds a concentration
// (temperature, bacteria), for a day of `q` m3 of water (the sum of the hours' water); 0 for a
// day of 0.1 m3 or less.
float hours_mean(int32_t slot, int32_t row, float q);

// Reads one record of a daily or hourly record file free-format: `ndate` leading fields (day
// of the year, calendar year and, in an hourly file, the hour), then the 18 loads; anything
// after them on the line is ignored. In the mandatory mode the end of the file or a value that
// is not a number ends the run; in the optional mode the end of the file gives false.
bool read_record_line(int unit, ReadMode mode, int ndate, int32_t* date, RecordLoads& loads);

// The start-date search of a daily or hourly record file (`kind` "a daily" or "an hourly"): reads
// records until one of the first simulated day (year iyr, day id1) or one whose day plus year
// is 0 or less, and leaves its loads in `loads`. A file that ends first ends the run naming
// the file and the date it lacks.
void find_first_record(int unit, const char* kind, int ndate, RecordLoads& loads);

// The 19 values of a concentration line, from a routing record read through row(k) whose
// water volume row(2) [m3] passed in `seconds` [s]: flow [m3/s]; sediment [mg/L]; organic N,
// organic P, nitrate N, ammonium N, nitrite N, mineral P, CBOD, dissolved oxygen [mg/L];
// chlorophyll-a [ug/L]; soluble and sorbed pesticide [mg/L]; persistent and less-persistent
// bacteria as they stand (the record already holds them as concentrations); conservative
// metals 1 to 3 [mg/L]; water temperature [deg C]. All 0 when the volume does not exceed
// `threshold` [m3].
inline constexpr int kConcValues = 19;
using ConcValues = std::array<float, kConcValues>;
template <class Row>
ConcValues record_concentrations(Row row, float seconds, float threshold) {
  ConcValues c{};
  const float q = row(2);
  if (!(q > threshold)) return c;
  c[0] = q / seconds;
  c[1] = row(3) * 1000000.0f / q;
  constexpr int32_t kMgRows[8] = {4, 5, 6, 14, 15, 7, 16, 17};
  for (int k = 0; k < 8; ++k) c[2 + k] = row(kMgRows[k]) * 1000.0f / q;
  c[10] = row(13) * 1000000.0f / q;
  c[11] = row(11) / (1000.0f * q);
  c[12] = row(12) / (1000.0f * q);
  c[13] = row(18);
  c[14] = row(19);
  for (int k = 0; k < 3; ++k) c[15 + k] = row(20 + k) * 1000.0f / q;
  c[18] = row(1);
  return c;
}

}  // namespace kavo
